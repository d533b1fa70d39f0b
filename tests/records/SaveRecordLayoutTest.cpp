// The byte layout of both save records and the clean-up of hand-edited values.
#include "GlobalRecords.h"
#include "PlayerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// Shifts put the low byte first whatever the byte order of the host, so 0x01020304 becomes 04 03
// 02 01. Negative fields are passed as their two's complement, as with 0xFFFFFFFE for -2.
std::vector<uint8_t> le32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
std::vector<uint8_t> leFloat(float f)
{
    // The bits are copied with memcpy because reading a float through an integer pointer is
    // undefined. 1.0f has the bits 0x3F800000 and so gives 00 00 80 3F.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return le32(bits);
}
// Leaves out the terminator. expectFieldAt wants zero in every byte after the text, so the
// terminator and the unused rest of the field are still checked.
std::vector<uint8_t> text(const char* s)
{
    return std::vector<uint8_t>(s, s + std::strlen(s));
}

// One row of a layout table: set changes a single field, and bytes is what must then stand at
// offset, counted from the start of the record. Empty bytes mean that the field must leave no
// trace in the file.
template <typename Record> struct FieldCase
{
    const char* field;
    size_t offset;
    std::function<void(Record&)> set;
    std::vector<uint8_t> bytes;
};

// Encodes an all-zero record with one field set and checks that exactly the
// expected bytes at the expected offset changed.
template <typename Record> void expectFieldAt(const FieldCase<Record>& c, const Record& zero)
{
    // Filling with 0xEE exposes any byte that Encode skips, such as the padding at 90 and 91
    // between timeless and timeLeft: it would keep 0xEE where zero is wanted.
    std::vector<uint8_t> out(Record::kFileSize, 0xEE);
    Record r = zero;
    c.set(r);
    r.Encode(out.data());
    for (size_t i = 0; i < out.size(); ++i)
    {
        // The range is half open: four bytes at offset 8 cover 8 to 11. With empty bytes it holds
        // no index, so the whole record must be zero.
        bool inField = i >= c.offset && i < c.offset + c.bytes.size();
        uint8_t want = inField ? c.bytes[i - c.offset] : 0;
        // A failed ASSERT returns from this function only, so a misplaced field is reported once,
        // at its first wrong byte, and the caller's loop goes on to the next field.
        ASSERT_EQ(out[i], want) << c.field << " at byte " << i;
    }
}

PlayerProfile zeroProfile()
{
    return PlayerProfile();
}
GlobalRecords zeroRecords()
{
    GlobalRecords r;
    // The slot is zeroed by hand because each case that sets another field expects zero in bytes
    // 16 to 19. The other members must already be zero from construction.
    r.currentSlot = 0;
    return r;
}

// A record as a load gives it back from its file form (decoded and checked),
// and whether it then writes exactly the bytes it was loaded from.
void sanitize(PlayerProfile& p)
{
    p.Sanitize();
}
// Both overloads share one name so that the reloaded template can clean either record. The null
// argument supplies no default texts, so records passed this way should hold only values that
// Sanitize keeps.
void sanitize(GlobalRecords& g)
{
    g.Sanitize(nullptr);
}
// Runs encode, decode, sanitize and encode again. sameBytes must not be null; it becomes true only
// if the clean-up altered nothing that is stored, so one corrected value anywhere in the record
// turns it false.
template <typename Record> Record reloaded(const Record& r, bool* sameBytes)
{
    std::vector<uint8_t> first(Record::kFileSize), second(Record::kFileSize);
    r.Encode(first.data());
    Record loaded;
    loaded.Decode(first.data());
    sanitize(loaded);
    // This second encode has to come after sanitize. Done before it, the comparison would test
    // Decode alone and miss a legal value that the clean-up changes.
    loaded.Encode(second.data());
    *sameBytes = first == second;
    return loaded;
}
} // namespace

TEST(SaveRecordLayout, ProfileFieldsSitAtTheirOffsets)
{
    using P = PlayerProfile;
    // Arrays are pinned by their first and last elements, which fixes both start and stride:
    // levelCup[79] is at 132 + 79 * 4 = 448. A resume cell takes 20 bytes, so the last pieceType
    // is at 1276 + 191 * 20 + 16 = 5112. When a field is added or resized, every offset behind it
    // moves and old files no longer fit.
    const FieldCase<P> cases[] = {
        {"magic", 0, [](P& p) { std::memcpy(p.magic, "ZZoRUser", 8); }, text("ZZoRUser")},
        {"version", 8, [](P& p) { p.version = 123; }, le32(123)},
        {"revision", 12, [](P& p) { p.revision = 463; }, le32(463)},
        {"name", 16, [](P& p) { std::strcpy(p.name, "Ann"); }, text("Ann")},
        {"musicVolume", 80, [](P& p) { p.musicVolume = 0.8f; }, leFloat(0.8f)},
        {"soundVolume", 84, [](P& p) { p.soundVolume = 1.0f; }, leFloat(1.0f)},
        {"fullScreen", 88, [](P& p) { p.fullScreen = 1; }, {1}},
        {"timeless", 89, [](P& p) { p.timeless = 1; }, {1}},
        {"timeLeft", 92, [](P& p) { p.timeLeft = 500000.0f; }, leFloat(500000.0f)},
        {"timeLimit", 96, [](P& p) { p.timeLimit = 0x01020304; }, le32(0x01020304)},
        {"totalScore", 104, [](P& p) { p.totalScore = -2; }, le32(0xFFFFFFFE)},
        {"levelScore", 108, [](P& p) { p.levelScore = 7; }, le32(7)},
        {"specialMeter", 112, [](P& p) { p.specialMeter = 8; }, le32(8)},
        {"hintBits", 116, [](P& p) { p.hintBits = 0x40; }, le32(0x40)},
        {"memoryHintShown", 120, [](P& p) { p.memoryHintShown = 1; }, le32(1)},
        {"hogTutorialStep", 124, [](P& p) { p.hogTutorialStep = 9; }, le32(9)},
        {"levelCup[0]", 132, [](P& p) { p.levelCup[0] = 3; }, le32(3)},
        {"levelCup[79]", 448, [](P& p) { p.levelCup[79] = 2; }, le32(2)},
        {"bestTime[0]", 452, [](P& p) { p.bestTime[0] = 61.5f; }, leFloat(61.5f)},
        {"bestTime[79]", 768, [](P& p) { p.bestTime[79] = 2.0f; }, leFloat(2.0f)},
        {"bestScore[0]", 772, [](P& p) { p.bestScore[0] = 12345; }, le32(12345)},
        {"bestScore[79]", 1088, [](P& p) { p.bestScore[79] = 5; }, le32(5)},
        {"ladder[0]", 1092, [](P& p) { p.ladder[0] = 1; }, le32(1)},
        {"ladder[3]", 1104, [](P& p) { p.ladder[3] = 3; }, le32(3)},
        {"levelsCompleted", 1108, [](P& p) { p.levelsCompleted = 80; }, le32(80)},
        {"currentLevel", 1112, [](P& p) { p.currentLevel = 79; }, le32(79)},
        {"hasResume", 1116, [](P& p) { p.hasResume = 1; }, {1}},
        {"gameState", 1120, [](P& p) { p.gameState = 2; }, le32(2)},
        {"levelMusic", 1124, [](P& p) { std::strcpy(p.levelMusic, "reef"); }, text("reef")},
        {"levelScene", 1188, [](P& p) { std::strcpy(p.levelScene, "cave"); }, text("cave")},
        {"storyFlags[0]", 1252, [](P& p) { p.storyFlags[0] = 1; }, {1}},
        {"storyFlags[7]", 1259, [](P& p) { p.storyFlags[7] = 1; }, {1}},
        {"cupsBronze", 1260, [](P& p) { p.cupsBronze = 4; }, le32(4)},
        {"cupsSilver", 1264, [](P& p) { p.cupsSilver = 5; }, le32(5)},
        {"cupsGold", 1268, [](P& p) { p.cupsGold = 6; }, le32(6)},
        {"turtleCount", 1272, [](P& p) { p.turtleCount = 9; }, le32(9)},
        {"resumeBoard[0].hiddenPearl", 1276, [](P& p) { p.resumeBoard[0].hiddenPearl = 1; }, le32(1)},
        {"resumeBoard[0].gold", 1280, [](P& p) { p.resumeBoard[0].gold = 2; }, le32(2)},
        {"resumeBoard[0].stones", 1284, [](P& p) { p.resumeBoard[0].stones = 5; }, le32(5)},
        {"resumeBoard[0].chain", 1288, [](P& p) { p.resumeBoard[0].chain = 3; }, le32(3)},
        {"resumeBoard[0].pieceType", 1292, [](P& p) { p.resumeBoard[0].pieceType = 16; }, le32(16)},
        {"resumeBoard[191].pieceType", 5112, [](P& p) { p.resumeBoard[191].pieceType = 11; }, le32(11)},
        // Never read, always written as zero.
        {"reserved1", 100, [](P& p) { p.reserved1 = 77; }, {}},
        {"reserved2", 128, [](P& p) { p.reserved2 = 77; }, {}},
    };
    // expectFieldAt works on its own copy of the zero record, so a value set by one case can't
    // leak into the next.
    for (const auto& c : cases)
        expectFieldAt(c, zeroProfile());
}

TEST(SaveRecordLayout, RecordsFieldsSitAtTheirOffsets)
{
    using G = GlobalRecords;
    // Each name takes 64 bytes, which gives topName[9] at 60 + 9 * 64 = 636 and
    // levelBestTimeName[79] at 1020 + 79 * 64 = 6076. The tables follow each other without gaps.
    const FieldCase<G> cases[] = {
        {"magic", 0, [](G& g) { std::memcpy(g.magic, "ZZoRSave", 8); }, text("ZZoRSave")},
        {"version", 8, [](G& g) { g.version = 123; }, le32(123)},
        {"revision", 12, [](G& g) { g.revision = 463; }, le32(463)},
        {"currentSlot", 16, [](G& g) { g.currentSlot = -1; }, le32(0xFFFFFFFF)},
        {"topScore[0]", 20, [](G& g) { g.topScore[0] = 900; }, le32(900)},
        {"topScore[9]", 56, [](G& g) { g.topScore[9] = 10; }, le32(10)},
        {"topName[0]", 60, [](G& g) { std::strcpy(g.topName[0], "Orvia"); }, text("Orvia")},
        {"topName[9]", 636, [](G& g) { std::strcpy(g.topName[9], "Zed"); }, text("Zed")},
        {"levelBestTime[0]", 700, [](G& g) { g.levelBestTime[0] = 90.25f; }, leFloat(90.25f)},
        {"levelBestTime[79]", 1016, [](G& g) { g.levelBestTime[79] = 1.0f; }, leFloat(1.0f)},
        {"levelBestTimeName[0]", 1020, [](G& g) { std::strcpy(g.levelBestTimeName[0], "Kai"); }, text("Kai")},
        {"levelBestTimeName[79]", 6076, [](G& g) { std::strcpy(g.levelBestTimeName[79], "Lu"); }, text("Lu")},
        {"levelBestScore[0]", 6140, [](G& g) { g.levelBestScore[0] = 4000; }, le32(4000)},
        {"levelBestScore[79]", 6456, [](G& g) { g.levelBestScore[79] = 3; }, le32(3)},
        {"levelBestScoreName[0]", 6460, [](G& g) { std::strcpy(g.levelBestScoreName[0], "Mo"); }, text("Mo")},
        {"levelBestScoreName[79]", 11516, [](G& g) { std::strcpy(g.levelBestScoreName[79], "Ny"); },
         text("Ny")},
    };
    for (const auto& c : cases)
        expectFieldAt(c, zeroRecords());
}

TEST(SaveRecordLayout, DecodeThenEncodeGivesTheSameBytes)
{
    // Deterministic content in every field the game writes, padding and the
    // reserved fields zero as the game writes them.
    PlayerProfile p;
    // The defaults come first and the edits after, since SetDefaults called later could overwrite
    // them. Every value set below has to be one that Sanitize accepts, or the bytes would differ
    // for a reason unrelated to the layout.
    p.SetDefaults();
    std::strcpy(p.name, "Marina");
    // 1.02 is the loudest value Sanitize lets through, as the clean-up of 5.0 further down shows,
    // so this also checks that the upper edge itself is kept.
    p.musicVolume = 1.02f;
    p.soundVolume = 0.02f;
    // -1 marks a skipped level and is the lowest level score that survives a load; -2 is replaced
    // by 0.
    p.levelScore = -1;
    for (int i = 0; i < PlayerProfile::kLevelCount; ++i)
    {
        // The remainder runs through all cup grades from 0 to 3, so no legal grade may be altered.
        p.levelCup[i] = i % 4;
        p.bestTime[i] = 10.5f + i;
        p.bestScore[i] = 1000 * i;
    }
    // The remainders keep each number small and vary it from cell to cell; cell 5 becomes 1, 2, 5,
    // 1, 5.
    for (int i = 0; i < PlayerProfile::kResumeCellCount; ++i)
        p.resumeBoard[i] = {i % 2, i % 3, i % 6, i % 4, i % 17};
    bool same = false;
    reloaded(p, &same);
    EXPECT_TRUE(same);

    GlobalRecords g;
    g.SetDefaults(nullptr);
    // Slot 9 has to survive the load, whereas 12 is turned into -1 in the hand-edited records
    // test.
    g.currentSlot = 9;
    for (int i = 0; i < GlobalRecords::kLevelCount; ++i)
    {
        // The times fall from 100 to 21 seconds, so every level holds a different positive time.
        g.levelBestTime[i] = 100.0f - i;
        std::snprintf(g.levelBestScoreName[i], GlobalRecords::kTextSize, "holder %d", i);
    }
    reloaded(g, &same);
    EXPECT_TRUE(same);
}

TEST(SaveRecordLayout, HandEditedProfileValuesAreBroughtIntoRange)
{
    // NaN makes every ordered comparison false, so a clean-up built on less-than and greater-than
    // alone could let it through. That is why it has cases of its own beside infinity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    using P = PlayerProfile;
    // edit spoils one value of a default profile before it is encoded, and ok looks at the profile
    // after the load. The bad value therefore travels through the file bytes as a hand-edited one
    // would.
    struct Case
    {
        const char* what;
        std::function<void(P&)> edit;
        std::function<bool(const P&)> ok;
    };
    // Two kinds of repair are expected. Quantities with a natural edge are moved to it: level 200
    // becomes 79, cup grade 7 becomes 3 and gold 9 becomes 2. Values with no sensible nearest
    // neighbour are replaced: piece kind 40 and game state 9 both become 0. Text that fills its 64
    // bytes loses the last one to a terminator, which leaves 63 characters.
    const Case cases[] = {
        {"current level past the last", [](P& p) { p.currentLevel = 200; },
         [](const P& p) { return p.currentLevel == 79; }},
        {"negative current level", [](P& p) { p.currentLevel = -5; },
         [](const P& p) { return p.currentLevel == 0; }},
        {"levels completed", [](P& p) { p.levelsCompleted = 999; },
         [](const P& p) { return p.levelsCompleted == 80; }},
        {"cup grade", [](P& p) { p.levelCup[5] = 7; }, [](const P& p) { return p.levelCup[5] == 3; }},
        {"ladder grade", [](P& p) { p.ladder[2] = -1; }, [](const P& p) { return p.ladder[2] == 0; }},
        {"tutorial step", [](P& p) { p.hogTutorialStep = 50; },
         [](const P& p) { return p.hogTutorialStep == 9; }},
        {"game state", [](P& p) { p.gameState = 9; }, [](const P& p) { return p.gameState == 0; }},
        {"resume piece kind", [](P& p) { p.resumeBoard[10].pieceType = 40; },
         [](const P& p) { return p.resumeBoard[10].pieceType == 0; }},
        {"resume stones", [](P& p) { p.resumeBoard[3].stones = -2; },
         [](const P& p) { return p.resumeBoard[3].stones == 0; }},
        {"resume gold", [](P& p) { p.resumeBoard[4].gold = 9; },
         [](const P& p) { return p.resumeBoard[4].gold == 2; }},
        {"special meter near overflow", [](P& p) { p.specialMeter = 2147483600; },
         [](const P& p) { return p.specialMeter == P::kMaxSpecialMeter; }},
        {"negative special meter", [](P& p) { p.specialMeter = -40; },
         [](const P& p) { return p.specialMeter == 0; }},
        {"name without terminator", [](P& p) { std::memset(p.name, 'A', sizeof p.name); },
         [](const P& p) { return std::strlen(p.name) == 63; }},
        {"level music without terminator", [](P& p) { std::memset(p.levelMusic, 'm', sizeof p.levelMusic); },
         [](const P& p) { return std::strlen(p.levelMusic) == 63; }},
        {"music volume not a number", [nan](P& p) { p.musicVolume = nan; },
         [](const P& p) { return p.musicVolume == 0.8f; }},
        {"sound volume too loud", [](P& p) { p.soundVolume = 5.0f; },
         [](const P& p) { return p.soundVolume == 1.02f; }},
        {"sound volume negative", [](P& p) { p.soundVolume = -1.0f; },
         [](const P& p) { return p.soundVolume == 0.0f; }},
        {"best time infinite", [inf](P& p) { p.bestTime[4] = inf; },
         [](const P& p) { return p.bestTime[4] == 0.0f; }},
        {"time left not a number", [nan](P& p) { p.timeLeft = nan; },
         [](const P& p) { return p.timeLeft == 500000.0f; }},
        // Times and scores beyond what the game writes take their defaults.
        {"time left whose milliseconds pass an int32", [](P& p) { p.timeLeft = 3.0e9f; },
         [](const P& p) { return p.timeLeft == 500000.0f; }},
        {"time left far below zero", [](P& p) { p.timeLeft = -3.0e9f; },
         [](const P& p) { return p.timeLeft == 500000.0f; }},
        {"best time past the longest a level can take", [](P& p) { p.bestTime[6] = 1.0e8f; },
         [](const P& p) { return p.bestTime[6] == 0.0f; }},
        {"best time far below zero", [](P& p) { p.bestTime[6] = -1.0e7f; },
         [](const P& p) { return p.bestTime[6] == 0.0f; }},
        {"total a level's score would overflow", [](P& p) { p.totalScore = 2147483000; },
         [](const P& p) { return p.totalScore == 0; }},
        {"negative total", [](P& p) { p.totalScore = -5; }, [](const P& p) { return p.totalScore == 0; }},
        {"level score below the skip mark", [](P& p) { p.levelScore = -2; },
         [](const P& p) { return p.levelScore == 0; }},
        {"level score past the bound", [](P& p) { p.levelScore = 1500000000; },
         [](const P& p) { return p.levelScore == 0; }},
        {"best score past the bound", [](P& p) { p.bestScore[9] = 2000000000; },
         [](const P& p) { return p.bestScore[9] == 0; }},
    };
    for (const Case& c : cases)
    {
        // A new profile for each case keeps one bad value from hiding or causing the result of
        // another.
        P p;
        p.SetDefaults();
        c.edit(p);
        std::vector<uint8_t> bytes(P::kFileSize);
        p.Encode(bytes.data());
        P loaded;
        loaded.Decode(bytes.data());
        loaded.Sanitize();
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label
        // tells which one went wrong.
        EXPECT_TRUE(c.ok(loaded)) << c.what;
    }
}

TEST(SaveRecordLayout, TheGamesOwnExtremesLoadUnchanged)
{
    // What play itself can leave in the files: the clock lifted far past
    // the limit by clock pieces (so a level "took" a negative time) or run
    // far below zero in untimed play, the longest limit a level file can
    // give, a skipped level, and the largest totals.
    using P = PlayerProfile;
    // 2147483520 is the largest float below 2 to the power 31, so it still converts to an int32.
    // The next float up would not.
    const float timesLeft[] = {2147483520.0f, -P::kTimeLeftSpan, -1234567.0f, 0.0f};
    // The last entry is the longest limit in seconds: 4294967295 ms is 4294967.295 s, and floats
    // of that size are 0.5 apart, so it is stored as 4294967.5.
    const float times[] = {P::kShortestSeconds, P::kLongestSeconds, -35.5f, 4294967.5f};
    for (int i = 0; i < 4; ++i)
    {
        P p;
        p.SetDefaults();
        p.timeLeft = timesLeft[i];
        p.timeLimit = 4294967295u;
        p.bestTime[i] = times[i];
        p.totalScore = P::kMaxScore;
        // The first row is the skipped level, combined with the most time left. The other rows put
        // the largest level score on top of the largest total; in the last one no time is left, so
        // the sum is exactly twice kMaxScore.
        p.levelScore = i == 0 ? -1 : P::kMaxScore;
        p.bestScore[i] = P::kMaxScore;
        bool same = false;
        // The checks below read the loaded copy, because its values are the ones play would
        // continue with.
        const P q = reloaded(p, &same);
        EXPECT_TRUE(same) << i;
        // The conversions the game makes of them stay defined.
        EXPECT_LE(std::fabs(std::trunc(q.timeLeft)), 2147483648.0f);
        // Time taken is limit minus time left, in seconds. It turns negative once the clock has
        // been lifted past the limit, so the size is compared without its sign.
        EXPECT_LE(std::fabs((static_cast<float>(q.timeLimit) - q.timeLeft) / 1000.0f), P::kLongestSeconds);
        // The sum is widened to 64 bits so that the check can't overflow itself. In the first row
        // the time adds 2147483 * 10 = 21474830 points to a full total, and the result must still
        // fit an int32.
        EXPECT_LE(int64_t{q.totalScore} + q.levelScore + static_cast<int64_t>(q.timeLeft / 1000) * 10, INT32_MAX);
    }

    GlobalRecords g;
    g.SetDefaults(nullptr);
    // SetDefaults leaves the slot at -1, so a real slot is set to have one go through the load as
    // well.
    g.currentSlot = 0;
    g.topScore[0] = P::kMaxScore;
    g.levelBestScore[3] = P::kMaxScore;
    g.levelBestTime[4] = P::kShortestSeconds;
    g.levelBestTime[5] = P::kLongestSeconds;
    bool same = false;
    reloaded(g, &same);
    EXPECT_TRUE(same);
}

TEST(SaveRecordLayout, HandEditedRecordsValuesAreBroughtIntoRange)
{
    GlobalRecords g;
    g.SetDefaults(nullptr);
    g.currentSlot = 12;
    g.topScore[0] = 4242;
    std::memset(g.topName[3], 'x', GlobalRecords::kTextSize);
    g.levelBestTime[7] = std::numeric_limits<float>::quiet_NaN();
    // A good time between two bad ones: the repair must work entry by entry and not reset the
    // table.
    g.levelBestTime[8] = 33.0f;
    g.levelBestTime[9] = 1.0e9f;
    g.topScore[2] = 2000000000;
    g.levelBestScore[4] = -7;
    std::vector<uint8_t> bytes(GlobalRecords::kFileSize);
    g.Encode(bytes.data());

    GlobalRecords loaded;
    loaded.Decode(bytes.data());
    // The lookup stands in for the game's texts. Keys count from 01 while the arrays count from 0,
    // so levelBestTime[7] asks for BestLevelTime_08 and topScore[2] for BestTop10Score_03.
    loaded.Sanitize(
        [](const char* key)
        {
            // The array is gone once the lambda returns, but the pointers handed out refer to
            // string literals, which last for the whole program.
            const std::pair<const char*, const char*> texts[] = {
                {"BestLevelTime_08", "75.5"}, {"BestLevelTime_10", "60"},
                {"BestTop10Score_03", "5000"}, {"BestLevelScore_05", "300"}};
            for (const auto& [k, v] : texts)
                if (std::strcmp(key, k) == 0)
                    return v;
            return "";
        });
    EXPECT_EQ(loaded.currentSlot, -1);
    EXPECT_EQ(loaded.topScore[0], 4242); // the tables survive a bad slot
    EXPECT_EQ(std::strlen(loaded.topName[3]), 63u);
    // Values out of range take the level's or the row's default.
    EXPECT_EQ(loaded.levelBestTime[7], 75.5f);
    // The lookup has no text for this level, so 33 can only be the stored value that was kept.
    EXPECT_EQ(loaded.levelBestTime[8], 33.0f);
    EXPECT_EQ(loaded.levelBestTime[9], 60.0f);
    EXPECT_EQ(loaded.topScore[2], 5000);
    EXPECT_EQ(loaded.levelBestScore[4], 300);
}

TEST(SaveRecordLayout, DefaultTablesComeFromTheTexts)
{
    // Keys count from 01; scores read as decimal integers, times as decimal
    // numbers; anything else in a text gives 0 rather than garbage.
    static const std::pair<const char*, const char*> texts[] = {
        {"BestTop10Score_01", "50000"},
        {"BestTop10ScorePlayer_01", "Orvia"},
        {"BestTop10Score_10", " -12abc"},
        {"BestTop10ScorePlayer_10", "Last"},
        {"BestLevelScore_01", "99999999999"},
        {"BestLevelScorePlayer_01", "Kai"},
        {"BestLevelTime_01", "61.25"},
        {"BestLevelTimePlayer_01", "Lu"},
        {"BestLevelTime_02", "inf"},
        {"BestLevelTime_03", "1e999"},
        {"BestLevelTime_80", "  2.5e1s"},
        {"BestLevelScorePlayer_80", "a name far longer than the sixty-three characters a field can hold"},
    };
    GlobalRecords g;
    g.SetDefaults(
        [](const char* key)
        {
            for (const auto& [k, v] : texts)
                if (std::strcmp(k, key) == 0)
                    return v;
            return "";
        });
    // The magic fills its eight bytes up to the version at offset 8 and has no terminator, so it
    // is compared by length and not as a string.
    EXPECT_EQ(std::memcmp(g.magic, "ZZoRSave", 8), 0);
    EXPECT_EQ(g.version, 123);
    EXPECT_EQ(g.revision, 463);
    EXPECT_EQ(g.currentSlot, -1);
    EXPECT_EQ(g.topScore[0], 50000);
    EXPECT_STREQ(g.topName[0], "Orvia");
    // Reading skips the leading space, takes the sign and digits, and stops at the first letter,
    // so " -12abc" gives -12.
    EXPECT_EQ(g.topScore[9], -12);
    EXPECT_STREQ(g.topName[9], "Last");
    // The lookup returns an empty text for a key it lacks, which gives score 0 and an empty name.
    EXPECT_EQ(g.topScore[1], 0);
    EXPECT_STREQ(g.topName[1], "");
    // 99999999999 doesn't fit an int32 and stops at the largest one instead of wrapping round.
    EXPECT_EQ(g.levelBestScore[0], 2147483647);
    EXPECT_STREQ(g.levelBestScoreName[0], "Kai");
    EXPECT_EQ(g.levelBestTime[0], 61.25f);
    EXPECT_STREQ(g.levelBestTimeName[0], "Lu");
    EXPECT_EQ(g.levelBestTime[1], 0.0f);
    EXPECT_EQ(g.levelBestTime[2], 0.0f);
    // The exponent counts and the trailing letter doesn't: 2.5e1 is 25.
    EXPECT_EQ(g.levelBestTime[79], 25.0f);
    // The text has 66 characters; the last three are cut so that the terminator fits into the 64
    // bytes.
    EXPECT_EQ(std::strlen(g.levelBestScoreName[79]), 63u);
}
