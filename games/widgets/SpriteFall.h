// One letter of a letter message: a glyph that waits its turn, lands with a
// squash and stretch, then floats slowly upwards while it fades, leaving a
// trail of bubbles fired where it was made. Owned by the message manager.
#pragma once
#include "cjMessageObj.h"

#include <memory>

class vornAnimation;
class vornCurveParticleSystem;
class vornSprite;

class SpriteFall : public cjMessageObj
{
  public:
    static constexpr const char* kTrailParticles = "bubbles2.psfv";

    enum Stage
    {
        WAITING = 0,
        LANDING = 1,
        REBOUND = 2,
        FLOATING = 3,
    };

    // Copies the glyph and stands it on (x, y) at hotX across it; the trail
    // draws with trailAnimation (null: no bubbles are seen).
    SpriteFall(const vornSprite* glyph, float x, float y, float hotX, float scale, float delay,
               float fadeSpeed, vornAnimation* trailAnimation);
    ~SpriteFall() override;

    bool Update(float dt) override;
    void Render() override;

    int GetStage() const { return stage; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetAlpha() const { return alpha; }
    float GetStretchX() const { return stretchX; }
    float GetStretchY() const { return stretchY; }
    float GetDelay() const { return delay; }

  private:
    std::unique_ptr<vornSprite> glyph;
    float x;
    float y;
    float stretchX;
    float stretchY;
    int stage = WAITING;
    float timer = 0;
    float delay;
    float fadeSpeed;
    float alpha = 0;
    float scale;
    float riseSpeed;
    std::unique_ptr<vornCurveParticleSystem> trail;
};
