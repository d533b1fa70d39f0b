// Colours the game widgets tint their pictures and texts with: white or a
// given colour with an alpha taken from a 0..1 level, clamped so a level a
// little outside the range (a fade overshooting) never wraps round.
#pragma once
#include "vornTypes.h"

#include <cmath>

inline int WidgetByte(float value)
{
    if (!(value > 0)) // NaN and negatives alike
        return 0;
    return value >= 255 ? 255 : static_cast<int>(value);
}

// An ARGB colour whose alpha is (int)(255 x level), 0..255.
inline uint32 WidgetAlpha(float level, uint32 rgb = 0xFFFFFF)
{
    return static_cast<uint32>(WidgetByte(255 * level)) << 24 | (rgb & 0xFFFFFF);
}
