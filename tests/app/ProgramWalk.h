// The real program in the test's process: the application object on the
// real window, in the build's game folder, with a scratch save folder seeded
// with one named player, walked by a list of stages. Each stage waits for
// its moment, has that frame saved as a picture when TIDEWANDER_SHOTS names
// a folder, and queues the injected input that leads on.
#pragma once
#include "Clock.h"
#include "GlobalRecords.h"
#include "InjectedMouse.h"
#include "OysterObj.h"
#include "PlayerProfile.h"
#include "RES_Items.h"
#include "SaveFiles.h"
#include "SaveShot.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "VORN_Impl.h"
#include "WatchedApp.h"
#include "cAquarium.h"
#include "cLoadScreen.h"
#include "cLogo.h"
#include "vornResMgr.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace walk
{
namespace fs = std::filesystem;
using injected::Step;

// A walk that has not ended by then is stuck (one takes about 1000 frames).
constexpr int kFrameLimit = 6000;

struct Stage
{
    std::string name;
    std::function<bool()> ready;
    // The input that leads on; none to only wait for the next stage.
    std::function<std::vector<Step>()> act;
};

// The application with a hook before every frame and a picture of the
// frames the stages ask for.
class WalkedApp : public WatchedApp
{
  public:
    bool Frame(float dt) override
    {
        if (++frames > kFrameLimit)
            return true;
        if (beforeFrame)
            beforeFrame();
        return CApp::Frame(dt);
    }

    bool Render() override
    {
        CApp::Render();
        if (!shotName.empty())
        {
            std::vector<uint32_t> argb;
            int w = 0, h = 0;
            if (static_cast<VORN_Impl*>(m_vorn)->ReadBackPixels(nullptr, argb, w, h))
                testing_support::SaveShot(argb, w, h, shotName);
        }
        shotName.clear();
        return false;
    }

    std::function<void()> beforeFrame;
    std::string shotName;
    int frames = 0;
};

inline std::vector<uint8_t> ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// How many resources the loading screen has made so far.
inline int PrecachedSoFar()
{
    int n = 0;
    for (int i = 0; i < g_resManager->GetItemCount(); ++i)
        n += g_resManager->GetItem(i)->precacheTried ? 1 : 0;
    return n;
}

inline OysterObj* Oyster()
{
    return static_cast<OysterObj*>(g_aquarium->FindByKind(AQUA_OYSTER));
}
inline bool Still()
{
    return !g_transition->IsActive();
}

class ProgramWalk : public ::testing::Test
{
  protected:
    static constexpr const char* kPlayer = "Marina";

    void SetUp() override
    {
        home = fs::temp_directory_path() / ("tidewander-walk-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        // One player, named, in slot 0, on a fresh start, in a window.
        g_globalRecords = GlobalRecords{};
        g_globalRecords.SetDefaults([](const char*) { return ""; });
        g_globalRecords.currentSlot = 0;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
        std::strcpy(g_playerProfile.name, kPlayer);
        g_playerProfile.fullScreen = 0;
        SaveUserFiles();
        saveFolder = GetSaveFolder();
        ASSERT_TRUE(fs::exists(saveFolder / "user.cfg"));
        ASSERT_TRUE(fs::exists(saveFolder / "User_0.dat"));
        g_playerProfile = PlayerProfile{};
        g_globalRecords = GlobalRecords{};

        // The program runs in its game folder.
        previous = fs::current_path();
        ASSERT_TRUE(fs::exists("game/script/nerilla.vrc")) << "needs the generated data in build/game";
        fs::current_path("game");
        // Every reading of the clock moves it on a millisecond, so the main
        // loop's pacing finds its frames come, the same ones every run.
        platform::UseVirtualClock(1000, 1);
        app = new WalkedApp();
    }
    void TearDown() override
    {
        delete app;
        platform::UseRealClock();
        fs::current_path(previous);
        fs::remove_all(home);
    }

    // Runs the program through the stages until its main loop ends; answers
    // whether it started. `each` runs before every frame.
    bool Walk(const std::vector<Stage>& stages, const std::function<void()>& each = {})
    {
        size_t stage = 0;
        std::deque<Step> pending;
        app->beforeFrame = [&]
        {
            const int top = app->Top();
            if (screens.empty() || screens.back() != top)
                screens.push_back(top);
            if (each)
                each();
            if (!pending.empty())
            {
                injected::Inject(pending.front());
                pending.pop_front();
                return;
            }
            if (stage < stages.size() && stages[stage].ready())
            {
                app->shotName = stages[stage].name;
                passed.push_back(stages[stage].name);
                if (stages[stage].act)
                    for (const Step& s : stages[stage].act())
                        pending.push_back(s);
                ++stage;
            }
        };
        const bool started = app->Start("", "Tidewander");
        EXPECT_LT(app->frames, kFrameLimit)
            << "the walk got stuck after " << (passed.empty() ? "" : passed.back());
        std::vector<std::string> names;
        for (const Stage& s : stages)
            names.push_back(s.name);
        EXPECT_EQ(passed, names);
        return started;
    }

    // The stages through the logos (each picture takes a click once its
    // ripple has ended; the third is the fallback after the two the program
    // entry provides) and the loading screen, to the main menu.
    std::vector<Stage> ToTheMenu(const std::string& prefix)
    {
        auto logoAt = [this](int step)
        {
            return [this, step]
            {
                cLogo* logo = app->Screen<cLogo>(SCREEN_LOGO);
                return app->Top() == SCREEN_LOGO && logo->GetStep() == step && Still();
            };
        };
        auto loading = [this] { return app->Screen<cLoadScreen>(SCREEN_LOADSCREEN); };
        auto clickAnywhere = [] { return injected::Click(512, 384); };
        return {
            {prefix + "logo1", logoAt(2), clickAnywhere},
            {prefix + "logo2", logoAt(3), clickAnywhere},
            // A quick click: its release comes in the frame of its press, so
            // the event the screens poll stays the press. The loading screen
            // must still wait for a click of its own.
            {prefix + "logo7", logoAt(6),
             []
             {
                 using injected::Mouse;
                 using injected::MessageType;
                 return std::vector<Step>{
                     {Mouse(MessageType::ButtonDown, 512, 384), Mouse(MessageType::ButtonUp, 512, 384)}};
             }},
            {prefix + "loading",
             [=, this]
             {
                 return app->Top() == SCREEN_LOADSCREEN && Still() &&
                        loading()->GetState() == cLoadScreen::LOADING && PrecachedSoFar() > 200;
             },
             nullptr},
            {prefix + "loaded",
             [=] { return loading()->GetState() == cLoadScreen::READY && loading()->GetSlide() >= 80; },
             [] { return injected::Click(600, 420); }},
        };
    }

    // Reads both save files back, each checked to be whole (its full size).
    void ReadSaves(GlobalRecords& records, PlayerProfile& profile)
    {
        const std::vector<uint8_t> r = ReadAll(saveFolder / "user.cfg");
        const std::vector<uint8_t> p = ReadAll(saveFolder / "User_0.dat");
        ASSERT_EQ(r.size(), GlobalRecords::kFileSize);
        ASSERT_EQ(p.size(), PlayerProfile::kFileSize);
        records.Decode(r.data());
        profile.Decode(p.data());
    }

    WalkedApp* app = nullptr;
    std::vector<int> screens;
    std::vector<std::string> passed;
    fs::path home, saveFolder, previous;
};
} // namespace walk
