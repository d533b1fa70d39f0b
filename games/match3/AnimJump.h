// A removed piece's animation jumping off the board: thrown up and sideways,
// turning, falling and fading. Owned by cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <memory>

class vornAnimation;

class AnimJump : public cjAnim
{
public:
    AnimJump(const vornAnimation* animation, float x, float y);
    ~AnimJump() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    std::unique_ptr<vornAnimation> animation;
    float x, y;
    float vy, vx;
    float angle = 0.0f;
    float alpha = 1.0f;
};
