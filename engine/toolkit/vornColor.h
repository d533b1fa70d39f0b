// A colour of four floats, each nominally 0..1, and its conversion to and
// from the 32-bit ARGB colours of the device. A plain value type.
#pragma once
#include <cstdint>

struct vornColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    void SetHWColor(uint32_t argb);
    // Channels are not clamped: one outside 0..1 spills into its neighbours.
    uint32_t GetHWColor() const;
    // out = this blended towards other by t (clamped to 0..1); returns out.
    vornColor& Lerp(vornColor& out, const vornColor& other, float t) const;
};
