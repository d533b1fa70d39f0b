/*
 * Draws a piece from its own copy of a shared animation and runs three effects on it. Effect only
 * sets a starting value; Draw advances it by the dt that Update stored, so the effects move on
 * with each drawn frame and stand still until Update has run. A wobble holds back the other two
 * until it is over. Without an animation nothing is drawn, but the base movement still works.
 */
#include "cGO_ObjAni.h"

#include "PieceType.h"
#include "vornAnimation.h"
#include "vornResMgr.h"

#include <algorithm>
#include <cmath>

namespace
{
// The wobble: starts at WOBBLE_START and runs down at WOBBLE_DECAY per
// second (0.6 s), while its phase and angle turn.
constexpr float WOBBLE_START = 3.0f;
constexpr float WOBBLE_DECAY = 5.0f;
constexpr float WOBBLE_PHASE_RATE = 50.0f;
constexpr float WOBBLE_ANGLE_RATE = 10.0f;
// The pop glow swells from 1 to its idle scale and fades as it does.
constexpr float POP_IDLE = 1.5f;
constexpr float POP_START = 1.0f;
constexpr float POP_GROWTH = 2.0f;
constexpr float POP_ALPHA_BASE = 1.55f;
// The fade-in growth runs from 0 to full size.
constexpr float FADE_IDLE = 1.0f;
constexpr float FADE_GROWTH = 5.0f;

uint32 whiteWithAlpha(int alpha)
{
    // Clamped because the shift keeps just the low eight bits: an alpha of 300 would come out as
    // 44.
    return static_cast<uint32>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu;
}
} // namespace

cGO_ObjAni::cGO_ObjAni(int pieceType, const char* animationName, bool play, bool randomStart)
    : cGameObj(pieceType), popScale(POP_IDLE), fadeScale(FADE_IDLE)
{
    vornAnimation* shared = g_resManager ? g_resManager->GetAnimation(animationName) : nullptr;
    if (!shared)
        return;
    animation = std::make_unique<vornAnimation>(*shared);
    if (play)
    {
        animation->Play();
        if (randomStart)
            animation->SetFrame(m_vorn->RandomInt(0, animation->frameCount - 1));
    }
}

cGO_ObjAni::~cGO_ObjAni() = default;

void cGO_ObjAni::Update(float dt)
{
    if (animation)
        animation->Update(dt);
    lastFrameTime = dt;
    cGameObj::Update(dt);
}

void cGO_ObjAni::Draw(float offsetX, float offsetY)
{
    if (!animation)
        return;
    const float dt = lastFrameTime;
    animation->quad.blend = BLEND_ALPHABLEND;
    animation->SetColor(whiteWithAlpha(alpha));
    if (wobbleTime > 0.0f)
    {
        wobblePhase += WOBBLE_PHASE_RATE * dt;
        wobbleTime -= WOBBLE_DECAY * dt;
        wobbleAngle -= WOBBLE_ANGLE_RATE * dt;
        vornVector p{x, y};
        // The swing is scaled by the time left, so it shrinks from 3 towards 0 and the piece
        // settles.
        p.StepBack(std::sin(wobbleAngle + wobblePhase) * wobbleTime, wobbleAngle + wobblePhase);
        animation->RenderTransformed(p.x + offsetX, p.y + offsetY, std::sin(wobbleAngle), 1.0f, 1.0f);
        return;
    }
    animation->RenderTransformed(x + offsetX, y + offsetY, 0.0f, fadeScale, fadeScale);
    // Grows after the drawing, so a fade-in shows its first frame at scale 0 and is full after 0.2
    // s.
    fadeScale = std::min(FADE_IDLE, fadeScale + FADE_GROWTH * dt);
    if (popScale < POP_IDLE)
    {
        popScale += POP_GROWTH * dt;
        // A box shows no glow, but its popScale still runs up so that the effect ends.
        if (type != PIECE_BOX)
        {
            animation->quad.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
            // Alpha goes from about 140 at scale 1 to 12 at 1.5; a last step past 1.55 gives a
            // negative value, which the clamp turns into 0.
            animation->SetColor(whiteWithAlpha(static_cast<int>((POP_ALPHA_BASE - popScale) * 255.0f)));
            animation->RenderTransformed(x + offsetX, y + offsetY, 0.0f, popScale, popScale);
            animation->quad.blend = BLEND_ALPHABLEND;
        }
    }
}

void cGO_ObjAni::Effect(int kind)
{
    switch (kind)
    {
    case EFFECT_WOBBLE:
        if (wobbleTime <= 0.0f)
        {
            wobbleTime = WOBBLE_START;
            wobbleAngle = 0.0f;
            wobblePhase = 0.0f;
        }
        break;
    case EFFECT_POP:
        if (popScale >= POP_IDLE)
            popScale = POP_START;
        break;
    case EFFECT_FADE_IN:
        if (fadeScale >= FADE_IDLE)
            fadeScale = 0.0f;
        break;
    default:
        break;
    }
}
