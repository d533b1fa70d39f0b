// The factory and owner of every match-3 piece: makes pieces by kind, keeps
// them in creation order, updates them and deletes them. Owned by the board;
// the board's cells only point at the pieces.
#pragma once
#include "vornBasic.h"

#include <memory>
#include <vector>

class cGameObj;

class cGameObjMgr : public vornBasic
{
public:
    cGameObjMgr();
    ~cGameObjMgr() override;
    cGameObjMgr(const cGameObjMgr&) = delete;
    cGameObjMgr& operator=(const cGameObjMgr&) = delete;

    // A new piece of the kind's class, appended to the list; a kind outside
    // 1..16 makes a plain piece of kind 0. A new Universal piece takes the
    // frame of the first Universal already here, and all of them are set to
    // it, so they blink in step.
    cGameObj* CreatePiece(int type);
    // Deletes the piece when it is in the list; anything else is ignored,
    // so a piece that is already gone cannot be deleted twice.
    void Remove(cGameObj* piece);
    // Deletes every piece.
    void Clear();
    void UpdateAll(float dt);

    // Gives every piece in the list this speed (the walking crab slows the
    // whole board).
    void SetAllSpeeds(float pixelsPerSecond);
    int GetCount() const { return static_cast<int>(pieces.size()); }
    cGameObj* GetPiece(int index) const;

private:
    std::vector<std::unique_ptr<cGameObj>> pieces;
};
