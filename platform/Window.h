// The program's one window and its message pump. Messages arrive in the
// engine's terms (virtual-key codes, mouse buttons 1/2/4, client positions),
// so the engine's window procedure reads like the platform it was designed
// for. Tests inject messages that travel exactly the path a person's would.
#pragma once
#include <cstdint>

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
    int chr = 0; // text the platform typed with this key-down (8-bit), 0 when none
};

struct WindowRect
{
    int x = 0, y = 0, w = 0, h = 0;
};

// Video subsystem (the window class, in the engine's terms).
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

// Message pump: removes the oldest pending message (injected ones first).
bool PeekMessage(Message& out);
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
