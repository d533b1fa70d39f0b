#include "cLoadScreen.h"

#include "CApp.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "vornEngine.h"
#include "vornFont.h"
#include "vornInputEvent.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kMusic = "loading";
constexpr float kMusicFade = 6.0f;
constexpr int kAllGroups = -1;
constexpr int kLeftButton = 1;

constexpr float kHalfW = 512.0f, kHalfH = 384.0f;
constexpr float kScreenW = 1024.0f, kScreenH = 768.0f;
// Bubbles start on a plane this deep and come closer at this speed, so
// their projection (255 x offset / depth) carries them outwards.
constexpr float kFarDepth = 255.0f;
constexpr float kApproach = 50.0f;
constexpr uint32 kBubbleTint = 0x7F7FFF; // pale blue

// Twelve rays, 30 degrees apart, turning slowly.
constexpr int kRays = 12;
constexpr float kRayStep = 30.0f;
constexpr float kRaySpeed = 10.0f; // degrees a second
constexpr float kRayScale = 3.0f;
constexpr float kRadiansPerDegree = 0.017453292f;

constexpr float kPulseSpeed = 8.0f;
constexpr float kFontScale = 0.9f, kPulse = 0.008f;
// The two texts trade places: "Loading" sinks out of sight while
// "ClickMe" rises from below the screen, 100 pixels a second up to 80.
constexpr float kSlideSpeed = 100.0f, kSlideMax = 80.0f;
constexpr float kLoadingY = 700.0f, kClickY = 780.0f;

constexpr float kPearlX = 184.0f, kPearlY = 60.0f;
constexpr float kLogoX = 512.0f, kLogoY = 111.0f;

vornResMgr* resources()
{
    return g_resManager;
}
} // namespace

cLoadScreen::cLoadScreen() = default;

void cLoadScreen::OnShow()
{
    if (g_musicManager)
        g_musicManager->Play(kMusic, true, kMusicFade);
    light = resources() ? resources()->GetSprite("ls_light") : nullptr;
    bubble = resources() ? resources()->GetSprite("ls_bubble") : nullptr;
    rayAngle = 0.0f;
    slide = 0.0f;
    state = LOADING;
    g_cursorVisible = false;
    std::memset(bubbles, 0, sizeof bubbles);
    for (BubbleRecord& b : bubbles)
    {
        b.x = m_vorn->RandomFloat(-kHalfW, kHalfW);
        b.y = m_vorn->RandomFloat(-kHalfH, kHalfH);
        b.depth = m_vorn->RandomFloat(0.0f, kFarDepth);
        b.life = m_vorn->RandomFloat(0.0f, 1.0f);
    }
}

bool cLoadScreen::Update(float dt)
{
    rayAngle += kRaySpeed * dt;
    pulsePhase += kPulseSpeed * dt;
    UpdateBubbles(dt);
    switch (state)
    {
    case LOADING:
        // Nothing is made while the last logo's ripple still runs.
        if (g_transition && g_transition->IsActive())
            break;
        if (!resources() || !resources()->PrecacheNext(kAllGroups))
        {
            state = READY;
            if (g_musicManager)
                g_musicManager->Stop(kMusic, kMusicFade);
            g_cursorVisible = true;
        }
        break;
    case READY:
        slide = std::min(slide + kSlideSpeed * dt, kSlideMax);
        // Only a press made now counts: the polled event stays what it was
        // while nothing new comes, and may be a press made before loading
        // had finished.
        if (owner->GetInputEvent() && owner->GetInputEvent()->IsKeyDown(kLeftButton) &&
            m_vorn->WasKeyPressed(kLeftButton))
        {
            state = LEAVING;
            SnapshotForTransition(owner);
            if (g_transition)
                g_transition->Start(TRANSITION_BUBBLE_WAVE, 1.0f, 0.0f, 0.0f, 0);
        }
        break;
    case LEAVING:
        // A frame after the snapshot, which the wave washes away over the menu.
        owner->ShowWidget(SCREEN_MAINMENU, true);
        owner->HideWidget(id);
        break;
    }
    return false;
}

void cLoadScreen::UpdateBubbles(float dt)
{
    for (BubbleRecord& b : bubbles)
    {
        b.life += dt;
        if (b.life > 1.0f)
        {
            b.x = m_vorn->RandomFloat(-kHalfW, kHalfW);
            b.y = m_vorn->RandomFloat(-kHalfH, kHalfH);
            b.depth = kFarDepth;
            b.life = 0.0f;
        }
        b.projectedX = kFarDepth * b.x / b.depth;
        b.projectedY = kFarDepth * b.y / b.depth;
        b.depth -= kApproach * dt;
    }
}

bool cLoadScreen::Render()
{
    m_vorn->SetZEnable(false);
    if (vornSprite* back = resources() ? resources()->GetSprite("ls_fon") : nullptr)
        back->RenderStretched(0.0f, 0.0f, kScreenW, kScreenH);
    RenderBubbles();
    RenderRays();
    if (vornSprite* pearl = resources() ? resources()->GetSprite("ls_pearl") : nullptr)
        pearl->Render(kPearlX, kPearlY);
    if (vornSprite* logo = resources() ? resources()->GetSprite("ls_logo") : nullptr)
        logo->Render(kLogoX, kLogoY);
    RenderTexts();
    return false;
}

void cLoadScreen::RenderBubbles()
{
    if (!bubble)
        return;
    for (const BubbleRecord& b : bubbles)
    {
        // A first-generation bubble that has come to the eye's plane (or
        // past it) has no place on the screen: it waits unseen for rebirth
        // instead of being drawn mirrored.
        if (b.depth <= 0.0f || !std::isfinite(b.projectedX) || !std::isfinite(b.projectedY))
            continue;
        const uint32 alpha = static_cast<uint32>(std::clamp(255.0f * (1.0f - b.life), 0.0f, 255.0f));
        bubble->SetColor(alpha << 24 | kBubbleTint);
        bubble->RenderTransformed(b.projectedX + kHalfW, b.projectedY + kHalfH, b.life, b.life, b.life);
    }
}

void cLoadScreen::RenderRays()
{
    if (!light)
        return;
    for (int i = 0; i < kRays; ++i)
    {
        const float a = static_cast<float>(i) * kRayStep;
        light->RenderTransformed(kHalfW, kHalfH, (a + rayAngle) * kRadiansPerDegree, kRayScale, kRayScale);
    }
}

void cLoadScreen::RenderTexts()
{
    vornFont* font = resources() ? resources()->GetFont("font4") : nullptr;
    if (!font)
        return;
    font->scale = kFontScale + kPulse * std::sin(pulsePhase);
    font->Render(kHalfW, kClickY - slide, FONT_CENTER, resources()->GetText("ClickMe"));
    font->Render(kHalfW, kLoadingY + slide, FONT_CENTER, resources()->GetText("Loading"));
}
