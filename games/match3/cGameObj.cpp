/*
 * Slides a piece towards its target: Move and MoveTo set the target and the moving flag, Update
 * closes the distance at the piece's speed and clears the flag on arrival, and JumpTo places the
 * piece with no slide.
 */
#include "cGameObj.h"

cGameObj::cGameObj(int pieceType) : type(pieceType) {}

void cGameObj::CopyFrom(const cGameObj* o)
{
    if (!o)
        return;
    x = o->x;
    y = o->y;
    targetX = o->targetX;
    targetY = o->targetY;
    alpha = o->alpha;
    moving = o->moving;
    direction = o->direction;
    speed = o->speed;
}

void cGameObj::Update(float dt)
{
    if (!moving)
        return;
    vornVector p{x, y};
    // Measured before the step, so a piece 4 pixels away is still moving after this call even if
    // the step brings it onto the target; the next Update snaps it.
    const float d = p.DistanceTo(targetX, targetY);
    p.MoveTowards(speed * dt, targetX, targetY);
    x = p.x;
    y = p.y;
    if (d < SNAP_DISTANCE)
    {
        x = targetX;
        y = targetY;
        moving = false;
    }
}

void cGameObj::Draw(float offsetX, float offsetY)
{
    (void)offsetX;
    (void)offsetY;
}

void cGameObj::SetPosition(float px, float py)
{
    JumpTo(px, py);
}

void cGameObj::JumpTo(float px, float py)
{
    x = targetX = px;
    y = targetY = py;
    moving = false;
}

void cGameObj::Move(int dir, bool recordOnly)
{
    if (!recordOnly)
    {
        // Counted from the current position, so the piece should rest on its cell first; from
        // (100, 200) MOVE_UP targets (100, 136).
        targetX = x;
        targetY = y;
        moving = true;
    }
    direction = dir;
    switch (dir)
    {
    case MOVE_UP:
        targetY -= CELL_SIZE;
        break;
    case MOVE_RIGHT:
        targetX += CELL_SIZE;
        break;
    case MOVE_DOWN:
        targetY += CELL_SIZE;
        break;
    case MOVE_LEFT:
        targetX -= CELL_SIZE;
        break;
    default:
        break;
    }
    // Takes back the shift made by the switch, so that only the direction is left of the move.
    if (recordOnly)
    {
        targetX = x;
        targetY = y;
    }
}

void cGameObj::MoveTo(float tx, float ty)
{
    targetX = tx;
    targetY = ty;
    moving = true;
}
