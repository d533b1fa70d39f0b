/*
 * Plays the short flight of a key, about a second and a half from release to its end. Update steps
 * the state from start through growing, glow fading and key fading to gone, and in each of them
 * also eases the key towards its target. Render only reads the position, scale and two alphas that
 * Update leaves behind.
 */
#include "KeyObj.h"

#include "AquaSound.h"
#include "ScenePictures.h"
#include "vornAnimation.h"
#include "SceneResources.h"
#include "vornSprite.h"
#include "vornVector.h"

#include <algorithm>

namespace
{
constexpr float kDepthJitter = 7.0f;
constexpr float kGlowRise = 8.0f;
constexpr float kGrowth = 2.0f, kFullScale = 1.5f;
constexpr float kShrink = 2.0f, kFadeRate = 3.0f;
constexpr float kSpin = 2.0f;
constexpr float kGlowScale = 5.0f;
constexpr float kHalfBox = 32.0f, kBoxHeight = 55.0f;
} // namespace

KeyObj::KeyObj(float atX, float atY, float atDepth, float toX, float toY)
    : AquaObj(AQUA_KEY), x(atX), y(atY), targetX(toX), targetY(toY)
{
    depth = atDepth + m_vorn->RandomFloat(-kDepthJitter, kDepthJitter);
    rot1 = m_vorn->RandomFloat(0.0f, 1.0f);
    key = SceneCopy(SceneAnimation("key"));
    glow = SceneCopy(SceneSprite("RayGlow"));
    if (key)
        key->Play();
}

KeyObj::~KeyObj() = default;

Vec3 KeyObj::GetBounds() { return {x - kHalfBox, x + kHalfBox, kBoxHeight}; }

void KeyObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    if (key)
        key->Update(dt);
    rot1 += kSpin * dt;
    switch (state)
    {
    case KEY_START:
        // The start state lasts a single update, so the sound plays once.
        state = KEY_GROW;
        AquaSound::Play(m_vorn, "7.ogg");
        break;
    case KEY_GROW:
        glowAlpha = std::min(glowAlpha + kGlowRise * dt, 1.0f);
        // From 1 to 1.5 takes about 0.2 seconds; the glow, at 8 a second, is full before that.
        scale += kGrowth * dt * scale;
        if (scale > kFullScale)
        {
            scale = kFullScale;
            state = KEY_GLOW_FADE;
        }
        break;
    case KEY_GLOW_FADE:
        glowAlpha -= dt;
        if (glowAlpha < 0.0f)
        {
            glowAlpha = 0.0f;
            state = KEY_FADE;
        }
        break;
    case KEY_FADE:
        // The alpha normally ends this state, after a third of a second. The scale loses only a
        // share of itself each update, so it drops below zero only when dt exceeds 0.5.
        keyAlpha -= kFadeRate * dt;
        scale -= kShrink * dt * scale;
        if (keyAlpha < 0.0f || scale < 0.0f)
        {
            scale = 0.0f;
            keyAlpha = 0.0f;
            state = KEY_GONE;
            dead = true;
        }
        break;
    default:
        break;
    }
    // Eases towards the target by its distance a second: it never quite
    // arrives.
    vornVector at{x, y};
    // The step is the share dt of what is left, so at small steps the key has covered nearly four
    // fifths of the way when it vanishes.
    at.MoveTowards(at.DistanceTo(targetX, targetY) * dt, targetX, targetY);
    x = at.x;
    y = at.y;
}

void KeyObj::Render()
{
    if (glow)
    {
        glow->SetColor(SceneAlphaColor(glowAlpha));
        glow->RenderTransformed(x, y, rot1, kGlowScale * scale, kGlowScale * scale);
    }
    if (key)
    {
        key->quad.blend = BLEND_ALPHABLEND;
        key->SetColor(SceneAlphaColor(keyAlpha));
        key->RenderTransformed(x, y, 0.0f, scale, scale);
    }
}
