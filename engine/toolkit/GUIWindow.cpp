#include "GUIWindow.h"

#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornResMgr.h"

#include <algorithm>
#include <cmath>

namespace
{
// The virtual screen a window must overlap to be visible.
const vornRect kScreen = {0, 0, 1024, 768, false};

// The bubbles' drawing animation.
constexpr float kBubbleHotSpot = 32;
constexpr int kBubbleBlend = 0;
constexpr uint32 kBubbleColor = 0xFFFFFFFF;
constexpr float kBubbleZ = 0;
// A drop bursts its bubbles over a square this wide around the centre.
constexpr float kDropBubbleArea = 200;

// Pop-out: the window swells past this scale before it shrinks away.
constexpr float kPopOutSwell = 1.2f;

// Drop: the hop's start speed (negative is up) and its gravity, in units of
// kDropPixels pixels per second; how fast the wobble builds during the hop
// and dies afterwards, how fast it turns, and the fade-in speed.
constexpr float kDropStartSpeed = -4;
constexpr float kDropGravity = 30;
constexpr float kDropPixels = 300;
constexpr float kWobbleGrowth = 0.5f;
constexpr float kWobbleDecay = 1.5f;
constexpr float kWobbleTurn = 100;
constexpr float kDropFadeIn = 3;

constexpr int kPhaseOut = -1;
constexpr int kPhaseIn = 1;
constexpr int kDropStart = 0;
constexpr int kDropHop = 1;
constexpr int kDropSettle = 2;
constexpr int kPopOutGrow = 1;
constexpr int kPopOutShrink = -1;

constexpr float kByte = 255;
} // namespace

GUIWindow::GUIWindow(int id, float x, float y, float width, float height)
    : vornGUIObject(id, true), halfW(width / 2), halfH(height / 2)
{
    rect.x1 = x - halfW;
    rect.y1 = y - halfH;
    rect.x2 = x + halfW;
    rect.y2 = y + halfH;
    rect.clean = false;
    SetPos(x, y);

    // A missing animation leaves the window without bubbles; a missing or
    // broken particle file gives a system that never emits.
    vornAnimation* source = g_resManager ? g_resManager->GetAnimation(kBubbleAnimation) : nullptr;
    if (!source)
        return;
    bubbles = std::make_unique<vornAnimation>(*source);
    bubbles->hotX = bubbles->hotY = kBubbleHotSpot;
    bubbles->quad.blend = kBubbleBlend;
    bubbles->SetColor(kBubbleColor);
    bubbles->SetZ(kBubbleZ);
    particles = std::make_unique<vornCurveParticleSystem>(kBubbleParticles, bubbles.get());
}

GUIWindow::~GUIWindow() = default;

void GUIWindow::SetPos(float x, float y)
{
    centerX = targetX = std::trunc(x);
    centerY = targetY = std::trunc(y);
    alpha = scaleX = scaleY = 1;
    effect = GUIEFFECT_NONE;
    phase = 0;
    p1 = p2 = 0;
}

void GUIWindow::SetEffect(float x, float y, int type, float fadeInOrShrink, float fadeOutOrGrowth)
{
    targetX = std::trunc(x);
    targetY = std::trunc(y);
    effect = type;
    enabled = false;
    switch (type)
    {
    case GUIEFFECT_FADE:
        phase = kPhaseOut;
        alpha = 1;
        p1 = fadeInOrShrink;
        p2 = fadeOutOrGrowth;
        break;
    case GUIEFFECT_POPOUT:
        phase = kPopOutGrow;
        alpha = scaleX = scaleY = 1;
        p1 = fadeInOrShrink;
        p2 = fadeOutOrGrowth;
        break;
    case GUIEFFECT_DROP:
        phase = kDropStart;
        alpha = scaleX = scaleY = 0;
        p1 = p2 = p3 = 0;
        centerX = targetX;
        centerY = targetY;
        if (particles)
        {
            particles->areaWidth.points[0].value = kDropBubbleArea;
            particles->areaHeight.points[0].value = kDropBubbleArea;
            particles->FireAt(centerX, centerY);
        }
        break;
    default: break;
    }
}

void GUIWindow::endEffect()
{
    effect = GUIEFFECT_NONE;
    enabled = true;
}

void GUIWindow::stepFade(float dt)
{
    if (phase == kPhaseOut)
        alpha -= p2 * dt;
    else if (phase == kPhaseIn)
        alpha += p1 * dt;
    if (alpha >= 1)
    {
        alpha = 1;
        endEffect();
    }
    else if (alpha <= 0)
    {
        // Invisible now: move, then fade in at the target.
        alpha = 0;
        phase = kPhaseIn;
        centerX = targetX;
        centerY = targetY;
    }
}

void GUIWindow::stepPopOut(float dt)
{
    auto setAll = [this](float s) {
        scaleX = scaleY = alpha = s;
        if (s > 1)
            alpha = 1;
    };
    if (phase == kPopOutGrow)
    {
        float s = scaleX + p2 * dt;
        setAll(s);
        if (s > kPopOutSwell)
            phase = kPopOutShrink;
    }
    else if (phase == kPopOutShrink)
    {
        float s = scaleX - p1 * dt;
        setAll(s);
        if (s < 0)
        {
            scaleX = scaleY = alpha = 0;
            endEffect();
        }
    }
}

void GUIWindow::stepDrop(float dt)
{
    float& speed = p1;
    float& angle = p2;
    float& amplitude = p3;
    // One phase per update.
    if (phase == kDropStart)
    {
        speed = kDropStartSpeed;
        phase = kDropHop;
        angle = 0;
        amplitude = 0;
    }
    else if (phase == kDropHop)
    {
        centerY += speed * dt * kDropPixels;
        speed += kDropGravity * dt;
        if (centerY > targetY)
        {
            centerX = targetX;
            centerY = targetY;
            phase = kDropSettle;
        }
        amplitude += kWobbleGrowth * dt;
    }
    else if (phase == kDropSettle)
    {
        amplitude -= kWobbleDecay * dt;
        if (amplitude < 0)
        {
            amplitude = 0;
            endEffect();
        }
    }
    // Also in the frame that ends the drop, so it ends at scale 1.
    angle += kWobbleTurn * dt * amplitude;
    scaleX = 1 + amplitude * std::sin(angle);
    scaleY = 1 + amplitude * std::cos(angle);
    alpha = std::clamp(alpha + kDropFadeIn * dt, 0.0f, 1.0f);
}

void GUIWindow::Update(float dt)
{
    switch (effect)
    {
    case GUIEFFECT_FADE: stepFade(dt); break;
    case GUIEFFECT_POPOUT: stepPopOut(dt); break;
    case GUIEFFECT_DROP: stepDrop(dt); break;
    default: break;
    }
    rect.x1 = centerX - halfW * scaleX;
    rect.x2 = centerX + halfW * scaleX;
    rect.y1 = centerY - halfH * scaleY;
    rect.y2 = centerY + halfH * scaleY;
    rect.clean = false;
    // A window shrunk to nothing inside the screen still overlaps it, so it
    // and its children stay visible (drawn at scale 0).
    visible = rect.Overlaps(kScreen);
    if (particles)
        particles->Update(dt);
}

void GUIWindow::Render()
{
    if (particles)
        particles->Render();
}

uint32 GUIWindow::AlphaColor() const
{
    float a = std::clamp(alpha, 0.0f, 1.0f) * kByte;
    return 0x00FFFFFFu | static_cast<uint32>(a) << 24;
}

uint32 GUIWindow::TintOf(uint32 own) const { return (own & 0x00FFFFFFu) | (color & 0xFF000000u); }

vornRect GUIWindow::CentredRect(float x, float y, float w, float h) const
{
    vornRect r;
    r.x1 = (x - w / 2) * scaleX + rect.x1;
    r.x2 = (x + w / 2) * scaleX + rect.x1;
    r.y1 = (y - h / 2) * scaleY + rect.y1;
    r.y2 = (y + h / 2) * scaleY + rect.y1;
    r.clean = false;
    return r;
}
