// The credits as the player sees them: the credits scene with the generated
// credits risen to mid-screen, read back and saved for a look
// (TIDEWANDER_SHOTS); the text must stand out over the scene there.
#include "GameDataRig.h"
#include "SaveShot.h"

#include "cAbout.h"
#include "cAquarium.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kDt = 1.0f / 30;

// Pixels in the middle band that are nearly white or pale green: text.
int paleInBand(const testing_support::GameDataRig& rig)
{
    int pale = 0;
    for (int y = 260; y < 440; ++y)
        for (int x = 200; x < 824; ++x)
        {
            uint32_t c = rig.At(x, y);
            if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 215 && (c & 0xFF) > 160)
                ++pale;
        }
    return pale;
}

TEST(AboutLook, TheCreditsRiseReadablyOverTheirScene)
{
    testing_support::GameDataRig rig;
    ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
    ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
    g_aquarium = new cAquarium();
    {
        cAbout about("about");
        about.OnShow();
        ASSERT_GT(about.GetRows().Count(), 10);
        const int shots[] = {12 * 30, 24 * 30};
        int frame = 0;
        for (int shot : shots)
        {
            for (; frame < shot; ++frame)
                about.Update(kDt);
            ASSERT_TRUE(rig.Frame(0xFF000000, [&] { about.Render(); }));
            testing_support::SaveShot(rig.pixels, rig.width, rig.height, "about_" + std::to_string(shot / 30) + "s");
            EXPECT_GT(paleInBand(rig), 400) << "at " << shot / 30 << " s";
        }
        about.OnHide();
    }
    delete g_aquarium;
    g_aquarium = nullptr;
}
} // namespace
