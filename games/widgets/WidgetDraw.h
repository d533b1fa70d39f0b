// Small drawing moves the game widgets share: a resource sprite by name
// (null when the data lacks it or no manager is up), a picture drawn at a
// point unturned, and a level kept within its range.
#pragma once
#include "vornResMgr.h"
#include "vornSprite.h"

inline vornSprite* WidgetSprite(const char* name)
{
    return g_resManager ? g_resManager->GetSprite(name) : nullptr;
}

// "At" a point: about the picture's hot spot, unturned, at the scale.
inline void WidgetDrawAt(vornSprite* sprite, float x, float y, float scale = 1)
{
    if (sprite)
        sprite->RenderTransformed(x, y, 0, scale, scale);
}

inline float WidgetClamp(float value, float lo, float hi)
{
    return value < lo ? lo : value > hi ? hi : value;
}
