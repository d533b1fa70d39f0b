// Seaweed swaying in the current: the resource manager's shared sprite drawn
// row by row above its hot spot (the root), each row shifted along a slow
// wave that is strongest at the tip. The scene owns the object, never the
// sprite.
#pragma once
#include "AquaObj.h"

class vornSprite;

class AlgaeObj : public AquaObj
{
  public:
    // sway: the greatest sideways shift, in pixels, at the top row.
    AlgaeObj(const char* sprite, float x, float height, float depth, float sway);

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override;
    Vec3 GetBounds() override;

  private:
    vornSprite* m_sprite;
    float m_x, m_y, m_depth, m_sway;
    float m_hotX = 0.0f, m_hotY = 0.0f;
    float m_phase = 0.0f;
};
