// The heroine as a scene object: she swims between points with a bob and a
// lean, and whenever a hidden pearl has landed she darts in from a side,
// picks it up and carries it off the other side, where it is collected. The
// scene owns her (or the screen that made her); her animations are the
// resource manager's, and the pearl she fetches stays the scene's.
#pragma once
#include "AquaObj.h"
#include "vornVector.h"

class vornAnimVAF;
class vornSprite;
class HiddenPearlObj;

enum HeroineState
{
    HEROINE_GONE = 0,
    HEROINE_SWIM = 1,
    HEROINE_FETCH = 2,
    HEROINE_PICKUP = 3,
    HEROINE_CARRY = 4,
};

class NerillaObj : public AquaObj
{
public:
    // reserved is not used.
    NerillaObj(float x, float height, float depth, float scale, int reserved);

    // Puts her there at rest; her state stays.
    void SetPos(float x, float height, float depth);
    void SwimTo(float x, float height, float depth);
    // More than 40 from the point she swims to.
    bool IsFarFromTarget() const;
    void SetSwimRate(float rate) { swimRate = rate; }

    void Render() override;
    void RenderShadow() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;

    int GetState() const { return state; }
    HiddenPearlObj* GetPearl() const { return pearl; }
    float GetRotation() const { return rotation; }
    float GetBaseScale() const { return baseScale; }
    float GetSwimRate() const { return swimRate; }

private:
    void FindPearl(PtrArray* objects);
    void StartFetch(HiddenPearlObj* found);
    void Swim(float dt);
    void Fetch(float dt);
    void PickUp(float dt);
    void Carry(float dt);
    // Pulls the pearl towards her hand by this share of its distance a second.
    void PullPearl(float dt, float rate);
    vornVector ExitPoint() const;

    vornAnimVAF* swim = nullptr;
    vornAnimVAF* fetch = nullptr;
    vornAnimVAF* pickUp = nullptr;
    vornAnimVAF* carry = nullptr;
    float hotX = 0.0f, hotY = 0.0f;
    float phase = 0.0f;
    float swimRate;
    float baseScale, scale;
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    Vec3 start, target;
    vornVector trail;
    float rotation = 0.0f;
    bool side = false;
    int state = HEROINE_SWIM;
    HiddenPearlObj* pearl = nullptr;
    vornSprite* shadow = nullptr;
};
