// The options screen on the shared options window: a slider dragged to its
// left end stores its value 0.02 above the slider's, both save files are
// written at once, and the options come back after a restart.
#include "GUISlider.h"
#include "GUIWindow.h"
#include "PlayerProfile.h"
#include "PlayerScreenRig.h"
#include "cjOptions.h"

#include <gtest/gtest.h>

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

class GUIOptions : public PlayerScreenRig
{
protected:
    void SetUp() override
    {
        PlayerScreenRig::SetUp();
        if (HasFatalFailure())
            return;
        std::strcpy(g_playerProfile.name, "Orvia");
        g_playerProfile.soundVolume = 0.5f;
        g_playerProfile.musicVolume = 0.5f;
        g_globalRecords.currentSlot = 0;
    }
    void Run(const std::vector<Step>& steps) { PlayerScreenRig::Run(options, steps); }
    void ShowAndSettle()
    {
        options.OnShow();
        auto* window = static_cast<GUIWindow*>(g_guiManager->GetControl(ID_WND_OPTIONS));
        for (int i = 0; i < 300 && window->GetEffect() != GUIEFFECT_NONE; ++i)
            Run({{}});
        ASSERT_EQ(window->GetEffect(), GUIEFFECT_NONE);
    }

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
