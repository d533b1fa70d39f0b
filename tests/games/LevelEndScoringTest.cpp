// The level end's rules on the two save records: cups and the time bonus,
// best times and scores (a time of 0 or less is none), the ladders, the
// progress, the top ten, skipped levels and the screen that follows.
#include "LevelEndScoring.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "ScreenId.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The starting point of one won level, shared by most of the tests: 80000 of 100000 milliseconds
// are left, so 20 seconds were used, and the level brought 300 points. Scored as it stands, that
// is a gold cup and a bonus of 800. Score writes into both records, so a test makes its own pair
// and then overrides just the fields its rule depends on.
struct Records
{
    PlayerProfile p;
    GlobalRecords r;
    Records()
    {
        p.SetDefaults();
        std::strcpy(p.name, "Marina");
        // The defaults fetch their texts through a callback; this one gives the same answer to
        // every request, so no resource script has to be loaded.
        r.SetDefaults([](const char*) { return ""; });
        p.timeLimit = 100000;
        p.timeLeft = 80000;
        p.levelScore = 300;
    }
};

using Table = std::vector<std::pair<int, std::string>>;

// Reads exactly kTopCount rows without a bounds check, so a shorter list must not be passed. A
// name too long for its field is cut to fit and still terminated.
void setTable(GlobalRecords& r, const Table& rows)
{
    for (int i = 0; i < GlobalRecords::kTopCount; ++i)
    {
        r.topScore[i] = rows[static_cast<size_t>(i)].first;
        std::snprintf(r.topName[i], sizeof r.topName[i], "%s", rows[static_cast<size_t>(i)].second.c_str());
    }
}

// Copies the ladder into a form that compares by value, so a single EXPECT_EQ checks the order,
// the scores and the names together, and a name compares by its text rather than by its address.
Table table(const GlobalRecords& r)
{
    Table t;
    for (int i = 0; i < GlobalRecords::kTopCount; ++i)
        t.emplace_back(r.topScore[i], r.topName[i]);
    return t;
}
} // namespace

TEST(LevelEndScoring, CupsByTheShareOfTimeLeftAndBronzeWithoutAClock)
{
    struct Case
    {
        float left;
        uint32_t limit;
        bool timeless;
        int cup;
    };
    // Each bound is exclusive: 75001 of 100000 is gold but exactly 75000 is silver, and exactly
    // 25000 earns nothing. A limit of 0 gives no cup, whatever the clock shows. The timeless flag
    // goes before the clock: both -90000 and 99000 left come out as bronze.
    const Case cases[] = {
        {75001, 100000, false, 3}, {75000, 100000, false, 2}, {50001, 100000, false, 2},
        {50000, 100000, false, 1}, {25001, 100000, false, 1}, {25000, 100000, false, 0},
        {-500, 100000, false, 0},  {5000, 0, false, 0},       {-90000, 100000, true, 1},
        {99000, 100000, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelEndScoring::Cup(c.left, c.limit, c.timeless), c.cup) << c.left << " of " << c.limit;
}

TEST(LevelEndScoring, TheBonusIsTenForEveryWholeSecondLeft)
{
    // The part of a second is dropped before the multiplication: 62999.9 ms is 62 whole seconds,
    // hence 620 and not 629. A clock below zero gives 0 rather than a deduction.
    EXPECT_EQ(LevelEndScoring::TimeBonus(62999.9f), 620);
    EXPECT_EQ(LevelEndScoring::TimeBonus(1000.0f), 10);
    EXPECT_EQ(LevelEndScoring::TimeBonus(999.0f), 0);
    EXPECT_EQ(LevelEndScoring::TimeBonus(-100.0f), 0);
    // The expected value is 2147483 whole seconds times ten, which still fits a 32-bit int.
    EXPECT_EQ(LevelEndScoring::TimeBonus(PlayerProfile::kTimeLeftSpan), 21474830);
}

TEST(LevelEndScoring, ATimedWinScoresIntoBothRecords)
{
    // Level and completed count are both 4, so this is the furthest level and winning it opens the
    // next. Every older mark is set to be beaten: 200 own points and 250 shared ones by 300, a
    // bronze cup by gold, and the shared 30 seconds by 20.
    Records s;
    s.p.currentLevel = 4;
    s.p.levelsCompleted = 4;
    s.p.totalScore = 1000;
    s.p.bestScore[4] = 200;
    s.p.levelCup[4] = 1;
    s.r.levelBestScore[4] = 250;
    s.r.levelBestTime[4] = 30.0f;
    std::strcpy(s.r.levelBestTimeName[4], "Finn");
    const LevelResults out = LevelEndScoring::Score(s.p, s.r, {});

    EXPECT_EQ(out.playedLevel, 4);
    EXPECT_TRUE(out.timed);
    EXPECT_FLOAT_EQ(out.elapsedSeconds, 20.0f);
    EXPECT_EQ(out.levelScore, 300);
    // 80000 ms left are 80 whole seconds at ten points each.
    EXPECT_EQ(out.timeBonus, 800);
    EXPECT_EQ(out.cup, 3);
    EXPECT_EQ(s.p.totalScore, 1000 + 300 + 800);
    EXPECT_EQ(out.totalScore, s.p.totalScore);
    EXPECT_EQ(s.p.bestScore[4], 300);
    EXPECT_FLOAT_EQ(s.p.bestTime[4], 20.0f) << "a first win records the own best time";
    EXPECT_EQ(s.p.levelCup[4], 3);
    // The counter adds up wins by cup, while levelCup holds the best grade of this one level.
    EXPECT_EQ(s.p.cupsGold, 1);
    EXPECT_TRUE(out.scoreRecord);
    EXPECT_EQ(s.r.levelBestScore[4], 300);
    EXPECT_STREQ(s.r.levelBestScoreName[4], "Marina");
    EXPECT_TRUE(out.timeRecord);
    EXPECT_FLOAT_EQ(s.r.levelBestTime[4], 20.0f);
    EXPECT_STREQ(s.r.levelBestTimeName[4], "Marina");
    EXPECT_EQ(s.p.levelsCompleted, 5);
    EXPECT_EQ(s.p.currentLevel, 5);

    // The same level again, slower and with fewer points: the bests stay,
    // the cup grade stays gold, the counter counts the silver.
    s.p.currentLevel = 4;
    // 60000 of 100000 left means 40 seconds used and a silver share. The first call moved
    // currentLevel on to 5, so it had to be set back to 4; with levelsCompleted already at 5, this
    // win counts as a replay.
    s.p.timeLeft = 60000;
    s.p.levelScore = 100;
    const LevelResults again = LevelEndScoring::Score(s.p, s.r, {});
    EXPECT_EQ(again.cup, 2);
    EXPECT_FALSE(again.timeRecord);
    EXPECT_FALSE(again.scoreRecord);
    EXPECT_FLOAT_EQ(s.p.bestTime[4], 20.0f);
    EXPECT_EQ(s.p.bestScore[4], 300);
    EXPECT_EQ(s.p.levelCup[4], 3);
    EXPECT_EQ(s.p.cupsSilver, 1);
    EXPECT_EQ(s.p.levelsCompleted, 5) << "a replay opens no new level";
    EXPECT_EQ(s.p.currentLevel, 5);
}

TEST(LevelEndScoring, AnUntimedWinIsBronzeWithoutBonusOrBestTimes)
{
    Records s;
    s.p.timeless = 1;
    s.p.timeLeft = -40000; // the clock ran on below zero
    // The clock at -40000 would mean 140 seconds used, which would beat 500. The record can
    // therefore only survive because untimed wins are kept out of the best times, not because the
    // run was too slow.
    s.r.levelBestTime[0] = 500.0f;
    const LevelResults out = LevelEndScoring::Score(s.p, s.r, {});
    EXPECT_FALSE(out.timed);
    EXPECT_EQ(out.cup, 1);
    EXPECT_EQ(out.timeBonus, 0);
    EXPECT_EQ(s.p.totalScore, 300);
    EXPECT_EQ(s.p.cupsBronze, 1);
    EXPECT_FLOAT_EQ(s.p.bestTime[0], 0.0f);
    EXPECT_FALSE(out.timeRecord);
    EXPECT_FLOAT_EQ(s.r.levelBestTime[0], 500.0f);
}

TEST(LevelEndScoring, ATimeOfZeroOrLessIsShownAsZeroAndIsNoRecord)
{
    // The limit is 100000, so these clocks give 0 and -50 seconds used. Both must be shown as 0.
    for (float left : {100000.0f, 150000.0f})
    {
        Records s;
        s.p.timeLeft = left; // a clock piece lifted the clock to or past its limit
        // Compared as a plain number, 0 would beat 40 seconds. A stored time of 0 also means that
        // there is none yet, so writing it would wipe out the record.
        s.r.levelBestTime[0] = 40.0f;
        const LevelResults out = LevelEndScoring::Score(s.p, s.r, {});
        EXPECT_FLOAT_EQ(out.elapsedSeconds, 0.0f) << left;
        EXPECT_FALSE(out.timeRecord) << left;
        EXPECT_FLOAT_EQ(s.r.levelBestTime[0], 40.0f) << left;
        EXPECT_FLOAT_EQ(s.p.bestTime[0], 0.0f) << left;
        // The cup goes by the share left, here 100 and 150 percent, and so is still gold.
        EXPECT_EQ(out.cup, 3) << left;
    }
}

TEST(LevelEndScoring, ASkippedLevelOnlyAdvances)
{
    Records s;
    // A level score of -1 marks the level as skipped. The rest is set up to pay out if that mark
    // were ignored: 70000 ms left would bring 700 points and a silver cup, and the flags passed
    // below would raise the turtle count.
    s.p.levelScore = -1;
    s.p.totalScore = 5000;
    s.p.currentLevel = 2;
    s.p.levelsCompleted = 2;
    s.p.timeLeft = 70000;
    // Score changes the records in place, so copies have to be taken before the call.
    const PlayerProfile before = s.p;
    const GlobalRecords recordsBefore = s.r;
    const LevelResults out = LevelEndScoring::Score(s.p, s.r, {true, true, false, false});
    EXPECT_EQ(out.cup, 0);
    EXPECT_EQ(out.levelScore, 0);
    EXPECT_EQ(out.timeBonus, 0);
    EXPECT_EQ(out.totalScore, 5000);
    EXPECT_EQ(out.topTenPlace, -1);
    EXPECT_FALSE(out.timeRecord || out.scoreRecord || out.dolphinUp || out.seahorseUp || out.seastarUp ||
                 out.turtleUp);
    EXPECT_EQ(s.p.levelsCompleted, 3);
    EXPECT_EQ(s.p.currentLevel, 3);
    EXPECT_EQ(s.p.totalScore, before.totalScore);
    EXPECT_EQ(s.p.turtleCount, 0);
    EXPECT_EQ(std::memcmp(s.p.levelCup, before.levelCup, sizeof before.levelCup), 0);
    // Comparing the bytes covers the whole shared record, so a write to any score, time, name or
    // ladder row would show up here.
    EXPECT_EQ(std::memcmp(&s.r, &recordsBefore, sizeof s.r), 0);
}

TEST(LevelEndScoring, LaddersRiseAtTheirStepsAndNeverFall)
{
    struct Case
    {
        int32_t value;
        int32_t gradeBefore;
        int32_t gradeAfter;
        bool raised;
    };
    // Seahorse: the total above 10000, 50000, 100000.
    const Case seahorse[] = {{10000, 0, 0, false}, {10001, 0, 1, true},   {50001, 1, 2, true},
                             {100001, 0, 3, true}, {100001, 3, 3, false}, {20000, 2, 2, false}};
    for (const Case& c : seahorse)
    {
        // Raise changes the grade through its argument, so it gets a copy and the case stays
        // constant.
        int32_t grade = c.gradeBefore;
        // The result tells whether the grade went up in this call, not whether a step is reached:
        // 100001 takes grade 0 straight to 3 and returns true, but at grade 3 returns false. A
        // value of 20000 is worth only grade 1 and still leaves a grade of 2 alone.
        EXPECT_EQ(LevelEndScoring::Raise(grade, c.value, LevelEndScoring::kSeahorseSteps), c.raised)
            << c.value;
        EXPECT_EQ(grade, c.gradeAfter) << c.value;
    }
    // Dolphin on gold cups and Turtle on hint-free hidden-object wins: "or more".
    int32_t dolphin = 0, turtle = 0;
    EXPECT_FALSE(LevelEndScoring::Raise(dolphin, 9, LevelEndScoring::kDolphinSteps));
    EXPECT_TRUE(LevelEndScoring::Raise(dolphin, 10, LevelEndScoring::kDolphinSteps));
    EXPECT_EQ(dolphin, 1);
    // One call can pass several steps: 4 wins lift the turtle from 0 to 3.
    EXPECT_TRUE(LevelEndScoring::Raise(turtle, 4, LevelEndScoring::kTurtleSteps));
    EXPECT_EQ(turtle, 3);

    // Through a win: the gold cup is the tenth, the total passes 10000, a
    // hint-free hidden-object level feeds the turtle; the Seastar follows
    // the match-3 game's own flag.
    Records s;
    // The win adds a tenth gold cup and brings the total to 9000 + 300 + 900 = 10200, just past
    // the first seahorse step. The turtle count goes from 1 to 2, which lifts its grade from 1 to
    // 2.
    s.p.cupsGold = 9;
    s.p.totalScore = 9000;
    s.p.timeLeft = 90000;
    s.p.turtleCount = 1;
    s.p.ladder[3] = 1;
    // The four flags are, in order: a hidden-object game was played, it was won without a hint, a
    // match-3 game was played, and that game's own seastar flag. The second counts only with the
    // first, and the fourth only with the third.
    LevelResults out = LevelEndScoring::Score(s.p, s.r, {true, true, false, false});
    EXPECT_TRUE(out.dolphinUp);
    EXPECT_TRUE(out.seahorseUp);
    EXPECT_TRUE(out.turtleUp);
    EXPECT_FALSE(out.seastarUp);
    EXPECT_EQ(s.p.turtleCount, 2);
    EXPECT_EQ(s.p.ladder[0], 1);
    EXPECT_EQ(s.p.ladder[1], 1);
    EXPECT_EQ(s.p.ladder[3], 2);
    // The later calls go on with the same records, so the turtle count has to stay at the 2
    // reached above.
    out = LevelEndScoring::Score(s.p, s.r, {true, false, false, false});
    EXPECT_FALSE(out.turtleUp) << "a hint was used";
    EXPECT_EQ(s.p.turtleCount, 2);
    out = LevelEndScoring::Score(s.p, s.r, {false, false, true, true});
    EXPECT_TRUE(out.seastarUp);
    out = LevelEndScoring::Score(s.p, s.r, {false, true, false, true});
    EXPECT_FALSE(out.seastarUp || out.turtleUp) << "only the game that was played counts";
}

TEST(LevelEndScoring, TheTopTenReplacesThePlayersLowerRowAndReportsOnlyARise)
{
    const Table start = {{9000, "Coral"}, {8000, "Finn"}, {7000, "Marina"}, {6000, "Pearl"}, {5000, "Nemo"},
                         {4000, "Dory"},  {3000, "Wave"}, {2000, "Shelly"}, {1500, "Tide"},  {1000, "Reef"}};
    // The place counts from 1. It is -1 when there is nothing to report: the total did not get in,
    // the player's row did not climb, or it landed in tenth place.
    struct Case
    {
        const char* what;
        const char* name;
        int total;
        int place;
        Table after;
    };
    // A lower row of the same name is taken out before the new one goes in, so only the rows
    // between the two places move. Wave going from 3000 to 5500 leaves seventh place for fifth,
    // Nemo and Dory slip down by one, and Shelly stays eighth.
    const Case cases[] = {
        {"the player's row rises within its own place: replaced, not reported",
         "Marina",
         7500,
         -1,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7500, "Marina"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"},
          {1000, "Reef"}}},
        {"the player's row climbs to the top: reported as place 1",
         "Marina",
         9500,
         1,
         {{9500, "Marina"},
          {9000, "Coral"},
          {8000, "Finn"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"},
          {1000, "Reef"}}},
        {"a newcomer in the middle pushes the last row out",
         "Ariel",
         4500,
         6,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7000, "Marina"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4500, "Ariel"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"}}},
        {"a tenth place goes in but is not reported",
         "Ariel",
         1200,
         -1,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7000, "Marina"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"},
          {1200, "Ariel"}}},
        {"below the table nothing changes", "Ariel", 900, -1, start},
        {"an equal score stays below the row already there",
         "Ariel",
         6000,
         5,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7000, "Marina"},
          {6000, "Pearl"},
          {6000, "Ariel"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"}}},
        {"a higher row of the name stays; a second row goes in below",
         "Marina",
         6500,
         4,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7000, "Marina"},
          {6500, "Marina"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"}}},
        {"names are told apart by case",
         "marina",
         7500,
         3,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7500, "marina"},
          {7000, "Marina"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"}}},
        {"the last row's holder falls out and the filler takes the end",
         "Reef",
         1100,
         -1,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7000, "Marina"},
          {6000, "Pearl"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {3000, "Wave"},
          {2000, "Shelly"},
          {1500, "Tide"},
          {1100, "Reef"}}},
        {"a removed row leaves the filler below the new one",
         "Wave",
         5500,
         5,
         {{9000, "Coral"},
          {8000, "Finn"},
          {7000, "Marina"},
          {6000, "Pearl"},
          {5500, "Wave"},
          {5000, "Nemo"},
          {4000, "Dory"},
          {2000, "Shelly"},
          {1500, "Tide"},
          {1000, "Reef"}}},
    };
    // The table is set afresh for each case, so no case depends on the one before it.
    for (const Case& c : cases)
    {
        GlobalRecords r;
        setTable(r, start);
        EXPECT_EQ(LevelEndScoring::EnterTopTen(r, c.name, c.total), c.place) << c.what;
        EXPECT_EQ(table(r), c.after) << c.what;
    }
    // The filler row: the row removed from the end of a full table.
    GlobalRecords r;
    setTable(r, start);
    // A single point above the player's own 6000 is enough to replace the row, which stays fourth,
    // at index 3.
    LevelEndScoring::EnterTopTen(r, "Pearl", 6001);
    EXPECT_EQ(table(r)[3], (std::pair<int, std::string>{6001, "Pearl"}));
    // Here the player holds the last row, so taking it out and putting the better total in both
    // happen at the very end of the table.
    const Table sparse = {{9000, "A"}, {8000, "B"}, {7000, "C"}, {6000, "D"}, {5000, "E"},
                          {4000, "F"}, {3000, "G"}, {2000, "H"}, {1500, "I"}, {1000, "Marina"}};
    setTable(r, sparse);
    EXPECT_EQ(LevelEndScoring::EnterTopTen(r, "Marina", 1200), -1);
    EXPECT_EQ(table(r)[9], (std::pair<int, std::string>{1200, "Marina"}));
    setTable(r, sparse);
    r.topScore[9] = 1000;
    // 999 is below the player's own 1000, which is also the last row, so the table must stay
    // exactly as it was.
    EXPECT_EQ(LevelEndScoring::EnterTopTen(r, "Marina", 999), -1);
    EXPECT_EQ(table(r), sparse);
}

TEST(LevelEndScoring, TheProgressOpensTheNextLevelOnlyFromTheFurthest)
{
    struct Case
    {
        int current, completed;
        int currentAfter, completedAfter;
    };
    // The completed count grows only when the current level equals it: from 3 with 7 completed,
    // only the current level moves. The current level stops at 79, the last index, while the
    // completed count can still reach 80. At 79 and 80 nothing moves any more, so winning the last
    // level again is harmless.
    const Case cases[] = {{0, 0, 1, 1}, {3, 7, 4, 7}, {78, 79, 79, 79}, {79, 79, 79, 80}, {79, 80, 79, 80}};
    for (const Case& c : cases)
    {
        PlayerProfile p;
        p.SetDefaults();
        p.currentLevel = c.current;
        p.levelsCompleted = c.completed;
        LevelEndScoring::AdvanceProgress(p);
        EXPECT_EQ(p.currentLevel, c.currentAfter) << c.current << "/" << c.completed;
        EXPECT_EQ(p.levelsCompleted, c.completedAfter) << c.current << "/" << c.completed;
    }
}

TEST(LevelEndScoring, TheClosingComicsComeOnceEach)
{
    struct Case
    {
        int current, completed;
        bool final1Seen, final2Seen;
        int screen;
    };
    // The first comic is due at level 57 and the second once 80 levels are completed, each only
    // while its flag is unset. Standing on level 79 with 79 completed is not enough, because the
    // last level is still to be won.
    const Case cases[] = {
        {57, 57, false, false, SCREEN_FINAL1}, {57, 70, true, false, SCREEN_MAP},
        {79, 80, false, false, SCREEN_FINAL2}, {79, 80, true, true, SCREEN_MAP},
        {79, 79, false, false, SCREEN_MAP},    {12, 12, false, false, SCREEN_MAP},
    };
    for (const Case& c : cases)
    {
        PlayerProfile p;
        p.SetDefaults();
        p.currentLevel = c.current;
        p.levelsCompleted = c.completed;
        p.storyFlags[LevelEndScoring::kFinal1SeenFlag] = c.final1Seen;
        p.storyFlags[LevelEndScoring::kFinal2SeenFlag] = c.final2Seen;
        EXPECT_EQ(LevelEndScoring::NextScreen(p), c.screen) << c.current << "/" << c.completed;
    }
    // Through the score: the level with index 56 leads to the first comic.
    PlayerProfile p;
    p.SetDefaults();
    GlobalRecords r;
    r.SetDefaults([](const char*) { return ""; });
    p.currentLevel = 56;
    p.levelsCompleted = 56;
    // Skipping is enough to get there: it adds no points but moves both counters from 56 to 57.
    // NextScreen looks at the progress after that move, so Score has to run first.
    p.levelScore = -1;
    LevelEndScoring::Score(p, r, {});
    EXPECT_EQ(LevelEndScoring::NextScreen(p), SCREEN_FINAL1);
}
