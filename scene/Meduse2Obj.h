// A jellyfish the match-3 game lets loose: it drifts with a slowly changing
// velocity, bobbing, bounces softly between two heights and is gone once it
// has left the screen sideways. The scene owns it; it owns its animation's
// copy.
#pragma once
#include "AquaObj.h"

#include <memory>

class vornAnimation;

class Meduse2Obj : public AquaObj
{
public:
    // A screen point and a depth.
    Meduse2Obj(float x, float y, float depth);
    ~Meduse2Obj() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }

    float GetVelocityX() const { return vx; }
    float GetVelocityY() const { return vy; }

private:
    std::unique_ptr<vornAnimation> animation;
    float bobPhase;
    float x, y, depth;
    float bobSize;
    bool dead = false;
    float changeTimer = 0.0f;
    float vx, vy;
};
