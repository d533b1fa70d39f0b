// The octopus the map screen places on its floor: the shared octopus
// animation, played where it stands. The scene owns it; the animation stays
// the resource manager's.
#pragma once
#include "AquaObj.h"

class vornAnimVAF;

class OsminogObj : public AquaObj
{
public:
    OsminogObj(float x, float height, float depth);

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override { return {x, y, depth}; }

private:
    vornAnimVAF* animation = nullptr;
    float x, y, depth;
};
