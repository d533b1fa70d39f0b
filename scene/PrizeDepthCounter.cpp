/*
 * Subtracts a running offset, 0.001 on the first call, from the given depth.
 */
#include "PrizeDepthCounter.h"

namespace
{
constexpr float kStep = 0.001f;
constexpr float kWrap = 1.0f;
} // namespace

float PrizeDepthCounter::Next(float depth)
{
    value += kStep;
    if (value > kWrap)
        value = 0.0f;
    return depth - value;
}
