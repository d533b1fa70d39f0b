// A bomb blast: a shock wave and a coloured glow that swell and die within
// less than half a second. Owned by cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <memory>

class vornSprite;

class AniBomb : public cjAnim
{
public:
    AniBomb(float x, float y);
    ~AniBomb() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    std::unique_ptr<vornSprite> wave, glow;
    float x, y;
    float life = 1.0f;
    float size;
};
