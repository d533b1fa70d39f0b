// Harness of the scene tests: a real core on a window (Xvfb in CI) on a
// virtual clock with a fixed seed, a scratch data folder holding a small
// resource script with plain pictures and the scene script the test writes,
// the resource manager the scene objects look their pictures up in, and a
// frame drawn and read back.
#pragma once
#include "AquaProject.h"
#include "CoreHarness.h"
#include "ScratchData.h"
#include "cAquarium.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scene_test
{
// A binary PPM of w x h pixels in one colour.
inline std::string Ppm(int w, int h, uint32_t rgb)
{
    std::string out = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int i = 0; i < w * h; ++i)
    {
        out += static_cast<char>((rgb >> 16) & 0xFF);
        out += static_cast<char>((rgb >> 8) & 0xFF);
        out += static_cast<char>(rgb & 0xFF);
    }
    return out;
}

// The pictures of the rig's resource script.
constexpr int kBackW = 64, kBackH = 32;
constexpr int kRockW = 40, kRockH = 20, kRockHotX = 10, kRockHotY = 18;
constexpr int kWeedW = 8, kWeedH = 30, kWeedHotX = 4, kWeedHotY = 24;

inline const char* const kResources = R"(
TEXTURE "back" { FILENAME = "back.ppm" }
TEXTURE "red" { FILENAME = "red.ppm" }
TEXTURE "white" { FILENAME = "white.ppm" }
SPRITE "rock" { TEXTURE = "red" RECT = 0, 0, 40, 20 HOTSPOT = 10, 18 }
SPRITE "weed" { TEXTURE = "red" RECT = 0, 0, 8, 30 HOTSPOT = 4, 24 }
SPRITE "flat" { TEXTURE = "red" RECT = 0, 0, 8, 30 HOTSPOT = 4, 0 }
SPRITE "sunlight" { TEXTURE = "white" RECT = 0, 0, 16, 16 HOTSPOT = 8, 0 }
SPRITE "ls_bubble" { TEXTURE = "white" RECT = 0, 0, 16, 16 HOTSPOT = 8, 8 }
ANIMATION "caustic" { TEXTURE = "white" RECT = 0, 0, 8, 8 FRAMES = 2 FPS = 10 MODE = LOOP }
)";

class SceneRig : public ::testing::Test
{
  protected:
    static constexpr uint32_t kClockStart = 1000;
    static constexpr uint32_t kSeed = 7;

    std::unique_ptr<testing_support::CoreWindow> window;
    c_VORN* core = nullptr;
    std::unique_ptr<ScratchData> data;
    std::unique_ptr<vornResMgr> resources;
    std::unique_ptr<cAquarium> scene;
    // The screen gets a depth buffer, as in the game, when a fixture sets
    // this before SetUp.
    bool depthBuffer = false;

    void SetUp() override
    {
        platform::UseVirtualClock(kClockStart, 0);
        AquaHorizon = AQUA_DEFAULT_HORIZON;
        window = std::make_unique<testing_support::CoreWindow>(false, 1024, 768, depthBuffer);
        ASSERT_TRUE(window->ok) << "needs a display (run under xvfb-run)";
        core = window->core;
        core->SeedRandom(kSeed);
        data = std::make_unique<ScratchData>();
        ASSERT_TRUE(data->attached);
        data->Write("back.ppm", Ppm(kBackW, kBackH, 0x204060));
        data->Write("red.ppm", Ppm(64, 64, 0xFF0000));
        data->Write("white.ppm", Ppm(16, 16, 0xFFFFFF));
        data->Write("scene.vrc", std::string(kResources) + "\n");
        resources = std::make_unique<vornResMgr>();
        ASSERT_TRUE(resources->LoadScript("scene.vrc"));
        g_resManager = resources.get();
        scene = std::make_unique<cAquarium>();
    }

    void TearDown() override
    {
        scene.reset();
        g_resManager = nullptr;
        resources.reset();
        data.reset();
        window.reset();
        AquaHorizon = AQUA_DEFAULT_HORIZON;
        platform::UseRealClock();
    }

    // The scene script as the test means it; a line break ends it, as the
    // tokenizer takes the last byte.
    void WriteScript(const std::string& text) const { data->Write("aquariums.vma", text + "\n"); }

    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        PtrArray* list = scene->GetObjects();
        for (int i = 0; i < list->Count(); ++i)
            kinds.push_back(static_cast<AquaObj*>(list->At(i))->GetKind());
        return kinds;
    }
    AquaObj* Object(int i) const { return static_cast<AquaObj*>(scene->GetObjects()->At(i)); }

    // Draws one frame of the scene over black and reads it back.
    std::vector<uint32_t> Draw()
    {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(core->BeginScene(nullptr));
        core->ClearBuffers(0xFF000000, true, true, false);
        scene->Render();
        core->EndScene();
        EXPECT_TRUE(window->core->ReadBackPixels(nullptr, pixels, w, h));
        EXPECT_EQ(w, 1024);
        return pixels;
    }
};
} // namespace scene_test
