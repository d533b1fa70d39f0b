// Gold flying off a cleared cell: a picture thrown up and sideways that
// turns, falls and fades over a second. Owned by cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <memory>

class vornSprite;

class SpriteJump : public cjAnim
{
public:
    SpriteJump(const vornSprite* sprite, float x, float y);
    ~SpriteJump() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    std::unique_ptr<vornSprite> sprite;
    float x, y;
    float vy, vx;
    float angle = 0.0f;
    float alpha = 1.0f;
};
