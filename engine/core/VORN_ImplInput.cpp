// Input: the per-frame event queue, key edges, last key and character, wheel
// and mouse position, filled by the window procedure and cleared after every
// frame.
#include "VORN_Impl.h"

#include "KeyMap.h"
#include "Window.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr int kVirtualWidth = 1024;
constexpr int kVirtualHeight = 768;
constexpr uint8 kEdgePressed = 1;
constexpr uint8 kEdgeReleased = 2;
// While the window is inactive no frame clears the queue; the oldest events
// beyond this many are dropped so it cannot grow without bound.
constexpr size_t kMaxQueuedEvents = 1024;

struct KeyName
{
    int code;
    const char* name;
};

const KeyName kNamedKeys[] = {
    {0x01, "Left Mouse Button"}, {0x02, "Right Mouse Button"}, {0x04, "Middle Mouse Button"},
    {0x08, "Backspace"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x10, "Shift"}, {0x11, "Ctrl"}, {0x12, "Alt"},
    {0x13, "Pause"}, {0x14, "Caps Lock"}, {0x1B, "Escape"}, {0x20, "Space"}, {0x21, "Page Up"},
    {0x22, "Page Down"}, {0x23, "End"}, {0x24, "Home"}, {0x25, "Left Arrow"}, {0x26, "Up Arrow"},
    {0x27, "Right Arrow"}, {0x28, "Down Arrow"}, {0x2D, "Insert"}, {0x2E, "Delete"}, {0x5B, "Left Win"},
    {0x5C, "Right Win"}, {0x5D, "Application"}, {0x6A, "Multiply"}, {0x6B, "Add"}, {0x6D, "Subtract"},
    {0x6E, "Decimal"}, {0x6F, "Divide"}, {0x90, "Num Lock"}, {0x91, "Scroll Lock"}, {0xBA, "Semicolon"},
    {0xBB, "Equals"}, {0xBC, "Comma"}, {0xBD, "Minus"}, {0xBE, "Period"}, {0xBF, "Slash"}, {0xC0, "Grave"},
    {0xDB, "Left bracket"}, {0xDC, "Backslash"}, {0xDD, "Right bracket"}, {0xDE, "Apostrophe"},
};

struct KeyNameTable
{
    const char* names[256];
    char generated[256][12];

    KeyNameTable()
    {
        for (int i = 0; i < 256; ++i)
            names[i] = "?";
        auto gen = [this](int code, const char* fmt, int n) {
            snprintf(generated[code], sizeof generated[code], fmt, n);
            names[code] = generated[code];
        };
        for (int i = 0; i <= 9; ++i)
        {
            gen(0x30 + i, "%d", i);
            gen(0x60 + i, "NumPad %d", i);
        }
        for (int i = 0; i < 26; ++i)
            gen(0x41 + i, "%c", 'A' + i);
        for (int i = 0; i < 12; ++i)
            gen(0x70 + i, "F%d", i + 1);
        for (const KeyName& k : kNamedKeys)
            names[k.code] = k.name;
    }
};

const KeyNameTable& keyNames()
{
    static const KeyNameTable table;
    return table;
}

bool validKey(int key) { return key >= 0 && key < 256; }

// Clamps a virtual position onto the screen; true when it had to move.
bool clampToScreen(float& x, float& y)
{
    float cx = x < 0 ? 0 : (x >= kVirtualWidth ? kVirtualWidth - 1 : x);
    float cy = y < 0 ? 0 : (y >= kVirtualHeight ? kVirtualHeight - 1 : y);
    bool moved = cx != x || cy != y;
    x = cx;
    y = cy;
    return moved;
}
} // namespace

const char* vornKeyName(int key) { return validKey(key) ? keyNames().names[key] : "?"; }

void VORN_Impl::InitInput()
{
    int x, y;
    platform::GetMouseClientPos(&x, &y);
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    std::memset(keyEdges, 0, sizeof keyEdges);
}

void VORN_Impl::MapInitialMousePos()
{
    float x, y;
    WindowToVirtual(mouseX, mouseY, &x, &y);
    clampToScreen(x, y);
    mouseX = x;
    mouseY = y;
}

void VORN_Impl::ClearInput()
{
    std::memset(keyEdges, 0, sizeof keyEdges);
    eventQueue.clear();
    lastKey = lastChar = wheel = 0;
}

void VORN_Impl::UpdateMouseOver()
{
    mouseOver = mouseCaptured || platform::MouseInsideWindow();
}

void VORN_Impl::PushInputEvent(int type, int key, int scanCode, int flags, int x, int y)
{
    (void)scanCode;
    bool hasPosition = !(x == -1 && y == -1);
    float vx = 0, vy = 0;
    if (hasPosition)
        WindowToVirtual(static_cast<float>(x), static_cast<float>(y), &vx, &vy);
    queueInputEvent(type, key, flags, hasPosition, vx, vy);
}

void VORN_Impl::queueInputEvent(int type, int key, int flags, bool hasPosition, float vx, float vy)
{
    vornInputRecord ev;
    ev.type = type;
    ev.key = key;

    bool shift = platform::IsKeyDown(VK_SHIFT), ctrl = platform::IsKeyDown(VK_CONTROL),
         alt = platform::IsKeyDown(VK_MENU);
    bool caps = platform::IsToggleOn(VK_CAPITAL), scroll = platform::IsToggleOn(VK_SCROLL),
         num = platform::IsToggleOn(VK_NUMLOCK);

    switch (type)
    {
    case EVENT_KEYDOWN:
        if (!(flags & EVFLAG_REPEAT) && validKey(key))
            keyEdges[key] |= kEdgePressed;
        ev.chr = typedChar != kUntranslatedChar ? typedChar
                                                : platform::CharFromVirtualKey(key, shift, ctrl, caps, num);
        break;
    case EVENT_KEYUP:
        if (validKey(key))
            keyEdges[key] |= kEdgeReleased;
        ev.chr = typedChar != kUntranslatedChar ? typedChar
                                                : platform::CharFromVirtualKey(key, shift, ctrl, caps, num);
        break;
    case EVENT_MOUSEDOWN:
        if (validKey(key))
            keyEdges[key] |= kEdgePressed;
        platform::CaptureMouse(true);
        mouseCaptured = true;
        break;
    case EVENT_MOUSEUP:
    {
        if (validKey(key))
            keyEdges[key] |= kEdgeReleased;
        platform::CaptureMouse(false);
        float tx = static_cast<float>(static_cast<int>(mouseX)), ty = static_cast<float>(static_cast<int>(mouseY));
        // The cursor goes back onto the screen only when the captured mouse
        // left it; warping on every release would creep it a pixel up and
        // left per click on a scaled screen.
        if (mouseClamped)
        {
            float wx, wy;
            VirtualToWindow(tx, ty, &wx, &wy);
            SetMousePos(wx, wy);
        }
        vx = tx;
        vy = ty;
        hasPosition = true;
        mouseCaptured = false;
        break;
    }
    case EVENT_MOUSEMOVE: ev.key = 0; break;
    case EVENT_WHEEL:
        ev.key = 0;
        ev.wheel = key; // the window procedure passes the notches in the key slot
        break;
    default: break;
    }

    ev.flags = flags;
    if (shift)
        ev.flags |= EVFLAG_SHIFT;
    if (ctrl)
        ev.flags |= EVFLAG_CTRL;
    if (alt)
        ev.flags |= EVFLAG_ALT;
    if (caps)
        ev.flags |= EVFLAG_CAPSLOCK;
    if (scroll)
        ev.flags |= EVFLAG_SCROLLLOCK;
    if (num)
        ev.flags |= EVFLAG_NUMLOCK;

    if (!hasPosition)
    {
        ev.x = mouseX;
        ev.y = mouseY;
    }
    else
    {
        bool clamped = clampToScreen(vx, vy);
        if (type == EVENT_MOUSEMOVE)
            mouseClamped = clamped;
        ev.x = vx;
        ev.y = vy;
    }

    if (eventQueue.size() >= kMaxQueuedEvents)
        eventQueue.pop_front();
    eventQueue.push_back(ev);

    if (type == EVENT_KEYDOWN || type == EVENT_MOUSEDOWN)
    {
        lastKey = key;
        lastChar = ev.chr;
    }
    else if (type == EVENT_MOUSEMOVE)
    {
        mouseX = ev.x;
        mouseY = ev.y;
    }
    else if (type == EVENT_WHEEL)
    {
        // The sum of a long run without frames stops at the ends of its range.
        long long sum = static_cast<long long>(wheel) + ev.wheel;
        wheel = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    }
}

void VORN_Impl::HoldPendingPointerPositions()
{
    platform::HoldPendingMessages([this](platform::Message& m) {
        using platform::MessageType;
        bool pointer = m.type == MessageType::MouseMove || m.type == MessageType::ButtonDown ||
                       m.type == MessageType::ButtonUp || m.type == MessageType::ButtonDblClk ||
                       m.type == MessageType::Wheel;
        if (!pointer || m.positionMapped)
            return;
        float vx, vy;
        WindowToVirtual(static_cast<float>(m.x), static_cast<float>(m.y), &vx, &vy);
        // Kept one pixel beyond the screen at most, so the clamp that follows
        // still sees a position that lay outside.
        m.x = static_cast<int>(std::clamp(vx, -1.0f, static_cast<float>(kVirtualWidth)));
        m.y = static_cast<int>(std::clamp(vy, -1.0f, static_cast<float>(kVirtualHeight)));
        m.positionMapped = true;
    });
}

void VORN_Impl::PointerMovedByGeometry()
{
    // The change itself may have sent moves on the way (a window that is
    // shown anew, or sized before it is placed, reports the pointer in
    // geometries that were never in force); the move below replaces them.
    HoldPendingPointerPositions();
    // A window that moves or changes size under a still pointer moves the
    // pointer on it, as a move of the mouse would.
    int x, y, w, h;
    platform::GetMouseClientPos(&x, &y);
    platform::GetClientSize(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    platform::Message move;
    move.type = platform::MessageType::MouseMove;
    move.x = x;
    move.y = y;
    platform::HoldMessage(move);
}

bool VORN_Impl::PollInputEvent(vornInputEvent* out)
{
    if (eventQueue.empty() || !out)
        return false;
    static_cast<vornInputRecord&>(*out) = eventQueue.front();
    eventQueue.pop_front();
    return true;
}

void VORN_Impl::GetMousePos(float* x, float* y)
{
    if (x)
        *x = mouseX;
    if (y)
        *y = mouseY;
}

void VORN_Impl::SetMousePos(float x, float y) { platform::WarpMouse(static_cast<int>(x), static_cast<int>(y)); }
int VORN_Impl::GetMouseWheel() { return wheel; }
bool VORN_Impl::IsMouseOver() { return mouseOver; }
bool VORN_Impl::WasKeyPressed(int key) { return validKey(key) && (keyEdges[key] & kEdgePressed); }
bool VORN_Impl::WasKeyReleased(int key) { return validKey(key) && (keyEdges[key] & kEdgeReleased); }
bool VORN_Impl::IsKeyHeld(int key) { return validKey(key) && platform::IsKeyDown(key); }
const char* VORN_Impl::GetKeyName(int key) { return vornKeyName(key); }
int VORN_Impl::GetLastKey() { return lastKey; }
int VORN_Impl::GetLastChar() { return lastChar; }
