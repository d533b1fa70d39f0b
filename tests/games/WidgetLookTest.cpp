// The game widgets drawn from the generated data over the sea, as a player
// sees them: every button style plain and lit, every dialog type, the start
// banner at its stages, a message in flight and both bars. Each picture must
// show where the widget stands; with TIDEWANDER_SHOTS set to a folder every
// frame is also saved there to be looked at.
#include "Button.h"
#include "Dialog.h"
#include "GameGui.h"
#include "MapGui.h"
#include "WidgetLookRig.h"
#include "cMessageGo.h"
#include "cjMessage.h"
#include "vornFont.h"
#include "vornFormatText.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using widgetlook::WidgetLookRig;

namespace
{
// One step at sixty frames a second. The loops below count in these steps, so 20 of them run a
// third of a second and 120 run two seconds.
constexpr float kDt = 1.0f / 60;

class WidgetLook : public ::testing::Test
{
  protected:
    // The bare sea is taken before a widget is drawn. Each check compares its frame with this
    // copy, so whatever differs is put down to the widget.
    void SetUp() override { sea = rig.SeaAlone(); }
    WidgetLookRig rig;
    std::vector<uint32_t> sea;
};
} // namespace

TEST_F(WidgetLook, EveryButtonStylePlainAndLit)
{
    // Styles go in from BUTTON_OK upwards, while the drawing and checking loops take index i as
    // style i + 1. The two agree only while BUTTON_OK is 1 and the styles have no gaps.
    std::vector<std::unique_ptr<Button>> buttons;
    for (int style = BUTTON_OK; style <= BUTTON_UNTIMED; ++style)
    {
        auto b = std::make_unique<Button>();
        b->SetStyle(style);
        buttons.push_back(std::move(b));
    }
    // Gives the grid point for a row and a column: row 2 of column 1 is at x = 110 + 150 = 260, y
    // = 60 + 112 = 172.
    auto place = [](int i, int column, float& x, float& y)
    {
        x = 110.0f + column * 150.0f + (i % 2) * 0;
        y = 60.0f + i * 56.0f;
    };
    rig.Draw(
        [&]
        {
            for (int i = 0; i < BUTTON_UNTIMED; ++i)
            {
                float x, y;
                place(i, 0, x, y);
                buttons[i]->SetPos(x, y);
                buttons[i]->SetScale(1);
                buttons[i]->Draw(1);
                // The lit picture, as the mouse over it shows it.
                place(i, 1, x, y);
                vornSprite* lit = rig.Resources()->GetSprite(Button::HighlightedPicture(i + 1));
                // A failed ASSERT returns from this lambda only; the shot and the checks after it
                // still run.
                ASSERT_NE(lit, nullptr) << Button::HighlightedPicture(i + 1);
                // Half the picture's size is taken off the grid point, so a 60 x 30 picture for
                // (260, 60) is passed (230, 45).
                lit->RenderTransformed(x - lit->srcW / 2, y - lit->srcH / 2, 0, 1, 1);
                // At the dialogs' panel scale.
                place(i, 2, x, y);
                buttons[i]->SetPos(x, y);
                buttons[i]->SetScale(0.7f);
                buttons[i]->Draw(1);
                place(i, 3, x, y);
                buttons[i]->SetPos(x, y);
                // No new scale is set here: the 0.7 from the column before is kept and only the
                // argument of Draw changes.
                buttons[i]->Draw(0.5f);
            }
        });
    rig.Shot("buttons");
    // Only the first column is measured. Its box reaches 30 pixels to each side of x = 110 and 15
    // above and below the row's y, 60 x 30 = 1800 pixels, of which more than 600 must differ from
    // the sea.
    for (int i = 0; i < BUTTON_UNTIMED; ++i)
        EXPECT_GT(rig.Changed(80, 45 + i * 56, 140, 75 + i * 56, sea), 600) << "style " << i + 1;
}

TEST_F(WidgetLook, EveryDialogType)
{
    struct Case
    {
        const char* name;
        int type;
        float x, y;
        const char* text;
    } cases[] = {
        {"dialog_ok", DIALOG_OK, 200, 420, "Welcome back, Marina!\nThe tide is turning.\nShall we swim on?"},
        {"dialog_next", DIALOG_NEXT, 820, 420, "Follow the bubbles\ndown into the kelp\nforest..."},
        {"dialog_yesno", DIALOG_YESNO, 200, 420, "Leave this level?\nWhat you found here\nwill be lost."},
        {"dialog_close", DIALOG_CLOSE, 820, 420, "Find every shell\nhidden in the reef."},
        {"dialog_click", DIALOG_CLICK, 170, 410, "Click two oysters\nwith the same\npicture inside."},
        {"dialog_timed", DIALOG_TIMED, 500, 420, "Race the clock,\nor swim at your\nown pace?"},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case, so no state is carried over from the type before.
        Dialog dialog;
        dialog.Show(c.x, c.y, c.type, 0.7f, 0.7f, c.text);
        for (int i = 0; i < 20; ++i)
            dialog.Update(kDt);
        // The panel has to be fully open before it is measured; if a third of a second is not
        // enough, the test stops here rather than judge a half-open one.
        ASSERT_EQ(dialog.GetState(), DIALOG_SHOWN) << c.name;
        rig.Draw([&] { dialog.Draw(1); });
        rig.Shot(c.name);
        // The panel rises from its anchor, to the right of it or (mirrored) to the left.
        const int x1 =
            dialog.IsMirrored() ? static_cast<int>(dialog.GetX()) - 360 : static_cast<int>(dialog.GetX());
        // The box is 360 x 140 = 50400 pixels, standing on the anchor's y. A mirrored dialog whose
        // GetX gives 820 is looked for from x = 460 to 820.
        EXPECT_GT(rig.Changed(x1, static_cast<int>(c.y) - 140, x1 + 360, static_cast<int>(c.y), sea), 30000)
            << c.name;
    }
}

TEST_F(WidgetLook, TheStartBannerAtItsStages)
{
    // One banner runs through all the moments and is never restarted, so the moments must be
    // listed in rising order of time.
    cMessageGo banner;
    banner.Start();
    struct Moment
    {
        float at;
        const char* name;
    } moments[] = {
        {0.35f, "banner_rise"}, {1.3f, "banner_wait"}, {1.95f, "banner_go"}, {2.35f, "banner_wobble"}};
    float t = 0;
    for (const Moment& m : moments)
    {
        // Stops at the first step that reaches the moment, so the picture is at most about one
        // frame late.
        while (t < m.at)
        {
            banner.Update(kDt);
            t += kDt;
        }
        rig.Draw([&] { banner.Render(); });
        rig.Shot(m.name);
        EXPECT_GT(rig.Changed(250, 200, 774, 768, sea), 5000) << m.name;
    }
}

TEST_F(WidgetLook, AMessageInFlight)
{
    cjMessage messages;
    vornFont* font = rig.Resources()->GetFont("msg_font");
    // Ends the test before a null font could be handed to AddText.
    ASSERT_NE(font, nullptr);
    messages.AddText(font, 512, 380, 0, 1.3f, 0.1f, 1, 0.5f, "Level");
    messages.AddText(font, 512, 450, 0.1f, 1.3f, 0.1f, 1, 0.5f, "Complete");
    float t = 0;
    // Time only moves forward here too, so these must rise. Each also names its picture: 0.75
    // becomes message_75.
    for (float at : {0.3f, 0.75f, 1.3f})
    {
        while (t < at)
        {
            messages.UpdateAll(kDt);
            t += kDt;
        }
        rig.Draw([&] { messages.RenderAll(); });
        rig.Shot("message_" + std::to_string(static_cast<int>(at * 100)));
        // The box is centred on x = 512, where both texts are placed, and takes in both of their
        // heights, 380 and 450.
        EXPECT_GT(rig.Changed(300, 300, 724, 470, sea), 2000) << at;
    }
}

TEST_F(WidgetLook, BothBarsAtRest)
{
    // The profile is global and is filled before a bar is shown. The limit, level and score hold
    // for the whole test, while each game bar case sets its own timeLeft.
    g_playerProfile.timeLimit = 180000;
    g_playerProfile.timeLeft = 121000;
    g_playerProfile.currentLevel = 16;
    g_playerProfile.totalScore = 48250;
    vornSprite* leftEar = rig.Resources()->GetSprite("guiLeftEar");
    vornSprite* rightEar = rig.Resources()->GetSprite("guiRightEar");
    // Called after a bar has drawn, so the ears lie on top of it. An ear whose sprite was not
    // found is left out without failing the test.
    auto ears = [&]
    {
        if (leftEar)
            leftEar->Render(0, 0);
        if (rightEar)
            rightEar->Render(1024, 0);
    };

    MapGui map;
    map.Show();
    for (int i = 0; i < 120; ++i)
        map.Update(kDt);
    ASSERT_TRUE(map.IsShown());
    rig.Draw(
        [&]
        {
            map.Draw();
            ears();
        });
    rig.Shot("mapbar");
    // The strip across the top is 1024 x 70 = 71680 pixels, so more than half of it must be
    // covered.
    EXPECT_GT(rig.Changed(0, 0, 1024, 70, sea), 40000);

    struct Case
    {
        const char* name;
        bool hog, hintReady, match3, clock;
        float timeLeft;
    } cases[] = {
        {"gamebar_match3", false, false, true, true, 121000},
        {"gamebar_hog", true, true, false, true, 50000},
        {"gamebar_unstarted", true, false, false, false, 180000},
    };
    for (const Case& c : cases)
    {
        // Set before the bar is created and updated, so the bar runs its whole two seconds with
        // this case's time.
        g_playerProfile.timeLeft = c.timeLeft;
        GameGui bar;
        bar.Show();
        for (int i = 0; i < 120; ++i)
            bar.Update(kDt);
        ASSERT_TRUE(bar.IsShown());
        rig.Draw(
            [&]
            {
                bar.Draw(c.hog, c.hintReady, c.match3, c.clock);
                ears();
            });
        rig.Shot(c.name);
        EXPECT_GT(rig.Changed(0, 0, 1024, 70, sea), 40000) << c.name;
    }
}

TEST_F(WidgetLook, EveryLevelNameFitsTheBarsPlate)
{
    // The caption starts 9 pixels into a 259-pixel plate; the prompt stands
    // in the 184-pixel porthole.
    vornFont* font = rig.Resources()->GetFont(GameGui::kLabelFont);
    ASSERT_NE(font, nullptr);
    const char* format = rig.Resources()->GetText(GameGui::kLevelNameFormat);
    // The scale is set on the font before anything is measured: 0.6 for the captions, then 0.4 for
    // the prompt.
    font->scale = 0.6f;
    for (int level = 1; level <= 80; ++level)
    {
        char key[32], caption[256];
        std::snprintf(key, sizeof key, GameGui::kLevelNamePattern, level);
        const char* name = rig.Resources()->GetText(key);
        // An empty name would pass the width check with ease, so it is caught separately.
        EXPECT_STRNE(name, "") << key;
        vornFormatText(caption, sizeof caption, format, {level, name});
        // From 9 pixels in, 250 of the plate's 259 are left; a limit of 244 keeps 6 free at the
        // right end.
        EXPECT_LE(font->GetStringWidth(caption, true), 244) << caption;
    }
    font->scale = 0.4f;
    // 170 of the porthole's 184 pixels leaves 14 over, 7 on each side when the text is centred.
    EXPECT_LE(font->GetStringWidth(rig.Resources()->GetText(GameGui::kClickFieldText), true), 170);
}
