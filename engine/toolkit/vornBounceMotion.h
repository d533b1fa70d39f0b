// An emitter that runs to and fro in a box about the owner's point, turning
// back at the box's edges (half-size `motionRangeX` on both axes), along the
// direction `motionAngle`. Owned by vornCurveParticleSystem.
#pragma once
#include "vornEmitterMotion.h"

class vornBounceMotion : public vornEmitterMotion
{
public:
    void Reset() override;
    void Step(const vornMotionParams& params, float dt, float& ex, float& ey) override;
    void Offset(const vornMotionParams& params, float& ox, float& oy) override;

    float GetOffsetX() const { return offsetX; }
    float GetOffsetY() const { return offsetY; }

private:
    float offsetX = 0, offsetY = 0; // place in the box
    int directionX = 1, directionY = 1;
    // The offset last added to the emitter: the box place turned along the
    // motion's direction. The emitter is always the owner's point plus this,
    // so clamping at the box edge never lets it drift.
    float appliedX = 0, appliedY = 0;
};
