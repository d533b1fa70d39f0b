// The storm: clicked, it strikes cells across the board with lightning;
// starts on a random frame. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Groza : public cGO_ObjAni
{
public:
    cGO_Groza() : cGO_ObjAni(PIECE_GROZA, "groza", true, true) {}
};
