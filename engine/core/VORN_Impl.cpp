// The factory, the reference count, the system states and the random
// generator of the core.
#include "VORN_Impl.h"

#include "FileSystem.h"
#include "Clock.h"
#include "System.h"
#include "Window.h"

#include <cstring>

namespace
{
// The one core of the process and the number of vornCreate calls not yet released. Neither is
// guarded by a lock.
VORN_Impl* g_core = nullptr;
int g_refCount = 0;

// Random generator constants: a 32-bit linear congruential step, tempered.
constexpr uint32 kRandomMul = 214013u;
constexpr uint32 kRandomAdd = 2531011u;
constexpr const char* kDefaultTitle = "Vorn Engine";
} // namespace

// Every call that succeeds hands out the same core and adds a reference, so each needs its own
// Release. An unknown version gets null and leaves the count alone.
c_VORN* vornCreate(int version)
{
    if (version != 1)
        return nullptr;
    if (!g_core)
    {
        g_core = new VORN_Impl();
        g_refCount = 0;
    }
    ++g_refCount;
    return g_core;
}

VORN_Impl* vornCurrentCore() { return g_core; }

VORN_Impl::VORN_Impl()
{
    std::strncpy(title, kDefaultTitle, sizeof title - 1);
    programFolder = platform::ProgramFolder();
}

VORN_Impl::~VORN_Impl() = default;

// Only the last reference tears the core down: after two vornCreate calls the first Release takes
// the count from 2 to 1 and returns. After the last one the pointer is dead for every holder.
void VORN_Impl::Release()
{
    if (--g_refCount > 0)
        return;
    if (platform::WindowExists() && window)
        Shutdown();
    DetachAllFileSystems();
    // Cleared before the delete, so vornCurrentCore never answers a deleted core and the next
    // vornCreate builds a new one.
    if (g_core == this)
        g_core = nullptr;
    g_refCount = 0;
    delete this;
}

// value carries a number, a flag or a pointer, depending on the state. A change that is not
// allowed at the moment is dropped without a report; GetState shows what is in force.
void VORN_Impl::SetState(int state, vornStateValue value)
{
    bool device = DeviceExists();
    switch (state)
    {
    case STATE_FULLSCREEN:
    {
        if (sceneOpen || parentWindow)
            return;
        // The state says fullscreen while the field says windowed, so the value is inverted here
        // and again in GetState.
        bool newWindowed = value == 0;
        if (device)
            ChangeFullscreen(newWindowed);
        else
            windowed = newWindowed;
        return;
    }
    case STATE_ZBUFFER:
        if (!device)
            zbuffer = value != 0;
        return;
    case STATE_TEXTURE_FILTER:
        textureFilter = value != 0;
        if (device)
            ApplyTextureFilter();
        return;
    case STATE_USE_SOUND:
    {
        bool on = value != 0;
        // Setting the same value again must not start or stop the sound a second time. Before
        // there is a window only the flag is kept.
        if (on == useSound)
            return;
        useSound = on;
        if (window)
        {
            if (on)
                InitSound();
            else
                DoneSound();
        }
        return;
    }
    case STATE_DONT_SUSPEND: dontSuspend = value != 0; return;
    case STATE_HIDE_MOUSE:
        hideMouse = value != 0;
        // The cursor is hidden only while the window is active, so it shows again when another
        // program has the focus.
        if (window)
            platform::ShowSystemCursor(!(active && hideMouse));
        return;
    case STATE_FRAME_FUNC: frameFunc = reinterpret_cast<vornCallback>(value); return;
    case STATE_RENDER_FUNC: renderFunc = reinterpret_cast<vornCallback>(value); return;
    case STATE_FOCUS_LOST_FUNC: focusLostFunc = reinterpret_cast<vornCallback>(value); return;
    case STATE_FOCUS_GAIN_FUNC: focusGainFunc = reinterpret_cast<vornCallback>(value); return;
    case STATE_GFX_RESTORE_FUNC: gfxRestoreFunc = reinterpret_cast<vornCallback>(value); return;
    case STATE_EXIT_FUNC: exitFunc = reinterpret_cast<vornCallback>(value); return;
    // Read-only, like the power status: GetState answers it, setting it does nothing.
    case STATE_HWND: return;
    case STATE_PARENT_HWND:
        // The parent can only be chosen before the window is there.
        if (!window)
            parentWindow = reinterpret_cast<void*>(value);
        return;
    case STATE_SCREEN_WIDTH:
        if (!device)
            screenWidth = static_cast<int>(value);
        return;
    case STATE_SCREEN_HEIGHT:
        if (!device)
            screenHeight = static_cast<int>(value);
        return;
    case STATE_SCREEN_BPP:
        if (!device)
            screenBpp = static_cast<int>(value);
        return;
    case STATE_FPS:
    {
        if (sceneOpen)
            return;
        int newValue = static_cast<int>(value);
        // Only a change of sign reaches the device: going from 60 to 30 just alters the frame time
        // below, going from 60 to -1 calls ChangeFrameLimit. The call comes before fpsState is
        // overwritten, since it is given the old value too.
        if (device && ((fpsState < 0) != (newValue < 0)))
            ChangeFrameLimit(fpsState, newValue);
        fpsState = newValue;
        // Whole milliseconds, rounded down: 60 gives 16. Zero, negative values and limits above
        // 1000 give 0.
        minFrameMs = newValue > 0 ? 1000 / newValue : 0;
        return;
    }
    case STATE_POWER_STATUS: return;
    case STATE_ICON:
        iconId = static_cast<int>(value);
        if (window)
            platform::SetWindowIcon(iconId);
        return;
    case STATE_TITLE:
    {
        const char* text = reinterpret_cast<const char*>(value);
        // Titles are cut at 255 bytes so the field always keeps its terminator.
        std::strncpy(title, text ? text : "", sizeof title - 1);
        // strncpy writes no terminator when the text fills the space it was given.
        title[sizeof title - 1] = 0;
        if (window)
            platform::SetWindowTitle(title);
        return;
    }
    default: return;
    }
}

vornStateValue VORN_Impl::GetState(int state)
{
    switch (state)
    {
    case STATE_FULLSCREEN: return !windowed;
    case STATE_ZBUFFER: return zbuffer;
    case STATE_TEXTURE_FILTER: return textureFilter;
    case STATE_USE_SOUND: return useSound;
    case STATE_DONT_SUSPEND: return dontSuspend;
    case STATE_HIDE_MOUSE: return hideMouse;
    case STATE_FRAME_FUNC: return reinterpret_cast<vornStateValue>(frameFunc);
    case STATE_RENDER_FUNC: return reinterpret_cast<vornStateValue>(renderFunc);
    case STATE_FOCUS_LOST_FUNC: return reinterpret_cast<vornStateValue>(focusLostFunc);
    case STATE_FOCUS_GAIN_FUNC: return reinterpret_cast<vornStateValue>(focusGainFunc);
    case STATE_GFX_RESTORE_FUNC: return reinterpret_cast<vornStateValue>(gfxRestoreFunc);
    case STATE_EXIT_FUNC: return reinterpret_cast<vornStateValue>(exitFunc);
    case STATE_HWND: return reinterpret_cast<vornStateValue>(window);
    case STATE_PARENT_HWND: return reinterpret_cast<vornStateValue>(parentWindow);
    case STATE_SCREEN_WIDTH: return screenWidth;
    case STATE_SCREEN_HEIGHT: return screenHeight;
    case STATE_SCREEN_BPP: return screenBpp;
    case STATE_FPS: return fpsState;
    case STATE_POWER_STATUS: return powerStatus;
    case STATE_ICON: return iconId;
    // Points at the core's own field: a later title change shows through it, and it must not be
    // used after the core is gone.
    case STATE_TITLE: return reinterpret_cast<vornStateValue>(title);
    default: return 0;
    }
}

// A seed of 0 takes the clock, so only other seeds give a sequence that can be repeated.
void VORN_Impl::SeedRandom(uint32 seed) { randomSeed = seed == 0 ? platform::NowMs() : seed; }

int VORN_Impl::RandomInt(int min, int max)
{
    randomSeed = randomSeed * kRandomMul + kRandomAdd;
    // The low bits of such a generator repeat after short periods, so higher bits are folded into
    // them. Only r is tempered; the seed keeps its plain value for the next step.
    uint32 r = randomSeed ^ (randomSeed >> 15);
    // An empty range (a count of 0 from data) has nothing to pick from; the
    // seed has still moved, so the sequence of valid draws is unchanged.
    if (max < min)
        return min;
    // Unsigned, because the difference of two ints may not fit an int. For 5 to 10 the span is 6,
    // so an r of 20 gives offset 2 and the result 7; both ends can be drawn.
    uint32 span = static_cast<uint32>(max) - static_cast<uint32>(min) + 1u;
    // A span of 0 is the whole 32-bit range.
    uint32 offset = span == 0 ? r : r % span;
    return static_cast<int>(static_cast<uint32>(min) + offset);
}

float VORN_Impl::RandomFloat(float min, float max)
{
    // Steps the same seed as RandomInt, so the order in which the two are called decides what each
    // one draws.
    randomSeed = randomSeed * kRandomMul + kRandomAdd;
    // The upper 16 bits give 65536 possible steps: 0 answers min, 65535 about max, and for 0 to 10
    // a k of 32768 gives about 5.
    uint32 k = randomSeed >> 16;
    const float c = 1.0f / 65535.0f;
    long double v = static_cast<long double>(min) +
                    static_cast<long double>(max - min) * static_cast<long double>(k) * static_cast<long double>(c);
    return static_cast<float>(v);
}
