// An emitter that follows a spline read from a spline path file, at
// `motionSpeed` pixels per second along the curve, starting over at its
// beginning when it passes the end. Owns the spline. Owned by
// vornCurveParticleSystem.
#pragma once
#include "vornEmitterMotion.h"
#include "vornSpline.h"

class vornSplinePathMotion : public vornEmitterMotion
{
public:
    // Builds the spline from the file. An empty name clears it; a file that
    // does not load leaves it as it was; a short file, or one that asks for
    // more samples than a spline may hold, leaves it empty.
    void LoadSplinePath(const char* name);

    void Reset() override { phase = 0; }
    void Step(const vornMotionParams& params, float dt, float& ex, float& ey) override;
    void Offset(const vornMotionParams& params, float& ox, float& oy) override;

    const vornSpline& GetSpline() const { return spline; }
    float GetPhase() const { return phase; }

private:
    vornSpline spline;
    float phase = 0; // distance along the spline
    vornSplinePoint point; // the point last taken from the spline
};
