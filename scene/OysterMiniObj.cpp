/*
 * Runs a small state machine that Update steps once a frame, while SetState and the two test keys
 * redirect it. Opening and closing each pass through a requested state: the next update starts the
 * shell animation, and later ones wait until it has stopped. Both animations advance before the
 * state is handled, so the wait sees this frame's progress. Presence scales all that is drawn and
 * hop lifts the shell and picture, which is how the oyster comes up and shrinks away.
 */
#include "OysterMiniObj.h"

#include "AquaProject.h"
#include "AquaSound.h"
#include "BubbleChipObj.h"
#include "ScenePictures.h"
#include "SceneResources.h"
#include "cAquarium.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
// The oyster is drawn larger than the floor's perspective alone.
constexpr float kScaleOverProjection = 1.3f;
// The hit rectangle and the fish's box, in units of the drawing scale.
constexpr float kHalfWidth = 56.0f, kAbove = 35.0f, kBelow = 20.0f, kBoxHeight = 50.0f;
constexpr float kShadowScale = 1.04f;
constexpr float kShadowAlpha = 155.0f;
// The picture's centre stands this far above the floor point when fully out.
constexpr float kPictureLift = 32.0f;
constexpr float kFirstHopSpeed = -2.6f, kLeaveHopSpeed = -1.5f;
constexpr float kHopSpeedMin = -3.0f, kHopSpeedMax = -1.5f;
// The hop's speed grows by this a second and moves the hop once a frame.
constexpr float kHopGravity = 10.0f;
constexpr float kPhaseStartMax = 0.5f;
// The wait starts from a random 0 to 0.5 and ends past 1, so at 3 a second it lasts between a
// sixth and a third of a second, and oysters built together come up staggered.
constexpr float kWaitRate = 3.0f, kAppearRate = 5.0f, kLeaveRate = 10.0f, kLeaveTimerRate = 2.0f;
constexpr float kWobbleStart = 10.0f, kWobbleDecay = 10.0f, kWobbleTurn = 0.02f;
constexpr float kOpenFrameTime = 1.0f / 35.0f, kCloseFrameTime = 1.0f / 60.0f;
// Shell frames before this show no picture; from frame 3 the picture grows
// out of the shell by these shares, then stands at full size.
constexpr int kFirstPictureFrame = 3;
constexpr float kPictureGrowth[] = {0.2f, 0.5f, 0.7f, 0.8f};
constexpr const char* kAppearSound = "10.ogg";
constexpr const char* kOpenSound = "11.ogg";

// Needs a frame of at least 3, which Render checks first, or the index would be negative. Frame 5
// gives index 2 and a share of 0.7; frame 7 and later give 1.
float pictureShare(int shellFrame)
{
    const int i = shellFrame - kFirstPictureFrame;
    constexpr int steps = static_cast<int>(sizeof kPictureGrowth / sizeof kPictureGrowth[0]);
    return i < steps ? kPictureGrowth[i] : 1.0f;
}
} // namespace

OysterMiniObj::OysterMiniObj(int pictureId, float atX, float height, float atDepth, vornAnimation* source)
    : AquaObj(AQUA_MINIOYSTER), picture(pictureId), pictureAnimation(SceneCopy(source)),
      shellAnimation(SceneCopy(SceneAnimation("oysterminiani"))),
      shell(SceneCopy(SceneSprite("oystermini1"))), shadow(SceneCopy(SceneSprite("oystermini2"))), x(atX),
      depth(atDepth), hopSpeed(kFirstHopSpeed)
{
    if (pictureAnimation)
        pictureAnimation->Play();
    float projection = 1.0f;
    y = AquaProject(height, depth, &projection);
    s = projection * kScaleOverProjection;
    // Set once from the floor point, so the hit area follows neither the hop nor the presence. A
    // projection of 1 makes s 1.3 and reaches 72.8 to each side.
    rect.x1 = x - kHalfWidth * s;
    rect.y1 = y - kAbove * s;
    rect.x2 = x + kHalfWidth * s;
    rect.y2 = y + kBelow * s;
    rect.clean = false;
    phaseTimer = m_vorn->RandomFloat(0.0f, kPhaseStartMax);
}

OysterMiniObj::~OysterMiniObj() = default;

Vec3 OysterMiniObj::GetBounds()
{
    return {x - kHalfWidth * s, x + kHalfWidth * s, kBoxHeight * s};
}

int OysterMiniObj::GetShellFrame() const
{
    return shellAnimation ? shellAnimation->current : -1;
}

void OysterMiniObj::ReleasePicture()
{
    // A second call would add another bubble for the same picture.
    if (released)
        return;
    released = true;
    if (g_aquarium)
        g_aquarium->Add(new BubbleChipObj(x, y - kPictureLift * s, depth, pictureAnimation.get()));
}

void OysterMiniObj::SetState(int newState)
{
    switch (newState)
    {
    case MINIOYSTER_LEAVING:
        phaseTimer = 0.0f;
        hopSpeed = kLeaveHopSpeed;
        state = MINIOYSTER_LEAVING;
        AquaSound::Play(m_vorn, kAppearSound);
        break;
    case MINIOYSTER_OPEN_REQUESTED:
        // A request in any other state is dropped, not kept for later.
        if (state != MINIOYSTER_CLOSED)
            break;
        if (shellAnimation)
            shellAnimation->frameTime = kOpenFrameTime;
        state = MINIOYSTER_OPEN_REQUESTED;
        break;
    case MINIOYSTER_CLOSE_REQUESTED:
        if (shellAnimation)
            shellAnimation->frameTime = kCloseFrameTime;
        state = MINIOYSTER_CLOSE_REQUESTED;
        break;
    default:
        break;
    }
}

void OysterMiniObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    if (pictureAnimation)
        pictureAnimation->Update(dt);
    if (shellAnimation)
        shellAnimation->Update(dt);
    if (wobbleAmplitude > 0.0f)
    {
        wobbleAmplitude -= kWobbleDecay * dt;
        // The amplitude sets how fast the phase runs, not how far the shell turns: the swing slows
        // down over one second, while the turn stays within 0.02 radians.
        wobblePhase += dt * wobbleAmplitude;
        wobbleTurn = kWobbleTurn * std::sin(wobblePhase);
    }
    switch (state)
    {
    case MINIOYSTER_WAITING:
        Waiting(dt);
        break;
    case MINIOYSTER_APPEARING:
        Appearing(dt);
        break;
    case MINIOYSTER_LEAVING:
        Leaving(dt);
        break;
    case MINIOYSTER_CLOSED:
        ClosedIdle();
        break;
    case MINIOYSTER_OPEN_REQUESTED:
        StartShell(0, MINIOYSTER_OPENING);
        AquaSound::Play(m_vorn, kOpenSound);
        break;
    case MINIOYSTER_OPENING:
        WaitShell(MINIOYSTER_OPEN);
        break;
    case MINIOYSTER_CLOSE_REQUESTED:
        StartShell(REV, MINIOYSTER_CLOSING);
        break;
    case MINIOYSTER_CLOSING:
        WaitShell(MINIOYSTER_CLOSED);
        break;
    default:
        break; // gone and open: nothing
    }
    // The hop moves by its speed once a frame, whatever the frame time.
    hopSpeed += kHopGravity * dt;
    // A negative speed raises the oyster: -2.4 adds 2.4 to the hop. After landing the hop stays at
    // 0 while the speed keeps growing, so a new hop must assign the speed afresh.
    hop = std::max(hop - hopSpeed, 0.0f);
    // The keys are read after the state step and so override its choice; with both pressed,
    // closing wins.
    if (m_vorn->WasKeyPressed(KEY_RAISE))
        state = MINIOYSTER_WAITING;
    if (m_vorn->WasKeyPressed(KEY_CLOSE))
        SetState(MINIOYSTER_CLOSE_REQUESTED);
}

void OysterMiniObj::Waiting(float dt)
{
    phaseTimer += kWaitRate * dt;
    if (phaseTimer <= 1.0f)
        return;
    presence = 0.0f;
    hop = 0.0f;
    state = MINIOYSTER_APPEARING;
    phaseTimer = m_vorn->RandomFloat(0.0f, kPhaseStartMax);
    // The hop's gravity also ran during the wait, so the speed left over from it is of no use
    // here.
    hopSpeed = m_vorn->RandomFloat(kHopSpeedMin, kHopSpeedMax);
    AquaSound::Play(m_vorn, kAppearSound);
}

void OysterMiniObj::Appearing(float dt)
{
    presence += kAppearRate * dt;
    if (presence > 1.0f)
    {
        presence = 1.0f;
        state = MINIOYSTER_CLOSED;
    }
    SetShellAlpha(presence);
}

void OysterMiniObj::Leaving(float dt)
{
    // The timer climbs from 0 and weights the loss, so the oyster shrinks slowly at first. From
    // full presence it reaches 0 after about 0.32 seconds, before the timer ends the state at half
    // a second.
    presence = std::max(presence - kLeaveRate * dt * phaseTimer, 0.0f);
    if (shadow)
        shadow->SetColor(static_cast<uint32>(presence * kShadowAlpha) << 24 | 0xFFFFFFu);
    phaseTimer += kLeaveTimerRate * dt;
    if (phaseTimer > 1.0f)
    {
        state = MINIOYSTER_GONE;
        dead = true;
        phaseTimer = m_vorn->RandomFloat(0.0f, kPhaseStartMax);
    }
}

// Runs only while closed, so hovered keeps its value through opening and closing, and a shell that
// shuts under a resting mouse does not wobble again.
void OysterMiniObj::ClosedIdle()
{
    float mx = 0.0f, my = 0.0f;
    m_vorn->GetMousePos(&mx, &my);
    if (!rect.Contains(mx, my))
    {
        hovered = false;
        return;
    }
    // Only coming over the shell sets it wobbling, not resting on it.
    if (!hovered)
    {
        hovered = true;
        wobbleAmplitude = kWobbleStart;
    }
}

void OysterMiniObj::StartShell(int mode, int next)
{
    if (shellAnimation)
    {
        shellAnimation->SetMode(mode);
        shellAnimation->Play();
    }
    state = next;
    phaseTimer = 0.0f;
}

void OysterMiniObj::WaitShell(int next)
{
    // A missing animation counts as finished, so the states still move on without it.
    if (!shellAnimation || !shellAnimation->playing)
        state = next;
}

void OysterMiniObj::SetShellAlpha(float alpha)
{
    const uint32 colour = SceneAlphaColor(alpha);
    if (shell)
        shell->SetColor(colour);
    if (shellAnimation)
        shellAnimation->SetColor(colour);
    // Clamped before the cast, because converting a negative float to an unsigned integer is
    // undefined.
    if (shadow)
        shadow->SetColor(static_cast<uint32>(std::clamp(alpha, 0.0f, 1.0f) * kShadowAlpha) << 24 | 0xFFFFFFu);
}

void OysterMiniObj::RenderShadow()
{
    if (shadow)
    {
        const float k = kShadowScale * s * presence;
        shadow->RenderTransformed(x, y, 0.0f, k, k);
    }
}

void OysterMiniObj::Render()
{
    const float size = s * presence;
    const float lift = hop * size;
    if (shell)
        shell->RenderTransformed(x, y - lift, wobbleTurn, size, size);
    if (shellAnimation)
        shellAnimation->RenderTransformed(x, y - lift, wobbleTurn, size, size);
    const int frame = GetShellFrame();
    if (released || !pictureAnimation || frame < kFirstPictureFrame)
        return;
    const float k = pictureShare(frame);
    // The lift shrinks with the picture's share, so it seems to rise out of the shell: with size
    // 1.3 and no hop it stands 8.32 up at share 0.2 and 41.6 at full size.
    pictureAnimation->RenderTransformed(x, y - k * size * (hop + kPictureLift), 0.0f, k * size, k * size);
}
