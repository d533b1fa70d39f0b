// The coin piece: chainable; releases coins when it goes. Shown still. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Monet : public cGO_ObjAni
{
public:
    cGO_Monet() : cGO_ObjAni(PIECE_MONET, "aniMonet", false, false) {}
};
