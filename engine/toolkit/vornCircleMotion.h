// An emitter that runs round an ellipse about the owner's point, at
// `motionSpeed` radians per second. Owned by vornCurveParticleSystem.
#pragma once
#include "vornEmitterMotion.h"

class vornCircleMotion : public vornEmitterMotion
{
public:
    void Reset() override { phase = 0; }
    void Step(const vornMotionParams& params, float dt, float& ex, float& ey) override;
    void Offset(const vornMotionParams& params, float& ox, float& oy) override;

    float GetPhase() const { return phase; }

private:
    float phase = 0; // angle on the ellipse, radians
};
