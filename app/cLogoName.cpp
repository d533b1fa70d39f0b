#include "cLogoName.h"

#include "vornResMgr.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kX = 512.0f, kY = 111.0f;
constexpr float kPhaseSpeed = 3.0f;
// The shrink speeds up with the phase, so the title settles at 0.9 within
// about 0.58 s.
constexpr float kShrink = 0.2f;
constexpr float kSettledScale = 0.9f;
constexpr float kSway = 0.01f;    // radians
constexpr float kBreathe = 0.01f; // of the scale
} // namespace

cLogoName::cLogoName() : sprite(g_resManager ? g_resManager->GetSprite(kPicture) : nullptr), x(kX), y(kY) {}

void cLogoName::Update(float dt)
{
    phase += kPhaseSpeed * dt;
    scale = std::max(scale - phase * dt * kShrink, kSettledScale);
}

void cLogoName::Render()
{
    if (!sprite)
        return;
    const float s = scale + kBreathe * std::cos(phase);
    sprite->RenderTransformed(x, y, kSway * std::sin(phase), s, s);
}
