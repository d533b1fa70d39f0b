// Test harness of the scene objects: a real core and window on a virtual
// clock with a fixed random seed, the resource manager over the data the
// generator wrote for the game (tests run in the build folder), the sounds
// the objects start, and frames stepped by hand with a fixed frame time.
#pragma once
#include "AquaSound.h"
#include "Clock.h"
#include "CoreHarness.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testing_support
{
class SceneTest : public ::testing::Test
{
protected:
    static constexpr uint32_t kStartMs = 100000;

    void SetUp() override
    {
        platform::UseVirtualClock(kStartMs, 0);
        window = std::make_unique<CoreWindow>();
        ASSERT_TRUE(window->ok);
        core()->SeedRandom(7);
        AquaSound::SetListener([this](const char* name) { sounds.emplace_back(name); });
    }
    void TearDown() override
    {
        AquaSound::SetListener({});
        g_resManager = nullptr;
        resources.reset();
        window.reset();
    }

    VORN_Impl* core() { return window->core; }

    // The game's own resource script and search folders.
    void LoadGameData()
    {
        resources = std::make_unique<vornResMgr>();
        for (const char* folder : {"game", "game/data", "game/sound", "game/image", "game/script"})
            ASSERT_TRUE(resources->AddSearchPath(folder)) << folder;
        ASSERT_TRUE(resources->LoadScript("nerilla.vrc"));
        g_resManager = resources.get();
    }

    // Moves the virtual clock on by one frame of dt seconds.
    void Tick(float dt) { platform::AdvanceVirtualClock(static_cast<uint32_t>(dt * 1000.0f + 0.5f)); }

    int Heard(const std::string& name) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    std::unique_ptr<CoreWindow> window;
    std::unique_ptr<vornResMgr> resources;
    std::vector<std::string> sounds;
};
} // namespace testing_support
