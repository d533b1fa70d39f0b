// One effect animation of the match-3 board: draws itself and advances by
// the frame time until it reports that it has finished. Made with new and
// handed to cjAnimMgr, which owns it from then on.
#pragma once
#include "vornBasic.h"

#include <algorithm>

class cjAnim : public vornBasic
{
public:
    ~cjAnim() override = default;
    virtual void Draw() = 0;
    // True when finished; the manager then deletes the effect.
    virtual bool Update(float dt) = 0;

protected:
    // White with an opacity of 0..1 in the top byte.
    static uint32 White(float alpha) { return Tint(0xFFFFFF, alpha * 255.0f); }
    // A colour with an alpha of 0..255, cut to an integer and held in range.
    static uint32 Tint(uint32 rgb, float alpha255)
    {
        const float a = std::clamp(alpha255, 0.0f, 255.0f);
        return static_cast<uint32>(a) << 24 | (rgb & 0xFFFFFFu);
    }
};
