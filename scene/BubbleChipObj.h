// A picture that rises in a bubble: a piece the match-3 game clears, or a
// matched picture of the memory game, carried up off the top of the screen.
// The scene owns it; it owns its animation's copy and its carrier bubble.
#pragma once
#include "AquaObj.h"

#include <memory>

class vornAnimation;
class Bubble;

class BubbleChipObj : public AquaObj
{
public:
    // A screen point, a depth and the animation it copies (null: none).
    BubbleChipObj(float x, float y, float depth, vornAnimation* animation);
    ~BubbleChipObj() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }

    Bubble* GetBubble() const { return bubble.get(); }

private:
    std::unique_ptr<vornAnimation> animation;
    float x, y, depth;
    bool dead = false;
    std::unique_ptr<Bubble> bubble;
};
