#include "Bubble.h"

#include <cmath>

namespace
{
// Phase gained per second.
constexpr float kPhaseRate = 3.0f;
// Growth of the drawing scale per second.
constexpr float kGrowth = 0.07f;
// Sideways wobble per frame, times the size.
constexpr float kWobble = 0.6f;
// Upward acceleration, pixels per second per second.
constexpr float kLift = 100.0f;
// Alpha lost per second: a bubble lives at most ten seconds after it starts.
constexpr float kFade = 0.1f;
// Above this screen y the bubble has left the screen.
constexpr float kTopEdge = -64.0f;
// How far the corners swing, times the size.
constexpr float kCornerSwing = 6.0f;

// Vent start values.
constexpr float kVentPhaseMax = 10.0f;
constexpr float kVentRiseMin = 0.1f, kVentRiseMax = 160.0f;
constexpr float kDriftMax = 10.0f;
constexpr float kVentSizeMin = 0.01f, kVentSizeMax = 0.25f;
constexpr float kVentDelayMax = 20.0f;
// Carrier start values.
constexpr float kCarrierRiseMin = 20.0f, kCarrierRiseMax = 100.0f;
constexpr float kCarrierSize = 1.2f;

constexpr uint32 kWhite = 0xFFFFFF;

vornSprite patternOf(vornSprite* sprite)
{
    if (sprite)
        return vornSprite(*sprite);
    return vornSprite(static_cast<vornTexture>(nullptr), 0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace

Bubble::Bubble(vornSprite* sprite, float x, float y, float scale)
    : vornSprite(patternOf(sprite)), x(x), y(y), baseScale(scale)
{
    Randomize();
}

void Bubble::Randomize()
{
    // One draw per statement: the order of the draws decides every bubble.
    phase = m_vorn->RandomFloat(0.0f, kVentPhaseMax);
    riseSpeed = m_vorn->RandomFloat(kVentRiseMin, kVentRiseMax) * baseScale;
    drift = m_vorn->RandomFloat(-kDriftMax, kDriftMax) * baseScale;
    size = m_vorn->RandomFloat(kVentSizeMin, kVentSizeMax) * baseScale;
    alpha = 1.0f;
    delay = m_vorn->RandomFloat(0.0f, kVentDelayMax);
    active = true;
}

void Bubble::RandomizeCarrier()
{
    phase = m_vorn->RandomFloat(0.0f, kVentPhaseMax);
    riseSpeed = m_vorn->RandomFloat(kCarrierRiseMin, kCarrierRiseMax) * baseScale;
    drift = m_vorn->RandomFloat(-kDriftMax, kDriftMax) * baseScale;
    size = kCarrierSize;
    alpha = 1.0f;
    delay = 0.0f;
}

bool Bubble::Update(float dt)
{
    phase += kPhaseRate * dt;
    if (!(phase > delay) || !active)
        return false;
    size += kGrowth * dt;
    // The wobble is added once per frame, not scaled by the frame time.
    x += kWobble * size * std::sin(phase) + drift * dt;
    riseSpeed += kLift * dt;
    alpha -= kFade * dt;
    if (alpha < 0.0f)
        return true;
    y -= riseSpeed * dt;
    if (y < kTopEdge)
        return true;
    SetColor(static_cast<uint32>(static_cast<int>(255.0f * alpha)) << 24 | kWhite);
    return false;
}

void Bubble::Draw()
{
    if (!(phase > delay) || !quad.tex)
        return;
    const float s = size;
    const float a = kCornerSwing * s * std::cos(phase);
    const float b = kCornerSwing * s * std::sin(phase);
    const float left = x - hotX * s, right = x + (srcW - hotX) * s;
    const float top = y - hotY * s, bottom = y + (srcH - hotY) * s;
    // The top edge narrows while the bottom widens and the height breathes.
    quad.v[0].x = left + a;
    quad.v[0].y = top + b;
    quad.v[1].x = right - a;
    quad.v[1].y = top + b;
    quad.v[2].x = right + a;
    quad.v[2].y = bottom - b;
    quad.v[3].x = left - a;
    quad.v[3].y = bottom - b;
    m_vorn->DrawQuad(&quad);
}
