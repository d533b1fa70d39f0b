// A picture that pops up where something scored, grows to full size, then
// rises and fades over a second; unless upright it turns half a turn as it
// grows. Owned by cjAnimMgr.
#pragma once
#include "cjAnim.h"

#include <memory>

class vornSprite;

class SpriteSplash : public cjAnim
{
public:
    // rise in pixels per second, growth in scale per second.
    SpriteSplash(const vornSprite* sprite, float x, float y, float rise, float growth, bool upright);
    ~SpriteSplash() override;
    void Draw() override;
    bool Update(float dt) override;

private:
    std::unique_ptr<vornSprite> sprite;
    float x, y, rise, growth;
    bool upright;
    float scale = 0.0f;
    float riseTime = 0.0f;
    bool growing = true;
    float spin;
};
