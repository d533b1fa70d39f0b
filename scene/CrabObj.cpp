#include "CrabObj.h"

#include "AquaProject.h"
#include "SceneResources.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kWalkKey = 78; // N
constexpr float kRandomXMax = 1024.0f, kRandomHeightMax = 30.0f, kRandomDepthMax = 1024.0f;
// The crab stands once it is this close to its target.
constexpr float kStopDistance = 40.0f;
// Eased walking: the pace grows with the distance from the start and from
// the target, up to this many units.
constexpr float kPaceLimit = 60.0f;
constexpr float kPaceFactor = 0.0315f;
// The crab is drawn at this share of the floor's perspective scale, lifted
// by 40 of its own units so its feet stand on the floor point.
constexpr float kDrawScale = 0.465f;
constexpr float kLift = 40.0f;
constexpr uint32 kShadowColor = 0x5FFFFFFF;

} // namespace

CrabObj::CrabObj(float atX, float height, float atDepth) : AquaObj(AQUA_CRAB), crab(std::make_unique<cCrab>())
{
    SetPos(atX, height, atDepth);
    perspective = 1.0f;
    shadow = SceneSprite("fish_shadow");
    walking = false;
}

void CrabObj::SetPos(float atX, float height, float atDepth)
{
    y = AquaProject(height, atDepth, &perspective);
    x = atX;
    depth = atDepth;
    start = target = {x, y, depth};
}

void CrabObj::WalkTo(float toX, float height, float toDepth)
{
    start = {x, y, depth};
    target = {toX, AquaProject(height, toDepth, nullptr), toDepth};
    crab->StartWalking();
}

void CrabObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    crab->Update(dt);
    if (m_vorn->WasKeyPressed(kWalkKey))
    {
        const float toX = m_vorn->RandomFloat(0.0f, kRandomXMax);
        const float height = m_vorn->RandomFloat(0.0f, kRandomHeightMax);
        const float toDepth = m_vorn->RandomFloat(0.0f, kRandomDepthMax);
        WalkTo(toX, height, toDepth);
    }
    const Vec3 here{x, y, depth};
    const float toTarget = AquaDistance(here, target);
    const float fromStart = AquaDistance(here, start);
    if (toTarget > kStopDistance)
    {
        const float m = std::min(std::min(toTarget, fromStart) + 1.0f, kPaceLimit);
        const float g = dt * m * kPaceFactor;
        x += (target.x - x) * g;
        y += (target.y - y) * g;
        depth += (target.z - depth) * g;
        walking = true;
    }
    else
    {
        // A walk that began within the stopping distance never set walking,
        // so its legs go on playing until a later walk ends.
        if (walking)
            crab->StopWalking();
        walking = false;
    }
}

void CrabObj::Render()
{
    AquaProject(0.0f, depth, &perspective);
    const float s = kDrawScale * perspective;
    crab->SetScale(s);
    crab->SetAlpha(255);
    crab->Render(x, y - kLift * s);
}

void CrabObj::RenderShadow()
{
    if (!shadow)
        return;
    shadow->SetColor(kShadowColor);
    shadow->RenderTransformed(x, y, 0.0f, perspective, perspective);
}
