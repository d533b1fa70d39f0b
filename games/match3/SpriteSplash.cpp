/*
 * Plays two phases in turn: the scale grows from 0 to 1, then the picture rises and fades for one
 * second, after which Update returns true.
 */
#include "SpriteSplash.h"

#include "vornSprite.h"

#include <cmath>

namespace
{
constexpr float FULL_SCALE = 1.0f;
constexpr float RISE_SECONDS = 1.0f;
constexpr float HALF_TURN = 3.14159265358979f;
} // namespace

SpriteSplash::SpriteSplash(const vornSprite* source, float px, float py, float r, float g, bool up)
    : x(px), y(py), rise(r), growth(g), upright(up)
{
    if (source)
        sprite = std::make_unique<vornSprite>(*source);
    spin = m_vorn->RandomInt(0, 1) == 1 ? 1.0f : -1.0f;
}

SpriteSplash::~SpriteSplash() = default;

void SpriteSplash::Draw()
{
    if (!sprite)
        return;
    sprite->SetColor(White(growing ? 1.0f : 1.0f - riseTime));
    if (upright)
    {
        sprite->SetFlip(false, false, false);
        sprite->RenderTransformed(x, y, 0.0f, scale, scale);
    }
    else
    {
        // Mirrored both ways and turned by half a turn times the scale, it
        // ends upright at full size.
        sprite->SetFlip(true, true, false);
        // The double mirror equals half a turn, so at scale 0.5 the picture stands at three
        // quarters of a turn and at 1 it has come full circle.
        sprite->RenderTransformed(x, y, spin * HALF_TURN * scale, scale, scale);
    }
}

bool SpriteSplash::Update(float dt)
{
    if (growing)
    {
        // Growth has to be above zero, or the scale never passes 1 and the animation never ends; 4
        // takes a quarter of a second.
        scale += growth * dt;
        if (scale > FULL_SCALE)
        {
            scale = FULL_SCALE;
            growing = false;
            riseTime = 0.0f;
        }
        return false;
    }
    y -= rise * dt;
    riseTime += dt;
    return riseTime > RISE_SECONDS;
}
