#include "AnimAni.h"

#include "vornAnimation.h"

#include <cmath>

namespace
{
constexpr int PLAY_ONCE = 0;
} // namespace

AnimAni::AnimAni(const vornAnimation* source, float px, float py, float s) : x(px), y(py), scale(s)
{
    if (!source)
        return;
    animation = std::make_unique<vornAnimation>(*source);
    animation->SetMode(PLAY_ONCE);
    animation->Play();
}

AnimAni::~AnimAni() = default;

void AnimAni::Draw()
{
    if (!animation)
        return;
    animation->SetColor(White(1.0f));
    animation->RenderTransformed(x, y, 0.0f, scale, scale);
}

bool AnimAni::Update(float dt)
{
    // An animation that cannot step (none, or no frame rate) would never
    // stop: such an effect ends at once.
    if (!animation || !std::isfinite(animation->frameTime) || !(animation->frameTime > 0.0f))
        return true;
    animation->Update(dt);
    return !animation->playing;
}
