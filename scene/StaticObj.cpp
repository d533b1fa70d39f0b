/*
 * Places a scaled sprite at a floor point projected once, at construction; without a sprite it
 * draws nothing.
 */
#include "StaticObj.h"

#include "AquaProject.h"
#include "SceneResources.h"
#include "vornSprite.h"

StaticObj::StaticObj(const char* sprite, float x, float height, float depth, float scale, bool flip)
    : AquaObj(AQUA_DECOR), m_sprite(SceneSprite(sprite)), m_x(x), m_y(AquaProject(height, depth, nullptr)),
      m_depth(depth), m_scale(scale)
{
    // Mirrored horizontally or not; the hot spot stays where it is.
    if (m_sprite)
        m_sprite->SetFlip(flip, false, false);
}

void StaticObj::Render()
{
    if (m_sprite)
        m_sprite->RenderTransformed(m_x, m_y, 0.0f, m_scale, m_scale);
}

Vec3 StaticObj::GetPos()
{
    return {m_x, m_y, m_depth};
}

Vec3 StaticObj::GetBounds()
{
    if (!m_sprite)
        return {};
    // Left edge, right edge and height, all scaled about the hot spot. With x 300, hotX 20, srcW
    // 100 and scale 0.5 the edges are 290 and 340.
    return {m_x - m_sprite->hotX * m_scale, m_x + (m_sprite->srcW - m_sprite->hotX) * m_scale,
            m_sprite->srcH * m_scale};
}
