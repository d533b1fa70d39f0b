#include "AnimJump.h"

#include "vornAnimation.h"

namespace
{
constexpr float START_VY = -2.0f;
constexpr float MAX_VX = 100.0f;
constexpr float GRAVITY = 15.0f;
constexpr float TURN_DIVISOR = 30.0f;
constexpr float FADE_RATE = 1.7f;
} // namespace

AnimJump::AnimJump(const vornAnimation* source, float px, float py) : x(px), y(py), vy(START_VY)
{
    vx = m_vorn->RandomFloat(-MAX_VX, MAX_VX);
    if (!source)
        return;
    animation = std::make_unique<vornAnimation>(*source);
    animation->Play();
    animation->quad.blend = BLEND_ALPHABLEND;
}

AnimJump::~AnimJump() = default;

void AnimJump::Draw()
{
    if (!animation)
        return;
    animation->SetColor(White(alpha));
    animation->RenderTransformed(x, y, angle, 1.0f, 1.0f);
}

bool AnimJump::Update(float dt)
{
    if (animation)
        animation->Update(dt);
    vy += GRAVITY * dt;
    angle += dt * vx / TURN_DIVISOR;
    // The rise is a step per frame, not per second: the jump is shorter at
    // low frame rates, as the board always drew it.
    y += vy;
    x += dt * vx;
    alpha -= FADE_RATE * dt;
    return alpha < 0.0f;
}
