// The speech dialog: which side its bubble takes, how long it opens and
// closes, its buttons' answers read once (also while it closes), the click
// dialog's one-second guard, and where the panel stands.
#include "Dialog.h"
#include "Clock.h"
#include "WidgetRig.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
constexpr uint32 kBackground = 0xFF103050;
constexpr int kOpeningFrames = 11; // fade 6/64 a frame passes 1 in the 11th
constexpr int kClosingFrames = 9;  // 8/64 a frame falls below 0 in the 9th

// A dialog at (300, 400), panel scale 1: its buttons stand 285 right of the
// anchor and 5 up, a pair 45 to each side (Yes at 540, No at 630).
constexpr float kX = 300, kY = 400;
constexpr int kNoX = 630, kOkX = 585, kButtonY = 395;

class GUIGameDialog : public ::testing::Test
{
  protected:
    // Updates and draws the dialog in every frame, as its owner does;
    // answers what WhichButton said in each frame.
    std::vector<int> Frames(const std::vector<Step>& steps)
    {
        std::vector<int> answers;
        rig.Frames(steps,
                   [&](int)
                   {
                       dialog.Update(kDt);
                       dialog.Draw(1);
                       answers.push_back(dialog.WhichButton());
                   });
        return answers;
    }
    void Open(int type)
    {
        dialog.Show(kX, kY, type, 1, 1, "Shall we?");
        Frames(std::vector<Step>(kOpeningFrames));
        ASSERT_EQ(dialog.GetState(), DIALOG_SHOWN);
    }

    WidgetRig rig;
    Dialog dialog;
};
} // namespace

TEST_F(GUIGameDialog, ShowPicksTheSideAndStepsTheAnchorAsideFromTheMiddle)
{
    struct Case
    {
        float x;
        bool mirrored;
        float anchor;
    } cases[] = {{600, true, 600},  {500, false, 520}, {512, false, 532},
                 {462, false, 462}, {562, true, 562},  {513, true, 533}};
    for (const Case& c : cases)
    {
        dialog.Show(c.x, kY, DIALOG_OK, 1, 0.7f, "");
        EXPECT_EQ(dialog.IsMirrored(), c.mirrored) << c.x;
        EXPECT_EQ(dialog.GetX(), c.anchor) << c.x;
        EXPECT_EQ(dialog.GetState(), DIALOG_OPENING);
        EXPECT_EQ(dialog.GetFade(), 0);
    }
}

TEST_F(GUIGameDialog, ItOpensInASixthOfASecondAndClosesInAnEighth)
{
    dialog.Show(kX, kY, DIALOG_OK, 1, 1, "");
    Frames(std::vector<Step>(kOpeningFrames - 1));
    EXPECT_EQ(dialog.GetState(), DIALOG_OPENING);
    Frames({{}});
    EXPECT_EQ(dialog.GetState(), DIALOG_SHOWN);
    EXPECT_EQ(dialog.GetFade(), 1);

    dialog.Close();
    Frames(std::vector<Step>(kClosingFrames - 1));
    EXPECT_EQ(dialog.GetState(), DIALOG_CLOSING);
    Frames({{}});
    EXPECT_EQ(dialog.GetState(), DIALOG_HIDDEN);
    EXPECT_EQ(dialog.GetFade(), 0);
}

TEST_F(GUIGameDialog, ItsButtonsAnswerOnceAndStillWhileItCloses)
{
    Open(DIALOG_YESNO);
    EXPECT_EQ(Frames(Click(kNoX, kButtonY)), (std::vector<int>{0, 2}));
    EXPECT_EQ(Frames({{}}), (std::vector<int>{0})) << "the answer was read";

    // The click lands while the dialog fades out and its buttons shrink
    // towards the anchor (Yes from 510-570 to 484-536): it still counts.
    dialog.Close();
    EXPECT_EQ(Frames(Click(520, kButtonY)), (std::vector<int>{0, 1}));
    EXPECT_EQ(dialog.GetState(), DIALOG_CLOSING);
}

TEST_F(GUIGameDialog, AButtonTheTypeDoesNotShowTakesNoClick)
{
    // A yes/no dialog leaves its second button where No stood; an OK dialog
    // shown next has no second button there to click.
    Open(DIALOG_YESNO);
    Open(DIALOG_OK);
    EXPECT_EQ(Frames(Click(kNoX, kButtonY)), (std::vector<int>{0, 0}));
    EXPECT_EQ(Frames(Click(kOkX, kButtonY)), (std::vector<int>{0, 1}));

    Open(DIALOG_CLICK);
    EXPECT_EQ(Frames(Click(kOkX, kButtonY)), (std::vector<int>{0, 0}));
}

TEST_F(GUIGameDialog, AClickDialogClosesOnAClickOnlyAfterASecondFullyShown)
{
    Open(DIALOG_CLICK);
    Frames(Click(700, 700));
    EXPECT_EQ(dialog.GetState(), DIALOG_SHOWN) << "too early";

    platform::AdvanceVirtualClock(1001);
    Frames({{Move(700, 700)}});
    EXPECT_EQ(dialog.GetState(), DIALOG_SHOWN) << "no click, no closing";
    Frames(Click(700, 700));
    EXPECT_EQ(dialog.GetState(), DIALOG_CLOSING);
}

TEST_F(GUIGameDialog, ThePanelGrowsFromTheAnchorOnTheSideItFaces)
{
    // The panel (400 x 200, anchor 180 down its left edge) at full size
    // stands right of a left-hand anchor and left of a right-hand one.
    dialog.Show(kX, kY, DIALOG_CLICK, 1, 1, "");
    Frames(std::vector<Step>(kOpeningFrames));
    rig.DrawOver(kBackground, [&] { dialog.Draw(1); });
    EXPECT_TRUE(rig.LitOver(301, 221, kBackground));
    EXPECT_TRUE(rig.LitOver(698, 418, kBackground));
    EXPECT_FALSE(rig.LitOver(299, 300, kBackground));
    EXPECT_FALSE(rig.LitOver(300, 219, kBackground));

    dialog.Show(800, kY, DIALOG_CLICK, 1, 1, "");
    Frames(std::vector<Step>(kOpeningFrames));
    rig.DrawOver(kBackground, [&] { dialog.Draw(1); });
    EXPECT_TRUE(rig.LitOver(402, 300, kBackground));
    EXPECT_TRUE(rig.LitOver(798, 300, kBackground));
    EXPECT_FALSE(rig.LitOver(801, 300, kBackground));
    EXPECT_FALSE(rig.LitOver(398, 300, kBackground));

    // Half open, it is half as large, still from the anchor.
    dialog.Show(kX, kY, DIALOG_CLICK, 1, 1, "");
    Frames(std::vector<Step>(5)); // fade 30/64
    rig.DrawOver(kBackground, [&] { dialog.Draw(1); });
    EXPECT_TRUE(rig.LitOver(480, 330, kBackground));
    EXPECT_FALSE(rig.LitOver(500, 330, kBackground));
}
