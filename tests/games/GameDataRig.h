// The game widgets over the generated game data: a real window on the
// virtual clock, the build's game folder attached as the application
// attaches it and its resource script loaded, so the widgets find the
// pictures, fonts and texts the player sees. Frames can be drawn over a
// sea-coloured background, read back and, when TIDEWANDER_SHOTS names a
// folder, saved there as PNG pictures for a person to look at.
#pragma once
#include "CoreHarness.h"
#include "PlayerProfile.h"
#include "PngWriter.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gamedata
{
namespace fs = std::filesystem;

constexpr const char* kGameFolder = "game";
// The water from the surface down to the sea floor, as the scene shows it.
constexpr uint32 kSurface = 0xFF1B7FA6;
constexpr uint32 kDeep = 0xFF0A2A57;

class GameDataRig
{
  public:
    GameDataRig()
    {
        platform::UseVirtualClock(0, 1);
        window = std::make_unique<testing_support::CoreWindow>();
        EXPECT_TRUE(window->ok) << "needs a display (run under xvfb-run)";
        core = window->core;
        const fs::path root = fs::absolute(kGameFolder);
        EXPECT_TRUE(core->AttachFileSystem(root.c_str(), 0));
        for (const char* folder : {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"})
        {
            if (!fs::exists(root / folder))
                continue;
            EXPECT_TRUE(core->AttachFileSystem((root / folder).c_str(), 0)) << folder;
        }
        resources = std::make_unique<vornResMgr>("nerilla.vrc");
        g_resManager = resources.get();
        core->SeedRandom(3);
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
    }
    ~GameDataRig()
    {
        g_playerProfile = savedProfile;
        g_resManager = nullptr;
        resources.reset();
        core->DetachAllFileSystems();
        window.reset();
    }
    GameDataRig(const GameDataRig&) = delete;
    GameDataRig& operator=(const GameDataRig&) = delete;

    // Draws the sea, then `draw`, and reads the frame back.
    void Draw(const std::function<void()>& draw)
    {
        ASSERT_TRUE(core->BeginScene(nullptr));
        core->Clear(kDeep);
        vornQuad sea{};
        const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {0, 0, 768, 768};
        for (int i = 0; i < 4; ++i)
            sea.v[i] = {xs[i], ys[i], 0.5f, i < 2 ? kSurface : kDeep, 0, 0};
        sea.tex = nullptr;
        sea.blend = BLEND_DEFAULT;
        core->DrawQuad(&sea);
        draw();
        core->EndScene();
        int w = 0, h = 0;
        ASSERT_TRUE(core->ReadBackPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, 1024);
    }
    // The sea's own colour at a row (what an empty pixel there shows).
    uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * 1024 + x]; }
    // How many pixels of the rectangle differ from a drawing of the sea alone.
    int Changed(int x1, int y1, int x2, int y2, const std::vector<uint32_t>& sea) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += pixels[static_cast<size_t>(y) * 1024 + x] != sea[static_cast<size_t>(y) * 1024 + x];
        return n;
    }
    std::vector<uint32_t> SeaAlone()
    {
        Draw([] {});
        return pixels;
    }

    // Saves the last frame as <TIDEWANDER_SHOTS>/<name>.png, when asked for.
    void Shot(const std::string& name) const
    {
        const char* folder = std::getenv("TIDEWANDER_SHOTS");
        if (!folder || !*folder)
            return;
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
        ASSERT_TRUE(fontbake::EncodePng(rgba, 1024, static_cast<int>(pixels.size() / 1024), png, error))
            << error;
        std::ofstream(fs::path(folder) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    std::unique_ptr<testing_support::CoreWindow> window;
    VORN_Impl* core = nullptr;
    std::unique_ptr<vornResMgr> resources;
    std::vector<uint32_t> pixels;

  private:
    PlayerProfile savedProfile;
};
} // namespace gamedata
