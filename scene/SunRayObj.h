// Sun rays slanting down from the surface: five rays of the shared sprite
// "sunlight", fanned along the top edge, each flashing softly in and out at
// random moments of the system clock. Always the nearest object. The scene
// owns the object, never the sprite.
#pragma once
#include "AquaObj.h"
#include "IntervalTimer.h"

class vornSprite;

class SunRayObj : public AquaObj
{
  public:
    static constexpr const char* SPRITE = "sunlight";
    static constexpr int RAYS = 5;

    // x: where the first ray meets the top edge; angle in degrees.
    SunRayObj(float x, float angle);

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override;

    struct Ray
    {
        float phase = 0.0f;
        IntervalTimer timer;
        bool flashing = false;
    };
    const Ray& GetRay(int i) const { return m_rays[i]; }

  private:
    vornSprite* m_sprite;
    Ray m_rays[RAYS];
    float m_x, m_angle;
};
