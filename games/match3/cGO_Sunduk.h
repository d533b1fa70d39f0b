// The chest piece: shown closed (frame 1 of "sunduk"), small, facing the
// middle of the screen; only the crab opens it. Owned by cGameObjMgr.
#pragma once
#include "cGO_ObjAni.h"

class cGO_Sunduk : public cGO_ObjAni
{
public:
    cGO_Sunduk();
    ~cGO_Sunduk() override;

    void Draw(float offsetX, float offsetY) override;
};
