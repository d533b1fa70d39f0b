/*
 * Plays a treasure chest from the key sliding in, through the opening hop and the glow, to the
 * final fade. Update calls the one method that belongs to the current state, and that method picks
 * the next state, so a change takes effect on the following update. keyAlpha is shared: it fades
 * the key first and the glow afterwards, so each phase has to leave it at 0 for the next. Render
 * reads the positions and alphas and draws the flare, then the chest, then the key on top.
 */
#include "SundukObj.h"

#include "AquaProject.h"
#include "AquaSound.h"
#include "ScenePictures.h"
#include "vornAnimation.h"
#include "SceneResources.h"
#include "vornSprite.h"

#include <algorithm>

namespace
{
constexpr float kDepthJitter = 7.0f;
constexpr float kStartScale = 0.45f, kOpenScale = 0.8f;
constexpr float kScreenMiddle = 512.0f;
constexpr int kOpenFrame = 0, kClosedFrame = 1;
// The key starts this far to the side towards the screen's middle and
// slides in until it is within reach of the lock.
constexpr float kKeyStart = 64.0f, kKeySlide = 50.0f, kKeyReach = 10.0f;
constexpr float kKeyFadeIn = 5.0f, kKeyFadeOut = 2.0f;
// Opening: the glow flares, the chest grows, hops and falls back.
constexpr float kGlowRise = 8.0f;
constexpr float kHopSpeed = -10.0f, kHopScale = 80.0f, kHopGravity = 50.0f;
constexpr float kRestHeight = 43.0f;
constexpr float kLieSeconds = 20.0f;
constexpr float kFadeRate = 2.0f;
constexpr float kSpin = 2.0f;
// Where the pictures sit: mirrored chests lie a little further right, the
// glow rises out of the open lid.
constexpr float kMirroredShift = 16.0f, kShift = 2.0f;
constexpr float kGlowDx = -10.0f, kGlowHeight = 83.0f, kGlowScale = 12.0f;
constexpr float kChestDrop = 13.0f;
constexpr float kKeyGlowScale = 1.2f, kKeyScale = 0.6f;
constexpr float kHalfBox = 32.0f, kBoxHeight = 55.0f;
} // namespace

// The sign of keyOffset also tells KeyIn which way to slide: a chest at x 700 starts its key at
// -64, to its left.
SundukObj::SundukObj(float atX, float atY, float atDepth)
    : AquaObj(AQUA_TREASURE), x(atX), y(atY), scale(kStartScale), keyOffset(atX > kScreenMiddle ? -kKeyStart : kKeyStart)
{
    // Picked once, since Open also uses this depth to find the floor line.
    depth = atDepth + m_vorn->RandomFloat(-kDepthJitter, kDepthJitter);
    rot1 = m_vorn->RandomFloat(0.0f, 1.0f);
    // Private copies, because frame, flip, colour and blend mode are changed for this chest alone.
    chest = SceneCopy(SceneAnimation("sunduk"));
    key = SceneCopy(SceneAnimation("key"));
    glow = SceneCopy(SceneSprite("RayGlow"));
    if (chest)
        chest->SetFrame(kClosedFrame);
    if (key)
        key->Play();
    AquaSound::Play(m_vorn, "7.ogg");
}

SundukObj::~SundukObj() = default;

// The box is fixed at 64 wide and 55 high, whatever the current scale.
Vec3 SundukObj::GetBounds() { return {x - kHalfBox, x + kHalfBox, kBoxHeight}; }

void SundukObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    if (key)
        key->Update(dt);
    rot1 += kSpin * dt;
    switch (state)
    {
    case SUNDUK_KEY_IN:
        KeyIn(dt);
        break;
    case SUNDUK_KEY_FADE:
        KeyFade(dt);
        break;
    case SUNDUK_OPEN:
        Open(dt);
        break;
    case SUNDUK_GLOW_FADE:
        GlowFade(dt);
        break;
    case SUNDUK_LIE:
        Lie(dt);
        break;
    case SUNDUK_FADE:
        Fade(dt);
        break;
    default:
        break;
    }
}

// The key covers the 54 pixels from 64 to 10 in about 1.08 s and is fully visible after 0.2 s. It
// stops short of the chest's centre and fades out there.
void SundukObj::KeyIn(float dt)
{
    keyAlpha = std::min(keyAlpha + kKeyFadeIn * dt, 1.0f);
    const bool fromLeft = keyOffset < 0.0f;
    keyOffset += fromLeft ? kKeySlide * dt : -kKeySlide * dt;
    if (fromLeft ? keyOffset > -kKeyReach : keyOffset < kKeyReach)
        state = SUNDUK_KEY_FADE;
}

void SundukObj::KeyFade(float dt)
{
    keyAlpha -= kKeyFadeOut * dt;
    if (keyAlpha < 0.0f)
    {
        keyAlpha = 0.0f;
        state = SUNDUK_OPEN;
        AquaSound::Play(m_vorn, "6.ogg");
        if (chest)
            chest->SetFrame(kOpenFrame);
        // Negative is upwards on the screen; this arms the hop that Open carries out.
        fallSpeed = kHopSpeed;
        lieTime = 0.0f;
    }
}

// The hop starts at 10 * 80 = 800 pixels per second, and gravity cancels that after 0.2 s, about
// 80 pixels up. The scale grows in this state alone, so it keeps the value it has on landing, at
// most 0.8.
void SundukObj::Open(float dt)
{
    keyAlpha = std::min(keyAlpha + kGlowRise * dt, 1.0f);
    scale = std::min(scale + dt * scale, kOpenScale);
    y += dt * kHopScale * fallSpeed;
    fallSpeed += kHopGravity * dt;
    // Worked out anew each update because the scale is still growing: at 0.8 the chest rests 34.4
    // pixels above the floor line.
    const float rest = AquaProject(0.0f, depth, nullptr) - kRestHeight * scale;
    if (y > rest)
    {
        y = rest;
        state = SUNDUK_GLOW_FADE;
    }
}

// Takes one second from full glow, as keyAlpha falls by 1 per second.
void SundukObj::GlowFade(float dt)
{
    keyAlpha -= dt;
    if (keyAlpha < 0.0f)
    {
        keyAlpha = 0.0f;
        state = SUNDUK_LIE;
    }
}

void SundukObj::Lie(float dt)
{
    lieTime += dt;
    if (lieTime > kLieSeconds)
        state = SUNDUK_FADE;
}

void SundukObj::Fade(float dt)
{
    chestAlpha -= kFadeRate * dt;
    if (chestAlpha < 0.0f)
    {
        chestAlpha = 0.0f;
        // The last state has no case in Update, so from here on only the key's animation and the
        // spin advance.
        state = SUNDUK_GONE;
        dead = true;
    }
}

void SundukObj::Render()
{
    // The same test as in the constructor, so the key comes from the side the mirroring is chosen
    // for.
    const bool mirrored = x > kScreenMiddle;
    const float c = mirrored ? kMirroredShift : kShift;
    if (chest)
        chest->SetFlip(mirrored, false, false);
    if (glow && Glowing())
    {
        glow->SetColor(SceneAlphaColor(keyAlpha * 0.5f));
        // The height follows the scale: 66.4 pixels above y at 0.8. Sideways the glow sits 6
        // pixels right of x when mirrored, otherwise 8 left.
        const float gx = x + kGlowDx + c, gy = y - kGlowHeight * scale;
        glow->RenderTransformed(gx, gy, rot1, kGlowScale * scale, kGlowScale * scale);
        // The second copy turns the other way, so the rays cross as they spin.
        glow->RenderTransformed(gx, gy, -rot1, kGlowScale * scale, kGlowScale * scale);
    }
    if (chest)
    {
        // Set on every frame, since the shining pass below leaves the quad in its adding mode.
        chest->quad.blend = BLEND_ALPHABLEND;
        chest->SetColor(SceneAlphaColor(chestAlpha));
        chest->RenderTransformed(x + c, y + kChestDrop, 0.0f, scale, scale);
        if (Glowing())
        {
            // The same chest again, adding light: it shines as it opens.
            chest->quad.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
            chest->SetColor(SceneAlphaColor(keyAlpha * 0.5f));
            chest->RenderTransformed(x + c, y + kChestDrop, 0.0f, scale, scale);
        }
    }
    if (KeyShown())
    {
        if (glow)
        {
            // The key's halo is the same sprite as the flare, so its colour is set again, here at
            // full keyAlpha instead of half.
            glow->SetColor(SceneAlphaColor(keyAlpha));
            glow->RenderTransformed(x + keyOffset, y, rot1, kKeyGlowScale, kKeyGlowScale);
            glow->RenderTransformed(x + keyOffset, y, -rot1, kKeyGlowScale, kKeyGlowScale);
        }
        if (key)
        {
            key->SetColor(SceneAlphaColor(keyAlpha));
            key->RenderTransformed(x + keyOffset, y, 0.0f, kKeyScale, kKeyScale);
        }
    }
}
