/*
 * Looks up the sprite and projects the floor point once, at construction, so later calls only read
 * stored values.
 */
#include "ShadowObj.h"

#include "AquaProject.h"
#include "SceneResources.h"
#include "vornSprite.h"

ShadowObj::ShadowObj(const char* sprite, float x, float height, float depth)
    : AquaObj(AQUA_SHADOW), m_sprite(SceneSprite(sprite)), m_x(x), m_y(AquaProject(height, depth, nullptr)),
      m_depth(depth)
{
}

void ShadowObj::Render()
{
    if (m_sprite)
        m_sprite->Render(m_x, m_y);
}

Vec3 ShadowObj::GetPos()
{
    return {m_x, m_y, m_depth};
}

Vec3 ShadowObj::GetBounds()
{
    if (!m_sprite)
        return {};
    // Left edge, right edge and height; the height counts only the part above the hot spot.
    const float left = m_x - m_sprite->hotX;
    return {left, left + m_sprite->srcW, m_sprite->hotY};
}
