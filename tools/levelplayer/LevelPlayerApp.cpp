#include "LevelPlayerApp.h"

#include "Clock.h"
#include "ScreenTransition.h"
#include "Window.h"
#include "cjGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
constexpr float VIRTUAL_W = 1024.0f, VIRTUAL_H = 768.0f;
constexpr uint32_t CLOCK_START_MS = 1000;

// The run's clock. Within a frame (its update and its drawing) it stands
// still at the frame's time, which moves exactly one frame each frame, so
// every timer of the game sees the same times on every run. Between frames
// the main loop waits on it: there each reading moves it a millisecond and
// each sleep by its length, starting from the frame's time again after each
// frame. The sound streams read it between frames as often as their real
// playing has them, which is why that waiting time must not count.
struct FrameClock
{
    uint32_t frameTime = CLOCK_START_MS;
    uint32_t between = CLOCK_START_MS;
    bool inFrame = false;
};
FrameClock frameClock;

uint32_t clockNow()
{
    return frameClock.inFrame ? frameClock.frameTime : ++frameClock.between;
}

void clockSleep(uint32_t ms)
{
    if (!frameClock.inFrame)
        frameClock.between += ms;
}
} // namespace

LevelPlayerApp::LevelPlayerApp(int width, int height, uint32_t s, Script sc)
    : windowWidth(width), windowHeight(height), seed(s), script(std::move(sc))
{
}

bool LevelPlayerApp::Run()
{
    frameClock = FrameClock{};
    platform::SetClockHooks(&clockNow, &clockSleep);
    return Start("", "Tidewander");
}

LevelPlayerApp::~LevelPlayerApp()
{
    platform::SetClockHooks(nullptr, nullptr);
}

bool LevelPlayerApp::PreInit()
{
    const bool ok = CApp::PreInit();
    // Frames keep coming while another window of the display has the focus.
    m_vorn->SetState(STATE_DONT_SUSPEND, 1);
    m_vorn->SetState(STATE_FULLSCREEN, 0);
    m_vorn->SetState(STATE_SCREEN_WIDTH, windowWidth);
    m_vorn->SetState(STATE_SCREEN_HEIGHT, windowHeight);
    return ok;
}

bool LevelPlayerApp::Init()
{
    // Seeded before anything is built, so the scene's and the board's draws
    // follow the seed.
    m_vorn->SeedRandom(seed);
    return CApp::Init();
}

bool LevelPlayerApp::Frame(float)
{
    frameClock.inFrame = true;
    frameClock.frameTime += FRAME_MS;
    const auto start = std::chrono::steady_clock::now();
    const bool end = CApp::Frame(static_cast<float>(FRAME_MS) / 1000.0f);
    updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
    if (!closing && script(*this))
        close();
    return end;
}

bool LevelPlayerApp::Render()
{
    const auto start = std::chrono::steady_clock::now();
    const bool r = CApp::Render();
    renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frameClock.inFrame = false;
    frameClock.between = frameClock.frameTime;
    return r;
}

void LevelPlayerApp::ShowLevel(LevelKind kind, const char* name, const char* stem)
{
    Game()->SetLevel(kind, name, stem);
    SnapshotForTransition(this);
    ShowWidget(SCREEN_GAME, true);
    HideWidget(SCREEN_LOGO);
    g_transition->Start(TRANSITION_RIPPLE, 1.0f, 0.0f, 0.0f, 0);
}

cjGame* LevelPlayerApp::Game()
{
    return dynamic_cast<cjGame*>(FindWidget(SCREEN_GAME));
}

bool LevelPlayerApp::TransitionRuns() const
{
    return g_transition && g_transition->IsActive();
}

void LevelPlayerApp::Move(float x, float y)
{
    inject(static_cast<int>(platform::MessageType::MouseMove), x, y);
}

void LevelPlayerApp::Press(float x, float y)
{
    Move(x, y);
    inject(static_cast<int>(platform::MessageType::ButtonDown), x, y);
}

void LevelPlayerApp::Release(float x, float y)
{
    inject(static_cast<int>(platform::MessageType::ButtonUp), x, y);
}

void LevelPlayerApp::inject(int type, float x, float y)
{
    platform::Message m;
    m.type = static_cast<platform::MessageType>(type);
    m.key = m.type == platform::MessageType::MouseMove ? 0 : 1;
    // The position goes in on the virtual screen, as a full-size window's
    // pixels would give it: the window is kept small only so the software
    // renderer has few pixels to fill, and its coarse pixels must not move
    // where the player points.
    m.x = static_cast<int>(std::lround(std::clamp(x, 0.0f, VIRTUAL_W - 1)));
    m.y = static_cast<int>(std::lround(std::clamp(y, 0.0f, VIRTUAL_H - 1)));
    m.positionMapped = true;
    platform::InjectMessage(m);
}

// The system close command, as the window's close box sends it.
void LevelPlayerApp::close()
{
    closing = true;
    platform::Message m;
    m.type = platform::MessageType::Close;
    platform::InjectMessage(m);
}
