// The game widgets over the generated game data, as the player sees them:
// the shared game-data rig (a real window, the build's game folder and its
// resource script) with a sea-coloured background to draw on, a fresh
// player profile, and frames that can be compared with the bare sea and,
// when TIDEWANDER_SHOTS names a folder, saved there as PNG pictures for a
// person to look at.
#pragma once
#include "GameDataRig.h"
#include "PlayerProfile.h"
#include "SaveShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace widgetlook
{
// The water from the surface down to the sea floor, as the scene shows it.
constexpr uint32 kSurface = 0xFF1B7FA6;
constexpr uint32 kDeep = 0xFF0A2A57;

class WidgetLookRig
{
  public:
    WidgetLookRig()
    {
        EXPECT_TRUE(data.window.ok) << "needs a display (run under xvfb-run)";
        EXPECT_TRUE(data.ok) << "needs the generated data in build/game";
        data.window.core->SeedRandom(3);
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
    }
    ~WidgetLookRig() { g_playerProfile = savedProfile; }
    WidgetLookRig(const WidgetLookRig&) = delete;
    WidgetLookRig& operator=(const WidgetLookRig&) = delete;

    vornResMgr* Resources() const { return data.manager; }

    // Draws the sea, then `draw`, and reads the frame back.
    void Draw(const std::function<void()>& draw)
    {
        auto seaThenWidget = [&]
        {
            vornQuad sea{};
            const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {0, 0, 768, 768};
            for (int i = 0; i < 4; ++i)
                sea.v[i] = {xs[i], ys[i], 0.5f, i < 2 ? kSurface : kDeep, 0, 0};
            sea.tex = nullptr;
            sea.blend = BLEND_DEFAULT;
            data.window.core->DrawQuad(&sea);
            draw();
        };
        ASSERT_TRUE(data.Frame(kDeep, seaThenWidget));
        ASSERT_EQ(data.width, 1024);
    }
    std::vector<uint32_t> SeaAlone()
    {
        Draw([] {});
        return data.pixels;
    }
    // How many pixels of the rectangle differ from a drawing of the sea alone.
    int Changed(int x1, int y1, int x2, int y2, const std::vector<uint32_t>& sea) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += data.At(x, y) != sea[static_cast<size_t>(y) * 1024 + x];
        return n;
    }

    // Saves the last frame as <TIDEWANDER_SHOTS>/<name>.png, when asked for.
    void Shot(const std::string& name) const
    {
        testing_support::SaveShot(data.pixels, data.width, data.height, name);
    }

  private:
    testing_support::GameDataRig data;
    PlayerProfile savedProfile;
};
} // namespace widgetlook
