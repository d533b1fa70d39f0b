// The crab as a scene object: it stands on the floor, walks to points it is
// sent to (the N key sends every crab somewhere at random) and draws its own
// crab character and a shadow. The scene owns it; it owns its cCrab.
#pragma once
#include "AquaObj.h"
#include "cCrab.h"

#include <memory>

class vornSprite;

class CrabObj : public AquaObj
{
public:
    CrabObj(float x, float height, float depth);

    void SetPos(float x, float height, float depth);
    void WalkTo(float x, float height, float depth);

    void Render() override;
    void RenderShadow() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override { return {x, y, depth}; }

    cCrab* GetCrab() { return crab.get(); }
    bool IsWalking() const { return walking; }

private:
    std::unique_ptr<cCrab> crab;
    float perspective = 1.0f;
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    Vec3 start, target;
    bool walking = false;
    vornSprite* shadow = nullptr;
};
