/*
 * Turns one finished level into changes to the player's profile and the shared records. Score
 * drives the work: it books the level score, then the cup and time bonus, then the ladders that
 * depend on those sums, and only then moves the progress on and enters the final total in the top
 * ten. A skipped level takes a short path that only advances the progress. NextScreen is separate
 * and reads the progress without changing it.
 */
#include "LevelEndScoring.h"

#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "ScreenId.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
constexpr int32_t kSkipped = -1;
constexpr int kCupNone = 0, kCupBronze = 1, kCupSilver = 2, kCupGold = 3;
// The ladders by their place in the profile; the Seastar (2) is the
// match-3 game's to raise.
constexpr int kDolphin = 0, kSeahorse = 1, kTurtle = 3;
constexpr float kMsPerSecond = 1000.0f;

void copyName(char (&to)[GlobalRecords::kTextSize], const char* from)
{
    // The length stops one short of the field, which leaves room for a terminator; the zero fill
    // also wipes the tail of a longer old name.
    const size_t n = strnlen(from, sizeof to - 1);
    std::memcpy(to, from, n);
    std::memset(to + n, 0, sizeof to - n);
}

// Scores never wrap round: a sum past the int32 range stays at its top.
int32_t addScore(int32_t total, int64_t points)
{
    return static_cast<int32_t>(std::clamp<int64_t>(total + points, INT32_MIN, INT32_MAX));
}
} // namespace

int LevelEndScoring::Cup(float timeLeftMs, uint32_t timeLimitMs, bool timeless)
{
    if (timeless)
        return kCupBronze;
    // No limit gives no share of it: the lowest cup, not a division by zero.
    const float ratio = timeLimitMs > 0 ? timeLeftMs / static_cast<float>(timeLimitMs) : 0.0f;
    // The comparisons are strict, so a share exactly on a ratio gets the lower cup: 45000 of 60000
    // ms is 0.75 and gives silver.
    if (ratio > kGoldRatio)
        return kCupGold;
    if (ratio > kSilverRatio)
        return kCupSilver;
    if (ratio > kBronzeRatio)
        return kCupBronze;
    return kCupNone;
}

int LevelEndScoring::TimeBonus(float timeLeftMs)
{
    // The profile holds the time left within the int32 range of milliseconds.
    const float ms = std::clamp(timeLeftMs, 0.0f, PlayerProfile::kTimeLeftSpan - 128.0f);
    // The integer division comes first and drops the started second: 12999 ms gives 12 seconds and
    // a bonus of 120.
    return static_cast<int>(ms) / 1000 * kBonusPerSecond;
}

bool LevelEndScoring::Raise(int32_t& grade, int32_t value, const int32_t (&steps)[3])
{
    bool raised = false;
    // One call can climb several grades, and a grade already higher is never lowered. With steps
    // 10, 20, 50, a value of 25 takes grade 0 through 1 to 2.
    for (int k = 0; k < 3; ++k)
        if (value >= steps[k] && grade < k + 1)
        {
            grade = k + 1;
            raised = true;
        }
    return raised;
}

int LevelEndScoring::EnterTopTen(GlobalRecords& records, const char* name, int32_t total)
{
    constexpr int n = GlobalRecords::kTopCount;
    // The value n stands for "no old row removed", which lets every place pass the comparison at
    // the end.
    int removed = n;
    for (int i = 0; i < n; ++i)
    {
        // Only the first row of this name with a lower score is taken out; rows of the same name
        // at or above the total stay, so a name can hold several places.
        if (std::strcmp(records.topName[i], name) != 0 || records.topScore[i] >= total)
            continue;
        for (int k = i; k < n - 1; ++k)
        {
            records.topScore[k] = records.topScore[k + 1];
            std::memcpy(records.topName[k], records.topName[k + 1], GlobalRecords::kTextSize);
        }
        records.topScore[n - 1] = kFillerScore;
        copyName(records.topName[n - 1], kFillerName);
        removed = i;
        break;
    }
    // Searching from the bottom stops at the last score not below the total, so a tie ranks under
    // the older row. If j stays at n - 1, the total does not get in.
    int j = n - 1;
    while (j >= 0 && records.topScore[j] < total)
        --j;
    if (j < n - 1)
    {
        // Rows move down starting from the bottom so that none is overwritten before it is copied;
        // the last row drops out.
        for (int k = n - 2; k > j; --k)
        {
            records.topScore[k + 1] = records.topScore[k];
            std::memcpy(records.topName[k + 1], records.topName[k], GlobalRecords::kTextSize);
        }
        records.topScore[j + 1] = total;
        copyName(records.topName[j + 1], name);
    }
    // For scores 900, 700, 400 and a total of 500, j ends at 1 and the place is 3. Had the 400
    // been the player's own row, removed would be 2 and the answer -1.
    return j + 1 < removed && j + 2 != n ? j + 2 : -1;
}

void LevelEndScoring::AdvanceProgress(PlayerProfile& profile)
{
    // The comparison needs the level just played, so it comes before currentLevel moves. Replaying
    // an earlier level leaves levelsCompleted alone.
    if (profile.currentLevel == profile.levelsCompleted)
        profile.levelsCompleted = std::min(profile.levelsCompleted + 1, kLevels);
    profile.currentLevel = std::min(profile.currentLevel + 1, kLastLevel);
}

int LevelEndScoring::NextScreen(const PlayerProfile& profile)
{
    if (profile.currentLevel == kFinal1Level && !profile.storyFlags[kFinal1SeenFlag])
        return SCREEN_FINAL1;
    // currentLevel stays at 79 after the last level, so levelsCompleted tells having won it (80)
    // from having merely reached it (79).
    if (profile.currentLevel == kLastLevel && profile.levelsCompleted == kLevels &&
        !profile.storyFlags[kFinal2SeenFlag])
        return SCREEN_FINAL2;
    return SCREEN_MAP;
}

LevelResults LevelEndScoring::Score(PlayerProfile& p, GlobalRecords& r, const LevelPlay& play)
{
    LevelResults out;
    // The profile's indexes are held within the tables when it is read.
    const int cur = std::clamp(p.currentLevel, 0, kLastLevel);
    out.playedLevel = cur;
    out.timed = !p.timeless;
    const float seconds = (static_cast<float>(p.timeLimit) - p.timeLeft) / kMsPerSecond;
    out.elapsedSeconds = std::max(seconds, 0.0f);

    if (p.levelScore == kSkipped)
    {
        // Nothing is scored; the level still counts as passed.
        out.totalScore = p.totalScore;
        AdvanceProgress(p);
        return out;
    }

    out.levelScore = p.levelScore;
    // The level score is booked without the time bonus, which is added to the total alone further
    // down; the best level scores therefore never include it.
    p.totalScore = addScore(p.totalScore, p.levelScore);
    if (p.bestScore[cur] < p.levelScore)
        p.bestScore[cur] = p.levelScore;
    // A time of 0 or less (a clock piece lifted the clock past its limit)
    // could never be beaten, so it is no record of any kind.
    const bool realTime = seconds > 0.0f;
    // A stored time of 0 means none has been set yet, so the first real time is taken whatever its
    // length.
    if (out.timed && realTime && (p.bestTime[cur] == 0.0f || p.bestTime[cur] > seconds))
        p.bestTime[cur] = seconds;
    if (r.levelBestScore[cur] < p.levelScore)
    {
        r.levelBestScore[cur] = p.levelScore;
        copyName(r.levelBestScoreName[cur], p.name);
        out.scoreRecord = true;
    }

    out.cup = Cup(p.timeLeft, p.timeLimit, p.timeless);
    if (out.timed)
    {
        out.timeBonus = TimeBonus(p.timeLeft);
        p.totalScore = addScore(p.totalScore, out.timeBonus);
        if (realTime && r.levelBestTime[cur] > seconds)
        {
            r.levelBestTime[cur] = seconds;
            copyName(r.levelBestTimeName[cur], p.name);
            out.timeRecord = true;
        }
    }
    // The counters grow with every cup won, replays included, while levelCup keeps only the best
    // cup of the level.
    switch (out.cup)
    {
    case kCupGold:
        ++p.cupsGold;
        break;
    case kCupSilver:
        ++p.cupsSilver;
        break;
    case kCupBronze:
        ++p.cupsBronze;
        break;
    default:
        break;
    }
    if (out.cup != kCupNone && p.levelCup[cur] < out.cup)
        p.levelCup[cur] = out.cup;

    // The ladders are judged after the bonus and the cup counter are in, so this very level can
    // lift a grade.
    out.seahorseUp = Raise(p.ladder[kSeahorse], p.totalScore, kSeahorseSteps);
    out.dolphinUp = Raise(p.ladder[kDolphin], p.cupsGold, kDolphinSteps);
    if (play.hiddenObjectGame && play.hintFree)
    {
        ++p.turtleCount;
        out.turtleUp = Raise(p.ladder[kTurtle], p.turtleCount, kTurtleSteps);
    }
    // The grade itself is not touched here; the rise is only passed on to the results.
    out.seastarUp = play.match3Game && play.seastarRaised;

    AdvanceProgress(p);
    out.totalScore = p.totalScore;
    // This must follow the last change to totalScore, because the top ten ranks the whole total
    // and not the level's share.
    out.topTenPlace = EnterTopTen(r, p.name, p.totalScore);
    return out;
}
