// The shared windows answering the player: a window dropped in from its
// parked place takes injected clicks on a real window, and the yes and no
// buttons of the new-game window report the ids the exit window's share.
#include "../toolkit/GUITestRig.h"
#include "DialogWindows.h"
#include "GUIButton.h"
#include "GUIWindow.h"
#include "GameDataRig.h"
#include "vornGUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace guitest;

namespace
{
// Where a screen drops the new-game window, and its answers' places on the
// screen: the window is 345 x 209, the buttons at (122, 164) and (217, 164).
constexpr float kDropX = 512, kDropY = 400;
constexpr int kYesX = 512 - 172 + 122, kNoX = 512 - 172 + 217, kAnswerY = 400 - 104 + 164;

class GUIDialogWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::UseVirtualClock(0, 1);
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        gui = BuildDialogWindows(rig.manager);
    }
    // One frame per step: its messages arrive, then the GUI updates; answers
    // the ids the updates reported.
    std::vector<int> Run(const std::vector<Step>& steps)
    {
        std::vector<int> ids;
        rig.window.RunFrames(static_cast<int>(steps.size()) + 1, [&](int i) {
            if (i > 0)
                if (int id = gui->Update(kDt))
                    ids.push_back(id);
            if (i < static_cast<int>(steps.size()))
                for (const Message& m : steps[static_cast<size_t>(i)])
                    Rig::Inject(m);
            return false;
        });
        return ids;
    }
    GUIWindow* Window(int id) { return static_cast<GUIWindow*>(gui->GetControl(id)); }
    void DropIn(int id)
    {
        Window(id)->SetEffect(kDropX, kDropY, GUIEFFECT_DROP, 6, 1);
        for (int i = 0; i < 200 && Window(id)->GetEffect() != GUIEFFECT_NONE; ++i)
            Run({{}});
        ASSERT_EQ(Window(id)->GetEffect(), GUIEFFECT_NONE);
    }

    testing_support::GameDataRig rig;
    std::unique_ptr<vornGUI> gui;
};
} // namespace

TEST_F(GUIDialogWindows, TheNewGameWindowsAnswersReportTheSharedIds)
{
    // Parked, nothing on the screen answers a click.
    EXPECT_TRUE(Run(Click(kYesX, kAnswerY)).empty());

    DropIn(ID_WND_NEWGAME);
    EXPECT_EQ(Run(Click(kYesX, kAnswerY)), std::vector<int>{ID_YES});
    EXPECT_EQ(Run(Click(kNoX, kAnswerY)), std::vector<int>{ID_NO});
    // The exit window's buttons, the first with these ids, never saw it.
    auto* exitYes = static_cast<GUIButton*>(gui->GetControl(ID_YES));
    EXPECT_EQ(exitYes->parent, Window(ID_WND_EXIT));
    EXPECT_FALSE(exitYes->over);
    EXPECT_TRUE(Run(Click(kDropX, kDropY - 60)).empty()) << "the face itself is no button";
}
