// The results and help panels on a real window with injected clicks: the
// results panel drops in, reveals its lines in order a quarter of a second
// apart and shows exactly the figures it was given, closes only with its Ok
// once every line is out; the help panel pages within its eight pages and
// keeps its page between openings. The panels' font draws every digit as a
// bar of its own width, so the figures can be read back from the frame.
#include "../toolkit/GUITestRig.h"
#include "GlobalRecords.h"
#include "cHelp.h"
#include "cLevelWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using namespace guitest;

namespace
{
constexpr uint32 kBackground = 0xFF000000;
constexpr float kFontScale = 0.8f;
// Glyphs: a digit d is 5 (d + 2) wide, a colon 3, every other character 10;
// all stand 5 apart. Digits and the colon are 12 high, the rest 6, so a row
// 8 below a line's top crosses the figures and nothing else.
constexpr int kGap = 5, kTall = 12, kShort = 6, kDigitRow = 8;

std::vector<uint8_t> DigitFont()
{
    VfntBuilder b;
    for (int c = ' '; c < 127; ++c)
        b.Set(c, 0, 0, 10, kShort, 0, kGap);
    for (int d = 0; d <= 9; ++d)
        b.Set('0' + d, 0, 0, 5 * (d + 2), kTall, 0, kGap);
    b.Set(':', 0, 0, 3, kTall, 0, kGap);
    return b.bytes;
}

std::string PanelScript()
{
    std::string s = "FONT \"sevilla_decor\" { FILENAME = \"digits.vfnt\" }\n";
    for (const char* b : {"Ok", "Prev", "Next"})
        for (int n : {1, 2})
            s += "SPRITE \"guiButton" + std::string(b) + std::to_string(n) + "\" { RECT = 0, 0, 60, 30 }\n";
    for (int n = 1; n <= 8; ++n)
        s += "SPRITE \"PuzzleHelp0" + std::to_string(n) + "\" { RECT = 0, 0, 100, 50 }\n";
    for (const char* key : {"LevelNr", "LevelScore", "TotalScore", "LevelTime2", "TimeBonus", "NoTimeRecord",
                            "NoScoreRecord", "AchieveDolphin"})
        s += "TEXT \"" + std::string(key) + "\" \"words\"\n";
    s += "TEXT \"AchieveTOP10\" \"place %i\"\n";
    return s;
}

class PanelRig : public Rig
{
public:
    PanelRig()
    {
        data->Write("digits.vfnt", DigitFont());
        data->Write("panels.vrc", PanelScript());
        EXPECT_TRUE(resources->LoadScript("panels.vrc"));
    }
    // One frame per step; `update` runs in each frame.
    void Frames(const std::vector<Step>& steps, const std::function<void()>& update)
    {
        Run(steps, [&](int) { update(); });
    }
    void DrawAlone(const std::function<void()>& draw)
    {
        ASSERT_TRUE(window->core->BeginScene(nullptr));
        window->core->Clear(kBackground);
        draw();
        window->core->EndScene();
        int w = 0, h = 0;
        ASSERT_TRUE(window->core->ReadBackPixels(nullptr, pixels, w, h));
    }
    // The figures drawn along row y from x on: each lit run is a glyph,
    // read back from its width; they end at a wide enough gap.
    std::string FiguresAt(int x, int y) const
    {
        std::string out;
        int unlit = 0;
        for (int run = 0; x < 1024 && (out.empty() || unlit < 20); ++x)
        {
            if (Lit(x, y))
            {
                ++run;
                unlit = 0;
                continue;
            }
            if (run > 0)
                out += run <= 3 ? ':' : static_cast<char>('0' + std::lround(run / (5 * kFontScale)) - 2);
            run = 0;
            ++unlit;
        }
        return out;
    }
};

class GUIResultsPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::strcpy(g_globalRecords.levelBestTimeName[6], "Finn");
        std::strcpy(g_globalRecords.levelBestScoreName[6], "Kai");
        panel = std::make_unique<cLevelWin>();
    }
    // Frames until the panel reaches `state` (at most `limit`); answers how
    // many it took.
    int RunUntil(int state, int limit = 400)
    {
        int frames = 0;
        while (panel->GetState() != state && frames < limit)
        {
            rig.Frames({{}}, [&] { panel->Update(kDt); });
            ++frames;
        }
        return frames;
    }
    // Where a line's figures start, and the row that crosses them.
    int ValueX() const { return static_cast<int>(panel->GetMotion().x) + 181; }
    int Row(float dy) const { return static_cast<int>(panel->GetMotion().y + dy) + kDigitRow; }

    PanelRig rig;
    std::unique_ptr<cLevelWin> panel;
};
} // namespace

TEST_F(GUIResultsPanel, ShowsTheFiguresItWasGivenAndNoTimeBelowZero)
{
    struct Case
    {
        const char* name;
        LevelResults results;
        std::string number, score, total, time, bonus, topTen;
    } cases[] = {
        {"timed, into the top ten",
         {6, true, 125.9f, 350, 1234, 56789, 2, false, false, 3, true, false, false, false},
         "7", "1234", "56789", "02:05", "350", "3"},
        {"skipped after the clock ran past its limit",
         {6, true, -3.5f, 0, 0, 9070, 0, false, false, -1, false, false, false, false},
         "7", "0", "9070", "00:00", "0", ""},
        {"untimed: no time and no bonus line",
         {6, false, 99, 0, 480, 1000, 1, false, false, 8, false, false, false, false},
         "7", "480", "1000", "", "", "8"},
    };
    for (const Case& c : cases)
    {
        panel->SetResults(c.results);
        panel->Open();
        RunUntil(cLevelWin::STATE_WAITING);
        ASSERT_EQ(panel->GetState(), cLevelWin::STATE_WAITING) << c.name;
        rig.DrawAlone([&] { panel->Render(); });
        EXPECT_EQ(rig.FiguresAt(ValueX(), Row(-110)), c.number) << c.name;
        EXPECT_EQ(rig.FiguresAt(ValueX(), Row(-85)), c.score) << c.name;
        EXPECT_EQ(rig.FiguresAt(ValueX(), Row(-60)), c.total) << c.name;
        EXPECT_EQ(rig.FiguresAt(ValueX(), Row(-35)), c.time) << c.name;
        EXPECT_EQ(rig.FiguresAt(ValueX(), Row(-10)), c.bonus) << c.name;
        // The place in the top ten stands after the achievements shown before
        // it: below the records when timed, in their place when untimed.
        const float topTenY = c.results.timed ? 25 * 10 - 110 : 25 * 7 - 110;
        EXPECT_EQ(rig.FiguresAt(static_cast<int>(panel->GetMotion().x) - 300, Row(topTenY)), c.topTen) << c.name;
    }
}

TEST_F(GUIResultsPanel, RevealsLineByLineAndClosesOnlyWithOkOnceAllAreOut)
{
    panel->SetResults({6, true, 70, 100, 500, 5000, 3});
    panel->Open();
    // Grown in about 0.29 s, some 270 pixels lower.
    const int grow = RunUntil(cLevelWin::STATE_REVEAL_NUMBER);
    EXPECT_NEAR(grow * kDt, 0.29f, 0.02f);
    EXPECT_NEAR(panel->GetMotion().y, 100 + 270, 12);

    const int okX = 512, okY = static_cast<int>(panel->GetMotion().y) + 202;
    int frame = 0, revealedAt[cLevelWin::LINE_COUNT] = {};
    // Clicks on Ok during the reveal do not close the panel.
    auto click = Click(okX, okY);
    while (panel->GetState() != cLevelWin::STATE_WAITING && frame < 200)
    {
        const bool pressNow = frame == 20;
        rig.Frames(pressNow ? click : std::vector<Step>{{}}, [&] {
            panel->Update(kDt);
            rig.DrawAlone([&] { panel->Render(); });
        });
        frame += pressNow ? 2 : 1;
        for (int line = 0; line < cLevelWin::LINE_BONUS + 1; ++line)
            if (!revealedAt[line] && panel->IsRevealed(line))
                revealedAt[line] = frame;
        ASSERT_NE(panel->GetState(), cLevelWin::STATE_CLOSING);
    }
    // A quarter of a second a line, a pause before the time line.
    EXPECT_EQ(revealedAt[cLevelWin::LINE_SCORE] - revealedAt[cLevelWin::LINE_NUMBER], 17);
    EXPECT_EQ(revealedAt[cLevelWin::LINE_TOTAL] - revealedAt[cLevelWin::LINE_SCORE], 17);
    EXPECT_EQ(revealedAt[cLevelWin::LINE_TIME] - revealedAt[cLevelWin::LINE_TOTAL], 18);
    EXPECT_EQ(revealedAt[cLevelWin::LINE_BONUS] - revealedAt[cLevelWin::LINE_TIME], 17);

    rig.Frames(Rig::Then(click, {{Move(900, 700)}}), [&] {
        panel->Update(kDt);
        rig.DrawAlone([&] { panel->Render(); });
    });
    EXPECT_EQ(panel->GetState(), cLevelWin::STATE_CLOSING);
    EXPECT_LT(RunUntil(cLevelWin::STATE_CLOSED), 30);
    EXPECT_TRUE(panel->IsClosed());
}

TEST(GUIHelpPanel, PagesWithinItsEightPagesAndKeepsItsPage)
{
    PanelRig rig;
    cHelp help;
    auto frames = [&](const std::vector<Step>& steps) {
        rig.Frames(steps, [&] {
            help.Update(kDt);
            rig.DrawAlone([&] { help.Render(); });
        });
    };
    help.Open();
    while (help.GetState() != cHelp::STATE_OPEN)
        frames({{}});
    const int y = static_cast<int>(help.GetMotion().y) + 202;
    const int prevX = 512 - 170, nextX = 512 + 170;

    // On the first page Back is neither drawn nor heard, not even later.
    EXPECT_FALSE(rig.Lit(prevX, y));
    EXPECT_TRUE(rig.Lit(nextX, y));
    frames(Click(prevX, y));
    EXPECT_EQ(help.GetPage(), 0);
    frames(Click(nextX, y));
    frames({{}});
    EXPECT_EQ(help.GetPage(), 1);
    EXPECT_TRUE(rig.Lit(prevX, y));

    for (int i = 0; i < 9; ++i)
        frames(Click(nextX, y));
    EXPECT_EQ(help.GetPage(), 7);
    EXPECT_FALSE(rig.Lit(nextX, y));
    frames(Click(prevX, y));
    frames({{}});
    EXPECT_EQ(help.GetPage(), 6);

    frames(Rig::Then(Click(512, y), {{Move(900, 700)}}));
    EXPECT_EQ(help.GetState(), cHelp::STATE_CLOSING);
    while (!help.IsClosed())
        frames({{}});
    help.Open();
    EXPECT_EQ(help.GetPage(), 6);
}
