// The jellyfish piece: chainable; lets a jellyfish loose into the scene when
// it goes. Owned by cGameObjMgr.
#pragma once
#include "PieceType.h"
#include "cGO_ObjAni.h"

class cGO_Meduza : public cGO_ObjAni
{
public:
    cGO_Meduza() : cGO_ObjAni(PIECE_MEDUZA, "aniMeduza", true, false) {}
};
