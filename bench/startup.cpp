// The start of the game as a player meets it, on the real window with the
// real clock, phase by phase: from building the application to the first
// logo on the screen; the loading screen's precache of every resource, one a
// frame; and from the loading screen's click to the first frame of the main
// menu. The waits the screens make on purpose are reported apart: each
// logo's ripple (the player clicks the moment a picture may be skipped) and
// the loading screen's wait for its click. One run a process: the program
// has one window.
#include "Clock.h"
#include "InjectedMouse.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "WatchedApp.h"
#include "cLoadScreen.h"
#include "cLogo.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The application with a stopwatch round each frame, and a hand that
// clicks as soon as a screen takes a click.
class TimedApp : public WatchedApp
{
  public:
    bool Frame(float dt) override
    {
        if (menuShown)
            return true;
        const int top = Top();
        if (top == SCREEN_LOGO)
            atTheLogos();
        else if (top == SCREEN_LOADSCREEN)
            atTheLoadingScreen();
        const bool precaching = top == SCREEN_LOADSCREEN && loading == Phase::Precache;
        const Clock::time_point t = Clock::now();
        const bool result = CApp::Frame(dt);
        // The screens' updates: the loading screen makes its resource here.
        if (precaching)
            precacheUpdateMs += msSince(t);
        return result;
    }

    bool Render() override
    {
        const Clock::time_point t = Clock::now();
        CApp::Render();
        const double drawn = msSince(t);
        const int top = Top();
        if (top == SCREEN_LOGO && firstLogoMs < 0 && Screen<cLogo>(SCREEN_LOGO)->GetStep() > 1)
            firstLogoMs = msSince(started);
        if (top == SCREEN_LOADSCREEN && loading == Phase::Precache)
        {
            precacheRenderMs += drawn;
            ++precacheFrames;
        }
        if (top == SCREEN_MAINMENU && !menuShown)
        {
            menuShown = true;
            clickToMenuMs = msSince(clicked);
        }
        return false;
    }

    Clock::time_point started = Clock::now();
    double firstLogoMs = -1, rippleMs = 0, precacheMs = 0, precacheUpdateMs = 0, precacheRenderMs = 0;
    double clickWaitMs = 0, clickToMenuMs = 0;
    int precacheFrames = 0;

  private:
    enum class Phase
    {
        Ripple,
        Precache,
        Ready,
        Clicked
    };

    void atTheLogos()
    {
        const bool rippling = g_transition->IsActive();
        if (rippling && !wasRippling)
            rippleStart = Clock::now();
        if (!rippling && wasRippling)
        {
            rippleMs += msSince(rippleStart);
            // The picture may be skipped now: click.
            injected::Inject({injected::Mouse(injected::MessageType::ButtonDown, 512, 384),
                              injected::Mouse(injected::MessageType::ButtonUp, 512, 384)});
        }
        wasRippling = rippling;
    }

    void atTheLoadingScreen()
    {
        cLoadScreen* screen = Screen<cLoadScreen>(SCREEN_LOADSCREEN);
        switch (loading)
        {
        case Phase::Ripple:
            // The last logo's ripple still runs over the loading screen.
            if (wasRippling && !g_transition->IsActive())
                rippleMs += msSince(rippleStart);
            wasRippling = g_transition->IsActive();
            if (!wasRippling)
            {
                loading = Phase::Precache;
                phaseStart = Clock::now();
            }
            break;
        case Phase::Precache:
            if (screen->GetState() == cLoadScreen::READY)
            {
                precacheMs = msSince(phaseStart);
                loading = Phase::Ready;
                phaseStart = Clock::now();
            }
            break;
        case Phase::Ready:
            // The press alone in its frame: the screen looks at the one
            // input event a frame polls.
            clickWaitMs = msSince(phaseStart);
            injected::Inject({injected::Mouse(injected::MessageType::ButtonDown, 512, 384)});
            clicked = Clock::now();
            loading = Phase::Clicked;
            break;
        case Phase::Clicked:
            break;
        }
    }

    Clock::time_point rippleStart, phaseStart, clicked;
    bool wasRippling = false;
    Phase loading = Phase::Ripple;
    bool menuShown = false;
};

void StartUp(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("tidewander-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    // No save folder of the person running the benchmark is touched.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::IgnoreDeviceInput(true);
    const fs::path previous = fs::current_path();
    fs::current_path(TIDEWANDER_GAME_DIR);
    for (auto _ : state)
    {
        auto* app = new TimedApp();
        if (!app->Start("", "Tidewander") || app->firstLogoMs < 0)
            state.SkipWithError("the game did not start (no display?)");
        state.counters["first_logo_ms"] = app->firstLogoMs;
        state.counters["logo_ripples_ms"] = app->rippleMs;
        state.counters["precache_ms"] = app->precacheMs;
        state.counters["precache_frames"] = app->precacheFrames;
        // What the precache costs apart from the frame pacing: making the
        // resources, and drawing the loading screen meanwhile.
        state.counters["precache_making_ms"] = app->precacheUpdateMs;
        state.counters["precache_draw_ms_per_frame"] =
            app->precacheFrames ? app->precacheRenderMs / app->precacheFrames : 0;
        state.counters["click_wait_ms"] = app->clickWaitMs;
        state.counters["click_to_menu_ms"] = app->clickToMenuMs;
        delete app;
    }
    fs::current_path(previous);
    fs::remove_all(home);
}
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
