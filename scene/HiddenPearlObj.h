// A hidden pearl the match-3 game lets loose: it swells and whirls out in a
// glow, sinks trailing bubbles, settles on the floor and waits there until
// the heroine carries it off and collects it. The scene owns it; it owns its
// pictures' copies and its bubbles.
#pragma once
#include "AquaObj.h"
#include "vornVector.h"

#include <memory>

class vornSprite;
class vornCurveParticleSystem;

enum HiddenPearlState
{
    HIDDENPEARL_RISE = 0,
    HIDDENPEARL_SINK = 1,
    HIDDENPEARL_SETTLE = 2,
    HIDDENPEARL_LANDED = 3,
};

class HiddenPearlObj : public AquaObj
{
public:
    // A screen point and a depth.
    HiddenPearlObj(float x, float y, float depth);
    ~HiddenPearlObj() override;

    bool IsLanded() const { return state == HIDDENPEARL_LANDED; }
    void SetPos(float x, float y, float depth);
    // The scene deletes it at its next update.
    void Collect() { dead = true; }

    void Render() override;
    void RenderShadow() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;

    int GetState() const { return state; }
    float GetScale() const { return scale; }
    float GetTargetScale() const { return targetScale; }
    vornCurveParticleSystem* GetParticles() const { return particles.get(); }

private:
    void Rise(float dt);
    void Sink(float dt);
    void Settle(float dt);

    std::unique_ptr<vornSprite> pearl, glow;
    vornSprite* shadow = nullptr;
    float x, y, depth;
    vornVector offset;
    int state = HIDDENPEARL_RISE;
    bool dead = false;
    float scale;
    float targetScale;
    float rot1, rot2;
    float fallSpeed;
    float radius = 0.0f;
    float glowAlpha = 0.0f;
    float drift;
    std::unique_ptr<vornCurveParticleSystem> particles;
};
