// The level pearls under the mouse and the keys, on a real window with the
// game's pictures: the hover box round the floor point, the click and the
// caption reported to the screen, the pop-in, B and V; and a level list
// shorter than the map's 80 levels.
#include "MapRig.h"

#include "ScratchData.h"

using namespace maptest;

namespace
{
// What a pearl reports, kept for the test.
class Reporter : public PearlReporter
{
public:
    void SetCaption(const char* text, int atX, int atY) override
    {
        caption = text;
        x = atX;
        y = atY;
    }
    void SetClickedLevel(int level) override { clicked.push_back(level); }
    std::string caption;
    int x = 0, y = 0;
    std::vector<int> clicked;
};

class GUIMapPearls : public MapRig
{
protected:
    // One frame per step for the pearl alone: it updates, then draws.
    void Run(PearlObj& pearl, const std::vector<Step>& steps)
    {
        Frames(steps, [&](int) {
            reporter.caption.clear();
            pearl.Update(kDt, nullptr);
            if (core->BeginScene(nullptr))
            {
                pearl.Render();
                core->EndScene();
            }
        });
    }
    Reporter reporter;
};

// At depth 0 the perspective is 1.2, so a pearl of scale 2.5 has a hover
// box of exactly 45 pixels to each side of its floor point; the height
// lifts it onto the screen.
constexpr float kX = 500, kHeight = 760, kDepth = 0;
} // namespace

TEST_F(GUIMapPearls, TheHoverBoxTheClickAndTheCaption)
{
    PearlObj pearl(kX, kHeight, kDepth, 6, 2.5f, 2, &reporter);
    const int y = static_cast<int>(std::lround(pearl.GetPos().y));
    ASSERT_EQ(pearl.GetScale(), 3.0f);
    Run(pearl, {{Move(545, y)}});
    EXPECT_FALSE(pearl.IsHovered()) << "exactly 15 times the scale away is outside";
    EXPECT_TRUE(reporter.caption.empty());
    Run(pearl, {{Move(544, y)}});
    EXPECT_TRUE(pearl.IsHovered());
    EXPECT_EQ(reporter.caption, Text("LevelName_07"));
    EXPECT_EQ(reporter.x, 520);
    EXPECT_EQ(reporter.y, static_cast<int>(pearl.GetPos().y - 20));
    Run(pearl, {{Down(544, y)}, {Up(544, y)}});
    EXPECT_EQ(reporter.clicked, std::vector<int>{6}) << "a press over it reports once";
    Run(pearl, {{Move(500, y - 46)}, {Down(500, y - 46)}, {Up(500, y - 46)}});
    EXPECT_EQ(reporter.clicked.size(), 1u) << "the box is round the floor point, not the raised picture";

    for (auto [level, key] : {std::pair{0, "LevelName_01"}, std::pair{79, "LevelName_80"}})
    {
        PearlObj other(kX, kHeight, kDepth, level, 2.5f, 0, &reporter);
        Run(other, {{Move(500, y)}});
        EXPECT_EQ(reporter.caption, Text(key));
    }
}

TEST_F(GUIMapPearls, PopsInAndBReplaysItVMakesItVanishButItStillAnswers)
{
    PearlObj pearl(kX, kHeight, kDepth, 3, 1.0f, 1, &reporter);
    EXPECT_EQ(pearl.GetState(), PEARL_APPEAR);
    Run(pearl, std::vector<Step>(14)); // 0.22 s: grown past full size
    EXPECT_EQ(pearl.GetState(), PEARL_SETTLE);
    Run(pearl, std::vector<Step>(8)); // settled back to 0.8: the flash
    EXPECT_EQ(pearl.GetState(), PEARL_FLASH);
    Run(pearl, std::vector<Step>(34)); // the glow fades over half a second
    EXPECT_EQ(pearl.GetState(), PEARL_REST);
    EXPECT_NEAR(pearl.GetSize(), 0.8f, 0.04f);

    Run(pearl, {guitest::Type('v')});
    EXPECT_EQ(pearl.GetState(), PEARL_VANISH);
    Run(pearl, std::vector<Step>(40));
    EXPECT_EQ(pearl.GetState(), PEARL_REST);
    EXPECT_EQ(pearl.GetSize(), 0.0f);
    const int y = static_cast<int>(std::lround(pearl.GetPos().y));
    Run(pearl, {{Move(500, y)}, {Down(500, y)}, {Up(500, y)}});
    EXPECT_EQ(reporter.clicked, std::vector<int>{3});
    EXPECT_EQ(reporter.caption, Text("LevelName_04")) << "an unseen pearl still shows its caption";

    Run(pearl, {guitest::Type('b')});
    EXPECT_EQ(pearl.GetState(), PEARL_APPEAR);
    EXPECT_EQ(pearl.GetSize(), 0.0f);
    Run(pearl, {{}});
    EXPECT_EQ(pearl.GetSize(), 5 * kDt) << "growing from nothing again";
}

TEST_F(GUIMapPearls, AShortListLeavesTheMissingLevelsWithoutPearlsAndNeverStartsThem)
{
    ScratchData scratch;
    scratch.Write("level_list.txt", "LEVEL \"One\" { GAME MATH3 \"m3_reef\" PEARL 200 100 }\n"
                                    "LEVEL \"Two\" { GAME PUZZLE \"m3_reef\" PEARL 300 100 }\n"
                                    "LEVEL \"Three\" { GAME MATH3 \"m3_kelp\" PEARL 400 100 }\n");
    ASSERT_EQ(map->LoadLevelList(), 3);
    AtLevel(6);
    ShowMap();
    ASSERT_TRUE(RunUntil([&] { return map->GetPearlCount() == 7; }));
    Idle(20);
    EXPECT_EQ(map->GetPearlCount(), 7) << "no index past the next level";
    std::vector<int> levels;
    for (PearlObj* p : Pearls())
        levels.push_back(p->GetLevel());
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{0, 2})) << "a level of no known game keeps its index but no pearl";

    // The next level is not in the list: Play starts nothing.
    ASSERT_TRUE(RunUntil([&] { return map->GetDialog()->GetState() == DIALOG_SHOWN; }));
    AnswerOk();
    ASSERT_TRUE(RunUntil([&] { return map->GetScriptStep() == 6; }));
    Frames(Click(60, 35));
    Idle(10);
    EXPECT_EQ(map->GetState(), cMap::SCRIPT);
    EXPECT_FALSE(game->IsShown());
    // Its listed levels still play.
    const Vec3 at = Pearls()[0]->GetPos();
    ClickAt(at.x, at.y);
    ASSERT_EQ(map->GetState(), cMap::START_LEVEL);
    EXPECT_EQ(game->GetStem(), "m3_reef");
}
