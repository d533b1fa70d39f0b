/*
 * Copies the resource sprite once at construction, so the colour set before each draw stays on the
 * bar's own copy.
 */
#include "BarGlow.h"

#include "vornResMgr.h"
#include "vornSprite.h"

BarGlow::BarGlow()
{
    if (vornSprite* source = g_resManager ? g_resManager->GetSprite(kSprite) : nullptr)
        sprite = std::make_unique<vornSprite>(*source);
}

BarGlow::~BarGlow() = default;

void BarGlow::Draw(float x, float y, uint32 argb, float angle, float scale)
{
    if (!sprite)
        return;
    sprite->SetColor(argb);
    sprite->RenderTransformed(x, y, angle, scale, scale);
}
