// An emitter that runs round an ellipse.
#include "vornCircleMotion.h"

#include <cmath>

namespace
{
constexpr float kFullTurn = 6.2831854820251465f;
}

void vornCircleMotion::Offset(const vornMotionParams& params, float& ox, float& oy)
{
    ox = std::cos(phase) * params.rangeX;
    oy = std::sin(phase) * params.rangeY;
}

void vornCircleMotion::Step(const vornMotionParams& params, float dt, float& ex, float& ey)
{
    float ox, oy;
    Offset(params, ox, oy);
    // Swapping the old phase's offset for the new one's moves the emitter without needing the
    // owner's point.
    ex -= ox;
    ey -= oy;
    phase += params.speed * dt;
    // A phase of 6.25 stepped by 0.1 gives 6.35 and wraps to about 0.067.
    if (phase > kFullTurn)
        phase -= kFullTurn;
    Offset(params, ox, oy);
    ex += ox;
    ey += oy;
}
