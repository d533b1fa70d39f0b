// The box piece: a crate no chain can take; a chain beside it turns it into a
// random piece. Shown still. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Box : public cGO_ObjAni
{
public:
    cGO_Box() : cGO_ObjAni(PIECE_BOX, "aniBox", false, false) {}
};
