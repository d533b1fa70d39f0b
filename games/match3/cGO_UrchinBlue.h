// The blue urchin: chainable; starts on a random frame of its animation. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_UrchinBlue : public cGO_ObjAni
{
public:
    cGO_UrchinBlue() : cGO_ObjAni(PIECE_URCHIN_BLUE, "seaurchin_blue", true, true) {}
};
