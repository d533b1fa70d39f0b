// Mouse input for tests that drive a real window frame by frame: platform
// messages as a person's hand makes them, one frame's worth at a time, with
// the display's one pointer taken along (so these tests hold the pointer
// lock). A click is three frames: the move, the press (alone, so a screen
// that polls one input event a frame sees the press itself) and the release.
#pragma once
#include "Window.h"
#include "vornGUIObject.h"

#include <vector>

namespace injected
{
using platform::Message;
using platform::MessageType;

// One frame's messages.
using Step = std::vector<Message>;

inline Message Mouse(MessageType type, float x, float y)
{
    Message m;
    m.type = type;
    m.key = type == MessageType::MouseMove ? 0 : 1;
    m.x = static_cast<int>(x);
    m.y = static_cast<int>(y);
    return m;
}

inline void Inject(const Step& step)
{
    for (const Message& m : step)
    {
        platform::WarpMouse(m.x, m.y);
        platform::InjectMessage(m);
    }
}

inline std::vector<Step> Click(float x, float y)
{
    return {{Mouse(MessageType::MouseMove, x, y)},
            {Mouse(MessageType::ButtonDown, x, y)},
            {Mouse(MessageType::ButtonUp, x, y)}};
}

inline float CentreX(const vornGUIObject* c)
{
    return (c->rect.x1 + c->rect.x2) / 2;
}
inline float CentreY(const vornGUIObject* c)
{
    return (c->rect.y1 + c->rect.y2) / 2;
}

inline std::vector<Step> ClickOn(const vornGUIObject* c)
{
    return Click(CentreX(c), CentreY(c));
}
inline Step MoveOnto(const vornGUIObject* c)
{
    return {Mouse(MessageType::MouseMove, CentreX(c), CentreY(c))};
}
} // namespace injected
