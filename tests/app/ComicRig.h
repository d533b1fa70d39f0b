// The comic and help screens on a real window with the build's game data:
// the scene, the transition and the music manager the application would
// make, an engine that owns one comic and stand-ins for the screens comics
// lead to (game, map, main menu), a virtual clock. Frames run as the
// application runs them, each after its step's injected messages, so the
// clicks take a person's path; waiting frames are not drawn.
#pragma once
#include "../toolkit/GUITestRig.h"
#include "GameDataRig.h"
#include "SaveShot.h"

#include "Button.h"
#include "PlayerProfile.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "cAquarium.h"
#include "cComicScreen.h"
#include "vornEngine.h"
#include "vornList.h"
#include "vornMusicMgr.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace comictest
{
using guitest::Down;
using guitest::Move;
using guitest::Step;
using guitest::Up;
constexpr float kDt = guitest::kDt;
// Where the grown button stands.
constexpr int kButtonX = 998 - 50, kButtonY = 746 - 20;

// A screen a comic leads to: counts its shows and hides.
class ScreenProbe : public vornWidget
{
public:
    bool Update(float) override { return false; }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    int shows = 0, hides = 0;
};

// The engine with its render stack in view.
class StackEngine : public vornEngine
{
public:
    // How often the screen of this id stands on the render stack.
    int OnStack(int id)
    {
        int n = 0;
        m_renderStack->SeekHead();
        while (void* p = m_renderStack->Next())
            n += static_cast<vornWidget*>(p)->id == id ? 1 : 0;
        return n;
    }
};

class ComicRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseVirtualClock(1000, 1);
        data = std::make_unique<testing_support::GameDataRig>();
        ASSERT_TRUE(data->window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(data->ok) << "needs the generated game data in build/game";
        core = data->window.core;
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
        g_aquarium = new cAquarium();
        g_transition = new ScreenTransition();
        g_musicManager = new vornMusicMgr(data->manager);
        engine = std::make_unique<StackEngine>();
        engine->AddWidget(&game, SCREEN_GAME);
        engine->AddWidget(&map, SCREEN_MAP);
        engine->AddWidget(&menu, SCREEN_MAINMENU);
    }
    void TearDown() override
    {
        comic = nullptr;
        comics.clear();
        delete g_aquarium;
        g_aquarium = nullptr;
        delete g_transition;
        g_transition = nullptr;
        delete g_musicManager;
        g_musicManager = nullptr;
        g_playerProfile = savedProfile;
        data.reset();
        engine.reset();
        platform::UseRealClock();
    }

    // Registers the comic under its id and shows it modal, as a switch does.
    // The engine keeps what it registered, so every comic lives to the end.
    void Show(std::unique_ptr<cComicScreen> screen, int id)
    {
        comics.push_back(std::move(screen));
        comic = comics.back().get();
        comicId = id;
        engine->AddWidget(comic, id);
        engine->ShowWidget(id, true);
    }
    bool Shown() { return engine->OnStack(comicId) == 1; }

    void Frames(const std::vector<Step>& steps)
    {
        data->window.RunFrames(static_cast<int>(steps.size()) + 1, [&](int i) {
            if (i > 0)
                frame(true);
            if (i < static_cast<int>(steps.size()))
                for (const platform::Message& m : steps[static_cast<size_t>(i)])
                    guitest::Rig::Inject(m);
            return false;
        });
    }
    // Waits `seconds` of frames, not drawn.
    void Wait(float seconds)
    {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        data->window.RunFrames(frames, [&](int) {
            frame(false);
            return false;
        });
    }
    // A press and a release, then a frame more: owners read a button's
    // click in the frame after it saw the release.
    void ClickAt(int x, int y) { Frames({{Move(x, y)}, {Down(x, y)}, {Up(x, y)}, {}}); }
    void ClickButton() { ClickAt(kButtonX, kButtonY); }
    // Saves the current look as <TIDEWANDER_SHOTS>/<name>.png when asked.
    void Shot(const std::string& name)
    {
        if (!std::getenv("TIDEWANDER_SHOTS"))
            return;
        data->Frame(0, [&] { drawAll(); });
        testing_support::SaveShot(data->pixels, data->width, data->height, name);
    }

    void frame(bool draw)
    {
        engine->Frame(kDt);
        g_transition->Update(kDt);
        if (draw && core->BeginScene(nullptr))
        {
            core->ClearBuffers(0, true, true, false);
            drawAll();
            core->EndScene();
        }
    }
    void drawAll()
    {
        engine->RenderWidgets();
        g_transition->Render();
    }

    std::unique_ptr<testing_support::GameDataRig> data;
    VORN_Impl* core = nullptr;
    std::unique_ptr<StackEngine> engine;
    std::vector<std::unique_ptr<cComicScreen>> comics;
    cComicScreen* comic = nullptr;
    int comicId = -1;
    ScreenProbe game, map, menu;
    PlayerProfile savedProfile;
};
} // namespace comictest
