// Test harness: the real application in this process, on a real window and
// a virtual clock, with its save files in a scratch data folder, played by
// a script of steps that inject input as the platform delivers a person's
// (messages on the window) and look at the screens as a player looks at
// the screen. Steps run one after another, each called once a frame until
// it answers true.
#pragma once
#include "Clock.h"
#include "GlobalRecords.h"
#include "LevelKind.h"
#include "PlayerHand.h"
#include "PlayerProfile.h"
#include "SaveShot.h"
#include "ScreenTransition.h"
#include "VORN_Impl.h"
#include "WatchedApp.h"
#include "Window.h"
#include "cjGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support
{
namespace fs = std::filesystem;

// A scratch data folder (XDG_DATA_HOME) with the save folder in it, and the
// build's game folder as the working folder, as the program runs; undone
// by the destructor.
class ScratchHome
{
  public:
    ScratchHome()
    {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        home = fs::temp_directory_path() / ("tidewander-" + std::string(t->test_suite_name()) + "-" +
                                            t->name() + "-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(SaveFolder());
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        previous = fs::current_path();
        fs::current_path(fs::absolute("game"));
    }
    ~ScratchHome()
    {
        fs::current_path(previous);
        fs::remove_all(home);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    fs::path SaveFolder() const { return home / "Nerilla"; }
    fs::path ProfileFile(int slot = 0) const
    {
        return SaveFolder() / ("User_" + std::to_string(slot) + ".dat");
    }
    fs::path RecordsFile() const { return SaveFolder() / "user.cfg"; }

    std::vector<uint8_t> Read(const fs::path& p) const
    {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& p, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Both save files of slot 0 as a player left them.
    void Seed(const PlayerProfile& profile, const GlobalRecords& records) const
    {
        std::vector<uint8_t> p(PlayerProfile::kFileSize), r(GlobalRecords::kFileSize);
        profile.Encode(p.data());
        records.Encode(r.data());
        Write(ProfileFile(), p);
        Write(RecordsFile(), r);
    }
    bool Load(PlayerProfile& profile, GlobalRecords& records) const
    {
        const std::vector<uint8_t> p = Read(ProfileFile()), r = Read(RecordsFile());
        if (p.size() < PlayerProfile::kFileSize || r.size() < GlobalRecords::kFileSize)
            return false;
        profile.Decode(p.data());
        records.Decode(r.data());
        return true;
    }

    fs::path home;

  private:
    fs::path previous;
};

// A returning player in slot 0, windowed, who has seen every tutorial tip.
inline PlayerProfile ReturningPlayer(const char* name)
{
    PlayerProfile p;
    p.SetDefaults();
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.fullScreen = 0;
    p.hintBits = ~0;
    p.memoryHintShown = 1;
    p.hogTutorialStep = 9;
    return p;
}

inline GlobalRecords RecordsOfSlot0()
{
    GlobalRecords r;
    r.SetDefaults([](const char*) { return ""; });
    r.currentSlot = 0;
    return r;
}

class GameSession : public WatchedApp, public PlayerHand
{
  public:
    using Step = std::function<bool(GameSession&)>;
    static constexpr uint32_t kClockStartMs = 1000;

    // A window of half the virtual screen's size costs a quarter of the
    // drawing; with shots asked for (TIDEWANDER_SHOTS) it has its full size.
    GameSession() : GameSession(ShotsWanted() ? 1024 : 512, ShotsWanted() ? 768 : 384) {}
    // The window's client size; the virtual screen is letterboxed into it.
    GameSession(int width, int height) : windowWidth(width), windowHeight(height)
    {
        // Only injected input counts; the display's own pointer is shared.
        platform::IgnoreDeviceInput(true);
        // Every reading moves the clock a millisecond, every sleep by its length.
        platform::UseVirtualClock(kClockStartMs, 1);
    }
    ~GameSession() override { platform::UseRealClock(); }

    // Appends a step to the script.
    GameSession& Then(Step step)
    {
        steps.push_back(std::move(step));
        return *this;
    }
    // Runs the program until its window closes; false when it could not start.
    bool Play() { return Start("", "Tidewander"); }

    bool PreInit() override
    {
        WatchedApp::PreInit();
        m_vorn->SetState(STATE_FULLSCREEN, 0);
        m_vorn->SetState(STATE_SCREEN_WIDTH, windowWidth);
        m_vorn->SetState(STATE_SCREEN_HEIGHT, windowHeight);
        return true;
    }

    bool Frame(float dt) override
    {
        const bool end = CApp::Frame(dt);
        ++frame;
        // Steps follow one another within a frame, but input from two steps
        // never shares one: the next step waits for the next frame.
        injected = false;
        while (!steps.empty() && !injected && steps.front()(*this))
            steps.pop_front();
        if (steps.empty() && !closing)
            CloseWindow();
        // A script that hangs ends the run rather than the test machine's patience.
        if (frame > frameLimit && !closing)
        {
            cjGame* game = Game();
            ADD_FAILURE() << "the script did not finish within " << frameLimit << " frames: " << steps.size()
                          << " steps left, the game screen in state " << (game ? game->GetState() : -1);
            steps.clear();
            CloseWindow();
        }
        return end;
    }

    bool Render() override
    {
        const bool r = CApp::Render();
        if (!shotName.empty() && ShotsWanted())
            saveShot(shotName);
        shotName.clear();
        return r;
    }
    static bool ShotsWanted()
    {
        const char* folder = std::getenv("TIDEWANDER_SHOTS");
        return folder && *folder;
    }
    // With TIDEWANDER_SHOTS naming a folder, the next frame drawn is saved
    // there as <name>.png, for a person to look at.
    void Shot(const std::string& name) { shotName = name; }

    c_VORN* Core() { return m_vorn; }
    cjGame* Game() override { return dynamic_cast<cjGame*>(FindWidget(SCREEN_GAME)); }
    bool TransitionRuns() const override { return g_transition && g_transition->IsActive(); }
    int FrameCount() const override { return frame; }

    // Input as the window delivers it, given in virtual-screen pixels.
    void Move(float x, float y) override { inject(platform::MessageType::MouseMove, 0, x, y); }
    void Press(float x, float y) override
    {
        Move(x, y);
        inject(platform::MessageType::ButtonDown, 1, x, y);
    }
    void Release(float x, float y) override { inject(platform::MessageType::ButtonUp, 1, x, y); }
    void Key(int vk)
    {
        inject(platform::MessageType::KeyDown, vk, 0, 0);
        inject(platform::MessageType::KeyUp, vk, 0, 0);
    }
    // The system close command, as the window's close box sends it.
    void CloseWindow()
    {
        closing = true;
        platform::Message m;
        m.type = platform::MessageType::Close;
        platform::InjectMessage(m);
    }

    int frame = 0;
    int frameLimit = 40000;

  private:
    void inject(platform::MessageType type, int key, float x, float y)
    {
        injected = true;
        platform::Message m;
        m.type = type;
        m.key = key;
        // The window shows the 1024 x 768 screen scaled to its client area.
        m.x = static_cast<int>(x * static_cast<float>(windowWidth) / 1024.0f);
        m.y = static_cast<int>(y * static_cast<float>(windowHeight) / 768.0f);
        platform::InjectMessage(m);
    }

    void saveShot(const std::string& name)
    {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        if (static_cast<VORN_Impl*>(m_vorn)->ReadBackPixels(nullptr, pixels, w, h))
            SaveShot(pixels, w, h, name);
    }

    int windowWidth, windowHeight;
    std::deque<Step> steps;
    bool injected = false;
    bool closing = false;
    std::string shotName;
};

// --- ready-made steps ----------------------------------------------------------

// Done in the frame `frames` frames after the one it starts in.
inline GameSession::Step WaitFrames(int frames)
{
    auto left = std::make_shared<int>(frames);
    return [left](GameSession&) { return (*left)-- <= 0; };
}

inline GameSession::Step Until(std::function<bool(GameSession&)> done)
{
    return done;
}

inline GameSession::Step Do(std::function<void(GameSession&)> action)
{
    return [action](GameSession& s)
    {
        action(s);
        return true;
    };
}

// What the map does to play a level: hands it to the game screen, then
// switches over with its ripple (the shown first screen hides).
inline GameSession::Step ShowLevel(LevelKind kind, const char* name, const char* stem)
{
    return [=](GameSession& s)
    {
        s.Game()->SetLevel(kind, name, stem);
        SnapshotForTransition(&s);
        s.ShowWidget(SCREEN_GAME, true);
        s.HideWidget(SCREEN_LOGO);
        g_transition->Start(TRANSITION_RIPPLE, 1.0f, 0.0f, 0.0f, 0);
        return true;
    };
}

// A click: press, hold for a few frames (buttons need the button held across
// a frame), release at the same point.
inline GameSession::Step ClickAt(std::function<void(GameSession&, float&, float&)> where, int holdFrames = 3)
{
    auto at = std::make_shared<int>(0);
    auto point = std::make_shared<std::pair<float, float>>();
    return [=](GameSession& s)
    {
        if (*at == 0)
        {
            where(s, point->first, point->second);
            s.Press(point->first, point->second);
        }
        if (++*at <= holdFrames)
            return false;
        s.Release(point->first, point->second);
        return true;
    };
}

inline GameSession::Step ClickAt(float x, float y, int holdFrames = 3)
{
    return ClickAt(
        [x, y](GameSession&, float& px, float& py)
        {
            px = x;
            py = y;
        },
        holdFrames);
}
} // namespace testing_support
