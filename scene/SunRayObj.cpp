#include "SunRayObj.h"

#include "SceneResources.h"
#include "vornSprite.h"

#include <cmath>

namespace
{
// Always drawn after the other objects (bar one on top).
constexpr float kDepth = -1000.0f;
// Random wait between flashes, in ms.
constexpr int kWaitMin = 30, kWaitMax = 5000;
// A flash runs its phase from 0 to pi at this rate per second (about 6.3 s).
constexpr float kFlashRate = 0.5f;
constexpr float kPi = 3.14159265f;
// The brightest a ray gets, of 255.
constexpr float kPeakAlpha = 55.0f;
// Rays stand this far apart, each turned this many degrees less.
constexpr float kRaySpacing = 40.0f;
constexpr float kRayTurn = 9.0f;
constexpr float kTopY = -50.0f;
constexpr float kRayScale = 4.0f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr uint32 kWhite = 0xFFFFFF;
} // namespace

SunRayObj::SunRayObj(float x, float angle)
    : AquaObj(AQUA_SUNRAY), m_sprite(SceneSprite(SPRITE)), m_x(x), m_angle(angle)
{
    for (Ray& ray : m_rays)
        ray.timer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kWaitMin, kWaitMax)));
}

void SunRayObj::Update(float dt, PtrArray*)
{
    for (Ray& ray : m_rays)
    {
        // A timer that fires during a flash draws a new wait but does not
        // start the flash over.
        if (ray.timer.HasExpired())
        {
            ray.flashing = true;
            ray.timer.Restart(static_cast<uint32_t>(m_vorn->RandomInt(kWaitMin, kWaitMax)));
        }
        if (ray.flashing)
        {
            ray.phase += kFlashRate * dt;
            if (ray.phase > kPi)
            {
                ray.phase = 0.0f;
                ray.flashing = false;
            }
        }
    }
}

void SunRayObj::Render()
{
    if (!m_sprite)
        return;
    for (int i = 0; i < RAYS; ++i)
    {
        const Ray& ray = m_rays[i];
        if (!ray.flashing)
            continue;
        const float value = std::sin(ray.phase) * kPeakAlpha;
        if (!(value > 0.0f))
            continue;
        const uint32 alpha = static_cast<uint32>(static_cast<int>(value));
        m_sprite->SetColor(alpha << 24 | kWhite);
        const float fi = static_cast<float>(i);
        m_sprite->RenderTransformed(m_x + kRaySpacing * fi, kTopY,
                                    (m_angle - kRayTurn * fi) * kRadiansPerDegree, kRayScale, kRayScale);
    }
}

Vec3 SunRayObj::GetPos()
{
    return {0.0f, 0.0f, kDepth};
}
