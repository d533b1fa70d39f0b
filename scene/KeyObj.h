// A key the match-3 game lets loose: it grows in a flash of glow while it
// eases towards its target (the chest it opens), then shrinks and fades.
// The scene owns it; it owns its pictures' copies.
#pragma once
#include "AquaObj.h"

#include <memory>

class vornSprite;
class vornAnimation;

enum KeyState
{
    KEY_START = 0,
    KEY_GROW = 1,
    KEY_GLOW_FADE = 2,
    KEY_FADE = 3,
    KEY_GONE = 4,
};

class KeyObj : public AquaObj
{
public:
    // A screen point, a depth and the screen point it flies to.
    KeyObj(float x, float y, float depth, float targetX, float targetY);
    ~KeyObj() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;

    int GetState() const { return state; }
    float GetScale() const { return scale; }

private:
    std::unique_ptr<vornAnimation> key;
    std::unique_ptr<vornSprite> glow;
    float x, y, depth;
    float targetX, targetY;
    int state = KEY_START;
    bool dead = false;
    float scale = 1.0f;
    float rot1;
    float glowAlpha = 0.0f;
    float keyAlpha = 1.0f;
};
