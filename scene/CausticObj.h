// The caustic light band of the scene: a copy of the looping animation
// "caustic" stretched across the whole width, brightest along its middle
// line and fading to nothing above and below. Always the farthest object.
// The scene owns it; it owns its animation copy.
#pragma once
#include "AquaObj.h"
#include "vornAnimation.h"

#include <memory>

class CausticObj : public AquaObj
{
  public:
    static constexpr const char* ANIMATION = "caustic";

    // y: screen y of the band's top; alpha 0..255 along its middle.
    CausticObj(float y, int alpha);

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override;

    // The object's own copy of "caustic"; null without that animation.
    vornAnimation* GetAnimation() const { return m_animation.get(); }

  private:
    std::unique_ptr<vornAnimation> m_animation;
    float m_y;
};
