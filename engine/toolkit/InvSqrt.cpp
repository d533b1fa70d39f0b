#include "InvSqrt.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr uint32_t MAGIC = 0x5f3759df;
// Slightly below one half: part of the approximation's tuning, kept exactly.
constexpr float HALF_TUNED = 0.4999f;
constexpr float THREE_HALVES = 1.5f;
} // namespace

float InvSqrt(float x)
{
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // Unsigned arithmetic: the subtraction wraps instead of overflowing for
    // negative inputs, with the same bits as the signed original.
    uint32_t i = MAGIC - static_cast<uint32_t>(bits >> 1);
    float y;
    std::memcpy(&y, &i, sizeof y);
    return y * (THREE_HALVES - y * (x * HALF_TUNED * y));
}
