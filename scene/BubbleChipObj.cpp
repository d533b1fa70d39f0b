/*
 * Carries a picture up inside a bubble: the bubble alone works out the motion, and the picture
 * takes over its position after each update. The object is dead once that y is above the screen's
 * top.
 */
#include "BubbleChipObj.h"

#include "Bubble.h"
#include "PrizeDepthCounter.h"
#include "ScenePictures.h"
#include "SceneResources.h"
#include "vornAnimation.h"

namespace
{
PrizeDepthCounter s_depth;

// The carrier bubble's scale: it rises and drifts four times as fast as a
// vent's bubble.
constexpr float kCarrierScale = 4.0f;
} // namespace

BubbleChipObj::BubbleChipObj(float atX, float atY, float atDepth, vornAnimation* source)
    : AquaObj(AQUA_PRIZE), animation(SceneCopy(source)), x(atX), y(atY)
{
    if (animation)
    {
        animation->Play();
        animation->quad.blend = BLEND_ALPHABLEND;
    }
    depth = s_depth.Next(atDepth);
    bubble = std::make_unique<Bubble>(SceneSprite("bubbles"), x, y, kCarrierScale);
    // Replaces the random vent delay drawn by the constructor with 0; active stays true from
    // there.
    bubble->RandomizeCarrier();
}

BubbleChipObj::~BubbleChipObj() = default;

void BubbleChipObj::Update(float dt, PtrArray* objects)
{
    (void)objects;
    bubble->Update(dt);
    if (animation)
        animation->Update(dt);
    x = bubble->x;
    y = bubble->y;
    dead = y < 0.0f;
}

void BubbleChipObj::Render()
{
    if (animation)
        animation->Render(x, y);
    // Drawn after the picture, so the bubble lies over it.
    bubble->Draw();
}
