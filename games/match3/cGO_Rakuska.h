// The shell piece: chainable; releases a shell bubble when it goes. Shown
// still. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Rakuska : public cGO_ObjAni
{
public:
    cGO_Rakuska() : cGO_ObjAni(PIECE_RAKUSKA, "rakuska", false, false) {}
};
