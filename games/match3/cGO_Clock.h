// The clock: clicked, it adds time to the level clock; starts on a random
// frame. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Clock : public cGO_ObjAni
{
public:
    cGO_Clock() : cGO_ObjAni(PIECE_CLOCK, "clock", true, true) {}
};
