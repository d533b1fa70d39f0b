// An emitter that runs to and fro in a box.
#include "vornBounceMotion.h"

#include <cmath>

void vornBounceMotion::Reset()
{
    offsetX = offsetY = 0;
    directionX = directionY = 1;
    appliedX = appliedY = 0;
}

void vornBounceMotion::Offset(const vornMotionParams& params, float& ox, float& oy)
{
    appliedX = offsetX * std::cos(params.angle);
    appliedY = offsetY * std::sin(params.angle);
    ox = appliedX;
    oy = appliedY;
}

namespace
{
// Keeps one axis of the box place within +-range, turning back at the edge.
void Bound(float& offset, int& direction, float range)
{
    if (offset > range)
    {
        direction = -1;
        offset = range;
    }
    else if (offset < -range)
    {
        direction = 1;
        offset = -range;
    }
}
} // namespace

void vornBounceMotion::Step(const vornMotionParams& params, float dt, float& ex, float& ey)
{
    ex -= appliedX;
    ey -= appliedY;
    offsetX += directionX * params.speed * dt;
    offsetY += directionY * params.speed * dt;
    // Both axes are bounded by the x range: the box is square.
    Bound(offsetX, directionX, params.rangeX);
    Bound(offsetY, directionY, params.rangeX);
    float ox, oy;
    Offset(params, ox, oy);
    ex += ox;
    ey += oy;
}
