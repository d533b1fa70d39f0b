// The level file parse: what each game's reader is handed from a table of
// level files (every entry, bad values, blocks cut short, another game's
// entries), and the common entries landing in the profile, a left-out one
// carrying over from the level before.
#include "LevelFile.h"
#include "LevelKind.h"
#include "LevelReader.h"
#include "PlayerProfile.h"
#include "ScratchData.h"
#include "vornTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes down every call as a short line.
class Log : public LevelFileHandler
{
public:
    std::vector<std::string> lines;
    void OnLevel(int n) override { add("LEVEL " + std::to_string(n)); }
    void OnTime(int s) override { add("TIME " + std::to_string(s)); }
    void OnMusic(const char* n) override { add(std::string("MUSIC ") + n); }
    void OnAquarium(const char* n) override { add(std::string("AQUARIUM ") + n); }
    void OnPositions(float x, float y) override { add("POSITIONS " + num(x) + " " + num(y)); }
    void OnBall() override { add("BALL"); }
    void OnBallPair(int t, int m) override { add("PAIR " + std::to_string(t) + " " + std::to_string(m)); }
    // Writes the numbers in the order a CELL group has them in the file, so an expected line can
    // be copied from the group: 3 2 47 2 2 3 1 1 must come back as gold 2, ball 2, stones 3, chain
    // 1, pearl 1.
    void OnCell(const LevelCell& c) override
    {
        add("CELL " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.tile) + " " +
            std::to_string(c.gold) + " " + std::to_string(c.ball) + " " + std::to_string(c.stones) + " " +
            std::to_string(c.chain) + " " + std::to_string(c.pearl));
    }
    void OnStatic(const LevelStatic& s) override
    {
        add(std::string("STATIC ") + s.sprite + " " + num(s.x) + " " + num(s.y) + " " + num(s.depth) + " " +
            num(s.scale) + " " + s.item);
    }
    void OnOyster(const LevelOyster& o) override
    {
        add("OYSTER " + std::to_string(o.picture) + " " + num(o.x) + " " + num(o.height) + " " + num(o.depth));
    }
    void OnProblem(LevelProblem p, const char* text) override
    {
        // Indexed by the enum value, so these names must stay in LevelProblem's order. A value
        // added to the enum without a name here would read past the end of the array.
        static const char* const names[] = {"skipped", "not-a-number", "name-cut", "entry-cut",
                                            "too-many-pairs", "block-cut", "no-number", "no-open"};
        add(std::string("! ") + names[p] + " " + text);
    }

private:
    // Stamps the handler's line at the moment of the call, so the cases also check where the parse
    // stood: the second CELL group of the first case has to report @11, not the @9 where its entry
    // began.
    void add(const std::string& s) { lines.push_back(s + " @" + std::to_string(line)); }
    static std::string num(float v)
    {
        // to_string writes six decimals, so 32.5 comes as 32.500000 and is cut back to 32.5, while
        // 240.000000 loses its zeros and then the bare point. Zeros before the point are kept,
        // because the search stops at the point.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
};

// The text comes by value, so the parse gets a buffer of its own and the literals in kCases cannot
// be changed through it. A new Log for each call keeps the cases apart.
std::vector<std::string> parse(std::string text, int kind)
{
    Log log;
    LevelFile::Parse("test.lvl", text.data(), static_cast<int>(text.size()), kind, log);
    return log.lines;
}

struct Case
{
    const char* what;
    // Picks the entries the parse accepts. The rest it skips token by token without matching
    // braces: given BALL 1 { 4 10 }, the hidden-object reader takes that list's closing brace for
    // the end of the block, and the MUSIC behind it is ignored like other tokens outside a block.
    int kind;
    const char* text;
    std::vector<std::string> expected;
};

// The missing number case, step by step: the number is looked for at {, which is reported and used
// up, then the opening brace at TIME, which goes the same way. The block starts as level 0, the
// left-over 5 is skipped, and MUSIC is the first entry that counts.
const Case kCases[] = {
    {"every match-3 entry", LEVEL_MATH3,
     "// a comment\n"
     "LEVEL 7 {\n"
     "  TIME 240\n"
     "  MUSIC \"m3_theme.ogg\"\n"
     "  AQUARIUM \"reef_day\"\n"
     "  POSITIONS 32 32.5\n"
     "  BALL 2 { 4 192\n"
     "    1 2 }\n"
     "  CELL {\n"
     "    2 2 47 1 1 0 0 0\n"
     "    3 2 47 2 2 3 1 1 }\n"
     "}\n",
     {"LEVEL 7 @2", "TIME 240 @3", "MUSIC m3_theme.ogg @4", "AQUARIUM reef_day @5", "POSITIONS 32 32.5 @6",
      "BALL @7", "PAIR 4 192 @7", "PAIR 1 2 @8", "CELL 2 2 47 1 1 0 0 0 @10", "CELL 3 2 47 2 2 3 1 1 @11"}},
    {"the hidden-object entries", LEVEL_HOG,
     "LEVEL 1 { TIME 300 STATIC \"hog_anchor\" 212 540 300 0.8 \"Anchor\" }\n",
     {"LEVEL 1 @1", "TIME 300 @1", "STATIC hog_anchor 212 540 300 0.8 Anchor @1"}},
    {"the memory entries", LEVEL_MEMORY, "LEVEL 1 {\nOYSTER 1 220 0 300\nOYSTER 9 420 5 -2\n}\n",
     {"LEVEL 1 @1", "OYSTER 1 220 0 300 @2", "OYSTER 9 420 5 -2 @3"}},
    {"tokens outside a block are ignored", LEVEL_MATH3, "TIME 5 \"x\" } LEVEL 1 { TIME 6 } 99\n",
     {"LEVEL 1 @1", "TIME 6 @1"}},
    {"two blocks apply in file order", LEVEL_MATH3,
     "LEVEL 1 { TIME 10 CELL { 1 1 47 1 1 0 0 0 } }\nLEVEL 2 { TIME 20 CELL { 2 1 47 0 1 0 0 0 } }\n",
     {"LEVEL 1 @1", "TIME 10 @1", "CELL 1 1 47 1 1 0 0 0 @1", "LEVEL 2 @2", "TIME 20 @2",
      "CELL 2 1 47 0 1 0 0 0 @2"}},
    {"the match-3 reader skips a hidden-object entry token by token", LEVEL_MATH3,
     "LEVEL 1 { STATIC \"spr\" 1 2 3 4 \"item\" TIME 9 }\n",
     {"LEVEL 1 @1", "! skipped STATIC @1", "! skipped spr @1", "! skipped 1 @1", "! skipped 2 @1",
      "! skipped 3 @1", "! skipped 4 @1", "! skipped item @1", "TIME 9 @1"}},
    {"a foreign list's brace ends the block for the other games", LEVEL_HOG,
     "LEVEL 1 { TIME 5 BALL 1 { 4 10 } MUSIC \"lost.ogg\" }\n",
     {"LEVEL 1 @1", "TIME 5 @1", "! skipped BALL @1", "! skipped 1 @1", "! skipped { @1", "! skipped 4 @1",
      "! skipped 10 @1"}},
    {"a value that is no number reads as 0", LEVEL_MATH3, "LEVEL 1 { TIME abc POSITIONS 3a 4 }\n",
     {"LEVEL 1 @1", "! not-a-number abc @1", "TIME 0 @1", "! not-a-number 3a @1", "POSITIONS 3 4 @1"}},
    {"a block whose brace is missing ends with the text", LEVEL_MATH3, "LEVEL 1 {\nTIME 5\n",
     {"LEVEL 1 @1", "TIME 5 @2", "! block-cut  @2"}},
    {"a cell group cut by the end of the text is dropped", LEVEL_MATH3, "LEVEL 1 { CELL { 1 2 47 0",
     {"LEVEL 1 @1", "! entry-cut CELL @1", "! block-cut  @1"}},
    {"a cell group cut by a brace is dropped and the block goes on", LEVEL_MATH3,
     "LEVEL 1 { CELL { 1 1 47 1 1 0 0 0 1 2 47 } TIME 3 }\n",
     {"LEVEL 1 @1", "CELL 1 1 47 1 1 0 0 0 @1", "! entry-cut CELL @1", "TIME 3 @1"}},
    {"an entry cut by the block's brace is not applied", LEVEL_HOG, "LEVEL 1 { STATIC \"a\" 1 2 } TIME 4\n",
     {"LEVEL 1 @1", "! entry-cut STATIC @1"}},
    {"a half pair ends the ball list", LEVEL_MATH3, "LEVEL 1 { BALL 1 { 4 10 5 } TIME 2 }\n",
     {"LEVEL 1 @1", "BALL @1", "PAIR 4 10 @1", "! entry-cut BALL @1", "TIME 2 @1"}},
    {"empty lists", LEVEL_MATH3, "LEVEL 1 { BALL 0 { } CELL { } }\n", {"LEVEL 1 @1", "BALL @1"}},
    {"a missing number costs the first entry", LEVEL_MATH3, "LEVEL { TIME 5 MUSIC \"a\" }\n",
     {"! no-number { @1", "! no-open TIME @1", "LEVEL 0 @1", "! skipped 5 @1", "MUSIC a @1"}},
    {"a bare name that starts with a keyword splits", LEVEL_MATH3, "LEVEL 1 { MUSIC LOOPsong }\n",
     {"LEVEL 1 @1", "MUSIC LOOP @1", "! skipped song @1"}},
};
} // namespace

TEST(LevelFile, EachGameReadsItsOwnEntriesFromATableOfFiles)
{
    for (const Case& c : kCases)
        EXPECT_EQ(parse(c.text, c.kind), c.expected) << c.what;
}

TEST(LevelFile, BallPairsBeyondTheTableAreDroppedOnce)
{
    // Gives 70 pairs of the form 4 n, with n counting from 0, six more than the table takes. The
    // second number tells which pairs were kept.
    std::string text = "LEVEL 1 { BALL 70 {";
    for (int i = 0; i < 70; ++i)
        text += " 4 " + std::to_string(i);
    text += " } }\n";
    const std::vector<std::string> lines = parse(text, LEVEL_MATH3);
    int pairs = 0, overflow = 0;
    std::string lastPair;
    for (const std::string& l : lines)
    {
        if (l.rfind("PAIR", 0) == 0)
        {
            ++pairs;
            lastPair = l;
        }
        overflow += l.rfind("! too-many-pairs", 0) == 0;
    }
    EXPECT_EQ(pairs, LevelFile::BALL_TABLE_SIZE);
    EXPECT_EQ(overflow, 1);
    // Number 63 in the last pair shows that the first 64 stay and the later ones are dropped,
    // rather than overwriting earlier ones.
    EXPECT_EQ(lastPair, "PAIR 4 63 @1");
}

TEST(LevelFile, NamesAreCutTo63Characters)
{
    const std::string name(100, 'n');
    const std::vector<std::string> lines = parse("LEVEL 1 { MUSIC \"" + name + "\" }\n", LEVEL_MATH3);
    ASSERT_EQ(lines.size(), 3u);
    // The report comes before the entry and carries all 100 characters; the entry then gets the
    // first 63.
    EXPECT_EQ(lines[1], "! name-cut " + name + " @1");
    EXPECT_EQ(lines[2], "MUSIC " + std::string(63, 'n') + " @1");
}

TEST(LevelFile, EntrySetsFollowTheGame)
{
    EXPECT_TRUE(LevelFile::IsEntryOf(TK_TIME, LEVEL_HOG));
    EXPECT_TRUE(LevelFile::IsEntryOf(TK_CELL, LEVEL_NONE)); // played by the match-3 game
    EXPECT_FALSE(LevelFile::IsEntryOf(TK_CELL, LEVEL_MEMORY));
    EXPECT_FALSE(LevelFile::IsEntryOf(TK_STATIC, LEVEL_MATH3));
    EXPECT_TRUE(LevelFile::IsEntryOf(TK_OYSTER, LEVEL_MEMORY));
    // Being a token is not enough to be a level entry: IsEntry asks about no particular game and
    // still refuses this one.
    EXPECT_FALSE(LevelFile::IsEntry(TK_FISH));
    EXPECT_EQ(LevelFile::FileName("m3_01"), "m3_01.lvl");
}

TEST(LevelReader, CommonEntriesLandInTheProfileAndCarryOver)
{
    PlayerProfile profile;
    profile.SetDefaults();
    // Each call makes a new LevelReader on the same profile, so what carries over from one file to
    // the next has to come through the profile, not the reader.
    auto read = [&](std::string text, int kind)
    {
        LevelReader reader(profile);
        LevelFile::Parse("t.lvl", text.data(), static_cast<int>(text.size()), kind, reader);
    };
    read("LEVEL 1 { TIME 240 MUSIC \"a.ogg\" AQUARIUM \"reef\" }\n", LEVEL_MATH3);
    EXPECT_EQ(profile.timeLimit, 240000u);
    EXPECT_STREQ(profile.levelMusic, "a.ogg");
    EXPECT_STREQ(profile.levelScene, "reef");

    // A file that leaves MUSIC and AQUARIUM out plays with the last ones.
    read("LEVEL 1 { TIME 90 }\n", LEVEL_HOG);
    EXPECT_EQ(profile.timeLimit, 90000u);
    EXPECT_STREQ(profile.levelMusic, "a.ogg");
    EXPECT_STREQ(profile.levelScene, "reef");

    // TIME is held where its milliseconds cannot wrap.
    read("LEVEL 1 { TIME -5 }\n", LEVEL_MEMORY);
    EXPECT_EQ(profile.timeLimit, 0u);
    read("LEVEL 1 { TIME 99999999999 }\n", LEVEL_MEMORY);
    // The most whole seconds whose milliseconds fit a signed 32-bit integer: 2147483000 is under
    // 2147483647, and one second more would be 2147484000.
    EXPECT_EQ(profile.timeLimit, 2147483000u);

    // A shorter name clears the rest of the field.
    read("LEVEL 1 { MUSIC \"b\" AQUARIUM \"" + std::string(80, 's') + "\" }\n", LEVEL_MATH3);
    EXPECT_STREQ(profile.levelMusic, "b");
    // Index 2 held the first o of a.ogg. The string compare above stops at the end of b and would
    // miss it, so this checks that the rest was cleared.
    EXPECT_EQ(profile.levelMusic[2], '\0');
    EXPECT_EQ(std::string(profile.levelScene), std::string(63, 's'));
}

TEST(LevelReader, AMissingFileChangesNothing)
{
    ScratchData data;
    ASSERT_TRUE(data.attached);
    data.Write("here.lvl", "LEVEL 1 { TIME 12 }\n");
    PlayerProfile profile;
    profile.SetDefaults();
    // Differs from the 12000 that here.lvl gives, so the check after the failed read can tell that
    // the profile was left alone.
    profile.timeLimit = 5000;
    LevelReader reader(profile);
    EXPECT_FALSE(LevelFile::Read("gone.lvl", LEVEL_MATH3, reader));
    EXPECT_EQ(profile.timeLimit, 5000u);
    // The file was written as here.lvl, so the lookup has to ignore case.
    EXPECT_TRUE(LevelFile::Read("HERE.lvl", LEVEL_MATH3, reader));
    EXPECT_EQ(profile.timeLimit, 12000u);
}
