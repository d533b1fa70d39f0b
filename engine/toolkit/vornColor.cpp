#include "vornColor.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float CHANNEL_MAX = 255.0f;

// Truncates towards zero like a plain conversion, but saturates values that
// an int cannot hold (and maps NaN to 0) instead of leaving them undefined.
int32_t truncateChannel(float v)
{
    float scaled = v * CHANNEL_MAX;
    constexpr float INT_LIMIT = 2147483648.0f; // 2^31
    if (std::isnan(scaled))
        return 0;
    if (scaled >= INT_LIMIT)
        return std::numeric_limits<int32_t>::max();
    if (scaled < -INT_LIMIT)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

float clamp01(float t)
{
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
} // namespace

void vornColor::SetHWColor(uint32_t argb)
{
    a = static_cast<float>((argb >> 24) & 0xFF) / CHANNEL_MAX;
    r = static_cast<float>((argb >> 16) & 0xFF) / CHANNEL_MAX;
    g = static_cast<float>((argb >> 8) & 0xFF) / CHANNEL_MAX;
    b = static_cast<float>(argb & 0xFF) / CHANNEL_MAX;
}

uint32_t vornColor::GetHWColor() const
{
    // Packed by addition on 32 unsigned bits, so an out-of-range channel
    // carries into the next byte the way the packing has always behaved.
    uint32_t ua = static_cast<uint32_t>(truncateChannel(a));
    uint32_t ur = static_cast<uint32_t>(truncateChannel(r));
    uint32_t ug = static_cast<uint32_t>(truncateChannel(g));
    uint32_t ub = static_cast<uint32_t>(truncateChannel(b));
    return (ua << 24) + (ur << 16) + (ug << 8) + ub;
}

vornColor& vornColor::Lerp(vornColor& out, const vornColor& other, float t) const
{
    t = clamp01(t);
    float u = 1.0f - t;
    out.r = r * u + other.r * t;
    out.g = g * u + other.g * t;
    out.b = b * u + other.b * t;
    out.a = a * u + other.a * t;
    return out;
}
