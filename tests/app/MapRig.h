// The map screen on a real window with the build's game data: the scene,
// the shared dialog windows, the transition and the music manager the
// application would make, an engine that owns the map and the game screen,
// stand-ins for the other screens it switches to (main menu, a comic), a
// virtual clock and a fixed seed. Frames run as the application runs them (the shown screens
// update, the transition advances, everything is drawn), each after the
// step's injected messages, so clicks and keys take a person's path.
#pragma once
#include "../toolkit/GUITestRig.h"
#include "GameDataRig.h"

#include "AquaProject.h"
#include "Dialog.h"
#include "MapGui.h"
#include "DialogWindows.h"
#include "GlobalRecords.h"
#include "PearlObj.h"
#include "SaveFiles.h"
#include "PlayerProfile.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "cAquarium.h"
#include "cMap.h"
#include "cjGame.h"
#include "vornEngine.h"
#include "vornGUI.h"
#include "vornMusicMgr.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace maptest
{
using guitest::Click;
using guitest::Down;
using guitest::Move;
using guitest::Step;
using guitest::Up;
constexpr float kDt = guitest::kDt;

// A level of the level path: the hint was shown, levels 0..level-1 won.
inline void AtLevel(int level)
{
    g_playerProfile.currentLevel = level;
    g_playerProfile.levelsCompleted = level;
    g_playerProfile.storyFlags[1] = 1;
}

// A screen the map switches to (the main menu, a comic): counts its shows
// and hides.
class ScreenProbe : public vornWidget
{
public:
    bool Update(float) override { return false; }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    int shows = 0, hides = 0;
};

class MapRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseVirtualClock(1000, 1);
        AquaHorizon = AQUA_DEFAULT_HORIZON;
        data = std::make_unique<testing_support::GameDataRig>();
        ASSERT_TRUE(data->window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(data->ok) << "needs the generated game data in build/game";
        core = data->window.core;
        core->SeedRandom(7);
        savedProfile = g_playerProfile;
        savedRecords = g_globalRecords;
        ResetProfile();
        g_aquarium = new cAquarium();
        g_guiManager = BuildDialogWindows(data->manager).release();
        g_transition = new ScreenTransition();
        g_musicManager = new vornMusicMgr(data->manager);
        engine = std::make_unique<vornEngine>();
        map = std::make_unique<cMap>();
        game = std::make_unique<cjGame>();
        engine->AddWidget(map.get(), SCREEN_MAP);
        engine->AddWidget(game.get(), SCREEN_GAME);
        engine->AddWidget(&menu, SCREEN_MAINMENU);
    }

    void TearDown() override
    {
        // The scene first: its pearls report to the map.
        delete g_aquarium;
        g_aquarium = nullptr;
        map.reset();
        game.reset();
        delete g_transition;
        g_transition = nullptr;
        delete g_guiManager;
        g_guiManager = nullptr;
        delete g_musicManager;
        g_musicManager = nullptr;
        g_playerProfile = savedProfile;
        g_globalRecords = savedRecords;
        data.reset();
        // Last: the engine shuts the core down, after the data rig has let
        // go of its pictures.
        engine.reset();
        AquaHorizon = AQUA_DEFAULT_HORIZON;
        platform::UseRealClock();
    }

    // Shows the map as a screen switch would.
    void ShowMap() { engine->ShowWidget(SCREEN_MAP, true); }

    // One frame per step, each after the step's messages; `after` sees the
    // step's index once the frame has run.
    void Frames(const std::vector<Step>& steps, const std::function<void(int)>& after = {})
    {
        data->window.RunFrames(static_cast<int>(steps.size()) + 1, [&](int i) {
            if (i > 0)
            {
                frame();
                if (after)
                    after(i - 1);
            }
            if (i < static_cast<int>(steps.size()))
                for (const platform::Message& m : steps[static_cast<size_t>(i)])
                    guitest::Rig::Inject(m);
            return false;
        });
    }
    void Idle(int frames) { Frames(std::vector<Step>(static_cast<size_t>(frames))); }
    // Runs frames until `done` holds (true) or `limit` frames have passed.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000)
    {
        bool reached = done();
        data->window.RunFrames(limit, [&](int) {
            frame(false);
            reached = done();
            return reached;
        });
        return reached;
    }
    void ClickAt(float x, float y)
    {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        // A frame more after the release: owners read a click in the frame
        // after their button saw it.
        Frames({{Move(ix, iy)}, {Down(ix, iy)}, {Up(ix, iy)}, {}});
    }

    // Clicks the dialog's first (1) or second (2) button once it is fully
    // shown, where the dialog lays them out at the map's panel scale: a pair
    // stands `spread` either side of a single button's place.
    void Answer(int button, float spread = 0)
    {
        Dialog* d = map->GetDialog();
        ASSERT_TRUE(RunUntil([&] { return d->GetState() == DIALOG_SHOWN; }));
        constexpr float kScale = 0.7f;
        const float offset = d->IsMirrored() ? 320.0f : -285.0f;
        const float side = button == 1 ? spread : -spread;
        ClickAt(d->GetX() - (offset + side) * kScale, d->GetY() - 5 * kScale);
    }
    void AnswerOk() { Answer(1); }
    void AnswerYesNo(int button) { Answer(button, 45); }
    void AnswerTimed(int button) { Answer(button, 65); }
    const char* Said() const { return map->GetDialog()->GetText(); }
    std::string Text(const char* key) const { return data->manager->GetText(key); }

    std::vector<PearlObj*> Pearls() const
    {
        std::vector<PearlObj*> out;
        PtrArray* list = g_aquarium->GetObjects();
        for (int i = 0; i < list->Count(); ++i)
            if (static_cast<AquaObj*>(list->At(i))->GetKind() == AQUA_PEARL)
                out.push_back(static_cast<PearlObj*>(list->At(i)));
        return out;
    }

    // Waiting frames are not drawn (a software renderer is slow); frames with
    // input are, so the pearls set their captions as in the game.
    void frame(bool draw = true)
    {
        engine->Frame(kDt);
        g_transition->Update(kDt);
        if (draw && core->BeginScene(nullptr))
        {
            core->ClearBuffers(0, true, true, false);
            engine->RenderWidgets();
            g_transition->Render();
            core->EndScene();
        }
    }

    std::unique_ptr<testing_support::GameDataRig> data;
    c_VORN* core = nullptr;
    std::unique_ptr<vornEngine> engine;
    std::unique_ptr<cMap> map;
    std::unique_ptr<cjGame> game;
    ScreenProbe menu, comic;
    PlayerProfile savedProfile;
    GlobalRecords savedRecords;
};
} // namespace maptest
