// A shadow on the sea floor under a decoration, drawn unscaled with the
// resource manager's shared sprite, its hot spot on the floor point. The
// scene owns the object, never the sprite.
#pragma once
#include "AquaObj.h"

class vornSprite;

class ShadowObj : public AquaObj
{
  public:
    ShadowObj(const char* sprite, float x, float height, float depth);

    void Render() override;
    Vec3 GetPos() override;
    Vec3 GetBounds() override;

  private:
    vornSprite* m_sprite;
    float m_x, m_y, m_depth;
};
