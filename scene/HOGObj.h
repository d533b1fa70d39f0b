// An item of the hidden-object game lying among the scenery: it fades in,
// can be hinted (a rotating glow, drawn on top) and, once found, glows,
// grows and eases to the screen centre while it fades away. The hidden-
// object game builds it; the scene owns it; it owns its pictures' copies.
#pragma once
#include "AquaObj.h"
#include "vornRect.h"

#include <memory>

class vornSprite;

enum HOGItemState
{
    HOGITEM_IDLE = 0,
    HOGITEM_FOUND = 1, // for one frame: the game has just found it
    HOGITEM_RISING = 2,
    HOGITEM_FADING = 3,
    HOGITEM_DISCARDED = 4,
    HOGITEM_HINTED = 5,
};

class HOGObj : public AquaObj
{
  public:
    static constexpr int NAME_SIZE = 64; // 63 characters and the terminator

    // (x, y) is the screen point of the sprite's hot spot; the item draws
    // its own copy of the sprite (null draws nothing and is never hit) and
    // keeps the name cut to 63 characters.
    HOGObj(float x, float y, float depth, float scale, const char* name, vornSprite* sprite);
    ~HOGObj() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;
    bool IsOnTop() override { return state == HOGITEM_HINTED; }

    // The point lies in the hit rectangle while the item can be found (idle
    // or hinted).
    bool HitTest(float px, float py) const;
    // The game sets found, discarded or hinted; hinting restarts the hint time.
    void SetState(HOGItemState newState);
    HOGItemState GetState() const { return state; }
    const char* GetName() const { return name; }

    const vornRect& GetRect() const { return rect; }
    float GetScale() const { return scale; }
    float GetItemAlpha() const { return itemAlpha; }
    float GetGlowAlpha() const { return glowAlpha; }

    // Found items are drawn in front of the scene in the order found: each
    // takes a depth a little nearer than the one before, for the whole run.
    static float FoundDepthStep() { return s_foundCounter; }

  private:
    void Found(float dt);
    void Rising(float dt);
    void Fading(float dt);
    void Discarded(float dt);
    void Hinted(float dt);

    std::unique_ptr<vornSprite> sprite;
    std::unique_ptr<vornSprite> glow;
    float x, y, depth;
    bool dead = false;
    HOGItemState state = HOGITEM_IDLE;
    char name[NAME_SIZE] = {};
    vornRect rect;
    float scale;
    float glowTurn1, glowTurn2;
    float glowAlpha = 0.0f;
    float itemAlpha = 0.0f;
    float hintTime = 0.0f;

    static float s_foundCounter;
};
