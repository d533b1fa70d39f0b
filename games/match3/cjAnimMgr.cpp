/*
 * Effects go into the lowest free entry, while drawing and updating walk the table upwards, so
 * later entries draw over earlier ones and an entry freed by an update is open to the next Add.
 */
#include "cjAnimMgr.h"

int cjAnimMgr::Add(std::unique_ptr<cjAnim> effect)
{
    for (int i = 1; i < TABLE_SIZE; ++i)
        if (!effects[static_cast<size_t>(i)])
        {
            effects[static_cast<size_t>(i)] = std::move(effect);
            return i;
        }
    return TABLE_SIZE;
}

void cjAnimMgr::DrawAll()
{
    for (const auto& e : effects)
        if (e)
            e->Draw();
}

void cjAnimMgr::UpdateAll(float dt)
{
    for (auto& e : effects)
        if (e && e->Update(dt))
            e.reset();
}

int cjAnimMgr::GetCount() const
{
    int n = 0;
    for (const auto& e : effects)
        n += e ? 1 : 0;
    return n;
}
