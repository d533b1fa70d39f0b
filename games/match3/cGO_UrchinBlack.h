// The black urchin: never chained, only carried by the flow, blasts and
// strikes; starts on a random frame. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_UrchinBlack : public cGO_ObjAni
{
public:
    cGO_UrchinBlack() : cGO_ObjAni(PIECE_URCHIN_BLACK, "seaurchin_black", true, true) {}
};
