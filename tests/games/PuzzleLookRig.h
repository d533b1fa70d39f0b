// The hidden-object and memory levels as a player sees them: the game-data
// rig (a real window with the build's game folder) on a virtual clock, the
// level's scene loaded as the game screen loads it, the game reading the
// level into it and running frame after frame, the in-game bar over it, and
// frames read back and, when TIDEWANDER_SHOTS names a folder, saved there as
// PNG pictures to be looked at.
#pragma once
#include "Clock.h"
#include "GameDataRig.h"
#include "GameGui.h"
#include "PlayerProfile.h"
#include "PuzzleLevel.h"
#include "SaveShot.h"
#include "cAquarium.h"
#include "cGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace puzzlelook
{
constexpr float kDt = 1.0f / 60;
constexpr uint32_t kFrameMs = 16;

class PuzzleLookRig
{
  public:
    PuzzleLookRig()
    {
        platform::UseVirtualClock(1000, 0);
        data = std::make_unique<testing_support::GameDataRig>();
        EXPECT_TRUE(data->window.ok) << "needs a display (run under xvfb-run)";
        EXPECT_TRUE(data->ok) << "needs the generated data in build/game";
        data->window.core->SeedRandom(5);
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
        scene = std::make_unique<cAquarium>();
        g_aquarium = scene.get();
    }
    ~PuzzleLookRig()
    {
        g_aquarium = nullptr;
        scene.reset();
        games.clear();
        g_playerProfile = savedProfile;
        data.reset();
        platform::UseRealClock();
    }
    PuzzleLookRig(const PuzzleLookRig&) = delete;
    PuzzleLookRig& operator=(const PuzzleLookRig&) = delete;

    // A game as the game screen owns it: it outlives every scene.
    template <class Game> Game& NewGame()
    {
        games.push_back(std::make_unique<Game>());
        return static_cast<Game&>(*games.back());
    }

    // The level started as the game screen starts it.
    void Open(cGame& game, const char* stem) { puzzletest::OpenLevel(*scene, game, stem); }
    // Frames of the scene's update and the game's tick.
    void Run(cGame& game, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            platform::AdvanceVirtualClock(kFrameMs);
            scene->Update(kDt);
            game.Tick(kDt);
        }
    }
    // Draws the scene and, unless null, the bar shown over it.
    void Draw(GameGui* bar, bool hiddenObjectGame)
    {
        ASSERT_TRUE(data->Frame(0xFF000000,
                                [&]
                                {
                                    scene->Render();
                                    if (bar)
                                        bar->Draw(hiddenObjectGame, false, false, true);
                                }));
        ASSERT_EQ(data->width, 1024);
    }
    // Draws only `draw` on black.
    void DrawAlone(const std::function<void()>& draw) { ASSERT_TRUE(data->Frame(0xFF000000, draw)); }
    const std::vector<uint32_t>& Pixels() const { return data->pixels; }
    uint32_t At(int x, int y) const { return data->At(x, y); }

    // Saves the last frame as <TIDEWANDER_SHOTS>/<name>.png, when asked for.
    void Shot(const std::string& name) const
    {
        testing_support::SaveShot(data->pixels, data->width, data->height, name);
    }

    std::unique_ptr<testing_support::GameDataRig> data;
    std::unique_ptr<cAquarium> scene;
    std::vector<std::unique_ptr<cGame>> games;

  private:
    PlayerProfile savedProfile;
};
} // namespace puzzlelook
