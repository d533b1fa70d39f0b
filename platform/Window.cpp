#include "Window.h"

#include "DisplaySync.h"
#include "KeyMap.h"

#include <SDL.h>

#include <bit>
#include <cstring>
#include <deque>
#include <string>
#include <strings.h>
#include <vector>

namespace platform
{
namespace
{
SDL_Window* g_window = nullptr;
bool g_videoUp = false;
bool g_quitPosted = false;
std::deque<Message> g_injected;
// Messages taken out of the queues early (see HoldPendingMessages), with
// whether they came from the devices.
struct HeldMessage
{
    Message msg;
    bool fromDevice;
};
std::deque<HeldMessage> g_heldMessages;
bool g_held[256] = {};
// What each key typed on its last key-down, by scancode, for its key-up.
int g_typedBy[SDL_NUM_SCANCODES] = {};
std::vector<IconImage> g_icons;
bool g_ignoreDeviceInput = false;

bool isDeviceInput(const Message& m)
{
    switch (m.type)
    {
    case MessageType::KeyDown:
    case MessageType::KeyUp:
    case MessageType::SysKeyDown:
    case MessageType::SysKeyUp:
    case MessageType::MouseMove:
    case MessageType::ButtonDown:
    case MessageType::ButtonUp:
    case MessageType::ButtonDblClk:
    case MessageType::Wheel: return true;
    default: return false;
    }
}

// Windows' double-click box is 4 x 4 pixels within 500 ms; SDL's own radius
// is much larger, which would turn quick taps on neighbouring cells into
// double clicks.
constexpr const char* kDoubleClickTimeMs = "500";
constexpr const char* kDoubleClickRadius = "2";

// The depth buffer the window is asked for: the device's one depth format.
constexpr int kWindowDepthBits = 16;

// Tries at bringing video up on the display, and the pause between them.
constexpr int kVideoStartAttempts = 5;
constexpr Uint32 kVideoRetryDelayMs = 20;

// Drivers that show nothing on any screen. SDL falls back to them when no
// display can be reached, and a game nobody can see would run until killed;
// they are taken only when the person starting the program names them.
constexpr const char* kInvisibleVideoDrivers[] = {"offscreen", "dummy", "evdev"};

bool isInvisibleDriver(const char* driver)
{
    for (const char* d : kInvisibleVideoDrivers)
        if (driver && strcasecmp(driver, d) == 0)
            return true;
    return false;
}

// Whether the video driver setting (a comma-separated list of names) names driver.
bool driverAskedFor(const char* driver)
{
    const char* setting = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!setting || !driver)
        return false;
    std::string names = setting;
    for (size_t at = 0; at <= names.size();)
    {
        size_t comma = names.find(',', at);
        if (comma == std::string::npos)
            comma = names.size();
        if (strcasecmp(names.substr(at, comma - at).c_str(), driver) == 0)
            return true;
        at = comma + 1;
    }
    return false;
}

int buttonKey(uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

bool hasFocus()
{
    if (!g_window)
        return false;
    Uint32 f = SDL_GetWindowFlags(g_window);
    return (f & SDL_WINDOW_INPUT_FOCUS) && !(f & SDL_WINDOW_MINIMIZED);
}

// The first code point of a UTF-8 text, or 0.
uint32_t firstCodepoint(const char* s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    if (p[0] < 0x80)
        return p[0];
    if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80)
        return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    if ((p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80)
        return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return 0;
}

int wheelNotches(long long notches)
{
    return static_cast<int>(notches > kMaxWheelNotches    ? kMaxWheelNotches
                            : notches < -kMaxWheelNotches ? -kMaxWheelNotches
                                                          : notches);
}

// What the layout typed with the key-down just taken from the queue: the
// text event that follows it at once, as a Windows-1251 byte (0 when the
// character has none). A key that types no text (Enter, Escape, Ctrl with a
// letter) gives only the control character it stands for; nothing else may
// borrow the text of a later key.
int takeTypedChar(int vk, unsigned mod)
{
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT)
    {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        return Cp1251FromCodepoint(firstCodepoint(next.text.text));
    }
    return ControlCharFromVirtualKey(vk, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0);
}

// Translates one SDL event; false when it carries no message for the engine.
bool translate(const SDL_Event& e, Message& m)
{
    m = Message{};
    switch (e.type)
    {
    case SDL_QUIT: // also raised by SIGINT and SIGTERM
        m.type = MessageType::Close;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE: m.type = MessageType::Close; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            m.type = MessageType::Activate;
            m.active = hasFocus();
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            m.type = MessageType::Activate;
            m.active = false;
            return true;
        case SDL_WINDOWEVENT_EXPOSED: m.type = MessageType::Paint; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.type = MessageType::Size;
            m.width = e.window.data1;
            m.height = e.window.data2;
            return true;
        default: return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const SDL_Keysym& k = e.key.keysym;
        int vk = VirtualKeyFromSdl(k.sym, k.scancode, k.mod);
        if (vk == 0)
            return false;
        bool alt = (k.mod & KMOD_ALT) != 0;
        bool down = e.type == SDL_KEYDOWN;
        m.type = down ? (alt ? MessageType::SysKeyDown : MessageType::KeyDown)
                      : (alt ? MessageType::SysKeyUp : MessageType::KeyUp);
        m.key = vk;
        m.scanCode = k.scancode;
        m.repeat = e.key.repeat != 0;
        m.translated = true;
        if (down)
            g_typedBy[k.scancode] = takeTypedChar(vk, k.mod);
        m.chr = g_typedBy[k.scancode];
        return true;
    }
    case SDL_MOUSEMOTION:
        m.type = MessageType::MouseMove;
        m.x = e.motion.x;
        m.y = e.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        m.key = buttonKey(e.button.button);
        if (m.key == 0)
            return false;
        m.x = e.button.x;
        m.y = e.button.y;
        if (e.type == SDL_MOUSEBUTTONUP)
            m.type = MessageType::ButtonUp;
        else
            m.type = (e.button.clicks >= 2 && e.button.clicks % 2 == 0) ? MessageType::ButtonDblClk
                                                                      : MessageType::ButtonDown;
        return true;
    case SDL_MOUSEWHEEL:
    {
        m.type = MessageType::Wheel;
        long long notches = e.wheel.y;
        m.wheel = wheelNotches(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        if (m.wheel == 0)
            return false;
        SDL_GetMouseState(&m.x, &m.y);
        return true;
    }
    default: return false;
    }
}

// Held keys follow the messages as they are delivered, so injected input and
// a person's input leave the same state behind.
void track(const Message& m)
{
    auto set = [](int key, bool down) {
        if (key > 0 && key < 256)
            g_held[key] = down;
    };
    switch (m.type)
    {
    case MessageType::KeyDown:
    case MessageType::SysKeyDown:
    case MessageType::ButtonDown:
    case MessageType::ButtonDblClk: set(m.key, true); break;
    case MessageType::KeyUp:
    case MessageType::SysKeyUp:
    case MessageType::ButtonUp: set(m.key, false); break;
    default: break;
    }
}

// Brings SDL's video up on a driver that shows something. A busy display
// server can refuse a connection for a moment, and SDL then settles on one
// that shows nothing: a few more tries come before giving up.
bool startVideoSubsystem()
{
    for (int attempt = 1;; ++attempt)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        bool invisible = isInvisibleDriver(driver) && !driverAskedFor(driver);
        if (!invisible)
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (attempt == kVideoStartAttempts)
            return false;
        SDL_Delay(kVideoRetryDelayMs);
    }
}

// The window's framebuffer is asked for what the back buffer is: the
// desktop's colour bits and the one depth format, 16 bits. The graphics
// device draws straight into it only when that is what it got.
void askForBackBufferFormat()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kWindowDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_DisplayMode mode;
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && SDL_PixelFormatEnumToMasks(mode.format, &bpp, &r, &g, &b, &a))
    {
        auto bits = [](Uint32 mask) { return std::popcount(mask); };
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits(r));
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits(g));
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits(b));
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits(a));
    }
}
} // namespace

bool InitVideo()
{
    if (g_videoUp)
        return true;
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, kDoubleClickTimeMs);
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, kDoubleClickRadius);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tidewander");
    if (!startVideoSubsystem())
        return false;
    g_videoUp = true;
    g_quitPosted = false;
    return true;
}

void QuitVideo()
{
    if (!g_videoUp)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_videoUp = false;
}

bool CreateAppWindow(const char* title, const WindowRect& r, bool borderless, bool alwaysOnTop)
{
    if (!g_videoUp || g_window)
        return false;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    if (alwaysOnTop)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // On X11, GLX hands out the deepest depth buffer it has (Mesa's: 32 bits)
    // however little is asked for, EGL the shallowest that holds the request;
    // an environment setting of the user's still wins.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    askForBackBufferFormat();
    g_window = SDL_CreateWindow(title, r.x, r.y, r.w, r.h, flags);
    if (!g_window && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
    {
        // Without EGL: the video subsystem starts afresh to forget it.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (!startVideoSubsystem())
        {
            g_videoUp = false;
            return false;
        }
        askForBackBufferFormat();
        g_window = SDL_CreateWindow(title, r.x, r.y, r.w, r.h, flags);
    }
    if (!g_window)
        return false;
    g_quitPosted = false;
    SDL_StartTextInput();
    return true;
}

void DestroyAppWindow()
{
    if (!g_window)
        return;
    SDL_StopTextInput();
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
}

bool WindowExists() { return g_window != nullptr; }
void* NativeWindow() { return g_window; }

void SetWindowTitle(const char* title)
{
    if (g_window)
        SDL_SetWindowTitle(g_window, title);
}

void RegisterIcon(const IconImage& icon)
{
    for (IconImage& i : g_icons)
        if (i.id == icon.id)
        {
            i = icon;
            return;
        }
    g_icons.push_back(icon);
}

void SetWindowIcon(int iconId)
{
    if (!g_window || iconId == 0)
        return;
    for (const IconImage& i : g_icons)
    {
        if (i.id != iconId)
            continue;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(i.argb), i.width, i.height,
                                                            32, i.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s)
        {
            SDL_SetWindowIcon(g_window, s);
            SDL_FreeSurface(s);
        }
        return;
    }
}

void SetWindowStyle(bool borderless, bool alwaysOnTop)
{
    if (!g_window)
        return;
    SDL_SetWindowBordered(g_window, borderless ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(g_window, alwaysOnTop ? SDL_TRUE : SDL_FALSE);
}

void SetWindowRect(const WindowRect& r)
{
    if (!g_window)
        return;
    SDL_SetWindowSize(g_window, r.w, r.h);
    SDL_SetWindowPosition(g_window, r.x, r.y);
}

WindowRect GetWindowRect()
{
    WindowRect r;
    if (g_window)
    {
        SDL_GetWindowPosition(g_window, &r.x, &r.y);
        SDL_GetWindowSize(g_window, &r.w, &r.h);
    }
    return r;
}

WindowRect GetDesktopRect()
{
    WindowRect r{0, 0, 1024, 768};
    SDL_Rect b;
    if (g_videoUp && SDL_GetDisplayBounds(0, &b) == 0)
        r = {b.x, b.y, b.w, b.h};
    return r;
}

void ShowAppWindow(bool show)
{
    if (!g_window)
        return;
    if (show)
        SDL_ShowWindow(g_window);
    else
        SDL_HideWindow(g_window);
}

void GetClientSize(int* w, int* h)
{
    *w = *h = 0;
    if (g_window)
        SDL_GetWindowSize(g_window, w, h);
}

bool PeekMessage(Message& out)
{
    if (g_quitPosted)
    {
        g_quitPosted = false;
        out = Message{};
        out.type = MessageType::Quit;
        return true;
    }
    while (!g_heldMessages.empty())
    {
        HeldMessage held = g_heldMessages.front();
        g_heldMessages.pop_front();
        if (held.fromDevice && g_ignoreDeviceInput && isDeviceInput(held.msg))
            continue;
        out = held.msg;
        out.wheel = wheelNotches(out.wheel);
        track(out);
        return true;
    }
    if (!g_injected.empty())
    {
        out = g_injected.front();
        g_injected.pop_front();
        out.wheel = wheelNotches(out.wheel);
        track(out);
        return true;
    }
    if (!g_videoUp)
        return false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        if (translate(e, out) && !(g_ignoreDeviceInput && isDeviceInput(out)))
        {
            track(out);
            return true;
        }
    }
    return false;
}

void HoldPendingMessages(const std::function<void(Message&)>& settle)
{
    for (const Message& m : g_injected)
        g_heldMessages.push_back({m, false});
    g_injected.clear();
    if (g_videoUp)
    {
        // Events the display sent before now may still be on their way.
        SyncWithDisplay(g_window);
        SDL_Event e;
        Message m;
        while (SDL_PollEvent(&e))
            if (translate(e, m))
                g_heldMessages.push_back({m, true});
    }
    for (HeldMessage& held : g_heldMessages)
        settle(held.msg);
}

void HoldMessage(const Message& msg)
{
    // Ignored device input must not push aside the injected input it would
    // have followed.
    if (g_ignoreDeviceInput && isDeviceInput(msg))
        return;
    if (msg.type == MessageType::MouseMove)
        for (size_t i = g_heldMessages.size(); i-- > 0;)
        {
            MessageType t = g_heldMessages[i].msg.type;
            if (t == MessageType::MouseMove)
                g_heldMessages.erase(g_heldMessages.begin() + static_cast<long>(i));
            else if (isDeviceInput(g_heldMessages[i].msg))
                break;
        }
    g_heldMessages.push_back({msg, true});
}

void InjectMessage(const Message& msg) { g_injected.push_back(msg); }
void PostQuit() { g_quitPosted = true; }
void IgnoreDeviceInput(bool ignore) { g_ignoreDeviceInput = ignore; }

bool IsKeyDown(int vk) { return vk > 0 && vk < 256 && g_held[vk]; }

bool IsToggleOn(int vk)
{
    if (!g_videoUp)
        return false;
    SDL_Keymod mod = SDL_GetModState();
    switch (vk)
    {
    case 0x14: return (mod & KMOD_CAPS) != 0;
    case 0x90: return (mod & KMOD_NUM) != 0;
    case 0x91: return (mod & KMOD_SCROLL) != 0;
    default: return false;
    }
}

void ResetKeyState() { std::memset(g_held, 0, sizeof g_held); }

void ShowSystemCursor(bool show)
{
    if (g_videoUp)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CaptureMouse(bool capture)
{
    if (g_videoUp)
        SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void WarpMouse(int x, int y)
{
    if (g_window)
        SDL_WarpMouseInWindow(g_window, x, y);
}

void GetMouseClientPos(int* x, int* y)
{
    *x = *y = 0;
    if (!g_window)
        return;
    // Asked of the display itself: the window may not have the mouse focus
    // (at start, or while another window is active).
    int gx, gy, wx, wy;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(g_window, &wx, &wy);
    *x = gx - wx;
    *y = gy - wy;
}

bool MouseInsideWindow()
{
    if (!g_window || SDL_GetMouseFocus() != g_window)
        return false;
    int x, y, w, h;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(g_window, &w, &h);
    return x >= 0 && y >= 0 && x < w && y < h;
}

void FocusWindow()
{
    if (g_window)
        SDL_RaiseWindow(g_window);
}
} // namespace platform
