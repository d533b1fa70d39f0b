#include "AniMoveTo.h"

#include "vornAnimation.h"
#include "vornVector.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float WAIT_UNTIL = 1.0f;
constexpr float ACCELERATION = 15.0f;
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr float ARRIVED = 10.0f;
constexpr float MAX_ALPHA = 255.0f;
// At low frame rates the sweep can step over the arrival circle and swing
// away for good; the flight then ends once it draws away after having come
// this close, once it has left the screen this far, or at this age.
constexpr float NEAR = 64.0f;
constexpr float OFF_SCREEN_MARGIN = 256.0f;
constexpr float SCREEN_W = 1024.0f;
constexpr float SCREEN_H = 768.0f;
constexpr float MAX_AGE = 3.0f;
} // namespace

AniMoveTo::AniMoveTo(const vornAnimation* source, float px, float py, float tx, float ty)
    : secondCore(vornCreate(1)), x(px), y(py), targetX(tx), targetY(ty)
{
    timer = m_vorn->RandomFloat(0.8f, 1.0f);
    speed = m_vorn->RandomFloat(-3.0f, -2.0f);
    if (!source)
        return;
    animation = std::make_unique<vornAnimation>(*source);
    animation->Play();
}

AniMoveTo::~AniMoveTo()
{
    secondCore->Release();
}

void AniMoveTo::Draw()
{
    if (!animation)
        return;
    animation->SetColor(Tint(0xFFFFFF, alpha));
    animation->RenderTransformed(x, y, rotation, 1.0f, 1.0f);
}

bool AniMoveTo::Update(float dt)
{
    age += dt;
    if (age > MAX_AGE)
        return true;
    if (animation)
        animation->Update(dt);
    timer += dt;
    if (timer <= WAIT_UNTIL)
        return false;
    speed += ACCELERATION * dt;
    rotation = std::sin(speed / -5.0f);
    vornVector p{x, y};
    const float heading = p.HeadingTo(targetX, targetY);
    p.StepBack(speed * dt * PIXELS_PER_UNIT, std::cos(1.0f - speed / 10.0f) * heading);
    x = p.x;
    y = p.y;
    const float d = p.DistanceTo(targetX, targetY);
    alpha = std::min(d, MAX_ALPHA);
    if (d < ARRIVED)
        return true;
    if (cameClose && d > lastDistance)
        return true;
    if (d < NEAR)
        cameClose = true;
    lastDistance = d;
    return x < -OFF_SCREEN_MARGIN || x > SCREEN_W + OFF_SCREEN_MARGIN || y < -OFF_SCREEN_MARGIN ||
           y > SCREEN_H + OFF_SCREEN_MARGIN;
}
