// What a won or skipped level gives: the score and time bonus, the player's
// and the shared best times and scores, the cup and its counter, the four
// achievement ladders, the progress and the top ten, and where the game
// goes next. Plain rules over the two save records; the game screen's level
// end calls them once per level and hands the figures to the results panel.
#pragma once
#include "LevelResults.h"

#include <cstdint>

struct GlobalRecords;
struct PlayerProfile;

// What the level end knows about the play beyond the profile.
struct LevelPlay
{
    bool hiddenObjectGame = false; // the level was a hidden-object level
    bool hintFree = false;         // ... won without a hint
    bool match3Game = false;       // the level was a match-3 level
    bool seastarRaised = false;    // ... whose long chains raised the Seastar grade
};

class LevelEndScoring
{
  public:
    // The ladders' steps: a grade rises to at least k + 1 from kSteps[k] on.
    static constexpr int32_t kSeahorseSteps[3] = {10001, 50001, 100001}; // total score above 10000 ...
    static constexpr int32_t kDolphinSteps[3] = {10, 20, 50};            // gold cups
    static constexpr int32_t kTurtleSteps[3] = {1, 2, 4};                // hint-free hidden-object wins
    // A timed win scores this much for every whole second left.
    static constexpr int kBonusPerSecond = 10;
    // Cups by the share of the time left: above these ratios gold, silver, bronze.
    static constexpr float kGoldRatio = 0.75f, kSilverRatio = 0.5f, kBronzeRatio = 0.25f;
    // The row that fills the top ten from below when a player's old row goes.
    static constexpr int32_t kFillerScore = 1;
    static constexpr const char* kFillerName = "Test";
    // The level indexes after which the two closing comics come.
    static constexpr int kFinal1Level = 57;
    static constexpr int kLastLevel = 79;
    static constexpr int kLevels = 80;
    static constexpr int kFinal1SeenFlag = 5, kFinal2SeenFlag = 6;

    // Scores the level of `profile.currentLevel` (a skipped one when its
    // level score is -1) into both records, advances the progress and
    // answers the figures awarded. A time of 0 or less is shown as 0 and
    // never becomes a best time.
    static LevelResults Score(PlayerProfile& profile, GlobalRecords& records, const LevelPlay& play);

    // Cup 0..3 for the time left of the limit; untimed play always bronze.
    static int Cup(float timeLeftMs, uint32_t timeLimitMs, bool timeless);
    // Whole seconds left times the bonus per second; none for no time left.
    static int TimeBonus(float timeLeftMs);
    // Raises a grade to the highest step the value has reached; true when it rose.
    static bool Raise(int32_t& grade, int32_t value, const int32_t (&steps)[3]);
    // The player's total into the top ten: an old lower row of the same
    // name goes, the new row goes in below the scores at or above it.
    // Answers the new row's 1-based place, or -1 when it is not reported
    // (tenth place, or at or below the place of the row it replaced).
    static int EnterTopTen(GlobalRecords& records, const char* name, int32_t total);
    // The next level: a first play of the furthest level opens one more.
    static void AdvanceProgress(PlayerProfile& profile);
    // The screen after the results panel: a closing comic not yet seen, else the map.
    static int NextScreen(const PlayerProfile& profile);
};
