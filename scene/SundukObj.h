// A chest the match-3 game lets loose: a key slides into it and fades, the
// chest springs open with a glow, hops and lands, lies a while and fades
// away. The scene owns it; it owns its pictures' copies.
#pragma once
#include "AquaObj.h"

#include <memory>

class vornSprite;
class vornAnimation;

enum SundukState
{
    SUNDUK_KEY_IN = 0,
    SUNDUK_KEY_FADE = 1,
    SUNDUK_OPEN = 2,
    SUNDUK_GLOW_FADE = 3,
    SUNDUK_LIE = 4,
    SUNDUK_FADE = 5,
    SUNDUK_GONE = 6,
};

class SundukObj : public AquaObj
{
public:
    // A screen point and a depth.
    SundukObj(float x, float y, float depth);
    ~SundukObj() override;

    // The game screen fades the chest out when a level is lost.
    void SetState(int newState) { state = newState; }

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;

    int GetState() const { return state; }
    float GetKeyOffset() const { return keyOffset; }
    float GetScale() const { return scale; }
    vornAnimation* GetChest() const { return chest.get(); }

private:
    void KeyIn(float dt);
    void KeyFade(float dt);
    void Open(float dt);
    void GlowFade(float dt);
    void Lie(float dt);
    void Fade(float dt);
    bool Glowing() const { return state == SUNDUK_OPEN || state == SUNDUK_GLOW_FADE; }
    bool KeyShown() const { return state == SUNDUK_KEY_IN || state == SUNDUK_KEY_FADE; }

    std::unique_ptr<vornAnimation> chest, key;
    std::unique_ptr<vornSprite> glow;
    float x, y, depth;
    int state = SUNDUK_KEY_IN;
    bool dead = false;
    float scale;
    float rot1;
    float lieTime = 0.0f;
    float fallSpeed = 0.0f;
    float keyAlpha = 0.0f; // the key's alpha, then the glow's
    float chestAlpha = 1.0f;
    float keyOffset;
};
