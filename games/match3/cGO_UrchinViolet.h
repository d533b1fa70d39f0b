// The violet urchin: chainable; starts on a random frame of its animation. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_UrchinViolet : public cGO_ObjAni
{
public:
    cGO_UrchinViolet() : cGO_ObjAni(PIECE_URCHIN_VIOLET, "seaurchin_violet", true, true) {}
};
