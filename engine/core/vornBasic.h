// Root class of the engine's and the game's objects: holds one reference to
// the core for its whole lifetime.
#pragma once
#include "c_VORN.h"

class vornBasic
{
public:
    vornBasic() : m_vorn(vornCreate(1)) {}
    virtual ~vornBasic()
    {
        if (m_vorn)
            m_vorn->Release();
    }
    vornBasic(const vornBasic&) = delete;
    vornBasic& operator=(const vornBasic&) = delete;

protected:
    c_VORN* m_vorn;
};
