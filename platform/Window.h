// The program's one window and its message pump. Messages arrive in the
// engine's terms (virtual-key codes, mouse buttons 1/2/4, client positions),
// so the engine's window procedure reads like the platform it was designed
// for. Tests inject messages that travel exactly the path a person's would.
#pragma once
#include <cstdint>
#include <functional>

namespace platform
{
enum class MessageType
{
    None,
    Quit,         // the loop must end (the window was closed)
    Close,        // the user asks to close the window (system close command)
    Activate,     // `active` says whether the window now has focus and is not minimised
    Paint,        // part of the window must be redrawn
    Size,         // the client area changed to width x height
    KeyDown,      // key = virtual-key code, scanCode, repeat
    KeyUp,
    SysKeyDown,   // a key pressed while Alt is held
    SysKeyUp,
    MouseMove,    // x, y: client pixels (may lie outside while captured)
    ButtonDown,   // key 1, 2 or 4 at x, y
    ButtonUp,
    ButtonDblClk, // second press of a double click
    Wheel,        // wheel notches (positive away from the user), x, y in client pixels
};

// A wheel message carries its turn as a signed 16-bit delta of 120 a notch,
// so it holds at most this many notches either way.
constexpr int kMaxWheelNotches = 32767 / 120;

struct Message
{
    MessageType type = MessageType::None;
    int key = 0;
    int scanCode = 0;
    bool repeat = false;
    int x = 0, y = 0;
    int wheel = 0;
    bool active = false;
    int width = 0, height = 0;
    // Keys: when `translated`, chr is what the platform's keyboard layout
    // typed with this key (8-bit; 0 for nothing, or for a character the 8-bit
    // text lacks), and a key-up repeats its key-down's. Messages made up by
    // the program itself are not translated; their receiver translates them.
    bool translated = false;
    int chr = 0;
    // Pointer messages: x, y were already mapped by the receiver (see
    // HoldPendingMessages), so they are no longer client pixels.
    bool positionMapped = false;
};

struct WindowRect
{
    int x = 0, y = 0, w = 0, h = 0;
};

// Video subsystem (the window class, in the engine's terms). Fails when no
// display can be reached: a driver that shows nothing is used only when the
// video driver setting names it.
bool InitVideo();
void QuitVideo();

// Creates the window with a client area of rect (position included) and
// shows it. Borderless windows are used for full screen over the desktop.
bool CreateAppWindow(const char* title, const WindowRect& rect, bool borderless, bool alwaysOnTop);
void DestroyAppWindow();
bool WindowExists();
void* NativeWindow(); // the SDL_Window*, for the graphics device in platform/

void SetWindowTitle(const char* title);
void SetWindowIcon(int iconId);
void SetWindowStyle(bool borderless, bool alwaysOnTop);
void SetWindowRect(const WindowRect& rect);
WindowRect GetWindowRect();
WindowRect GetDesktopRect();
void ShowAppWindow(bool show);
void GetClientSize(int* w, int* h);

// Message pump: removes the oldest pending message (held ones first, then
// injected ones, then the platform's own).
bool PeekMessage(Message& out);
// Takes every message already waiting (injected ones and the platform's own)
// into a queue delivered in order before anything newer, and lets `settle`
// fix each held message, now and at every later call, to the moment it
// happened: a pointer position is in pixels of the window as it was then.
void HoldPendingMessages(const std::function<void(Message&)>& settle);
// Appends a message behind the held ones, as the platform would deliver it
// now; it counts as the devices' own input. A pointer move replaces held
// moves that no other input followed, as consecutive moves merge.
void HoldMessage(const Message& msg);
// Queues a message as if the platform had delivered it.
void InjectMessage(const Message& msg);
// Ask the pump to deliver Quit next (the window was destroyed).
void PostQuit();
// Tests share one display (and its pointer) between processes: with this set
// the pump drops the devices' own keyboard and mouse events, so only injected
// input reaches the engine.
void IgnoreDeviceInput(bool ignore);

// Keyboard state as of the last delivered message, by virtual-key code.
bool IsKeyDown(int vk);
bool IsToggleOn(int vk); // Caps Lock, Num Lock, Scroll Lock
void ResetKeyState();

// Mouse.
void ShowSystemCursor(bool show);
void CaptureMouse(bool capture);
void WarpMouse(int x, int y);
void GetMouseClientPos(int* x, int* y);
bool MouseInsideWindow();
void FocusWindow();

// Icons compiled into the program, by id (0 or an unknown id: the default).
struct IconImage
{
    int id;
    int width, height;
    const uint32_t* argb;
};
void RegisterIcon(const IconImage& icon);
} // namespace platform
