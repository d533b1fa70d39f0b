// The board's effect animations: a table of 1024 entries, entry 0 never
// used, so at most 1023 effects live at once. Owns the effects stored in
// it; the match-3 game owns the manager.
#pragma once
#include "cjAnim.h"

#include <array>
#include <memory>

class cjAnimMgr
{
public:
    static constexpr int TABLE_SIZE = 1024;

    cjAnimMgr() = default;
    virtual ~cjAnimMgr() = default;
    cjAnimMgr(const cjAnimMgr&) = delete;
    cjAnimMgr& operator=(const cjAnimMgr&) = delete;

    // Stores the effect in the first free entry from 1 and answers its
    // index; with every entry taken the effect is deleted at once and
    // TABLE_SIZE is answered.
    int Add(std::unique_ptr<cjAnim> effect);
    void DrawAll();
    // Updates every effect in index order and deletes those that finished.
    void UpdateAll(float dt);
    // Effects alive.
    int GetCount() const;

private:
    std::array<std::unique_ptr<cjAnim>, TABLE_SIZE> effects;
};
