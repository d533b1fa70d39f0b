#include "SmallFishObj.h"

namespace
{
// A school starts just off the left edge.
constexpr AquaFish::Traits kSchoolFish = {
    .animationRate = 3.0f,
    .sized = true,
    .sizeMin = 0.8f,
    .sizeMax = 1.2f,
    .startXMin = -30.0f,
    .startXMax = 0.0f,
    .speedMin = 0.1f,
    .speedMax = 1.0f,
    .shadowAlpha = 79,
    .shadowScale = 0.3f,
};

// Radii times this fish's drawing scale, for both fish: within the first
// it turns away, within the second it drifts towards the other fish; the
// drift in height is all but none, so a school stays in its layer.
constexpr float kSeparationRadius = 20.0f;
constexpr float kSeparationStep = 0.03f;
constexpr float kCohesionRadius = 220.0f;
constexpr float kCohesionStep = 0.003f;
constexpr float kCohesionClimb = 0.00001f;
} // namespace

SmallFishObj::SmallFishObj(const char* modelFile) : AquaFish(modelFile, kSchoolFish) {}

void SmallFishObj::MeetFish(const Vec3& other)
{
    if (KeepApart(other, kSeparationRadius, kSeparationStep))
        return;
    const float r = kCohesionRadius * p;
    if (!SpheresOverlap(x, height, depth, r, other.x, other.y, other.z, r))
        return;
    heading.x += other.x > x ? kCohesionStep : -kCohesionStep;
    heading.y += other.y > height ? kCohesionClimb : -kCohesionClimb;
    heading.z += other.z > depth ? kCohesionStep : -kCohesionStep;
    heading.Normalize();
}
