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
#include "PngWriter.h"
#include "cAquarium.h"
#include "cGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        g_playerProfile = savedProfile;
        data.reset();
        platform::UseRealClock();
    }
    PuzzleLookRig(const PuzzleLookRig&) = delete;
    PuzzleLookRig& operator=(const PuzzleLookRig&) = delete;

    // The level as the game screen starts it: read once for its scene's
    // name, the scene loaded, the game added and the level read into it.
    void Open(cGame& game, const char* stem)
    {
        game.LoadLevel(stem);
        scene->Load(g_playerProfile.levelScene);
        scene->Add(&game);
        game.LoadLevel(stem);
        game.Start();
    }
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
        ASSERT_TRUE(data->Frame(0xFF000000, [&] {
            scene->Render();
            if (bar)
                bar->Draw(hiddenObjectGame, false, false, true);
        }));
        ASSERT_EQ(data->width, 1024);
    }
    // Draws only `draw` on black.
    void DrawAlone(const std::function<void()>& draw)
    {
        ASSERT_TRUE(data->Frame(0xFF000000, draw));
    }
    const std::vector<uint32_t>& Pixels() const { return data->pixels; }
    uint32_t At(int x, int y) const { return data->At(x, y); }

    // Saves the last frame as <TIDEWANDER_SHOTS>/<name>.png, when asked for.
    void Shot(const std::string& name) const
    {
        const char* folder = std::getenv("TIDEWANDER_SHOTS");
        if (!folder || !*folder)
            return;
        const std::vector<uint32_t>& pixels = data->pixels;
        std::vector<uint8_t> rgba(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            rgba[i * 4 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
            rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
            rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
            rgba[i * 4 + 3] = 0xFF;
        }
        std::vector<uint8_t> png;
        std::string error;
        ASSERT_TRUE(fontbake::EncodePng(rgba, data->width, data->height, png, error)) << error;
        std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    std::unique_ptr<testing_support::GameDataRig> data;
    std::unique_ptr<cAquarium> scene;

private:
    PlayerProfile savedProfile;
};
} // namespace puzzlelook
