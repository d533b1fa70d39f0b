// The picture button with injected mouse messages: a click is a press and a
// release over it, reported once, dropped when the mouse leaves; pressing
// shows the highlighted picture a pixel lower.
#include "Button.h"
#include "WidgetRig.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// An 60 x 30 picture centred on (300, 300): (270, 285) to (330, 315).
constexpr int kX = 300, kY = 300;
constexpr int kAway = 600;
constexpr uint32 kBackground = 0xFF102040;

class GUIGameButton : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        button.SetPos(kX, kY);
        button.SetScale(1);
    }
    // Updates the button in every frame; answers which frames reported a
    // click, reading it at once unless told to leave it.
    std::vector<int> ClickFrames(const std::vector<Step>& steps, bool read = true)
    {
        std::vector<int> frames;
        rig.Frames(steps,
                   [&](int i)
                   {
                       button.Update(kDt);
                       if (read && button.WasClicked())
                           frames.push_back(i);
                   });
        return frames;
    }

    WidgetRig rig;
    Button button;
};
} // namespace

TEST_F(GUIGameButton, AClickIsAPressAndAReleaseOverItReportedOnce)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> clicks;
    } cases[] = {
        {"pressed and released over it", {{Move(kX, kY), Down(kX, kY)}, {Up(kX, kY)}, {}, {}}, {1}},
        {"pressed over it, released elsewhere",
         {{Move(kX, kY), Down(kX, kY)}, {Move(kAway, kY)}, {Up(kAway, kY)}, {Move(kX, kY)}},
         {}},
        {"pressed elsewhere, dragged onto it and released",
         {{Move(kAway, kY), Down(kAway, kY)}, {Move(kX, kY)}, {Up(kX, kY)}, {}},
         {2}},
        {"pressed and released elsewhere",
         {{Move(kAway, kY), Down(kAway, kY)}, {Up(kAway, kY)}, {Move(kX, kY)}},
         {}},
        // A press and a release in one frame hold nothing across a frame.
        {"tapped within one frame", {{Move(kX, kY), Down(kX, kY), Up(kX, kY)}, {}}, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClickFrames(c.steps), c.clicks) << c.name;
        ClickFrames({{Move(kAway, kAway)}});
    }
}

TEST_F(GUIGameButton, AClickWaitsToBeReadUntilTheMouseLeaves)
{
    ClickFrames({{Move(kX, kY), Down(kX, kY)}, {Up(kX, kY)}, {}, {}}, false);
    EXPECT_TRUE(button.WasClicked()) << "held over frames while the mouse stays";
    EXPECT_FALSE(button.WasClicked()) << "read once";

    ClickFrames({{Move(kX, kY), Down(kX, kY)}, {Up(kX, kY)}, {Move(kAway, kY)}, {Move(kX, kY)}}, false);
    EXPECT_FALSE(button.WasClicked()) << "dropped when the mouse left";
}

TEST_F(GUIGameButton, UnscaledOrWithoutPicturesItTakesNoClick)
{
    button.SetScale(0);
    EXPECT_TRUE(ClickFrames({{Move(kX, kY), Down(kX, kY)}, {Up(kX, kY)}}).empty());
    EXPECT_FALSE(button.IsHovered());

    // A style without pictures in the data has no room either.
    button.SetScale(1);
    button.SetStyle(BUTTON_DETAILS);
    EXPECT_TRUE(ClickFrames({{Move(kX, kY), Down(kX, kY)}, {Up(kX, kY)}}).empty());
    rig.DrawOver(kBackground, [&] { button.Draw(1); });
    EXPECT_FALSE(rig.LitOver(kX, kY, kBackground));
}

TEST_F(GUIGameButton, PressedItShowsTheHighlightedPictureOnePixelLower)
{
    // The normal and the highlighted picture are both plain 60 x 30 quads;
    // only the place tells them apart.
    ClickFrames({{Move(kAway, kAway)}});
    rig.DrawOver(kBackground, [&] { button.Draw(1); });
    EXPECT_TRUE(rig.LitOver(kX, 285, kBackground));
    EXPECT_FALSE(rig.LitOver(kX, 284, kBackground));
    EXPECT_FALSE(rig.LitOver(kX, 315, kBackground));

    ClickFrames({{Move(kX, kY), Down(kX, kY)}}, false);
    ASSERT_TRUE(button.IsPressed());
    rig.DrawOver(kBackground, [&] { button.Draw(1); });
    EXPECT_FALSE(rig.LitOver(kX, 285, kBackground));
    EXPECT_TRUE(rig.LitOver(kX, 286, kBackground));
    EXPECT_TRUE(rig.LitOver(kX, 315, kBackground));

    rig.DrawOver(kBackground, [&] { button.Draw(0); });
    EXPECT_FALSE(rig.LitOver(kX, kY, kBackground)) << "alpha 0 draws nothing";
    ClickFrames({{Up(kX, kY)}});
}
