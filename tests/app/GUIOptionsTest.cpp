// The options screen on the shared options window: a slider dragged to its
// left end stores its value 0.02 above the slider's, both save files are
// written at once, and the options come back after a restart.
#include "../toolkit/GUITestRig.h"
#include "DialogWindows.h"
#include "GUISlider.h"
#include "GUIWindow.h"
#include "GameDataRig.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "SaveFiles.h"
#include "cjOptions.h"
#include "vornGUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace guitest;
namespace fs = std::filesystem;

namespace
{
// The options window, 441 x 390, dropped to (512, 400): the effect slider
// sits at (220, 90) in it and runs 260 pixels wide.
constexpr int kSoundX = 512 - 220 + 220, kSoundY = 400 - 195 + 90;
constexpr int kLeftOfSlider = 300;

class GUIOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseVirtualClock(0, 1);
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        char pattern[] = "/tmp/tidewander-options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        // A first start: the records take their defaults, then a player is named.
        g_globalRecords = GlobalRecords();
        LoadUserFiles();
        std::strcpy(g_playerProfile.name, "Orvia");
        g_playerProfile.soundVolume = 0.5f;
        g_playerProfile.musicVolume = 0.5f;
        g_globalRecords.currentSlot = 0;
        g_guiManager = BuildDialogWindows(rig.manager).release();
    }
    void TearDown() override
    {
        delete g_guiManager;
        g_guiManager = nullptr;
        unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Run(const std::vector<Step>& steps)
    {
        rig.window.RunFrames(static_cast<int>(steps.size()) + 1, [&](int i) {
            if (i > 0)
                options.Update(kDt);
            if (i < static_cast<int>(steps.size()))
                for (const Message& m : steps[static_cast<size_t>(i)])
                    Rig::Inject(m);
            return false;
        });
    }
    void ShowAndSettle()
    {
        options.OnShow();
        auto* window = static_cast<GUIWindow*>(g_guiManager->GetControl(ID_WND_OPTIONS));
        for (int i = 0; i < 300 && window->GetEffect() != GUIEFFECT_NONE; ++i)
            Run({{}});
        ASSERT_EQ(window->GetEffect(), GUIEFFECT_NONE);
    }

    testing_support::GameDataRig rig;
    fs::path root;
    cjOptions options;
};
} // namespace

TEST_F(GUIOptions, TheEffectSliderAtItsLeftEndStoresTheOffsetAndSurvivesARestart)
{
    ShowAndSettle();
    const fs::path folder(GetSaveFolder());
    fs::remove(folder / "user.cfg");
    fs::remove(folder / "User_0.dat");
    Run({{Move(kSoundX, kSoundY), Down(kSoundX, kSoundY)},
         {Move(kSoundX - 60, kSoundY)},
         {Move(kLeftOfSlider, kSoundY)},
         {Up(kLeftOfSlider, kSoundY)}});
    EXPECT_FLOAT_EQ(g_playerProfile.soundVolume, cjOptions::kVolumeOffset);
    EXPECT_FLOAT_EQ(g_playerProfile.musicVolume, 0.5f) << "the music slider was not touched";
    EXPECT_TRUE(fs::exists(folder / "user.cfg"));
    EXPECT_TRUE(fs::exists(folder / "User_0.dat"));

    // A restart reads them back, and the next show puts them in the slider.
    g_globalRecords = GlobalRecords();
    ResetProfile();
    LoadUserFiles();
    EXPECT_EQ(g_globalRecords.currentSlot, 0);
    EXPECT_STREQ(g_playerProfile.name, "Orvia");
    EXPECT_FLOAT_EQ(g_playerProfile.soundVolume, cjOptions::kVolumeOffset);
    ShowAndSettle();
    EXPECT_FLOAT_EQ(static_cast<GUISlider*>(g_guiManager->GetControl(ID_OPT_SOUND))->GetValue(),
                    cjOptions::kVolumeOffset);
}
