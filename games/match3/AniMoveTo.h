// The clicked clock flying to the time bar: it waits a moment, swings back,
// then sweeps in along a curve and fades as it nears the target. Owned by
// cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <memory>

class vornAnimation;

class AniMoveTo : public cjAnim
{
public:
    AniMoveTo(const vornAnimation* animation, float x, float y, float targetX, float targetY);
    ~AniMoveTo() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    std::unique_ptr<vornAnimation> animation;
    c_VORN* secondCore;
    float x, y, targetX, targetY;
    float timer;
    float speed;
    float rotation = 0.0f;
    float alpha = 1.0f; // 0..255
    // What makes the flight end at any frame rate: its age, and whether it
    // has come close once.
    float age = 0.0f;
    float lastDistance = -1.0f;
    bool cameClose = false;
};
