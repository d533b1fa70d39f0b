/*
 * Height and depth move the screen y up linearly and by the same factor; only the scale follows
 * perspective.
 */
#include "AquaProject.h"

float AquaHorizon = AQUA_DEFAULT_HORIZON;

namespace
{
constexpr float kScreenHeight = 768.0f;
// The horizon maps onto half the screen's height.
constexpr float kHalfScreen = 384.0f;
constexpr float kNearScale = 1.2f;
} // namespace

float AquaProject(float height, float depth, float* scaleOut)
{
    const float k = kHalfScreen / AquaHorizon;
    // 1.2 at depth 0, 0.6 at depth 768.
    if (scaleOut)
        *scaleOut = kNearScale / ((depth + kScreenHeight) / kScreenHeight);
    return kScreenHeight - (k * height + k * depth);
}
