// The bomb: clicked, it blasts its cell and the four next to it; starts on a
// random frame. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Bomb : public cGO_ObjAni
{
public:
    cGO_Bomb() : cGO_ObjAni(PIECE_BOMB, "bomb", true, true) {}
};
