/*
 * Each update moves the point by a velocity that takes small random steps, and Render adds a
 * cosine bob on top, so GetPos reports the point without the bob.
 */
#include "Meduse2Obj.h"

#include "PrizeDepthCounter.h"
#include "ScenePictures.h"
#include "vornAnimation.h"
#include "SceneResources.h"

#include <cmath>

namespace
{
PrizeDepthCounter s_depth;

constexpr float kStartPhase = 60000.0f;
constexpr float kBobMin = 5.0f, kBobMax = 15.0f;
// Bounds only the starting velocity; the later changes add up without a clamp.
constexpr float kVelocityLimit = 1.0f;
// Once a second the velocity changes a little.
constexpr float kChangePeriod = 1.0f, kChange = 0.1f;
constexpr float kPace = 100.0f;
// It bounces softly between these screen heights and is gone beyond these
// sides.
constexpr float kTop = 100.0f, kBottom = 650.0f, kBounce = -0.5f;
constexpr float kLeftGone = -64.0f, kRightGone = 1088.0f;
constexpr float kBobRate = 10.0f;
} // namespace

Meduse2Obj::Meduse2Obj(float atX, float atY, float atDepth)
    : AquaObj(AQUA_JELLYFISH), bobPhase(kStartPhase), x(atX), y(atY)
{
    animation = SceneCopy(SceneAnimation("aniMeduza"));
    if (animation)
        animation->Play();
    depth = s_depth.Next(atDepth);
    bobSize = m_vorn->RandomFloat(kBobMin, kBobMax);
    vx = m_vorn->RandomFloat(-kVelocityLimit, kVelocityLimit);
    vy = m_vorn->RandomFloat(-kVelocityLimit, kVelocityLimit);
}

Meduse2Obj::~Meduse2Obj() = default;

void Meduse2Obj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    changeTimer += dt;
    if (changeTimer > kChangePeriod)
    {
        vx += m_vorn->RandomFloat(-kChange, kChange);
        vy += m_vorn->RandomFloat(-kChange, kChange);
        changeTimer = 0.0f;
    }
    // A velocity of 1 covers 100 pixels a second, so 0.5 over a 0.02 second step moves it 1 pixel.
    x += vx * dt * kPace;
    y += vy * dt * kPace;
    if (y < kTop || y > kBottom)
        vy = kBounce * vy;
    dead = x < kLeftGone || x > kRightGone;
    // The bob runs on the sideways speed: a vx of 0.5 advances it 5 radians a second, a negative
    // vx runs it backwards and zero holds it still.
    bobPhase += vx * dt * kBobRate;
    if (animation)
        animation->Update(dt);
}

void Meduse2Obj::Render()
{
    if (animation)
        animation->Render(x, y + bobSize * std::cos(bobPhase));
}
