#include "AlgaeObj.h"

#include "AquaProject.h"
#include "SceneResources.h"
#include "vornSprite.h"

#include <cmath>

namespace
{
// Phase gained per second, in rows of the wave.
constexpr float kPhaseRate = 50.0f;
// The wave runs over 256 rows: sin((row + phase) * pi / 128).
constexpr float kWaveStep = 3.14159265f / 128.0f;
constexpr float kStripZ = 0.5f;
constexpr uint32 kWhite = 0xFFFFFFFF;
} // namespace

AlgaeObj::AlgaeObj(const char* sprite, float x, float height, float depth, float sway)
    : AquaObj(AQUA_DECOR), m_sprite(SceneSprite(sprite)), m_x(x), m_y(AquaProject(height, depth, nullptr)),
      m_depth(depth), m_sway(sway)
{
    if (m_sprite)
    {
        m_hotX = m_sprite->hotX;
        m_hotY = m_sprite->hotY;
    }
}

void AlgaeObj::Update(float dt, PtrArray*)
{
    m_phase += kPhaseRate * dt;
}

void AlgaeObj::Render()
{
    if (!m_sprite)
        return;
    const vornTexture tex = m_sprite->quad.tex;
    const int texW = m_vorn->GetTextureWidth(tex, false);
    const int texH = m_vorn->GetTextureHeight(tex, false);
    if (!tex || texW <= 0 || texH <= 0)
        return;
    const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
    const float sx = m_sprite->srcX, sy = m_sprite->srcY, w = m_sprite->srcW, h = m_sprite->srcH;
    const float x0 = m_x - m_hotX, y0 = m_y - m_hotY;

    vornQuad q{};
    q.tex = tex;
    q.blend = m_sprite->quad.blend;
    for (vornVertex& v : q.v)
    {
        v.z = kStripZ;
        v.col = kWhite;
    }
    // One quad of source (sx, top, w, rows) drawn at (left, y).
    auto strip = [&](float left, float y, float top, float rows)
    {
        const float u1 = sx / tw, u2 = (sx + w) / tw;
        const float v1 = top / th, v2 = (top + rows) / th;
        q.v[0] = {left, y, kStripZ, kWhite, u1, v1};
        q.v[1] = {left + w, y, kStripZ, kWhite, u2, v1};
        q.v[2] = {left + w, y + rows, kStripZ, kWhite, u2, v2};
        q.v[3] = {left, y + rows, kStripZ, kWhite, u1, v2};
        m_vorn->DrawQuad(&q);
    };
    // Above the root every row sways, the most at the tip.
    for (int g = 0; static_cast<float>(g) < m_hotY; ++g)
    {
        const float row = static_cast<float>(g);
        const float amplitude = m_sway - row * (m_sway / m_hotY);
        strip(x0 + amplitude * std::sin((row + m_phase) * kWaveStep), y0 + row, sy + row, 1.0f);
    }
    // The root and what lies below it stay still.
    if (h > m_hotY)
        strip(x0, y0 + m_hotY, sy + m_hotY, h - m_hotY);
}

Vec3 AlgaeObj::GetPos()
{
    return {m_x, m_y, m_depth};
}

Vec3 AlgaeObj::GetBounds()
{
    if (!m_sprite)
        return {};
    const float left = m_x - m_hotX;
    return {left, left + m_sprite->srcW, m_hotY};
}
