// The oyster piece: chainable. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Ustrica : public cGO_ObjAni
{
public:
    cGO_Ustrica() : cGO_ObjAni(PIECE_USTRICA, "aniUstrica", true, false) {}
};
