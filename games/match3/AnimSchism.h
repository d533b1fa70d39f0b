// A lock, a stone or a bomb breaking: the picture's current frame cut into
// four quarters that fly apart, turn, and shrink as they fade. Owned by
// cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <array>
#include <memory>

class vornSprite;

class AnimSchism : public cjAnim
{
public:
    // source may be a sprite or an animation (its current frame is cut).
    // With burst the quarters fly out in a fixed pattern, otherwise at
    // random.
    AnimSchism(const vornSprite* source, float x, float y, float gravity, float fadeRate, bool burst);
    ~AnimSchism() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    struct Quarter
    {
        std::unique_ptr<vornSprite> sprite;
        float x = 0, y = 0;
        float vx = 0, vy = 0;
        float angle = 0;
        float alpha = 1;
    };
    std::array<Quarter, 4> quarters;
    float gravity, fadeRate;
};
