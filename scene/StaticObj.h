// A still decoration on the sea floor (a rock, a coral, a shell), drawn with
// the resource manager's shared sprite, scaled. Its flip is set on that
// shared sprite, so every user of the sprite shows the flip of the last
// StaticObj built with it. The scene owns the object, never the sprite.
#pragma once
#include "AquaObj.h"

class vornSprite;

class StaticObj : public AquaObj
{
  public:
    StaticObj(const char* sprite, float x, float height, float depth, float scale, bool flip);

    void Render() override;
    Vec3 GetPos() override;
    Vec3 GetBounds() override;

  private:
    vornSprite* m_sprite;
    float m_x, m_y, m_depth, m_scale;
};
