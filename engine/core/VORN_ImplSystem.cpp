// The system side of the core: window, window procedure, the main loop with
// its frame pacing, power status and links.
#include "VORN_Impl.h"

#include "Clock.h"
#include "System.h"
#include "Window.h"

namespace
{
// Frame pacing: sleep 1 ms at a time until this close to the next frame, then
// spin, so the frame starts on time without burning a core.
constexpr uint32 kSpinMarginMs = 3;
// A frame longer than this is a stall (a drag of the window, a debugger) and
// counts as one ordinary frame instead of making everything jump.
constexpr float kLongestFrame = 0.2f;
constexpr float kFrameWithoutLimit = 0.01f;
constexpr uint32 kFpsWindowMs = 1000;
} // namespace

bool VORN_Impl::Initialize()
{
    // The core has one window; a second start would tear down what the live
    // one stands on.
    if (window)
        return false;
    if (!platform::InitVideo())
        return false;

    platform::WindowRect desktop = platform::GetDesktopRect();
    if (parentWindow)
        windowed = true; // child windows are not supported here; a plain window stands in
    int w = screenWidth, h = screenHeight;
    windowedRect[0] = desktop.x + (desktop.w - w) / 2;
    windowedRect[1] = desktop.y + (desktop.h - h) / 2;
    windowedRect[2] = w;
    windowedRect[3] = h;
    fullscreenRect[0] = desktop.x;
    fullscreenRect[1] = desktop.y;
    fullscreenRect[2] = desktop.w;
    fullscreenRect[3] = desktop.h;

    const int* r = windowed ? windowedRect : fullscreenRect;
    if (!platform::CreateAppWindow(title, {r[0], r[1], r[2], r[3]}, !windowed, !windowed))
    {
        platform::QuitVideo();
        return false;
    }
    window = platform::NativeWindow();
    platform::SetWindowIcon(iconId);
    platform::ShowAppWindow(true);
    platform::ResetKeyState();
    SeedRandom(0);
    InitPowerStatus();
    InitInput();

    if (!InitGraphics())
    {
        Shutdown();
        return false;
    }
    MapInitialMousePos();
    InitSound();
    AttachFileSystem(programFolder.c_str(), 0);

    time = 0;
    frameStart = fpsStart = platform::NowMs();
    frameCounter = elapsed = 0;
    fps = 0;
    return true;
}

void VORN_Impl::Shutdown()
{
    ClearInput();
    DoneSound();
    ReleaseGraphics();
    DonePowerStatus();
    platform::DestroyAppWindow();
    window = nullptr;
    platform::QuitVideo();
}

bool VORN_Impl::Run()
{
    if (!window || !frameFunc)
        return false;
    active = true;
    platform::ShowSystemCursor(!hideMouse);

    for (;;)
    {
        platform::Message msg;
        if (!parentWindow && platform::PeekMessage(msg))
        {
            if (msg.type == platform::MessageType::Quit)
                break;
            HandleMessage(msg);
            continue;
        }

        UpdateMouseOver();
        UpdateSound(frameDelta);

        if (!active && !dontSuspend)
        {
            platform::SleepMs(1);
            continue;
        }

        uint32 now;
        do
            now = platform::NowMs();
        while (now == frameStart);
        elapsed = now - frameStart;

        if (elapsed < static_cast<uint32>(minFrameMs))
        {
            if (elapsed + kSpinMarginMs < static_cast<uint32>(minFrameMs))
                platform::SleepMs(1);
            continue;
        }

        frameDelta = static_cast<float>(elapsed) / 1000.0f;
        if (frameDelta > kLongestFrame)
            frameDelta = minFrameMs > 0 ? static_cast<float>(minFrameMs) / 1000.0f : kFrameWithoutLimit;
        time += frameDelta;

        frameStart = platform::NowMs();
        if (frameStart - fpsStart > kFpsWindowMs)
        {
            fps = static_cast<int>(frameCounter);
            frameCounter = 0;
            fpsStart = frameStart;
            UpdatePowerStatus();
        }
        else
            ++frameCounter;

        if (frameFunc())
            break;
        if (renderFunc)
            renderFunc();

        if (parentWindow)
            break;
        ClearInput();
    }

    ClearInput();
    active = false;
    return true;
}

void VORN_Impl::HandleMessage(const platform::Message& msg)
{
    using platform::MessageType;
    switch (msg.type)
    {
    case MessageType::Close:
        if (exitFunc && !exitFunc())
            return;
        active = false;
        // The window disappears now; it is destroyed in Shutdown, after the
        // screens and their textures have been released with the device alive.
        platform::ShowAppWindow(false);
        platform::PostQuit();
        return;
    case MessageType::Activate:
        if (DeviceExists() && msg.active != active)
            OnFocusChange(msg.active);
        return;
    case MessageType::Paint:
        if (DeviceExists() && renderFunc && windowed)
            renderFunc();
        return;
    case MessageType::Size:
        if (DeviceExists())
            ResizeChildWindow(msg.width, msg.height);
        return;
    case MessageType::SysKeyDown:
        if (msg.key == VK_F4)
        {
            if (exitFunc && !exitFunc())
                return;
            platform::Message close;
            close.type = MessageType::Close;
            HandleMessage(close);
            return;
        }
        if (msg.key == VK_RETURN)
            return;
        [[fallthrough]];
    case MessageType::KeyDown:
        typedChar = msg.translated ? msg.chr : kUntranslatedChar;
        PushInputEvent(EVENT_KEYDOWN, msg.key, msg.scanCode, msg.repeat ? EVFLAG_REPEAT : 0, -1, -1);
        typedChar = kUntranslatedChar;
        return;
    case MessageType::KeyUp:
    case MessageType::SysKeyUp:
        typedChar = msg.translated ? msg.chr : kUntranslatedChar;
        PushInputEvent(EVENT_KEYUP, msg.key, msg.scanCode, 0, -1, -1);
        typedChar = kUntranslatedChar;
        return;
    case MessageType::MouseMove: pushPointerEvent(msg, EVENT_MOUSEMOVE, 0, 0); return;
    case MessageType::ButtonDown:
        platform::FocusWindow();
        pushPointerEvent(msg, EVENT_MOUSEDOWN, msg.key, 0);
        return;
    case MessageType::ButtonDblClk: pushPointerEvent(msg, EVENT_MOUSEDOWN, msg.key, EVFLAG_REPEAT); return;
    case MessageType::ButtonUp: pushPointerEvent(msg, EVENT_MOUSEUP, msg.key, 0); return;
    case MessageType::Wheel:
        // Notches travel in the key slot; the position is already in client pixels.
        pushPointerEvent(msg, EVENT_WHEEL, msg.wheel, 0);
        return;
    default: return;
    }
}

void VORN_Impl::pushPointerEvent(const platform::Message& msg, int type, int key, int flags)
{
    if (msg.positionMapped)
        queueInputEvent(type, key, flags, true, static_cast<float>(msg.x), static_cast<float>(msg.y));
    else
        PushInputEvent(type, key, 0, flags, msg.x, msg.y);
}

void VORN_Impl::OnFocusChange(bool nowActive)
{
    active = nowActive;
    platform::ShowSystemCursor(!(active && hideMouse));
    if (active)
    {
        if (focusGainFunc)
            focusGainFunc();
    }
    else if (focusLostFunc)
        focusLostFunc();
}

void VORN_Impl::InitPowerStatus() { UpdatePowerStatus(); }
void VORN_Impl::UpdatePowerStatus() { powerStatus = platform::ReadPowerStatus(); }
void VORN_Impl::DonePowerStatus() {}

bool VORN_Impl::OpenUrl(const char* url) { return url && platform::OpenLink(url); }
