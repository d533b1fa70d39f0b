// The Universal piece: joins any chain. Blinks in step with every other
// Universal piece (the manager sets their frames together) and sparkles
// every few seconds. Owned by cGameObjMgr.
#pragma once
#include "IntervalTimer.h"
#include "cGO_ObjAni.h"

class cGO_Universal : public cGO_ObjAni
{
public:
    cGO_Universal();
    ~cGO_Universal() override;

    void Update(float dt) override;
    void Draw(float offsetX, float offsetY) override;

private:
    std::unique_ptr<vornAnimation> sparkle;
    IntervalTimer sparkleTimer;
};
