/*
 * Moves a pearl from its release to its rest on the floor and draws it with glow, bubbles and
 * shadow. Update turns the glow angles and runs the bubbles in each state, then Rise, Sink or
 * Settle does its step and passes the pearl on; once landed, Update no longer moves it. The point
 * x, y is the path of the fall, and the whirl is kept apart in offset, which only Render adds.
 */
#include "HiddenPearlObj.h"

#include "AquaProject.h"
#include "AquaSound.h"
#include "PrizeDepthCounter.h"
#include "ScenePictures.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "SceneResources.h"
#include "vornSprite.h"

#include <algorithm>

namespace
{
// One counter serves all pearls, so the depth a pearl gets can depend on those built before it.
PrizeDepthCounter s_depth;

constexpr float kStartScale = 0.1f;
constexpr float kTargetScaleMin = 0.6f, kTargetScaleMax = 0.8f;
constexpr float kDepthJitter = 7.0f;
constexpr float kFallSpeedMin = 1.0f, kFallSpeedMax = 15.0f;
constexpr float kDriftLimit = 60.0f;
// Rising: the glow flares, the pearl spirals out to its greatest radius
// and swells; sinking, it spirals back in, falling faster and faster.
constexpr float kGlowRise = 8.0f;
constexpr float kSpiralOut = 50.0f, kSpiralMax = 100.0f, kSpiralIn = 40.0f;
constexpr float kSwell = 2.0f;
constexpr float kFallGrowth = 10.0f;
// It rests this far (times its scale) above the floor line of its depth.
constexpr float kRestHeight = 43.0f;
constexpr float kSpin1 = 2.0f, kSpin2 = 10.0f;
// The bubbles leave a ring this wide round it.
constexpr float kBubbleRing = 32.0f;
// Its shadow darkens over the last 255 pixels of the fall.
constexpr float kShadowFade = 255.0f;
constexpr float kHalfBox = 32.0f, kBoxHeight = 55.0f;
} // namespace

HiddenPearlObj::HiddenPearlObj(float atX, float atY, float atDepth)
    : AquaObj(AQUA_TREASURE), x(atX), y(atY), scale(kStartScale)
{
    depth = s_depth.Next(atDepth);
    depth += m_vorn->RandomFloat(-kDepthJitter, kDepthJitter);
    targetScale = m_vorn->RandomFloat(kTargetScaleMin, kTargetScaleMax);
    rot1 = m_vorn->RandomFloat(0.0f, 1.0f);
    rot2 = m_vorn->RandomFloat(0.0f, 1.0f);
    fallSpeed = m_vorn->RandomFloat(kFallSpeedMin, kFallSpeedMax);
    drift = m_vorn->RandomFloat(-kDriftLimit, kDriftLimit);
    pearl = SceneCopy(SceneSprite("HiddenPearl"));
    glow = SceneCopy(SceneSprite("RayGlow"));
    shadow = SceneSprite("fish_shadow");
    AquaSound::Play(m_vorn, "0.ogg");
    particles = std::make_unique<vornCurveParticleSystem>("particle4.psfv", SceneAnimation("bubbles"));
    particles->areaWidth.points[0].value = kBubbleRing;
    particles->areaHeight.points[0].value = kBubbleRing;
}

HiddenPearlObj::~HiddenPearlObj() = default;

// Leaves the state and the bubbles alone. After landing the new place holds; a pearl still sinking
// falls on from there towards the floor line of its new depth.
void HiddenPearlObj::SetPos(float toX, float toY, float toDepth)
{
    x = toX;
    y = toY;
    depth = toDepth;
}

// The box is 64 wide and 55 high whatever the scale, and centres on x without the whirl's offset.
Vec3 HiddenPearlObj::GetBounds() { return {x - kHalfBox, x + kHalfBox, kBoxHeight}; }

void HiddenPearlObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    particles->Update(dt);
    rot1 += kSpin1 * dt;
    rot2 += kSpin2 * dt;
    switch (state)
    {
    case HIDDENPEARL_RISE:
        Rise(dt);
        break;
    case HIDDENPEARL_SINK:
        Sink(dt);
        break;
    case HIDDENPEARL_SETTLE:
        Settle(dt);
        break;
    case HIDDENPEARL_LANDED:
        break;
    }
}

void HiddenPearlObj::Rise(float dt)
{
    glowAlpha = std::min(glowAlpha + kGlowRise * dt, 1.0f);
    radius = std::min(radius + kSpiralOut * dt, kSpiralMax);
    // The offset is rebuilt from the radius before each turn, so rotations don't pile up from
    // frame to frame.
    offset = {radius, radius};
    offset.Rotate(-rot2);
    // The swelling sets the length of the rise: from 0.1 to a target of 0.7 takes 0.3 seconds, in
    // which the radius grows to about 15.
    scale += kSwell * dt;
    if (scale > targetScale)
    {
        scale = targetScale;
        state = HIDDENPEARL_SINK;
        particles->FireAt(x, y);
    }
}

void HiddenPearlObj::Sink(float dt)
{
    radius = std::max(radius - kSpiralIn * dt, 0.0f);
    offset = {radius, radius};
    offset.Rotate(-rot2);
    y += dt * fallSpeed;
    // Growth is by a share of the speed itself: at a dt of 0.02 each update makes it 1.2 times as
    // fast. The step above still uses the old speed.
    fallSpeed += fallSpeed * dt * kFallGrowth;
    x += drift * dt;
    // At scale 0.7 the pearl rests about 30 pixels above the floor line. A pearl let go below that
    // height is lifted to it at its first sinking step.
    const float rest = AquaProject(0.0f, depth, nullptr) - kRestHeight * scale;
    if (y > rest)
    {
        y = rest;
        state = HIDDENPEARL_SETTLE;
        particles->Stop(false);
    }
    // Comes after the clamp, so on landing the bubbles are moved to the resting point and not past
    // it.
    particles->MoveTo(x, y, false);
}

void HiddenPearlObj::Settle(float dt)
{
    glowAlpha -= dt;
    if (glowAlpha < 0.0f)
    {
        glowAlpha = 0.0f;
        state = HIDDENPEARL_LANDED;
    }
}

void HiddenPearlObj::Render()
{
    const float px = x + offset.x, py = y + offset.y;
    if (glow)
    {
        glow->SetColor(SceneAlphaColor(glowAlpha));
        glow->RenderTransformed(px, py, rot1, 3.0f * scale, 3.0f * scale);
        glow->RenderTransformed(px, py, 1.5f * rot1, 2.7f * scale, 2.7f * scale);
    }
    if (pearl)
        pearl->RenderTransformed(px, py, 0.0f, scale, scale);
    // Back to full white, or the sparkle below would fade out with the glow.
    if (glow)
        glow->SetColor(0xFFFFFFFF);
    particles->Render();
    // A sparkle on the pearl.
    if (glow)
        glow->RenderTransformed(px - 20.0f * scale, py - 20.0f * scale, -2.0f * rot1, scale, scale);
}

void HiddenPearlObj::RenderShadow()
{
    if (!shadow)
        return;
    const float floor = AquaProject(0.0f, depth, nullptr);
    // At 51 pixels above the floor the shadow has 0.8 of its strength, at 255 or more none.
    const float b = std::clamp(1.0f - (floor - y) / kShadowFade, 0.0f, 1.0f);
    // The shadow sprite is the scene's shared one and not a copy, so its colour has to be set
    // before each draw.
    shadow->SetColor(SceneAlphaColor(b));
    shadow->RenderTransformed(x, floor, 0.0f, scale, scale);
}
