/*
 * Steps one findable item through its states in Update and draws it in Render. An idle item fades
 * in and can be hit; SetState makes it found, discarded or hinted. From found it goes on by itself
 * through rising to fading, about a second and a half in all, easing to the screen centre until
 * dead is set. A discarded item fades out where it lies, and a hint lapses back to idle.
 */
#include "HOGObj.h"

#include "AquaSound.h"
#include "ScenePictures.h"
#include "SceneResources.h"
#include "vornSprite.h"
#include "vornVector.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kFadeInRate = 3.0f;
constexpr float kGlowTurnRate1 = 2.0f, kGlowTurnRate2 = 10.0f;
constexpr float kGlowRiseRate = 2.0f;
constexpr float kGrowRate = 2.0f, kMaxFoundScale = 1.2f;
constexpr float kHintSeconds = 5.0f;
// Found items leave the scene's depth range for the front.
constexpr float kFoundDepth = -100.0f, kFoundDepthStep = 0.001f;
constexpr float kCentreX = 512.0f, kCentreY = 384.0f;
// The glow's two passes: large while hinted, close round the item once found.
constexpr float kHintGlowScale1 = 6.0f, kHintGlowScale2 = 2.0f;
constexpr float kFoundGlowScale1 = 3.0f, kFoundGlowScale2 = 1.0f;
// The brightening second pass of a found or hinted item, of 255.
constexpr float kBrightenAlpha = 85.0f;
} // namespace

float HOGObj::s_foundCounter = 0.0f;

HOGObj::HOGObj(float atX, float atY, float atDepth, float atScale, const char* itemName, vornSprite* source)
    : AquaObj(AQUA_HOGITEM), sprite(SceneCopy(source)), glow(SceneCopy(SceneSprite("RayGlow"))), x(atX),
      y(atY), depth(atDepth), scale(atScale)
{
    glowTurn1 = m_vorn->RandomFloat(0.0f, 1.0f);
    glowTurn2 = m_vorn->RandomFloat(0.0f, 1.0f);
    if (itemName)
    {
        // The name array starts zeroed and at most 63 bytes are copied, so the terminator is there
        // without being written; a null name stays empty.
        const size_t length = std::min(std::strlen(itemName), sizeof name - 1);
        std::memcpy(name, itemName, length);
    }
    if (sprite)
    {
        // The box spreads out from the hot spot: a sprite 64 wide with hotX 32, at x 100 and scale
        // 0.5, spans 84 to 116.
        rect.x1 = x - sprite->hotX * scale;
        rect.y1 = y - sprite->hotY * scale;
        rect.x2 = x + (sprite->srcW - sprite->hotX) * scale;
        rect.y2 = y + (sprite->srcH - sprite->hotY) * scale;
    }
    else
        rect.x1 = rect.y1 = rect.x2 = rect.y2 = x;
    rect.clean = false;
}

// Defaulted here because the header only forward-declares vornSprite, and unique_ptr needs the
// full type to delete it.
HOGObj::~HOGObj() = default;

Vec3 HOGObj::GetBounds()
{
    // Packs the left edge, the right edge and the height into the Vec3; it is not a point.
    return {rect.x1, rect.x2, rect.y2 - rect.y1};
}

bool HOGObj::HitTest(float px, float py) const
{
    return (state == HOGITEM_IDLE || state == HOGITEM_HINTED) && rect.Contains(px, py);
}

void HOGObj::SetState(HOGItemState newState)
{
    state = newState;
    if (newState == HOGITEM_HINTED)
        hintTime = 0.0f;
}

void HOGObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    glowTurn1 += kGlowTurnRate1 * dt;
    glowTurn2 += kGlowTurnRate2 * dt;
    switch (state)
    {
    case HOGITEM_IDLE:
        // Takes about a third of a second. Only the idle state raises itemAlpha, so a hint given
        // during the fade-in holds it until the item is idle again.
        itemAlpha = std::min(itemAlpha + kFadeInRate * dt, 1.0f);
        break;
    case HOGITEM_FOUND:
        Found(dt);
        break;
    case HOGITEM_RISING:
        Rising(dt);
        break;
    case HOGITEM_FADING:
        Fading(dt);
        break;
    case HOGITEM_DISCARDED:
        Discarded(dt);
        break;
    case HOGITEM_HINTED:
        Hinted(dt);
        break;
    }
    if (state == HOGITEM_FOUND || state == HOGITEM_RISING || state == HOGITEM_FADING)
    {
        // By the remaining distance a second: it eases in and never quite
        // arrives. The hit rectangle stays where the item lay.
        vornVector at{x, y};
        // With 300 pixels to go and a dt of 0.02 the step is 6 pixels. The state is tested after
        // the switch, so the update that turns found into rising already moves the item.
        at.MoveTowards(at.DistanceTo(kCentreX, kCentreY) * dt, kCentreX, kCentreY);
        x = at.x;
        y = at.y;
    }
}

void HOGObj::Found(float dt)
{
    (void)dt;
    state = HOGITEM_RISING;
    AquaSound::Play(m_vorn, "7.ogg");
    // The counter is read before it is raised: the first find gets -100, the second -100.001.
    depth = kFoundDepth - s_foundCounter;
    s_foundCounter += kFoundDepthStep;
}

void HOGObj::Rising(float dt)
{
    glowAlpha += kGlowRiseRate * dt;
    if (glowAlpha > 1.0f)
    {
        glowAlpha = 1.0f;
        state = HOGITEM_FADING;
    }
    // Growth compounds with each update; an item placed at a scale above 1.2 drops to 1.2 at the
    // first step.
    scale = std::min(scale * (1.0f + kGrowRate * dt), kMaxFoundScale);
}

void HOGObj::Fading(float dt)
{
    glowAlpha -= dt;
    // The item follows the glow, which enters this state at 1, so both vanish together after about
    // a second.
    itemAlpha = glowAlpha;
    if (glowAlpha < 0.0f)
    {
        glowAlpha = itemAlpha = 0.0f;
        dead = true;
    }
}

void HOGObj::Discarded(float dt)
{
    itemAlpha -= dt;
    if (itemAlpha < 0.0f)
    {
        itemAlpha = 0.0f;
        dead = true;
    }
}

void HOGObj::Hinted(float dt)
{
    hintTime += dt;
    if (hintTime > kHintSeconds)
        state = HOGITEM_IDLE;
}

void HOGObj::Render()
{
    const bool found = state == HOGITEM_FOUND || state == HOGITEM_RISING || state == HOGITEM_FADING;
    if (glow && state == HOGITEM_HINTED)
    {
        glow->SetColor(0xFFFFFFFF);
        glow->RenderTransformed(x, y, glowTurn1, kHintGlowScale1 * scale, kHintGlowScale1 * scale);
        glow->RenderTransformed(x, y, glowTurn2, kHintGlowScale2 * scale, kHintGlowScale2 * scale);
    }
    else if (glow && found)
    {
        glow->SetColor(SceneAlphaColor(glowAlpha));
        glow->RenderTransformed(x, y, glowTurn1, kFoundGlowScale1 * scale, kFoundGlowScale1 * scale);
        glow->RenderTransformed(x, y, glowTurn2, kFoundGlowScale2 * scale, kFoundGlowScale2 * scale);
    }
    if (!sprite)
        return;
    // The brightening pass below leaves its own blend mode in the sprite, so the plain one must be
    // set again before each draw.
    sprite->quad.blend = BLEND_ALPHABLEND;
    sprite->SetColor(SceneAlphaColor(itemAlpha));
    sprite->RenderTransformed(x, y, 0.0f, scale, scale);
    if (state != HOGITEM_IDLE && state != HOGITEM_DISCARDED)
    {
        // Added over itself: the item shines while hinted or found.
        sprite->quad.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
        sprite->SetColor(static_cast<uint32>(kBrightenAlpha * std::clamp(itemAlpha, 0.0f, 1.0f)) << 24 |
                         0xFFFFFFu);
        sprite->RenderTransformed(x, y, 0.0f, scale, scale);
    }
}
