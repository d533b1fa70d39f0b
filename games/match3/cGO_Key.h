// The key piece: never chained; taken by a crab standing next to it. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Key : public cGO_ObjAni
{
public:
    cGO_Key() : cGO_ObjAni(PIECE_KEY, "key", true, false) {}
};
