// A coin the match-3 game lets loose: it tumbles down faster and faster,
// lands on one of its two resting frames, lies a while and fades out. The
// scene owns it; it owns its animation's copy.
#pragma once
#include "AquaObj.h"

#include <memory>

class vornAnimation;

class MonetObj : public AquaObj
{
public:
    // A screen point, a depth and the animation it copies (null: none).
    MonetObj(float x, float y, float depth, vornAnimation* animation);
    ~MonetObj() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }

    vornAnimation* GetAnimation() const { return animation.get(); }
    bool HasLanded() const { return landed; }
    float GetAlpha() const { return alpha; }

private:
    float x, y, depth;
    std::unique_ptr<vornAnimation> animation;
    float fallSpeed;
    bool dead = false;
    bool landed = false;
    float lieTime = 0.0f;
    float alpha = 1.0f;
    float drift;
};
