/*
 * Until the coin's y passes the floor line for its depth, Update lets it fall, drift and animate.
 * From then on it stays put, and the time it has lain decides when alpha starts to drop towards
 * dead. The landed flag makes the choice of resting frame happen once.
 */
#include "MonetObj.h"

#include "AquaProject.h"
#include "PrizeDepthCounter.h"
#include "ScenePictures.h"
#include "vornAnimation.h"

namespace
{
PrizeDepthCounter s_depth;

constexpr float kFps = 30.0f;
constexpr float kFallSpeedMin = 1.0f, kFallSpeedMax = 15.0f;
constexpr float kFallGrowth = 10.0f;
constexpr float kDriftLimit = 20.0f;
// The two frames a coin can come to rest on.
constexpr int kRestFrameFirst = 19, kRestFrameLast = 20;
constexpr float kLieSeconds = 10.0f;
// Its pictures are drawn turned a quarter round.
constexpr float kTurn = 1.5707964f;
} // namespace

MonetObj::MonetObj(float atX, float atY, float atDepth, vornAnimation* source)
    : AquaObj(AQUA_PRIZE), x(atX), y(atY), animation(SceneCopy(source))
{
    depth = s_depth.Next(atDepth);
    if (animation)
    {
        animation->Play();
        animation->frameTime = 1.0f / kFps;
        animation->quad.blend = BLEND_ALPHABLEND;
    }
    fallSpeed = m_vorn->RandomFloat(kFallSpeedMin, kFallSpeedMax);
    drift = m_vorn->RandomFloat(-kDriftLimit, kDriftLimit);
}

MonetObj::~MonetObj() = default;

void MonetObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    y += dt * fallSpeed;
    // The growth is a share of the speed itself, so the starting speed must be above zero; a 0.02
    // second step multiplies it by 1.2.
    fallSpeed += fallSpeed * dt * kFallGrowth;
    if (y <= AquaProject(0.0f, depth, nullptr))
    {
        if (animation)
            animation->Update(dt);
        x += drift * dt;
        return;
    }
    // Zero stays zero under the growth above, so y no longer changes.
    fallSpeed = 0.0f;
    if (!landed)
    {
        landed = true;
        const int rest = m_vorn->RandomInt(kRestFrameFirst, kRestFrameLast);
        if (animation)
        {
            // Stopped before the step, so a long frame cannot carry it off
            // its resting frame.
            animation->SetFrame(rest);
            animation->playing = false;
            animation->Update(dt);
        }
    }
    lieTime += dt;
    if (lieTime > kLieSeconds)
    {
        // Full alpha takes one second to run out, so the coin is dead about 11 seconds after
        // landing.
        alpha -= dt;
        if (alpha < 0.0f)
        {
            alpha = 0.0f;
            dead = true;
        }
    }
}

void MonetObj::Render()
{
    if (!animation)
        return;
    animation->SetColor(SceneAlphaColor(alpha));
    animation->RenderTransformed(x, y, kTurn, 1.0f, 1.0f);
}
