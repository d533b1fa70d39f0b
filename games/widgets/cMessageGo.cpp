#include "cMessageGo.h"

#include "WidgetColour.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <cmath>

namespace
{
constexpr float kCentreX = 512;
constexpr float kRestY = 300;

// The attention sign rises from below the screen: it speeds up while above
// kBrakeBelowY and brakes under it, and rests once above kRiseEndY.
constexpr float kAttentionStartY = 820;
constexpr float kBrakeBelowY = 580;
constexpr float kRiseEndY = 380;
constexpr float kRiseAcceleration = 20;
constexpr float kRisePixels = 100;
constexpr float kAttentionFadeIn = 4;
constexpr float kWaitSeconds = 1;

// The go sign bursts in below the attention, tilted, rising and shrinking.
constexpr float kGoY = 484;
constexpr float kGoStartScale = 1.5f;
constexpr float kGoStartTurn = -0.4363323f; // radians, 25 degrees
constexpr float kGoRise = 400;
constexpr float kGoFadeIn = 4;
constexpr float kGoTurnBack = 2;
constexpr float kGoShrink = 2;
constexpr float kAttentionGrow = 5;
constexpr float kAttentionFadeOut = 5;
// The wobble swings on a clock that runs up to kWobbleTop and back.
constexpr float kWobbleClock = 20;
constexpr float kWobbleTop = 10;
constexpr float kWobbleTurn = 0.01f;
constexpr float kWobbleSwell = 0.003f;
constexpr float kGoFadeOut = 5;
constexpr float kGoFadeGrow = 5;
constexpr float kGoFadeSwell = 3;

constexpr float kPulseSpeed = 10;
constexpr float kPulseSize = 0.05f;
// The three glow layers behind the go sign: alpha, size and swell share.
constexpr float kGlowAlpha[3] = {0.1f, 0.3f, 0.5f};
constexpr float kGlowScale[3] = {1.3f, 1.15f, 1.05f};
constexpr float kGlowSwell[3] = {0.1f, 0.3f, 0.5f};
constexpr float kGlowPulse = 0.01f;

std::unique_ptr<vornSprite> copyOf(const char* name)
{
    vornSprite* source = g_resManager ? g_resManager->GetSprite(name) : nullptr;
    return source ? std::make_unique<vornSprite>(*source) : nullptr;
}
} // namespace

cMessageGo::cMessageGo()
    : go(copyOf(kGoSprite)), attention(copyOf(kAttentionSprite)), goX(kCentreX), goY(kRestY),
      attentionX(kCentreX), attentionY(kRestY)
{
    vornAnimation* bubbles = g_resManager ? g_resManager->GetAnimation(kBubbleAnimation) : nullptr;
    particles = std::make_unique<vornCurveParticleSystem>(kParticles, bubbles);
    // Bubbles rise from a line as wide as the sign.
    particles->areaWidth.points[0].value = attention ? attention->srcW : 0;
    particles->areaHeight.points[0].value = 0;
}

cMessageGo::~cMessageGo() = default;

void cMessageGo::Start()
{
    stage = STARTING;
}

void cMessageGo::fadeAttention(float dt)
{
    attentionSize += kAttentionGrow * dt;
    attentionAlpha -= kAttentionFadeOut * dt;
    if (attentionAlpha < 0)
        attentionAlpha = 0;
}

void cMessageGo::rise(float dt)
{
    float& speed = timer;
    const bool braking = !(attentionY > kBrakeBelowY);
    speed += braking ? -kRiseAcceleration * dt : kRiseAcceleration * dt;
    attentionY -= speed * dt * kRisePixels;
    // At some steady frame rates the braking sign would stop just short of
    // the resting line and swing back and forth for ever; once it has lost
    // all its speed it rests where it is.
    if (attentionY < kRiseEndY || (braking && speed <= 0))
    {
        stage = WAITING;
        timer = 0;
    }
    attentionAlpha += kAttentionFadeIn * dt;
    if (attentionAlpha > 1)
        attentionAlpha = 1;
    particles->MoveTo(attentionX, attentionY, false);
}

void cMessageGo::Update(float dt)
{
    if (stage == IDLE)
        return;
    particles->Update(dt);
    switch (stage)
    {
    case STARTING:
        attentionX = kCentreX;
        attentionY = kAttentionStartY;
        timer = 0;
        attentionAlpha = 0;
        attentionSize = 1;
        pulse = pulsePhase = 0;
        // The go sign stays unseen until its moment, on the first run too.
        goAlpha = 0;
        particles->FireAt(attentionX, attentionY);
        stage = RISING;
        break;
    case RISING:
        rise(dt);
        break;
    case WAITING:
        timer += dt;
        if (timer > kWaitSeconds)
            stage = GO_MOMENT;
        break;
    case GO_MOMENT:
        goX = kCentreX;
        goY = kGoY;
        timer = 0;
        goAlpha = 0;
        goScale = kGoStartScale;
        goSwell = 0;
        goTurn = kGoStartTurn;
        stage = BURST;
        break;
    case BURST:
        fadeAttention(dt);
        goY -= kGoRise * dt;
        goAlpha += kGoFadeIn * dt;
        if (goAlpha > 1)
        {
            goAlpha = 1;
            stage = WOBBLE_UP;
        }
        goTurn += kGoTurnBack * dt;
        if (goTurn > 0)
            goTurn = 0;
        goScale -= kGoShrink * dt;
        if (goScale < 1)
            goScale = 1;
        break;
    case WOBBLE_UP:
        fadeAttention(dt);
        timer += kWobbleClock * dt;
        if (timer > kWobbleTop)
            stage = WOBBLE_DOWN;
        goTurn = kWobbleTurn * timer * std::sin(timer);
        goSwell = kWobbleSwell * timer * std::cos(timer);
        break;
    case WOBBLE_DOWN:
        fadeAttention(dt);
        timer -= kWobbleClock * dt;
        if (timer < 0)
            stage = FADING;
        goTurn = kWobbleTurn * timer * std::cos(timer);
        goSwell = kWobbleSwell * timer * std::sin(timer);
        break;
    case FADING:
        fadeAttention(dt);
        goAlpha -= kGoFadeOut * dt;
        if (goAlpha < 0)
        {
            goAlpha = 0;
            stage = ENDING;
        }
        goScale += kGoFadeGrow * dt;
        goSwell -= kGoFadeSwell * dt;
        break;
    case ENDING:
        stage = IDLE;
        break;
    default:
        stage = IDLE;
        break;
    }
    pulsePhase += kPulseSpeed * dt;
    pulse = kPulseSize * std::sin(pulsePhase);
}

void cMessageGo::Render()
{
    if (stage == IDLE)
        return;
    if (attention)
    {
        attention->quad.blend = BLEND_ALPHABLEND;
        attention->SetColor(WidgetAlpha(attentionAlpha));
        attention->RenderTransformed(attentionX, attentionY, 0, attentionSize + pulse, 0);
    }
    particles->Render();
    if (!go)
        return;
    const float pulseWave[3] = {std::sin(pulsePhase), std::cos(pulsePhase), std::sin(pulsePhase)};
    go->quad.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
    for (int layer = 0; layer < 3; ++layer)
    {
        go->SetColor(WidgetAlpha(goAlpha * kGlowAlpha[layer]));
        const float s =
            kGlowPulse * pulseWave[layer] + kGlowScale[layer] * goScale + kGlowSwell[layer] * goSwell;
        go->RenderTransformed(goX, goY, 0, s, 0);
    }
    go->quad.blend = BLEND_ALPHABLEND;
    go->SetColor(WidgetAlpha(goAlpha));
    go->RenderTransformed(goX, goY, goTurn, goScale + goSwell, 0);
}
