#include "AquaFish.h"

#include "AquaProject.h"
#include "SceneResources.h"
#include "vbmModel.h"
#include "vbmTransform.h"
#include "vornDevice.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The box the fish swim in: they wrap at the side edges and are steered
// back into the height and depth range.
constexpr float kWrapLeft = -32.0f, kWrapRight = 1056.0f;
constexpr float kHeightMin = 32.0f, kHeightMax = 400.0f;
constexpr float kDepthMin = 4.0f, kDepthMax = 600.0f;
constexpr float kRangeNudge = 0.01f;
constexpr float kStartHeightMax = 400.0f;

// Units moved a second per unit of speed.
constexpr float kPace = 100.0f;
// The body's wobble, in radians a second per unit of speed.
constexpr float kWagRate = 30.0f;

// A new heading every so often: a random turn, mostly level.
constexpr float kTurnMinSeconds = 0.5f, kTurnMaxSeconds = 2.0f;
constexpr float kTurnSide = 0.4f, kTurnUp = 0.2f;
constexpr float kClimbMax = 0.2f;
constexpr float kSpeedDrift = 0.05f;
constexpr float kSpeedMin = 0.1f, kSpeedMax = 1.5f;

// An obstacle this close in depth, across the fish's x and above its
// height, sends the fish sideways and takes its depth step back.
constexpr float kObstacleDepth = 20.0f;
constexpr float kObstacleTurn = 0.03f;

// Drawn at twice the perspective scale, pushed back in depth so that the
// model's near flank never crosses the near plane, even at the front.
constexpr float kModelScale = 2.0f;
constexpr float kModelDepthOffset = 64.0f;
constexpr float kPitchWobble = 0.1f;

// The shadow fades out as the fish rises this high over the floor, and
// with depth until it is gone at kShadowGoneDepth.
constexpr float kShadowFadeHeight = 150.0f;
constexpr float kShadowGoneDepth = 700.0f;
constexpr int kAlphaMax = 255;
} // namespace

bool SpheresOverlap(float x1, float y1, float z1, float r1, float x2, float y2, float z2, float r2)
{
    return AquaDistance({x1, y1, z1}, {x2, y2, z2}) <= r1 + r2;
}

AquaFish::AquaFish(const char* modelFile, const Traits& fishTraits)
    : AquaObj(AQUA_FISH), traits(fishTraits), model(std::make_unique<vbmModel>())
{
    // A model that does not load leaves the fish empty: it swims and casts
    // its shadow, and draws nothing.
    model->Load(modelFile);
    time = m_vorn->RandomFloat(0.0f, static_cast<float>(model->GetFrameCount()));
    if (traits.sized)
        sizeFactor = m_vorn->RandomFloat(traits.sizeMin, traits.sizeMax);
    x = m_vorn->RandomFloat(traits.startXMin, traits.startXMax);
    height = m_vorn->RandomFloat(0.0f, kStartHeightMax);
    depth = m_vorn->RandomFloat(kDepthMin, kDepthMax);
    speed = m_vorn->RandomFloat(traits.speedMin, traits.speedMax);
    shadow = SceneSprite(SHADOW_SPRITE);
}

AquaFish::~AquaFish() = default;

void AquaFish::Update(float dt, PtrArray* objects)
{
    Animate(dt);
    const float k = dt * speed * kPace;
    x += velocity.x * k;
    height += velocity.y * k;
    depth += velocity.z * k;
    if (blend < 1.0f)
        blend += dt;
    velocity.x += (heading.x - velocity.x) * blend;
    velocity.y += (heading.y - velocity.y) * blend;
    velocity.z += (heading.z - velocity.z) * blend;
    turnTimer -= dt;
    if (turnTimer < 0.0f)
        Turn();
    Wrap();
    KeepInRange();
    wag += dt * speed * kWagRate;
    Meet(objects, dt);
    AfterMeeting();
}

void AquaFish::Animate(float dt)
{
    time += model->GetFps() * dt * speed * traits.animationRate;
    if (time > static_cast<float>(model->GetFrameCount() - 1))
        time = 0.0f;
}

void AquaFish::Turn()
{
    const float side = m_vorn->RandomFloat(-kTurnSide, kTurnSide);
    heading.x += side;
    const float up = m_vorn->RandomFloat(-kTurnUp, kTurnUp);
    heading.y += up;
    const float across = m_vorn->RandomFloat(-kTurnSide, kTurnSide);
    heading.z += across;
    heading.y = std::clamp(heading.y, -kClimbMax, kClimbMax);
    heading.Normalize();
    turnTimer = m_vorn->RandomFloat(kTurnMinSeconds, kTurnMaxSeconds);
    blend = 0.0f;
    speed += m_vorn->RandomFloat(-kSpeedDrift, kSpeedDrift);
    speed = std::clamp(speed, kSpeedMin, kSpeedMax);
}

void AquaFish::Wrap()
{
    if (x < kWrapLeft)
        x = kWrapRight;
    else if (x > kWrapRight)
        x = kWrapLeft;
    else
        return;
    speed = m_vorn->RandomFloat(traits.speedMin, traits.speedMax);
}

// Out of range, the heading is nudged back a little every frame, so the
// fish may overshoot in height before it turns; depth never falls below
// the front of the box.
void AquaFish::KeepInRange()
{
    if (height < kHeightMin)
    {
        heading.y += kRangeNudge;
        heading.Normalize();
    }
    if (height > kHeightMax)
    {
        heading.y -= kRangeNudge;
        heading.Normalize();
    }
    if (depth < kDepthMin)
    {
        heading.z += kRangeNudge;
        depth = kDepthMin;
        heading.Normalize();
    }
    if (depth > kDepthMax)
    {
        heading.z -= kRangeNudge;
        heading.Normalize();
    }
}

void AquaFish::Meet(PtrArray* objects, float dt)
{
    if (!objects)
        return;
    for (int i = 0; i < objects->Count(); ++i)
    {
        auto* other = static_cast<AquaObj*>(objects->At(i));
        if (!other || other == this)
            continue;
        const int kind = other->GetKind();
        if (kind == AQUA_FISH)
            MeetFish(other->GetPos());
        else if (kind & AQUA_SOLID)
            Dodge(other, dt);
        else if (kind == AQUA_NERILLA)
            MeetHeroine(other->GetPos(), other->GetBounds());
    }
}

// An obstacle's position is a screen y; the test against the fish's height
// compares the two as they are, which keeps the fish off the props' faces.
void AquaFish::Dodge(AquaObj* obstacle, float dt)
{
    const Vec3 at = obstacle->GetPos();
    const Vec3 box = obstacle->GetBounds();
    if (std::fabs(depth - at.z) < kObstacleDepth && box.x < x && x < box.y && at.y - box.z > height)
    {
        depth -= velocity.z * speed * dt * kPace;
        heading.x -= kObstacleTurn;
        heading.Normalize();
    }
}

bool AquaFish::KeepApart(const Vec3& other, float radius, float step)
{
    const float r = radius * p;
    if (!SpheresOverlap(x, height, depth, r, other.x, other.y, other.z, r))
        return false;
    heading.z += other.z > depth ? -step : step;
    heading.x += other.x > x ? -step : step;
    heading.Normalize();
    return true;
}

void AquaFish::Render()
{
    float q = 0.0f;
    const float sy = AquaProject(height, depth, &q);
    p = q * sizeFactor;
    vornDevice* device = m_vorn->GetDevice();
    if (!device)
        return;
    m_vorn->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
    vbmTransform world;
    world.SetRotation(-std::atan2(velocity.z, velocity.x), kPitchWobble * std::sin(wag),
                      std::atan(-velocity.y) + std::numbers::pi_v<float>);
    world.SetScale(kModelScale * p, kModelScale * p, kModelScale * p);
    world.SetPosition(x, sy, depth + kModelDepthOffset);
    device->SetTransform(DEVICE_WORLD, world.GetMatrix());
    m_vorn->SetZEnable(true);
    model->Render(time);
    // The view change draws the model's batch with the fish's transforms
    // before they are reset.
    m_vorn->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
    const platform::GfxMatrix identity = platform::GfxMatrix::Identity();
    device->SetTransform(DEVICE_WORLD, identity.Data());
    m_vorn->SetZEnable(false);
}

void AquaFish::RenderShadow()
{
    if (!shadow)
        return;
    float q = 0.0f;
    const float floorY = AquaProject(0.0f, depth, &q);
    const float fishY = AquaProject(height, depth, nullptr);
    const float d = std::min(floorY - fishY, kShadowFadeHeight);
    const float g = std::min(d / kShadowFadeHeight, 1.0f);
    const float a = static_cast<float>(traits.shadowAlpha);
    const int m = static_cast<int>(a - a * g);
    const float l = std::min(depth / kShadowGoneDepth, 1.0f);
    // A fish that dips below the floor would push the alpha past a byte.
    const int alpha =
        std::clamp(static_cast<int>(static_cast<float>(m) - l * static_cast<float>(m)), 0, kAlphaMax);
    shadow->SetColor(static_cast<uint32>(alpha) << 24 | 0xFFFFFFu);
    const float s = q * traits.shadowScale;
    shadow->RenderTransformed(x, floorY, 0.0f, s, s);
}
