// The map bar and the in-game bar with injected mouse messages: clicks count
// in the frame of the release only and never while a bar slides; every area
// of the in-game bar answers; its clock text, its time bar's colour and
// height, and how its time and score glide towards the player's.
#include "GameGui.h"
#include "MapGui.h"
#include "PngWriter.h"
#include "WidgetRig.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace widgettest;

namespace
{
constexpr uint32 kBackground = 0xFF0A2A57;
constexpr int kPlayX = 40, kPlayY = 30;
constexpr int kAway = 500;

// Updates the bar in every frame and answers what WhichButton said in each.
template <typename Bar> std::vector<int> Answers(WidgetRig& rig, Bar& bar, const std::vector<Step>& steps)
{
    std::vector<int> answers;
    rig.Frames(steps,
               [&](int)
               {
                   bar.Update(kDt);
                   answers.push_back(bar.WhichButton());
               });
    return answers;
}

template <typename Bar> int FramesUntilShown(WidgetRig& rig, Bar& bar)
{
    int frames = 0;
    rig.Idle(200,
             [&](int)
             {
                 if (!bar.IsShown())
                 {
                     bar.Update(kDt);
                     ++frames;
                 }
             });
    return frames;
}

// A press away from the bar, a move onto (x, y) and the release there.
std::vector<Step> DragOnto(int x, int y)
{
    return {{Move(kAway, kAway), Down(kAway, kAway)}, {Move(x, y)}, {Up(x, y)}, {}};
}

class GUIGameBars : public ::testing::Test
{
  protected:
    WidgetRig rig;
};
} // namespace

TEST_F(GUIGameBars, TheMapBarTakesClicksAtRestInTheReleaseFrameOnly)
{
    MapGui bar;
    bar.Show();
    bar.Hide(); // ignored while it slides in
    std::vector<int> sliding = Answers(rig, bar, Click(kPlayX, kPlayY));
    EXPECT_TRUE(bar.IsSliding());
    EXPECT_EQ(sliding, (std::vector<int>{0, 0})) << "no click while sliding in";
    ASSERT_GT(FramesUntilShown(rig, bar), 0);
    EXPECT_EQ(bar.GetY(), 0);

    EXPECT_EQ(Answers(rig, bar, DragOnto(kPlayX, kPlayY)), (std::vector<int>{0, 0, MAPGUI_PLAY, 0}));
    EXPECT_EQ(Answers(rig, bar, Click(980, 30)), (std::vector<int>{0, MAPGUI_MENU}));
    EXPECT_EQ(bar.WhichButton(), MAPGUI_MENU) << "read again in the same frame";
    EXPECT_EQ(Answers(rig, bar, Click(200, 15)), (std::vector<int>{0, MAPGUI_NEWGAME}));
    EXPECT_EQ(Answers(rig, bar, Click(700, 15)), (std::vector<int>{0, MAPGUI_ACHIEVE}));

    // The owner hides the bar on a click; the click is not seen again.
    rig.Frames({{Move(kPlayX, kPlayY), Down(kPlayX, kPlayY)}, {Up(kPlayX, kPlayY)}},
               [&](int i)
               {
                   bar.Update(kDt);
                   if (i == 1)
                   {
                       EXPECT_EQ(bar.WhichButton(), MAPGUI_PLAY);
                       bar.Hide();
                   }
               });
    EXPECT_EQ(Answers(rig, bar, std::vector<Step>(5)), std::vector<int>(5, 0));
    EXPECT_TRUE(bar.IsSliding());
}

TEST_F(GUIGameBars, TheGameBarTakesClicksAtRestInTheReleaseFrameOnly)
{
    GameGui bar;
    bar.Show();
    EXPECT_EQ(Answers(rig, bar, Click(kPlayX, kPlayY)), (std::vector<int>{0, 0})) << "sliding in";
    ASSERT_GT(FramesUntilShown(rig, bar), 0);

    // Every area answers in every game, drawn or not.
    struct Area
    {
        int x, y, button;
    } areas[] = {{kPlayX, kPlayY, GAMEGUI_PAUSE},
                 {980, 30, GAMEGUI_MENU},
                 {815, 75, GAMEGUI_HINT},
                 {130, 80, GAMEGUI_HELP},
                 {700, 70, GAMEGUI_SKIP}};
    for (const Area& a : areas)
        EXPECT_EQ(Answers(rig, bar, DragOnto(a.x, a.y)), (std::vector<int>{0, 0, a.button, 0})) << a.button;
    EXPECT_EQ(Answers(rig, bar, DragOnto(400, 300)), (std::vector<int>{0, 0, 0, 0})) << "off the bar";

    bar.Hide();
    EXPECT_EQ(Answers(rig, bar, Click(kPlayX, kPlayY)), (std::vector<int>{0, 0})) << "sliding out";
    rig.Idle(100, [&](int) { bar.Update(kDt); });
    EXPECT_FALSE(bar.IsSliding());
    EXPECT_EQ(bar.GetY(), -100);
    EXPECT_EQ(Answers(rig, bar, Click(kPlayX, kPlayY)), (std::vector<int>{0, 0})) << "hidden";
}

TEST(GameBarClock, TheClockShowsMinutesAndSecondsWithinTheHour)
{
    struct Case
    {
        float ms;
        const char* text;
    } cases[] = {
        {3723000, "02:03"}, // one hour, two minutes and three seconds
        {63999, "01:03"},
        {64000, "01:04"},
        {59999.9f, "00:59"},
        {3600000, "00:00"},
        {0, "00:00"},
        {-2500, "00:00"},
        {NAN, "00:00"},
        {INFINITY, "00:00"},
        {3599000, "59:59"},
        // Far beyond any level: some time within the hour, never a longer text.
        {1e30f, nullptr},
        {4.3e9f, nullptr},
        {-1e30f, "00:00"},
    };
    for (const Case& c : cases)
    {
        char text[16];
        GameGui::FormatClock(c.ms, text, sizeof text);
        if (c.text)
        {
            EXPECT_STREQ(text, c.text) << c.ms;
            continue;
        }
        ASSERT_EQ(std::strlen(text), 5u) << c.ms;
        EXPECT_EQ(text[2], ':');
        EXPECT_LT(std::atoi(text), 60);
        EXPECT_LT(std::atoi(text + 3), 60);
    }
}

TEST_F(GUIGameBars, TheBarShowsAnHourTwoMinutesAndThreeSecondsAs0203)
{
    // A clock font whose glyphs are boxes of one colour each ('0' to '9',
    // then ':'), so the drawn text can be read back from the frame.
    const std::string glyphs = "0123456789:";
    auto colourOf = [](size_t i)
    { return 0xFF000000u | uint32(20 + 20 * i) << 16 | uint32(235 - 20 * i) << 8 | 0x80; };
    constexpr int kW = 10, kH = 12;
    std::vector<uint8_t> rgba(glyphs.size() * kW * kH * 4);
    VfntBuilder font;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        font.Set(glyphs[i], static_cast<int>(i) * kW, 0, kW, kH, 0, 0);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                uint8_t* p = &rgba[((y * glyphs.size() + i) * kW + x) * 4];
                const uint32 c = colourOf(i);
                p[0] = static_cast<uint8_t>(c >> 16);
                p[1] = static_cast<uint8_t>(c >> 8);
                p[2] = static_cast<uint8_t>(c);
                p[3] = 0xFF;
            }
    }
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(fontbake::EncodePng(rgba, static_cast<int>(glyphs.size()) * kW, kH, png, error)) << error;
    rig.data->Write("clock.png", png);
    rig.data->Write("clock.vfnt", font.bytes);
    rig.data->Write("clock.vrc", std::string("FONT \"num\" { FILENAME = \"clock.vfnt\" }\n"));
    vornResMgr clockData("clock.vrc");
    g_resManager = &clockData;

    g_playerProfile.timeLeft = 3723000; // one hour, two minutes, three seconds
    g_playerProfile.timeLimit = 4000000;
    g_playerProfile.timeless = 0;
    GameGui bar;
    bar.Show();
    FramesUntilShown(rig, bar);
    rig.DrawOver(kBackground, [&] { bar.Draw(false, false, true, true); });
    g_resManager = rig.resources.get();

    // "mm:ss" in boxes 6 wide centred on 512 from y 25: the boxes' middles.
    std::string shown;
    for (int x : {500, 506, 512, 518, 524})
    {
        char seen = '?';
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (Near(rig.At(x, 28), colourOf(i), 6))
                seen = glyphs[i];
        shown += seen;
    }
    EXPECT_EQ(shown, "02:03");
}

TEST_F(GUIGameBars, TheClockTurnsYellowUnderSixtyFourSeconds)
{
    // "mm:ss" in 6 x 7 boxes centred on 512 from y 25: x 497 to 527. The
    // time bar covers x 500 to 520, so the text is read at x 524.
    for (float ms : {63999.0f, 64000.0f})
    {
        g_playerProfile.timeLeft = ms;
        g_playerProfile.timeLimit = 120000;
        GameGui bar;
        bar.Show();
        FramesUntilShown(rig, bar);
        rig.DrawOver(kBackground, [&] { bar.Draw(false, false, true, true); });
        EXPECT_TRUE(Near(rig.At(524, 28), ms < 64000 ? GameGui::kHurryColour : 0xFFFFFFFF)) << ms;
    }
}

TEST_F(GUIGameBars, TheTimeBarLosesItsTopAndTurnsFromGreenToRed)
{
    // The column is 100 high at y 0 to 100; the clock text lies over its
    // rows 25 to 33, so the checks keep away from them.
    struct Case
    {
        float ms;
        uint32 limit;
        int top; // first lit row; 100 for none
        uint32 colour;
    } cases[] = {
        {10000, 100000, 90, 0xFFFF0000}, {35000, 100000, 65, 0xFFFF7F00},  {60000, 100000, 40, 0xFFFFFF00},
        {85000, 100000, 15, 0xFF7FFF00}, {100000, 100000, 0, 0xFF00FF00},  {150000, 100000, 0, 0xFF00FF00},
        {20000, 0, 100, 0xFFFF0000},     {-5000, 100000, 100, 0xFFFF0000},
    };
    for (const Case& c : cases)
    {
        g_playerProfile.timeLeft = c.ms;
        g_playerProfile.timeLimit = c.limit;
        GameGui bar;
        bar.Show();
        FramesUntilShown(rig, bar);
        EXPECT_EQ(GameGui::TimeBarColour(c.ms, static_cast<float>(c.limit)), c.colour) << c.ms;
        rig.DrawOver(kBackground, [&] { bar.Draw(false, false, true, true); });
        const int probe = c.top < 25 ? 70 : (c.top + 100) / 2;
        if (c.top == 100)
        {
            EXPECT_FALSE(rig.LitOver(505, 90, kBackground)) << c.ms << " / " << c.limit;
            continue;
        }
        EXPECT_TRUE(Near(rig.At(505, probe), c.colour)) << c.ms;
        if (c.top > 0)
        {
            EXPECT_FALSE(rig.LitOver(505, c.top - 1, kBackground)) << c.ms;
        }
    }
}

TEST_F(GUIGameBars, TheShownScoreCountsUpSlowlyAndDownFastAndTheTimeQuickly)
{
    g_playerProfile.totalScore = 1000;
    g_playerProfile.timeLeft = 90000;
    GameGui bar;
    bar.Show();
    EXPECT_EQ(bar.GetShownScore(), 1000);
    EXPECT_EQ(bar.GetShownLevel(), 1);

    g_playerProfile.levelScore = 500;
    g_playerProfile.timeLeft = 60000; // 30 s less: a fifth of a second to show
    int frames = 0;
    for (; bar.GetShownScore() < 1500 && frames < 1000; ++frames)
        bar.Update(kDt);
    EXPECT_EQ(frames, 320) << "500 points up in 5 s";
    EXPECT_EQ(bar.GetShownTime(), 60000);

    g_playerProfile.levelScore = 0;
    for (frames = 0; bar.GetShownScore() > 1000 && frames < 1000; ++frames)
        bar.Update(kDt);
    EXPECT_EQ(frames, 32) << "500 points down in half a second";

    bar.SetCounting(false);
    g_playerProfile.levelScore = 100;
    bar.Update(kDt);
    EXPECT_EQ(bar.GetShownScore(), 1000) << "not counting";
}
