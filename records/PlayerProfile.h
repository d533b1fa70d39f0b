// The current player's progress and settings: one record for the whole run,
// read and written in place by the screens and games, and its exact file
// form (5116 bytes, little-endian, field by field). The program-wide
// instance is g_playerProfile; SaveFiles loads and saves it.
#pragma once
#include <cstddef>
#include <cstdint>

// One cell of the saved match-3 board (20 bytes in the file).
struct Match3ResumeCell
{
    int32_t hiddenPearl = 0;
    int32_t gold = 0;      // 0 none, 1 gold, 2 gold under ice
    int32_t stones = 0;    // 0 none, 1..2 shell stone, 3..5 coin stone
    int32_t chain = 0;     // locks 0..3
    int32_t pieceType = 0; // 0 no piece, else the piece kind 1..16
};

struct PlayerProfile
{
    static constexpr size_t kFileSize = 5116;
    static constexpr const char* kMagic = "ZZoRUser";
    static constexpr size_t kMagicSize = 8;
    static constexpr int32_t kVersion = 123;
    static constexpr int32_t kRevision = 463;
    static constexpr int kTextSize = 64; // 63 characters and the terminator
    static constexpr int kLevelCount = 80;
    static constexpr int kLadderCount = 4;
    static constexpr int kStoryFlagCount = 8;
    static constexpr int kResumeCellCount = 192;
    // The special-piece meter never holds more, so the game's additions to
    // it cannot overflow (a full meter is 1000).
    static constexpr int32_t kMaxSpecialMeter = 100000;

    // Bounds of what the game itself writes, which a loaded value must keep.
    // The time left, in milliseconds, may pass the limit (a clock piece adds
    // to it) and fall below 0 (untimed play), but it is truncated to an int32
    // of milliseconds for the time bonus.
    static constexpr float kTimeLeftSpan = 2147483648.0f; // 2^31: from -span up to below span
    // A level's time in seconds is (time limit - time left) / 1000, for any
    // 32-bit millisecond limit and any time left within its span.
    static constexpr float kShortestSeconds = -kTimeLeftSpan / 1000.0f;
    static constexpr float kLongestSeconds = (4294967296.0f + kTimeLeftSpan) / 1000.0f;
    // A total and a level's score: a level's score and the largest time
    // bonus added to a total of this size still fit an int32.
    static constexpr int32_t kMaxScore = 1000000000;

    char magic[kMagicSize] = {};
    int32_t version = 0;
    int32_t revision = 0;
    char name[kTextSize] = {};
    float musicVolume = 0;
    float soundVolume = 0;
    uint8_t fullScreen = 0;
    uint8_t timeless = 0;
    float timeLeft = 0;
    uint32_t timeLimit = 0;
    int32_t reserved1 = 0;
    int32_t totalScore = 0;
    int32_t levelScore = 0;
    int32_t specialMeter = 0;
    int32_t hintBits = 0;
    int32_t memoryHintShown = 0;
    int32_t hogTutorialStep = 0;
    int32_t reserved2 = 0;
    int32_t levelCup[kLevelCount] = {};
    float bestTime[kLevelCount] = {};
    int32_t bestScore[kLevelCount] = {};
    int32_t ladder[kLadderCount] = {}; // Dolphin, Seahorse, Seastar, Turtle
    int32_t levelsCompleted = 0;
    int32_t currentLevel = 0;
    uint8_t hasResume = 0;
    int32_t gameState = 0;
    char levelMusic[kTextSize] = {};
    char levelScene[kTextSize] = {};
    uint8_t storyFlags[kStoryFlagCount] = {};
    int32_t cupsBronze = 0;
    int32_t cupsSilver = 0;
    int32_t cupsGold = 0;
    int32_t turtleCount = 0;
    Match3ResumeCell resumeBoard[kResumeCellCount] = {};

    // Every field zero, then the header and the default settings; the name
    // stays empty.
    void SetDefaults();

    void Encode(uint8_t* out) const; // kFileSize bytes
    void Decode(const uint8_t* in);  // kFileSize bytes; reserved fields stay 0

    // Brings every value read from a file into the range the game relies
    // on: texts terminated, indexes and grades clamped, volumes finite and
    // held; times and scores outside what the game can write take their
    // defaults.
    void Sanitize();
};

extern PlayerProfile g_playerProfile;
