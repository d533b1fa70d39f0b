// The game screen in the real program, played with injected input on a
// virtual clock: a level of each game won, with the save the level end
// writes; a match-3 level closed in play and shown again by a new process;
// the saves a run without the game screen and a game killed at the results
// leave behind.
#include "GamePlayers.h"

#include <csignal>
#include <sys/wait.h>

using namespace testing_support;

namespace
{
constexpr const char* kPlayer = "Marina";

using Row = std::pair<int, std::string>;
using Table = std::vector<Row>;

Table topTen(const GlobalRecords& r)
{
    Table t;
    for (int i = 0; i < GlobalRecords::kTopCount; ++i)
        t.emplace_back(r.topScore[i], r.topName[i]);
    return t;
}

void setTopTen(GlobalRecords& r, const Table& t)
{
    for (int i = 0; i < GlobalRecords::kTopCount; ++i)
    {
        r.topScore[i] = t[static_cast<size_t>(i)].first;
        std::snprintf(r.topName[i], sizeof r.topName[i], "%s", t[static_cast<size_t>(i)].second.c_str());
    }
}

// The table a total makes of the table before, and the place reported: the
// player's first lower row goes (a filler row fills the end), the total
// goes in after the last row at or above it; a rise to above the removed
// row is reported, a tenth place is not.
std::pair<Table, int> enterTopTen(Table t, const std::string& name, int total)
{
    size_t removed = t.size();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].second == name && t[i].first < total)
        {
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
            t.emplace_back(1, "Test");
            removed = i;
            break;
        }
    size_t at = 0;
    while (at < t.size() && t[at].first >= total)
        ++at;
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(at), Row{total, name});
    t.resize(GlobalRecords::kTopCount);
    const int place = at < removed && at + 1 < GlobalRecords::kTopCount ? static_cast<int>(at) + 1 : -1;
    return {t, place};
}

struct Saved
{
    PlayerProfile p;
    GlobalRecords r;
};

// What a won level must have made of the records before it, given the
// level score and the clock the save holds for that play.
void expectWon(const Saved& before, const Saved& after, int level, bool hiddenObjectHintFree,
               const LevelResults& awarded)
{
    const PlayerProfile& p = after.p;
    const GlobalRecords& r = after.r;
    const int score = p.levelScore;
    const bool timed = !p.timeless;
    const float seconds = (static_cast<float>(p.timeLimit) - p.timeLeft) / 1000.0f;
    const int bonus = timed ? static_cast<int>(p.timeLeft) / 1000 * 10 : 0;
    const float share = p.timeLeft / static_cast<float>(p.timeLimit);
    const int cup = !timed ? 1 : share > 0.75f ? 3 : share > 0.5f ? 2 : share > 0.25f ? 1 : 0;
    const int total = before.p.totalScore + score + bonus;

    EXPECT_EQ(p.totalScore, total);
    EXPECT_EQ(p.levelCup[level], std::max(before.p.levelCup[level], cup));
    EXPECT_EQ(p.cupsGold, before.p.cupsGold + (cup == 3));
    EXPECT_EQ(p.cupsSilver, before.p.cupsSilver + (cup == 2));
    EXPECT_EQ(p.cupsBronze, before.p.cupsBronze + (cup == 1));
    EXPECT_EQ(p.bestScore[level], std::max(before.p.bestScore[level], score));
    const float oldBest = before.p.bestTime[level];
    EXPECT_FLOAT_EQ(p.bestTime[level],
                    timed && seconds > 0 && (oldBest == 0 || oldBest > seconds) ? seconds : oldBest);
    const bool scoreRecord = before.r.levelBestScore[level] < score;
    EXPECT_EQ(r.levelBestScore[level], scoreRecord ? score : before.r.levelBestScore[level]);
    EXPECT_STREQ(r.levelBestScoreName[level], scoreRecord ? kPlayer : before.r.levelBestScoreName[level]);
    const bool timeRecord = timed && seconds > 0 && before.r.levelBestTime[level] > seconds;
    EXPECT_FLOAT_EQ(r.levelBestTime[level], timeRecord ? seconds : before.r.levelBestTime[level]);
    EXPECT_STREQ(r.levelBestTimeName[level], timeRecord ? kPlayer : before.r.levelBestTimeName[level]);

    const int seahorse = total > 100000 ? 3 : total > 50000 ? 2 : total > 10000 ? 1 : 0;
    const int dolphin = p.cupsGold >= 50 ? 3 : p.cupsGold >= 20 ? 2 : p.cupsGold >= 10 ? 1 : 0;
    EXPECT_EQ(p.ladder[1], std::max(before.p.ladder[1], seahorse));
    EXPECT_EQ(p.ladder[0], std::max(before.p.ladder[0], dolphin));
    EXPECT_EQ(p.turtleCount, before.p.turtleCount + (hiddenObjectHintFree ? 1 : 0));
    if (hiddenObjectHintFree)
    {
        const int turtle = p.turtleCount >= 4 ? 3 : p.turtleCount >= 2 ? 2 : 1;
        EXPECT_EQ(p.ladder[3], std::max(before.p.ladder[3], turtle));
    }
    else
        EXPECT_EQ(p.ladder[3], before.p.ladder[3]);

    EXPECT_EQ(p.currentLevel, level + 1);
    EXPECT_EQ(p.levelsCompleted,
              before.p.levelsCompleted + (before.p.currentLevel == before.p.levelsCompleted));
    const auto [table, place] = enterTopTen(topTen(before.r), kPlayer, total);
    EXPECT_EQ(topTen(r), table);

    // The panel gets exactly this.
    EXPECT_EQ(awarded.playedLevel, level);
    EXPECT_EQ(awarded.levelScore, score);
    EXPECT_EQ(awarded.totalScore, total);
    EXPECT_EQ(awarded.timeBonus, bonus);
    EXPECT_EQ(awarded.cup, cup);
    EXPECT_FLOAT_EQ(awarded.elapsedSeconds, std::max(seconds, 0.0f));
    EXPECT_EQ(awarded.topTenPlace, place);
    EXPECT_EQ(awarded.scoreRecord, scoreRecord);
    EXPECT_EQ(awarded.timeRecord, timeRecord);
    EXPECT_EQ(awarded.seahorseUp, p.ladder[1] > before.p.ladder[1]);
    EXPECT_EQ(awarded.dolphinUp, p.ladder[0] > before.p.ladder[0]);
    EXPECT_EQ(awarded.turtleUp, p.ladder[3] > before.p.ladder[3]);

    // Nothing is in play any more, whatever the files held before.
    EXPECT_EQ(p.gameState, 0);
    EXPECT_EQ(p.hasResume, 0);
}

// Reads the files the level end has just written, and what it awarded.
GameSession::Step SnapshotAtLevelEnd(const ScratchHome& home, std::vector<Saved>& saves,
                                     std::vector<LevelResults>& awards)
{
    return [&home, &saves, &awards](GameSession& s)
    {
        cjGame* game = s.Game();
        if (game->GetState() != cjGame::LEVEL_END || game->GetLevelEndStep() < 1)
            return false;
        Saved saved;
        EXPECT_TRUE(home.Load(saved.p, saved.r));
        saves.push_back(saved);
        awards.push_back(game->GetAwarded());
        return true;
    };
}

Saved firstSeed()
{
    Saved s;
    s.p = ReturningPlayer(kPlayer);
    s.p.totalScore = 9000;
    s.p.cupsGold = 9;
    s.p.cupsBronze = 2;
    s.p.turtleCount = 1;
    s.p.ladder[3] = 1;
    s.p.levelsCompleted = 1; // the first level is replayed, the next two are new
    s.p.currentLevel = 0;
    s.p.bestTime[0] = 2.0f;
    s.p.bestScore[0] = 5;
    s.p.levelCup[0] = 3;
    s.p.levelCup[1] = 1;
    // A level left in play before: the new one starts afresh.
    s.p.gameState = 2;
    s.p.levelScore = 777;
    s.r = RecordsOfSlot0();
    setTopTen(s.r, {{60000, "Coral"},
                    {40000, "Finn"},
                    {20000, kPlayer},
                    {17500, "Pearl"},
                    {16000, "Nemo"},
                    {15800, "Dory"},
                    {9000, kPlayer},
                    {5000, "Shelly"},
                    {3000, "Bubbles"},
                    {1000, "Wave"}});
    auto set = [&](int level, float time, const char* timeHolder, int score, const char* scoreHolder)
    {
        s.r.levelBestTime[level] = time;
        std::snprintf(s.r.levelBestTimeName[level], GlobalRecords::kTextSize, "%s", timeHolder);
        s.r.levelBestScore[level] = score;
        std::snprintf(s.r.levelBestScoreName[level], GlobalRecords::kTextSize, "%s", scoreHolder);
    };
    set(0, 1.5f, "Nemo", 5, "Nemo");
    set(1, 500.0f, "Finn", 0, "Finn");
    set(2, 100.0f, "Dory", 0, "Dory");
    return s;
}
} // namespace

// One run plays the match-3 test level, a hidden-object level and an
// untimed memory level to a win; after each, the files the level end wrote
// hold what the Parts give for that play, the panel shows what was awarded
// even when the profile changes behind it, and Ok leaves the game screen.
TEST(GUIGameScreen, EachGameIsWonAndTheLevelEndSavesWhatItAwarded)
{
    ScratchHome home;
    const Saved seed = firstSeed();
    home.Seed(seed.p, seed.r);
    std::vector<Saved> saves;
    std::vector<LevelResults> awards;
    int panelMinutes = -1, panelSeconds = -1;
    {
        GameSession s;
        auto playing = [](GameSession& g) { return InState(g, cjGame::PLAY); };
        s.Then(WaitFrames(3))
            .Then(ShowLevel(LEVEL_MATH3, "Test", "test"))
            .Then(Until([](GameSession& g)
                        { return g.Game()->GetState() == cjGame::BANNER && !g.TransitionRuns(); }))
            .Then(WaitFrames(25))
            .Then(Do([](GameSession& g) { g.Shot("banner"); }))
            .Then(Until(playing))
            .Then(Do(
                [](GameSession&)
                {
                    // A level started afresh starts from no score.
                    EXPECT_EQ(g_playerProfile.levelScore, 0);
                }))
            .Then(WaitFrames(40))
            .Then(Do([](GameSession& g) { g.Shot("match3_play"); }))
            .Then(PlayMatch3ToWin())
            .Then(SnapshotAtLevelEnd(home, saves, awards))
            .Then(Do(
                [](GameSession&)
                {
                    // A chain and a clock piece the board still takes now change
                    // nothing the panel shows.
                    g_playerProfile.levelScore += 500;
                    g_playerProfile.timeLeft += 50000;
                }))
            .Then(UntilResultsWait())
            .Then(Do(
                [&](GameSession& g)
                {
                    g.Shot("match3_results");
                    panelMinutes = g.Game()->GetLevelWin()->GetMinutes();
                    panelSeconds = g.Game()->GetLevelWin()->GetSeconds();
                }))
            .Then(CloseResults())
            .Then(Until([](GameSession& g) { return !g.Game()->IsShown(); }))
            .Then(ShowLevel(LEVEL_HOG, "Reef", "hog_01"))
            .Then(Until(playing))
            .Then(WaitFrames(30))
            .Then(Do([](GameSession& g) { g.Shot("hog_play"); }))
            .Then(FindAllItems("hog_01"))
            .Then(SnapshotAtLevelEnd(home, saves, awards))
            .Then(UntilResultsWait())
            .Then(Do([](GameSession& g) { g.Shot("hog_results"); }))
            .Then(CloseResults())
            .Then(Until([](GameSession& g) { return !g.Game()->IsShown(); }))
            // The player turns the clock off on the map.
            .Then(Do([](GameSession&) { g_playerProfile.timeless = 1; }))
            .Then(ShowLevel(LEVEL_MEMORY, "Lagoon", "mem_01"))
            .Then(Until(playing))
            .Then(WaitFrames(30))
            .Then(Do([](GameSession& g) { g.Shot("memory_play"); }))
            .Then(MatchAllPairs())
            .Then(SnapshotAtLevelEnd(home, saves, awards))
            .Then(UntilResultsWait())
            .Then(Do([](GameSession& g) { g.Shot("memory_results"); }))
            .Then(CloseResults())
            .Then(Until([](GameSession& g) { return !g.Game()->IsShown(); }));
        ASSERT_TRUE(s.Play());
    } // the program ends here: its last save is written
    ASSERT_EQ(saves.size(), 3u);

    {
        SCOPED_TRACE("match-3");
        const Saved& after = saves[0];
        EXPECT_GT(after.p.levelScore, 0);
        EXPECT_LT(after.p.timeLeft, static_cast<float>(after.p.timeLimit)) << "the clock ran";
        EXPECT_EQ(after.p.timeLimit, 300000u);
        expectWon(seed, after, 0, false, awards[0]);
        EXPECT_EQ(after.p.levelCup[0], 3);
        EXPECT_EQ(after.p.ladder[0], 1) << "the tenth gold cup";
        EXPECT_EQ(after.p.ladder[1], 1) << "the total passed 10000";
        EXPECT_EQ(panelMinutes * 60 + panelSeconds, static_cast<int>(awards[0].elapsedSeconds));
    }
    {
        SCOPED_TRACE("hidden-object");
        const Saved& after = saves[1];
        EXPECT_EQ(after.p.levelScore, 0);
        EXPECT_EQ(after.p.timeLimit, 240000u);
        // The clock steps in tenths of a second.
        EXPECT_EQ(static_cast<int>(after.p.timeLeft) % 100, 0);
        expectWon(saves[0], after, 1, true, awards[1]);
        EXPECT_EQ(after.p.ladder[3], 2) << "a second hint-free win";
        EXPECT_STREQ(after.r.levelBestTimeName[1], kPlayer);
        EXPECT_EQ(after.p.levelsCompleted, 2) << "the furthest level opens the next";
    }
    {
        SCOPED_TRACE("memory, untimed");
        const Saved& after = saves[2];
        EXPECT_EQ(after.p.timeless, 1);
        expectWon(saves[1], after, 2, false, awards[2]);
        EXPECT_EQ(awards[2].cup, 1);
        EXPECT_EQ(after.p.bestTime[2], 0.0f);
        EXPECT_GT(awards[2].topTenPlace, 0)
            << "an equal total goes in below the old row, a place higher than it";
    }
}
