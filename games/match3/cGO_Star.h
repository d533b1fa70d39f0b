// The starfish piece: chainable; starts on a random frame of its animation. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Star : public cGO_ObjAni
{
public:
    cGO_Star() : cGO_ObjAni(PIECE_STAR, "aniStar", true, true) {}
};
