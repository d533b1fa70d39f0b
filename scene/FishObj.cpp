#include "FishObj.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr AquaFish::Traits kLoneFish = {
    .animationRate = 1.0f,
    .sized = false,
    .sizeMin = 1.0f,
    .sizeMax = 1.0f,
    .startXMin = 0.0f,
    .startXMax = 1024.0f,
    .speedMin = 0.1f,
    .speedMax = 0.5f,
    .shadowAlpha = 111,
    .shadowScale = 1.0f / 1.5f,
};

// Other fish closer than this (times the drawing scale, for both) turn it
// away by this much a frame.
constexpr float kSeparationRadius = 32.0f;
constexpr float kSeparationStep = 0.05f;

// The heroine counts as met within this distance in depth.
constexpr float kHeroineDepth = 20.0f;
constexpr int kFleeKey = 87; // W

// Fleeing: the heading swings towards the nearer edge with a random climb
// and depth, and the fish speeds up (its speed is clamped again only at
// its next turn).
constexpr float kMiddle = 512.0f;
constexpr float kFleeSideMin = 0.1f, kFleeSideMax = 0.9f;
constexpr float kFleeSpread = 0.9f;
constexpr float kFleeClimbMax = 0.3f;
constexpr float kFleeSpeedMin = 0.15f, kFleeSpeedMax = 0.5f;
} // namespace

FishObj::FishObj(const char* modelFile) : AquaFish(modelFile, kLoneFish) {}

void FishObj::MeetFish(const Vec3& other)
{
    KeepApart(other, kSeparationRadius, kSeparationStep);
}

void FishObj::MeetHeroine(const Vec3& at, const Vec3& bounds)
{
    if (std::fabs(depth - at.z) < kHeroineDepth && bounds.x < x && x < bounds.y && bounds.z > height)
        Flee();
}

void FishObj::AfterMeeting()
{
    if (m_vorn->WasKeyPressed(kFleeKey))
        Flee();
}

void FishObj::Flee()
{
    if (x < kMiddle)
        heading.x = m_vorn->RandomFloat(-kFleeSideMin, -kFleeSideMax);
    else
        heading.x = m_vorn->RandomFloat(kFleeSideMin, kFleeSideMax);
    const float up = m_vorn->RandomFloat(-kFleeSpread, kFleeSpread);
    heading.y += up;
    const float across = m_vorn->RandomFloat(-kFleeSpread, kFleeSpread);
    heading.z += across;
    heading.y = std::clamp(heading.y, -kFleeClimbMax, kFleeClimbMax);
    speed += m_vorn->RandomFloat(kFleeSpeedMin, kFleeSpeedMax);
    heading.Normalize();
}
