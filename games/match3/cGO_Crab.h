// The crab piece: draws the crab character at its board position and walks
// with the flow; while it walks the whole board slows down. Made by
// cGameObjMgr, which it keeps a pointer to (the manager owns the crab).
#pragma once
#include "cGameObj.h"

#include <memory>

class cCrab;
class cGameObjMgr;

class cGO_Crab : public cGameObj
{
public:
    // The crab's own speed, and every piece's speed while it walks.
    static constexpr float CRAB_SPEED = 160.0f;
    static constexpr float BOARD_SPEED_WHILE_WALKING = 200.0f;

    explicit cGO_Crab(cGameObjMgr* manager);
    // Gives the pieces still in the manager their normal speed back.
    ~cGO_Crab() override;

    void Update(float dt) override;
    void Draw(float offsetX, float offsetY) override;
    void Move(int dir, bool recordOnly) override;

    bool IsWalking() const { return walking; }
    cCrab* GetBody() const { return body.get(); }

private:
    cGameObjMgr* manager;
    std::unique_ptr<cCrab> body;
    bool walking = false;
};
