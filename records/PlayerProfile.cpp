/*
 * Sets up, serialises and repairs one player's record. SetDefaults builds a fresh record, Encode
 * turns it into the fixed byte layout, and Decode reads that layout back in the same order. Decode
 * checks nothing, so Sanitize must run after it, before the texts are used as strings or the
 * numbers as indexes. The helpers at the top give the ways of repairing a value: move it to the
 * nearest bound, or replace it with a fallback.
 */
#include "PlayerProfile.h"

#include "RecordReader.h"
#include "RecordWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PlayerProfile g_playerProfile;

namespace
{
constexpr float kDefaultMusicVolume = 0.8f;
constexpr float kDefaultSoundVolume = 1.0f;
// In milliseconds, like the limit below: a fresh record has the full 500 seconds left.
constexpr float kDefaultTimeLeft = 500000.0f;
constexpr uint32_t kDefaultTimeLimit = 500000;
constexpr uint8_t kDefaultFullScreen = 1;

// The options screen stores the slider value plus 0.02, so 1.02 is a value
// the game writes itself.
constexpr float kMaxVolume = 1.02f;
constexpr int32_t kMaxCup = 3;
constexpr int32_t kMaxGrade = 3;
constexpr int32_t kLastTutorialStep = 9;
constexpr int32_t kMaxGameState = 2;
constexpr int32_t kMaxPieceType = 16;
constexpr int32_t kMaxGold = 2;
constexpr int32_t kMaxStones = 5;
constexpr int32_t kMaxChain = 3;
constexpr int32_t kMaxHiddenPearl = 1;
// Lowest value accepted for levelScore; the total and the best scores start at 0.
constexpr int32_t kSkippedLevelScore = -1;
// Two flag bytes and these two bytes make four, so the next float starts at a multiple of four,
// byte 92. The three bytes after hasResume do the same for gameState.
constexpr size_t kPadAfterFlags = 2;
constexpr size_t kPadAfterResume = 3;

// For ordered values, where the nearest bound is still meaningful: a cup of 7 becomes 3.
int32_t clampTo(int32_t v, int32_t lo, int32_t hi)
{
    return std::clamp(v, lo, hi);
}
// For codes, where the nearest bound would be an unrelated kind: piece type 17 becomes 0, not 16.
int32_t zeroUnlessWithin(int32_t v, int32_t hi)
{
    return v >= 0 && v <= hi ? v : 0;
}
float finiteOr(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}
// v when lo <= v <= hi (never NaN), else the fallback.
template <typename T> T withinOr(T v, T lo, T hi, T fallback)
{
    return v >= lo && v <= hi ? v : fallback;
}
void terminate(char (&text)[PlayerProfile::kTextSize])
{
    text[PlayerProfile::kTextSize - 1] = 0;
}
} // namespace

void PlayerProfile::SetDefaults()
{
    *this = PlayerProfile();
    // The assignment above has zeroed the whole record, including any old resume board, so the
    // header and settings have to be set after it.
    std::memcpy(magic, kMagic, kMagicSize);
    version = kVersion;
    revision = kRevision;
    musicVolume = kDefaultMusicVolume;
    soundVolume = kDefaultSoundVolume;
    fullScreen = kDefaultFullScreen;
    timeLeft = kDefaultTimeLeft;
    timeLimit = kDefaultTimeLimit;
}

// Writes field by field rather than copying the struct, so the compiler's padding and the
// machine's byte order don't reach the file. The order here is the file format, and Decode must
// follow it exactly.
void PlayerProfile::Encode(uint8_t* out) const
{
    RecordWriter w(out, kFileSize);
    w.Bytes(magic, kMagicSize);
    w.Int32(version);
    w.Int32(revision);
    w.Bytes(name, kTextSize);
    w.Float(musicVolume);
    w.Float(soundVolume);
    w.UInt8(fullScreen);
    w.UInt8(timeless);
    // Padding is written as zeros, so equal records give equal files.
    w.Zeros(kPadAfterFlags);
    w.Float(timeLeft);
    w.UInt32(timeLimit);
    w.Int32(0); // reserved1: always written as 0
    w.Int32(totalScore);
    w.Int32(levelScore);
    w.Int32(specialMeter);
    w.Int32(hintBits);
    w.Int32(memoryHintShown);
    w.Int32(hogTutorialStep);
    w.Int32(0); // reserved2
    for (int32_t v : levelCup)
        w.Int32(v);
    for (float v : bestTime)
        w.Float(v);
    for (int32_t v : bestScore)
        w.Int32(v);
    for (int32_t v : ladder)
        w.Int32(v);
    w.Int32(levelsCompleted);
    w.Int32(currentLevel);
    w.UInt8(hasResume);
    w.Zeros(kPadAfterResume);
    w.Int32(gameState);
    w.Bytes(levelMusic, kTextSize);
    w.Bytes(levelScene, kTextSize);
    w.Bytes(storyFlags, kStoryFlagCount);
    w.Int32(cupsBronze);
    w.Int32(cupsSilver);
    w.Int32(cupsGold);
    w.Int32(turtleCount);
    // The 192 cells of 20 bytes fill the last 3840 bytes, from 1276 to the record's end at 5116.
    for (const Match3ResumeCell& c : resumeBoard)
    {
        w.Int32(c.hiddenPearl);
        w.Int32(c.gold);
        w.Int32(c.stones);
        w.Int32(c.chain);
        w.Int32(c.pieceType);
    }
}

// Takes the stored values unchecked: a text may lack its terminator and a float may be NaN until
// Sanitize has run.
void PlayerProfile::Decode(const uint8_t* in)
{
    RecordReader r(in, kFileSize);
    r.Bytes(magic, kMagicSize);
    version = r.Int32();
    revision = r.Int32();
    r.Bytes(name, kTextSize);
    musicVolume = r.Float();
    soundVolume = r.Float();
    fullScreen = r.UInt8();
    timeless = r.UInt8();
    r.Skip(kPadAfterFlags);
    timeLeft = r.Float();
    timeLimit = r.UInt32();
    // The bytes must still be stepped over, or each later field would be read four bytes early.
    r.Skip(4); // reserved1 is never read
    reserved1 = 0;
    totalScore = r.Int32();
    levelScore = r.Int32();
    specialMeter = r.Int32();
    hintBits = r.Int32();
    memoryHintShown = r.Int32();
    hogTutorialStep = r.Int32();
    r.Skip(4); // reserved2
    reserved2 = 0;
    for (int32_t& v : levelCup)
        v = r.Int32();
    for (float& v : bestTime)
        v = r.Float();
    for (int32_t& v : bestScore)
        v = r.Int32();
    for (int32_t& v : ladder)
        v = r.Int32();
    levelsCompleted = r.Int32();
    currentLevel = r.Int32();
    hasResume = r.UInt8();
    r.Skip(kPadAfterResume);
    gameState = r.Int32();
    r.Bytes(levelMusic, kTextSize);
    r.Bytes(levelScene, kTextSize);
    r.Bytes(storyFlags, kStoryFlagCount);
    cupsBronze = r.Int32();
    cupsSilver = r.Int32();
    cupsGold = r.Int32();
    turtleCount = r.Int32();
    for (Match3ResumeCell& c : resumeBoard)
    {
        c.hiddenPearl = r.Int32();
        c.gold = r.Int32();
        c.stones = r.Int32();
        c.chain = r.Int32();
        c.pieceType = r.Int32();
    }
}

void PlayerProfile::Sanitize()
{
    terminate(name);
    terminate(levelMusic);
    terminate(levelScene);

    // std::clamp would let NaN through, so finiteOr comes first. A stored 1.5 becomes 1.02 and
    // -0.2 becomes 0, but NaN or infinity gives the default 0.8.
    musicVolume = std::clamp(finiteOr(musicVolume, kDefaultMusicVolume), 0.0f, kMaxVolume);
    soundVolume = std::clamp(finiteOr(soundVolume, kDefaultSoundVolume), 0.0f, kMaxVolume);
    // Times and scores out of the game's own range take their defaults.
    if (!(timeLeft >= -kTimeLeftSpan && timeLeft < kTimeLeftSpan))
        timeLeft = kDefaultTimeLeft;
    // 0 marks the fallback here and lies within the accepted range itself, so a second pass
    // changes nothing.
    for (float& t : bestTime)
        t = withinOr(t, kShortestSeconds, kLongestSeconds, 0.0f);
    totalScore = withinOr(totalScore, 0, kMaxScore, 0);
    // A stored -1 survives here, while -2 or 1000000001 becomes 0.
    levelScore = withinOr(levelScore, kSkippedLevelScore, kMaxScore, 0);
    for (int32_t& score : bestScore)
        score = withinOr(score, 0, kMaxScore, 0);

    hogTutorialStep = clampTo(hogTutorialStep, 0, kLastTutorialStep);
    for (int32_t& cup : levelCup)
        cup = clampTo(cup, 0, kMaxCup);
    for (int32_t& grade : ladder)
        grade = clampTo(grade, 0, kMaxGrade);
    // A count, so 80 is allowed; currentLevel below is an index and stops at 79.
    levelsCompleted = clampTo(levelsCompleted, 0, kLevelCount);
    currentLevel = clampTo(currentLevel, 0, kLevelCount - 1);
    gameState = zeroUnlessWithin(gameState, kMaxGameState);
    specialMeter = clampTo(specialMeter, 0, kMaxSpecialMeter);

    for (Match3ResumeCell& c : resumeBoard)
    {
        // Each layer is brought into its range; a kind outside the table
        // means no piece.
        c.hiddenPearl = clampTo(c.hiddenPearl, 0, kMaxHiddenPearl);
        c.gold = clampTo(c.gold, 0, kMaxGold);
        c.stones = clampTo(c.stones, 0, kMaxStones);
        c.chain = clampTo(c.chain, 0, kMaxChain);
        c.pieceType = zeroUnlessWithin(c.pieceType, kMaxPieceType);
    }
}
