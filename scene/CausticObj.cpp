#include "CausticObj.h"

#include "SceneResources.h"

#include <algorithm>

namespace
{
// Always drawn first, whatever else the scene holds.
constexpr float kDepth = 4000.0f;
// The band: two halves of this height, split at this column.
constexpr float kHalfBand = 150.0f;
constexpr float kSplitX = 400.0f;
constexpr float kScreenW = 1024.0f;
constexpr uint32 kTransparent = 0x00000000;
constexpr uint32 kWhite = 0xFFFFFF;
enum Corner
{
    TOP_LEFT = 0,
    TOP_RIGHT = 1,
    BOTTOM_RIGHT = 2,
    BOTTOM_LEFT = 3,
};
} // namespace

CausticObj::CausticObj(float y, int alpha) : AquaObj(AQUA_CAUSTIC), m_y(y)
{
    vornAnimation* shared = SceneAnimation(ANIMATION);
    if (!shared)
        return;
    m_animation = std::make_unique<vornAnimation>(*shared);
    m_animation->Play();
    const uint32 bright = static_cast<uint32>(std::clamp(alpha, 0, 255)) << 24 | kWhite;
    m_animation->SetColor(kTransparent, TOP_LEFT);
    m_animation->SetColor(kTransparent, TOP_RIGHT);
    m_animation->SetColor(bright, BOTTOM_RIGHT);
    m_animation->SetColor(bright, BOTTOM_LEFT);
}

void CausticObj::Update(float dt, PtrArray*)
{
    if (m_animation)
        m_animation->Update(dt);
}

void CausticObj::Render()
{
    if (!m_animation)
        return;
    // The first corner of each stretch takes the transparent top-left
    // vertex, so the lower half is the upper one mirrored both ways.
    const float y = m_y, mid = m_y + kHalfBand, bottom = m_y + 2 * kHalfBand;
    m_animation->RenderStretched(0.0f, y, kSplitX, mid);
    m_animation->RenderStretched(kSplitX, y, kScreenW, mid);
    m_animation->RenderStretched(kSplitX, bottom, 0.0f, mid);
    m_animation->RenderStretched(kScreenW, bottom, kSplitX, mid);
}

Vec3 CausticObj::GetPos()
{
    return {0.0f, 0.0f, kDepth};
}
