/*
 * Throws a copy of the picture up with a random sideways speed, then lets gravity, spin and fade
 * run until Update returns true after about a second.
 */
#include "SpriteJump.h"

#include "vornSprite.h"

namespace
{
// Vertical speed counts in units of 100 pixels: it starts at 400 pixels per second upwards and
// gravity cancels it after 4 / 25 = 0.16 s, about 32 pixels up.
constexpr float START_VY = -4.0f;
constexpr float MAX_VX = 200.0f;
constexpr float GRAVITY = 25.0f;
constexpr float TURN_DIVISOR = 30.0f;
constexpr float PIXELS_PER_UNIT = 100.0f;
} // namespace

SpriteJump::SpriteJump(const vornSprite* source, float px, float py) : x(px), y(py), vy(START_VY)
{
    vx = m_vorn->RandomFloat(-MAX_VX, MAX_VX);
    if (!source)
        return;
    sprite = std::make_unique<vornSprite>(*source);
    sprite->quad.blend = BLEND_ALPHABLEND;
}

SpriteJump::~SpriteJump() = default;

void SpriteJump::Draw()
{
    if (!sprite)
        return;
    sprite->SetColor(White(alpha));
    sprite->RenderTransformed(x, y, angle, 1.0f, 1.0f);
}

bool SpriteJump::Update(float dt)
{
    vy += GRAVITY * dt;
    angle += dt * vx / TURN_DIVISOR;
    y += PIXELS_PER_UNIT * dt * vy;
    x += dt * vx;
    alpha -= dt;
    return alpha < 0.0f;
}
