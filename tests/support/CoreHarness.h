// Test harness: a real core with a real window (under Xvfb in CI), run for a
// given number of frames with a per-frame hook, on a virtual clock so frame
// times are exact.
#pragma once
#include "Clock.h"
#include "VORN_Impl.h"
#include "Window.h"

#include <functional>

namespace testing_support
{
// Opens a windowed core (1024 x 768 unless told otherwise; with a depth
// buffer for the screen when asked, as the game has). The core is released
// by the destructor.
class CoreWindow
{
public:
    explicit CoreWindow(bool fullscreen = false, int width = 1024, int height = 768, bool zbuffer = false)
    {
        platform::IgnoreDeviceInput(true);
        core = static_cast<VORN_Impl*>(vornCreate(1));
        core->SetState(STATE_FULLSCREEN, fullscreen ? 1 : 0);
        core->SetState(STATE_SCREEN_WIDTH, width);
        core->SetState(STATE_SCREEN_HEIGHT, height);
        core->SetState(STATE_ZBUFFER, zbuffer ? 1 : 0);
        // Test windows side by side on one display take the focus from each
        // other; their frames must not stop for it.
        core->SetState(STATE_DONT_SUSPEND, 1);
        ok = core->Initialize();
    }
    ~CoreWindow()
    {
        core->SetState(STATE_FRAME_FUNC, 0);
        core->SetState(STATE_RENDER_FUNC, 0);
        core->Shutdown();
        core->Release();
        platform::UseRealClock();
    }
    CoreWindow(const CoreWindow&) = delete;
    CoreWindow& operator=(const CoreWindow&) = delete;

    // Runs the main loop until `frames` frames have run; `perFrame` sees the
    // frame index and may return true to end the loop early.
    bool RunFrames(int frames, std::function<bool(int)> perFrame = {})
    {
        s_frames = frames;
        s_index = 0;
        s_hook = std::move(perFrame);
        core->SetState(STATE_FRAME_FUNC, reinterpret_cast<vornStateValue>(&frameFunc));
        bool ran = core->Run();
        s_hook = {};
        return ran;
    }

    VORN_Impl* core = nullptr;
    bool ok = false;

private:
    static bool frameFunc()
    {
        int i = s_index++;
        if (s_hook && s_hook(i))
            return true;
        return s_index >= s_frames;
    }
    static inline int s_frames = 0;
    static inline int s_index = 0;
    static inline std::function<bool(int)> s_hook;
};

// While it lives, the display's own keyboard and mouse reach the core (a
// core window ignores them on the display the tests share). Make it after
// the window.
struct DeviceInputCounts
{
    DeviceInputCounts() { platform::IgnoreDeviceInput(false); }
    ~DeviceInputCounts() { platform::IgnoreDeviceInput(true); }
    DeviceInputCounts(const DeviceInputCounts&) = delete;
    DeviceInputCounts& operator=(const DeviceInputCounts&) = delete;
};
} // namespace testing_support
