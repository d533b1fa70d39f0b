// A piece of the match-3 board: a kind, a screen position, a target it
// slides towards, an opacity and a speed. The base draws nothing; the
// animated kinds and the crab derive from it. Pieces are made and owned by
// cGameObjMgr; the board only points at them from its cells.
#pragma once
#include "vornBasic.h"
#include "vornVector.h"

// The direction of a one-cell move.
enum MoveDir : int
{
    MOVE_UP = 4,
    MOVE_RIGHT = 5,
    MOVE_DOWN = 6,
    MOVE_LEFT = 7,
};

class cGameObj : public vornBasic
{
public:
    static constexpr float CELL_SIZE = 64.0f;
    static constexpr float DEFAULT_SPEED = 600.0f; // pixels per second
    static constexpr int OPAQUE = 255;
    // Closer than this to its target a moving piece snaps onto it and stops.
    static constexpr float SNAP_DISTANCE = 3.0f;

    explicit cGameObj(int type = 0);
    ~cGameObj() override = default;

    // Position, target, alpha, moving, direction and speed of another piece
    // (not its type); null does nothing.
    virtual void CopyFrom(const cGameObj* other);
    virtual int GetType() const { return type; }
    virtual void Update(float dt);
    virtual void Draw(float offsetX, float offsetY);
    virtual void SetPosition(float x, float y);
    // Position and target := (x, y); no longer moving.
    virtual void JumpTo(float x, float y);
    virtual vornVector GetPosition() const { return vornVector{x, y}; }
    virtual void SetSpeed(float pixelsPerSecond) { speed = pixelsPerSecond; }
    virtual void SetAlpha(int a) { alpha = a; }
    // Starts a move one cell in the MoveDir; with recordOnly only the
    // direction is stored and the piece stays where it is.
    virtual void Move(int dir, bool recordOnly);
    virtual void MoveTo(float x, float y);
    virtual bool IsMoving() const { return moving; }
    virtual int GetDirection() const { return direction; }
    // A visual effect by kind; the base has none.
    virtual void Effect(int kind) { (void)kind; }

    float GetSpeed() const { return speed; }
    int GetAlpha() const { return alpha; }
    vornVector GetTarget() const { return vornVector{targetX, targetY}; }

protected:
    int type;
    float x = 0.0f, y = 0.0f;
    float targetX = 0.0f, targetY = 0.0f;
    int alpha = OPAQUE;
    bool moving = false;
    int direction = 0;
    float speed = DEFAULT_SPEED;
};
