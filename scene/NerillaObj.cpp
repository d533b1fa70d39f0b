#include "NerillaObj.h"

#include "AquaProject.h"
#include "AquaSound.h"
#include "HiddenPearlObj.h"
#include "vornAnimVAF.h"
#include "SceneResources.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kStartSwimRate = 0.015f;
constexpr int kWanderKey = 77; // M
constexpr float kWanderXMax = 1024.0f, kWanderHeightMax = 30.0f, kWanderDepthMax = 1024.0f;
// She is near her target within this distance.
constexpr float kNearTarget = 40.0f;
// Swimming: the bob, the eased pace (growing with the distance from start
// and target, up to a limit) and where she is drawn above her floor point.
constexpr float kBobRate = 4.0f;
constexpr float kBobSize = 5.0f;
constexpr float kPaceLimit = 60.0f;
constexpr float kSwimLift = 140.0f;
constexpr float kDegreesToRadians = 0.017453292f;
// A fetch enters from far beyond a side edge, level with this screen y.
constexpr float kLeftEdge = -800.0f, kRightEdge = 1824.0f, kEdgeY = 512.0f;
constexpr float kFetchScale = 1.1f;
// Closing in on the pearl: the pace and the fetch frame by distance, the
// arrival frame, and the dive angle that flattens as she arrives.
constexpr float kFetchPaceCap = 100.0f, kFetchPace = 6.0f;
constexpr float kFetchRange = 680.0f;
constexpr float kFramesPerDistance = 1.0f / 20.0f;
constexpr int kArrivalFrame = 34;
constexpr float kDiveAngle = 1.0471976f;
// The action frames are drawn a little above her point.
constexpr float kActionLift = 14.0f;
// The pearl goes to her hand from this pick-up frame on.
constexpr int kPullFrame = 34;
constexpr float kHandReach = 34.0f;
constexpr float kPullRate = 16.0f, kCarryPullRate = 60.0f;
// Carrying, she speeds up by the factor 1 + dt every frame.
constexpr float kCarryPace = 80.0f;
constexpr float kExitReached = 20.0f;
constexpr uint32 kShadowColor = 0x1FFFFFFF;
constexpr float kDepthInFront = 0.001f;

} // namespace

NerillaObj::NerillaObj(float atX, float height, float atDepth, float atScale, int reserved)
    : AquaObj(AQUA_NERILLA), swimRate(kStartSwimRate), baseScale(atScale), scale(atScale)
{
    (void)reserved;
    swim = SceneVAF("orvia0");
    fetch = SceneVAF("orvia1");
    pickUp = SceneVAF("orvia2");
    carry = SceneVAF("orvia3");
    if (swim)
    {
        hotX = swim->baseHotX;
        hotY = swim->baseHotY;
    }
    for (vornAnimVAF* a : {swim, fetch, pickUp, carry})
        if (a)
        {
            a->Play();
            a->SetColor(0xFFFFFFFF);
        }
    shadow = SceneSprite("fish_shadow");
    SetPos(atX, height, atDepth);
    trail = {x, y};
}

void NerillaObj::SetPos(float atX, float height, float atDepth)
{
    x = atX;
    y = AquaProject(height, atDepth, nullptr);
    depth = atDepth;
    start = target = {x, y, depth};
}

void NerillaObj::SwimTo(float toX, float height, float toDepth)
{
    start = {x, y, depth};
    target = {toX, AquaProject(height, toDepth, nullptr), toDepth};
    state = HEROINE_SWIM;
}

bool NerillaObj::IsFarFromTarget() const { return AquaDistance({x, y, depth}, target) > kNearTarget; }

Vec3 NerillaObj::GetBounds()
{
    const float w = swim ? swim->srcW : 0.0f, h = swim ? swim->srcH : 0.0f;
    return {x - hotX * scale, x + (w - hotX) * scale, h * scale};
}

void NerillaObj::Update(float dt, PtrArray* objects)
{
    if (!pearl)
        FindPearl(objects);
    switch (state)
    {
    case HEROINE_SWIM:
        Swim(dt);
        break;
    case HEROINE_FETCH:
        Fetch(dt);
        break;
    case HEROINE_PICKUP:
        PickUp(dt);
        break;
    case HEROINE_CARRY:
        Carry(dt);
        break;
    case HEROINE_GONE:
        break;
    }
}

void NerillaObj::FindPearl(PtrArray* objects)
{
    if (!objects)
        return;
    // From the nearest end of the list; a chest shares the pearl's kind, so
    // only a real hidden pearl that has landed will do.
    for (int i = objects->Count() - 1; i >= 0; --i)
    {
        auto* o = static_cast<AquaObj*>(objects->At(i));
        if (o->GetKind() != AQUA_TREASURE)
            continue;
        auto* found = dynamic_cast<HiddenPearlObj*>(o);
        if (found && found->IsLanded())
        {
            StartFetch(found);
            return;
        }
    }
}

void NerillaObj::StartFetch(HiddenPearlObj* found)
{
    pearl = found;
    state = HEROINE_FETCH;
    const Vec3 p = pearl->GetPos();
    // The fetches take turns: from the left first, then mirrored from the right.
    const bool mirrored = side;
    x = side ? kRightEdge : kLeftEdge;
    y = kEdgeY;
    side = !side;
    for (vornAnimVAF* a : {fetch, pickUp, carry})
        if (a)
            a->SetFlip(mirrored, false, true);
    depth = p.z - kDepthInFront;
    baseScale = kFetchScale;
    AquaSound::Play(m_vorn, "4.ogg");
}

void NerillaObj::Swim(float dt)
{
    phase += kBobRate * dt;
    if (m_vorn->WasKeyPressed(kWanderKey))
    {
        const float toX = m_vorn->RandomFloat(0.0f, kWanderXMax);
        const float height = m_vorn->RandomFloat(0.0f, kWanderHeightMax);
        const float toDepth = m_vorn->RandomFloat(0.0f, kWanderDepthMax);
        SwimTo(toX, height, toDepth);
    }
    const Vec3 here{x, y, depth};
    const float toTarget = AquaDistance(here, target), fromStart = AquaDistance(here, start);
    if (toTarget > 1.0f)
    {
        // Slow by the start, fastest half way, slow again by the target.
        const float m = std::min(std::min(toTarget, fromStart) + 1.0f, kPaceLimit);
        const float f = m * dt * swimRate;
        x += (target.x - x) * f;
        y += (target.y - y) * f;
        depth += (target.z - depth) * f;
    }
    // The lean: a point trailing above her lags behind as she moves.
    const float k = trail.DistanceTo(x, y) * dt;
    trail.StepBack(k, trail.HeadingTo(x, y));
    trail.y = 0.0f;
    rotation = vornVector{x, y}.HeadingTo(trail.x, 0.0f) * kDegreesToRadians;
    if (swim)
        swim->Update(dt);
}

void NerillaObj::Fetch(float dt)
{
    const Vec3 p = pearl->GetPos();
    vornVector here{x, y};
    float d = here.DistanceTo(p.x, p.y);
    here.MoveTowards(std::min(d, kFetchPaceCap) * dt * kFetchPace, p.x, p.y);
    x = here.x;
    y = here.y;
    if (d < kFetchRange)
    {
        // Capped at the arrival frame, so landing on the pearl in one step
        // (or a longer fetch animation) still counts as arriving.
        const int frame = std::min(static_cast<int>(35.0f - d * kFramesPerDistance), kArrivalFrame);
        if (fetch)
        {
            fetch->SetFrame(frame);
            if (fetch->current == kArrivalFrame)
            {
                state = HEROINE_PICKUP;
                if (pickUp)
                    pickUp->Play();
                AquaSound::Play(m_vorn, "3.ogg");
            }
        }
    }
    else
    {
        if (fetch)
            fetch->SetFrame(0);
        d = kFetchRange;
    }
    rotation = (d / kFetchRange) * kDiveAngle * (side ? 1.0f : -1.0f);
    if (fetch)
        fetch->Update(dt);
}

void NerillaObj::PickUp(float dt)
{
    if (pickUp)
        pickUp->Update(dt);
    // Without its animation the pick-up has nothing to play and is over.
    if (!pickUp || !pickUp->playing)
    {
        phase = 1.0f;
        state = HEROINE_CARRY;
        if (carry)
            carry->Play();
        AquaSound::Play(m_vorn, "5.ogg");
    }
    if (pickUp && pickUp->current > kPullFrame)
        PullPearl(dt, kPullRate);
}

void NerillaObj::PullPearl(float dt, float rate)
{
    const float handX = side ? x + kHandReach : x - kHandReach;
    const Vec3 p = pearl->GetPos();
    vornVector at{p.x, p.y};
    at.MoveTowards(at.DistanceTo(handX, y) * dt * rate, handX, y);
    pearl->SetPos(at.x, at.y, p.z);
}

vornVector NerillaObj::ExitPoint() const
{
    // Out on the side opposite to the one she came from.
    return side ? vornVector{kRightEdge, kEdgeY} : vornVector{kLeftEdge, kEdgeY};
}

void NerillaObj::Carry(float dt)
{
    PullPearl(dt, kCarryPullRate);
    const vornVector exit = ExitPoint();
    vornVector here{x, y};
    const float e = here.DistanceTo(exit.x, exit.y);
    here.MoveTowards(phase * dt * kCarryPace, exit.x, exit.y);
    x = here.x;
    y = here.y;
    phase += phase * dt;
    if (e < kExitReached)
    {
        pearl->Collect();
        phase = 0.0f;
        pearl = nullptr;
        state = HEROINE_GONE;
    }
    if (carry)
        carry->Update(dt);
}

void NerillaObj::Render()
{
    float s = 0.0f;
    AquaProject(0.0f, depth, &s);
    scale = (s + 0.2f) * baseScale;
    const float c = scale;
    switch (state)
    {
    case HEROINE_SWIM:
        if (swim)
            swim->RenderTransformed(x + kBobSize * std::sin(phase), y + kBobSize * std::cos(phase) - kSwimLift * c,
                                    rotation, c, c);
        break;
    case HEROINE_FETCH:
        if (fetch)
            fetch->RenderTransformed(x, y - kActionLift * c, rotation, c, c);
        break;
    case HEROINE_PICKUP:
        if (pickUp)
            pickUp->RenderTransformed(x, y - kActionLift * c, 0.0f, c, c);
        break;
    case HEROINE_CARRY:
        if (carry)
            carry->RenderTransformed(x, y - kActionLift * c, 0.0f, c, c);
        break;
    case HEROINE_GONE:
        break;
    }
}

void NerillaObj::RenderShadow()
{
    if (state != HEROINE_SWIM || !shadow)
        return;
    shadow->SetColor(kShadowColor);
    shadow->Render(x, y);
}
