/*
 * Plays one letter through a one-way chain of stages, each Update moving the stretch, height and
 * alpha that Render then draws. The bubble trail runs beside it from construction, even while the
 * letter waits unseen. Update returns true once the letter has faded out.
 */
#include "SpriteFall.h"

#include "WidgetColour.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornSprite.h"

namespace
{
// The letter starts narrow and tall, widens past its size, springs back and
// then breathes slowly while it floats.
constexpr float kStartStretchX = 0.7f;
constexpr float kStartStretchY = 1.2f;
constexpr float kLandSpeed = 2;
constexpr float kLandedWidth = 1.2f;
constexpr float kReboundSpeed = 1;
constexpr float kReboundWidth = 1;
constexpr float kBreathSpeed = 0.5f;
constexpr float kBreathTurnAlpha = 0.5f;
// Upward drift, pixels per second.
constexpr float kRiseMin = 10;
constexpr float kRiseMax = 50;
} // namespace

SpriteFall::SpriteFall(const vornSprite* source, float x, float y, float hotX, float scale, float delay,
                       float fadeSpeed, vornAnimation* trailAnimation)
    : x(x), y(y), stretchX(kStartStretchX), stretchY(kStartStretchY), delay(delay), fadeSpeed(fadeSpeed),
      scale(scale)
{
    if (source)
    {
        glyph = std::make_unique<vornSprite>(*source);
        glyph->hotX = hotX;
        // With the hot spot on the bottom edge, stretching grows the letter upwards from its foot.
        glyph->hotY = glyph->srcH;
    }
    riseSpeed = m_vorn->RandomFloat(kRiseMin, kRiseMax);
    trail = std::make_unique<vornCurveParticleSystem>(kTrailParticles, trailAnimation);
    trail->FireAt(x, y);
}

SpriteFall::~SpriteFall() = default;

bool SpriteFall::Update(float dt)
{
    trail->Update(dt);
    switch (stage)
    {
    case WAITING:
        timer += dt;
        if (timer > delay)
        {
            stage = LANDING;
            timer = 0;
            alpha = 1;
        }
        // Returning here skips the rise, so a waiting letter keeps its starting height.
        return false;
    case LANDING:
        stretchX += kLandSpeed * dt;
        stretchY -= kLandSpeed * dt;
        // Width goes from 0.7 to 1.2 in about a quarter second while height drops from 1.2 to
        // about 0.7; the rebound then ends near 1.0 by 0.9.
        if (stretchX > kLandedWidth)
            stage = REBOUND;
        break;
    case REBOUND:
        stretchX -= kReboundSpeed * dt;
        stretchY += kReboundSpeed * dt;
        if (stretchX < kReboundWidth)
        {
            stage = FLOATING;
            timer = 0;
        }
        break;
    default:
        // Only a positive fadeSpeed brings the letter to its end.
        alpha -= fadeSpeed * dt;
        if (alpha < 0)
            return true;
        // With fadeSpeed 1 the letter widens by about 0.25 in the first half second, then narrows
        // by as much in the second.
        if (alpha >= kBreathTurnAlpha)
        {
            stretchX += kBreathSpeed * dt;
            stretchY -= kBreathSpeed * dt;
        }
        else
        {
            stretchX -= kBreathSpeed * dt;
            stretchY += kBreathSpeed * dt;
        }
        break;
    }
    y -= riseSpeed * dt;
    return false;
}

void SpriteFall::Render()
{
    trail->Render();
    // Without a glyph the stages still run and the trail is still drawn.
    if (!glyph)
        return;
    glyph->SetColor(WidgetAlpha(alpha));
    glyph->RenderTransformed(x, y, 0, stretchX * scale, stretchY * scale);
}
