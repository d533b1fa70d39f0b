// A small oyster of the memory game: it comes up with a hop, wobbles when the
// mouse comes over it, opens to show its picture, closes again, and can let
// the picture rise away in a bubble. The memory game builds it; the scene
// owns it; it owns its pictures' copies.
#pragma once
#include "AquaObj.h"
#include "vornRect.h"

#include <memory>

class vornAnimation;
class vornSprite;

enum MiniOysterState
{
    MINIOYSTER_GONE = 0,
    MINIOYSTER_WAITING = 1,
    MINIOYSTER_APPEARING = 2,
    MINIOYSTER_LEAVING = 3,
    MINIOYSTER_CLOSED = 4,
    MINIOYSTER_OPEN_REQUESTED = 5,
    MINIOYSTER_OPENING = 6,
    MINIOYSTER_OPEN = 7,
    MINIOYSTER_CLOSE_REQUESTED = 8,
    MINIOYSTER_CLOSING = 9,
};

class OysterMiniObj : public AquaObj
{
  public:
    // Key codes of the test aids: raise every oyster again, close them all.
    static constexpr int KEY_RAISE = 0x59; // Y
    static constexpr int KEY_CLOSE = 0x49; // I

    // picture is the id the game matches by; (height, depth) is a floor
    // position. Any picture may be missing from the data (null draws none).
    OysterMiniObj(int picture, float x, float height, float depth, vornAnimation* pictureAnimation);
    ~OysterMiniObj() override;

    void Render() override;
    void RenderShadow() override;
    void Update(float dt, PtrArray* objects) override;
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;

    // The picture id, or -1 once the picture has been let go.
    int GetPicture() const { return released ? -1 : picture; }
    // The picture rises away in a bubble added to the scene; the shell is
    // empty from now on.
    void ReleasePicture();
    // 3 leave, 5 open (only when closed idle), 8 close (from any state);
    // other values do nothing.
    void SetState(int newState);
    MiniOysterState GetState() const { return static_cast<MiniOysterState>(state); }
    // The point lies in the hit rectangle, whatever the state.
    bool HitTest(float px, float py) const { return rect.Contains(px, py); }

    const vornRect& GetRect() const { return rect; }
    float GetScale() const { return s; }
    float GetPresence() const { return presence; }
    float GetHop() const { return hop; }
    float GetWobble() const { return wobbleTurn; }
    bool IsHovered() const { return hovered; }
    // The shell's current frame (0 closed), -1 without the shell animation.
    int GetShellFrame() const;

  private:
    void Waiting(float dt);
    void Appearing(float dt);
    void Leaving(float dt);
    void ClosedIdle();
    void StartShell(int mode, int next);
    void WaitShell(int next);
    void SetShellAlpha(float alpha);

    int picture;
    std::unique_ptr<vornAnimation> pictureAnimation;
    std::unique_ptr<vornAnimation> shellAnimation;
    std::unique_ptr<vornSprite> shell;
    std::unique_ptr<vornSprite> shadow;
    float x, y, depth;
    bool dead = false;
    int state = MINIOYSTER_WAITING;
    vornRect rect;
    float s = 1.0f;
    float wobbleTurn = 0.0f, wobblePhase = 0.0f, wobbleAmplitude = 0.0f;
    bool hovered = false;
    bool released = false;
    float presence = 0.0f;
    float hop = 0.0f, hopSpeed;
    float phaseTimer;
};
