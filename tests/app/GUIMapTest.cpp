// The map screen driven as a player drives it, on the build's game data:
// pearls popping in, a pearl click starting its level on the game screen,
// the map's talk on each story path, the bar's Menu and New game with the
// shared windows, the comics before their levels, the cheat word and the
// statistics panel.
#include "MapRig.h"

#include "CrabObj.h"
#include "DialogId.h"
#include "GUIWindow.h"
#include "MapGui.h"
#include "NerillaObj.h"
#include "cAchieve.h"
#include "cHiScore.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace maptest;

namespace
{
// Where the bar's buttons take the mouse, and the shared question windows'
// answers once dropped in at (512, 400).
constexpr int kMenuX = 977, kNewGameX = 268, kAchieveX = 750, kBarY = 16;
constexpr int kYesX = 512 - 172 + 122, kNoX = 512 - 172 + 217, kAnswerY = 400 - 104 + 164;

class GUIMap : public MapRig
{
protected:
    // Shows the map and waits until the bar is in and the map's talk runs.
    void Enter()
    {
        ShowMap();
        ASSERT_TRUE(RunUntil([&] { return map->GetState() != cMap::SHOW_BAR && map->GetState() != cMap::BAR_OPENING; }));
    }
    // Waits for the speech of this key to be fully shown.
    bool Hears(const char* key)
    {
        const std::string want = Text(key);
        EXPECT_FALSE(want.empty()) << key;
        const bool heard = RunUntil([&] {
            return map->GetDialog()->GetState() == DIALOG_SHOWN && want == Said();
        });
        EXPECT_TRUE(heard) << "never said " << key << " (last said: " << Said() << ")";
        return heard;
    }
    GUIWindow* Window(int id) { return static_cast<GUIWindow*>(g_guiManager->GetControl(id)); }
    void WaitForWindow(int id)
    {
        ASSERT_TRUE(RunUntil([&] { return Window(id)->GetEffect() == GUIEFFECT_NONE; }));
    }
    PearlObj* PearlOf(int level)
    {
        for (PearlObj* p : Pearls())
            if (p->GetLevel() == level)
                return p;
        return nullptr;
    }
};
} // namespace

TEST_F(GUIMap, PearlsPopInOneAFrameFinishedSmallWithTheirCupTheNextLarge)
{
    g_playerProfile.levelsCompleted = 80;
    g_playerProfile.currentLevel = 79;
    g_playerProfile.storyFlags[7] = 1;
    for (int i = 0; i < 80; ++i)
        g_playerProfile.levelCup[i] = i % 4;
    ShowMap();
    // 20 a second at most: the clock passes 1 every fourth frame of 1/64 s.
    Idle(64);
    EXPECT_EQ(Pearls().size(), 16u);
    ASSERT_TRUE(RunUntil([&] { return map->GetPearlCount() == 80; }));
    Idle(2);
    ASSERT_EQ(Pearls().size(), 80u);
    for (PearlObj* p : Pearls())
        EXPECT_EQ(p->GetFrame(), p->GetLevel() % 4) << "level " << p->GetLevel();

    // A fresh player: one pearl, level 1's, large.
    ResetProfile();
    map->Reenter();
    Idle(20);
    ASSERT_EQ(Pearls().size(), 1u);
    PearlObj* first = Pearls()[0];
    EXPECT_EQ(first->GetLevel(), 0);
    EXPECT_EQ(first->GetFrame(), 0);
    float perspective = 0;
    AquaProject(0, first->GetPos().z, &perspective);
    EXPECT_FLOAT_EQ(first->GetScale(), 1.5f * perspective);
}

TEST_F(GUIMap, APearlClickStartsItsLevelOnceTheSpeechHasGone)
{
    AtLevel(2);
    Enter();
    ASSERT_TRUE(Hears("MapDialog_Before_Level_03"));
    // While the heroine speaks, a click on a pearl is not taken.
    ASSERT_TRUE(RunUntil([&] { return PearlOf(0) != nullptr; }));
    const Vec3 at = PearlOf(0)->GetPos();
    ClickAt(at.x, at.y);
    EXPECT_EQ(map->GetClickedLevel(), -1);
    AnswerOk();
    ASSERT_TRUE(RunUntil([&] { return map->GetScriptStep() == 6; }));
    EXPECT_EQ(map->GetState(), cMap::SCRIPT) << "the level path waits for a pearl";

    // The first level's pearl: a replay of level 1.
    ClickAt(at.x, at.y);
    ASSERT_EQ(map->GetState(), cMap::START_LEVEL);
    EXPECT_EQ(game->GetStem(), map->GetLevels().At(0)->file);
    EXPECT_EQ(g_playerProfile.currentLevel, 0);
    // The bar goes, then the game screen comes in under a ripple.
    ASSERT_TRUE(RunUntil([&] { return game->IsShown(); }));
    EXPECT_FALSE(map->GetBar()->IsShown());
    EXPECT_TRUE(g_transition->IsActive());
    EXPECT_EQ(g_transition->GetKind(), TRANSITION_RIPPLE);

    // Back from the level: the map is rebuilt and talks again.
    engine->HideWidget(SCREEN_GAME);
    g_playerProfile.levelsCompleted = 3;
    g_playerProfile.currentLevel = 3;
    g_playerProfile.storyFlags[2] = 1; // the hidden-object comic was seen
    Enter();
    EXPECT_TRUE(Hears("MapDialog_Before_Level_04"));
}

// The map's talk on each story path, from the profile the map finds.
struct Talk
{
    const char* key; // null: the statistics panel is open; close it
    int answer;      // 1 first button, 2 second
    float spread;    // 0 one button, 45 Yes/No, 65 Timed/Untimed
};
struct Path
{
    const char* what;
    void (*seed)(PlayerProfile&);
    std::vector<Talk> talk;
    int started; // the level started at the end, -1 when the map waits for a pearl
    void (*check)(const PlayerProfile&);
};

TEST_F(GUIMap, TheTalkOfEachStoryPath)
{
    const Path paths[] = {
        {"first visit, timed", [](PlayerProfile&) {},
         {{"MapDialog_HiIAmOrvia", 1, 0}, {"MapDialog_Before_Level_01", 1, 0}, {"MapDialog_Timeless", 1, 65}}, 0,
         [](const PlayerProfile& p) { EXPECT_EQ(p.timeless, 0); }},
        {"first visit, untimed", [](PlayerProfile&) {},
         {{"MapDialog_HiIAmOrvia", 1, 0},
          {"MapDialog_Before_Level_01", 1, 0},
          {"MapDialog_Timeless", 2, 65},
          {"MapDialog_TimelessWarn", 1, 0}},
         0, [](const PlayerProfile& p) { EXPECT_EQ(p.timeless, 1); }},
        {"continue: yes resumes the saved level",
         [](PlayerProfile& p) {
             AtLevel(6);
             p.gameState = 2;
             p.hasResume = 1;
         },
         {{"MapDialog_ContinueSavedGame", 1, 45}}, 6, [](const PlayerProfile& p) { EXPECT_EQ(p.gameState, 2); }},
        {"continue: no with no level won starts the first afresh",
         [](PlayerProfile& p) {
             p.gameState = 2;
             p.hasResume = 1;
         },
         {{"MapDialog_ContinueSavedGame", 2, 45}}, 0, [](const PlayerProfile& p) { EXPECT_EQ(p.gameState, 0); }},
        {"continue: no goes on after the last level won",
         [](PlayerProfile& p) {
             AtLevel(4);
             p.currentLevel = 1; // a replay was left in play
             p.gameState = 2;
             p.hasResume = 1;
         },
         {{"MapDialog_ContinueSavedGame", 2, 45}, {"MapDialog_Before_Level_05", 1, 0}}, -1,
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.gameState, 0);
             EXPECT_EQ(p.currentLevel, 4);
         }},
        {"continue: no before the second level gives the hint first",
         [](PlayerProfile& p) {
             AtLevel(1);
             p.storyFlags[1] = 0;
             p.gameState = 2;
             p.hasResume = 1;
         },
         {{"MapDialog_ContinueSavedGame", 2, 45}, {"MapDialog_SeeTheAchievements", 1, 0}, {nullptr, 0, 0},
          {"MapDialog_Before_Level_02", 1, 0}},
         -1, [](const PlayerProfile& p) { EXPECT_EQ(p.storyFlags[1], 1); }},
        {"the achievements hint once, then the level",
         [](PlayerProfile& p) {
             AtLevel(1);
             p.storyFlags[1] = 0;
         },
         {{"MapDialog_SeeTheAchievements", 1, 0}, {nullptr, 0, 0}, {"MapDialog_Before_Level_02", 1, 0}}, -1,
         [](const PlayerProfile& p) { EXPECT_EQ(p.storyFlags[1], 1); }},
        {"a level path", [](PlayerProfile&) { AtLevel(9); }, {{"MapDialog_Before_Level_10", 1, 0}}, -1,
         [](const PlayerProfile& p) { EXPECT_EQ(p.currentLevel, 9); }},
        {"after the last level, once",
         [](PlayerProfile& p) {
             AtLevel(79);
             p.levelsCompleted = 80;
         },
         {{"MapDialog_After_Level_80", 1, 0}}, -1, [](const PlayerProfile& p) { EXPECT_EQ(p.storyFlags[7], 1); }},
        {"after the last level, later visits",
         [](PlayerProfile& p) {
             AtLevel(79);
             p.levelsCompleted = 80;
             p.storyFlags[7] = 1;
         },
         {{"MapDialog_Before_Level_80", 1, 0}}, -1, [](const PlayerProfile&) {}},
    };
    for (const Path& path : paths)
    {
        SCOPED_TRACE(path.what);
        ResetProfile();
        path.seed(g_playerProfile);
        Enter();
        for (const Talk& t : path.talk)
        {
            if (!t.key)
            {
                ASSERT_EQ(map->GetState(), cMap::ACHIEVEMENTS);
                ASSERT_TRUE(RunUntil([&] { return map->GetAchieve()->GetState() == cAchieve::STATE_IDLE; }));
                const PanelMotion& m = map->GetAchieve()->GetMotion();
                ClickAt(m.x, m.y + 335);
                ASSERT_TRUE(RunUntil([&] { return map->GetState() == cMap::SCRIPT; }));
                continue;
            }
            ASSERT_TRUE(Hears(t.key));
            Answer(t.answer, t.spread);
        }
        if (path.started >= 0)
        {
            ASSERT_TRUE(RunUntil([&] { return map->GetState() == cMap::START_LEVEL; }));
            EXPECT_EQ(game->GetStem(), map->GetLevels().At(path.started)->file);
            EXPECT_EQ(g_playerProfile.currentLevel, path.started);
        }
        else
        {
            ASSERT_TRUE(RunUntil([&] { return map->GetScriptStep() == 6; }));
            Idle(10);
            EXPECT_EQ(map->GetState(), cMap::SCRIPT);
        }
        path.check(g_playerProfile);
        // The map leaves for the level with its bar gone; one left waiting
        // takes its bar away here, as leaving would.
        if (path.started >= 0)
            ASSERT_TRUE(RunUntil([&] { return game->IsShown(); }));
        else
        {
            map->GetBar()->Hide();
            ASSERT_TRUE(RunUntil([&] { return !map->GetBar()->IsShown() && !map->GetBar()->IsSliding(); }));
            engine->HideWidget(SCREEN_MAP);
        }
        engine->HideWidget(SCREEN_GAME);
    }
}

TEST_F(GUIMap, MenuDuringASpeechClosesItNoBringsItBackYesLeavesForTheMainMenu)
{
    AtLevel(5);
    Enter();
    ASSERT_TRUE(Hears("MapDialog_Before_Level_06"));
    Frames(Click(kMenuX, kBarY));
    EXPECT_EQ(map->GetState(), cMap::EXIT_CONFIRM);
    EXPECT_EQ(map->GetDialog()->GetState(), DIALOG_CLOSING);
    WaitForWindow(ID_WND_EXIT);
    Frames(Click(kNoX, kAnswerY));
    EXPECT_EQ(map->GetState(), cMap::SCRIPT);
    EXPECT_TRUE(Hears("MapDialog_Before_Level_06")) << "the same speech comes back";

    Frames(Click(kMenuX, kBarY));
    WaitForWindow(ID_WND_EXIT);
    Frames(Click(kYesX, kAnswerY));
    EXPECT_EQ(map->GetState(), cMap::LEAVE);
    ASSERT_TRUE(RunUntil([&] { return menu.shows == 1; }));
    EXPECT_FALSE(map->GetBar()->IsShown());
    EXPECT_EQ(Window(ID_WND_EXIT)->GetEffect(), GUIEFFECT_NONE);
    EXPECT_EQ(g_transition->GetKind(), TRANSITION_BUBBLE_WAVE);
    EXPECT_FALSE(game->IsShown());
}

TEST_F(GUIMap, NewGameResetsOnlyTheProgress)
{
    AtLevel(30);
    PlayerProfile& p = g_playerProfile;
    p.totalScore = 5000;
    p.levelCup[3] = 2;
    p.bestTime[3] = 12;
    p.bestScore[3] = 900;
    p.ladder[0] = 2;
    p.cupsGold = 5;
    p.storyFlags[0] = 1;
    p.hogTutorialStep = 4;
    p.timeless = 1;
    PlayerProfile before = p;
    Enter();
    ASSERT_TRUE(Hears("MapDialog_Before_Level_31"));
    Frames(Click(kNewGameX, kBarY));
    EXPECT_EQ(map->GetState(), cMap::NEWGAME_CONFIRM);
    WaitForWindow(ID_WND_NEWGAME);
    Frames(Click(kYesX, kAnswerY));
    EXPECT_EQ(map->GetState(), cMap::BAR_OPENING) << "the map is built again with its bar in place";
    before.levelsCompleted = before.totalScore = before.currentLevel = before.gameState = 0;
    std::fill(std::begin(before.levelCup), std::end(before.levelCup), 0);
    std::vector<uint8_t> want(PlayerProfile::kFileSize), got(PlayerProfile::kFileSize);
    before.Encode(want.data());
    p.Encode(got.data());
    EXPECT_EQ(want, got) << "nothing else changes";
    // A fresh start: the greeting of the first visit.
    EXPECT_TRUE(Hears("MapDialog_HiIAmOrvia"));
}

TEST_F(GUIMap, ComicsComeOnceBeforeTheirLevelsAndAMissingOneIsPassedBy)
{
    AtLevel(3);
    // No hidden-object comic registered: straight to the game, flag clear.
    Enter();
    Frames(Click(60, 35)); // Play
    ASSERT_TRUE(RunUntil([&] { return game->IsShown(); }));
    EXPECT_EQ(g_playerProfile.storyFlags[2], 0);
    engine->HideWidget(SCREEN_GAME);

    engine->AddWidget(&comic, SCREEN_HOGINTRO);
    Enter();
    Frames(Click(60, 35));
    ASSERT_TRUE(RunUntil([&] { return comic.shows == 1; }));
    EXPECT_FALSE(game->IsShown()) << "the comic goes on to the game itself";
    EXPECT_EQ(g_playerProfile.storyFlags[2], 1);
    engine->HideWidget(SCREEN_HOGINTRO);

    Enter();
    Frames(Click(60, 35));
    ASSERT_TRUE(RunUntil([&] { return game->IsShown(); }));
    EXPECT_EQ(comic.shows, 1) << "the comic comes once";
}

TEST_F(GUIMap, TheCheatWordTypedInARowWinsAllButTheLastLevel)
{
    AtLevel(2);
    Enter();
    auto type = [&](const char* word) {
        for (const char* c = word; *c; ++c)
            Frames({guitest::Type(*c), {}});
    };
    // A click between the letters breaks the word.
    type("kap");
    Frames(Click(500, 300));
    type("lom");
    EXPECT_EQ(g_playerProfile.levelsCompleted, 2);
    type("kaplom");
    EXPECT_EQ(g_playerProfile.levelsCompleted, 79);
    EXPECT_EQ(g_playerProfile.currentLevel, 78);
    EXPECT_TRUE(Hears("MapDialog_Before_Level_79")) << "the map is built again";
}

TEST_F(GUIMap, TheStatisticsPanelRevealsItsItemsOpensTheHighScoresAndCloses)
{
    AtLevel(4);
    Enter();
    Frames(Click(kAchieveX, kBarY));
    ASSERT_EQ(map->GetState(), cMap::ACHIEVEMENTS);
    cAchieve* panel = map->GetAchieve();
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == cAchieve::STATE_REVEAL_FIRST; }));
    // During the reveal the buttons do not answer.
    const PanelMotion& m = panel->GetMotion();
    ClickAt(m.x - 255, m.y + 25);
    EXPECT_NE(panel->GetState(), cAchieve::STATE_DETAILS);
    // Seven items, half a second each.
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == cAchieve::STATE_IDLE; }, 300));
    for (int item = 0; item < cAchieve::kItems; ++item)
        EXPECT_TRUE(panel->IsRevealed(item)) << item;

    ClickAt(m.x - 255, m.y + 25); // Details
    ASSERT_EQ(panel->GetState(), cAchieve::STATE_DETAILS);
    cHiScore* scores = panel->GetHiScore();
    ASSERT_TRUE(RunUntil([&] { return scores->GetState() == cHiScore::STATE_OPEN; }));
    const PanelMotion& h = scores->GetMotion();
    ClickAt(h.x + 280, h.y + 155); // the last tab: levels 71-80
    EXPECT_EQ(scores->GetTab(), 7);
    ClickAt(h.x, h.y + 202);
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == cAchieve::STATE_IDLE; }));
    EXPECT_TRUE(panel->IsRevealed(cAchieve::kItems - 1)) << "still fully revealed";

    ClickAt(m.x, m.y + 335);
    ASSERT_TRUE(RunUntil([&] { return map->GetState() == cMap::SCRIPT; }));
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(scores->GetTab(), 7) << "the tab is kept for the next opening";
}
