// The level list reader over texts as the generator, a hand or damage may
// leave them: every block read in order, damaged and unterminated blocks
// ending at the end of the text, fields cut to their room, and no more than
// the 80 levels the save records hold.
#include "LevelList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One level record as a case expects it. A value its block never gives is written as the record's
// blank: LEVEL_NONE, an empty file or 0.
struct Expect
{
    std::string name;
    int kind;
    std::string file;
    float pearlX, pearlZ;
};

// A row of the table: the size of `levels` is also the count the reader must return, and their
// order is the order of the blocks.
struct Case
{
    const char* what;
    std::string text;
    std::vector<Expect> levels;
};

// Takes the text by value, as it appends to it and passes on a writable buffer. That buffer is
// gone on return, so the records checked afterwards cannot rest on pointers into it.
int Read(LevelList& list, std::string text)
{
    // The tokenizer takes the last byte for its terminator, as a file's
    // line break.
    text += "\n";
    return list.Read(text.data(), static_cast<int>(text.size()));
}

// Also the opening of later cases and the second read of the other test; a change here changes
// their expected records too.
const std::string kTwo = "// two levels\n"
                         "LEVEL \"Reef 1\" {\n  GAME MATH3 \"m3_01\"\n  OTHER 1 2 3.5 -4\n  PEARL 120 -200\n}\n"
                         "LEVEL \"Wreck\" {\n  GAME HOG \"hog_01\"\n  PEARL 260.5 150\n}\n";
} // namespace

TEST(LevelList, ReadsEveryBlockAndStopsAtTheEndOfTheText)
{
    // In the missing value row, GAME takes MATH3 as its kind and the brace as its file, so block
    // "a" stays open. The next LEVEL, "b" and brace are skipped as unknown entries, PEARL 5 6
    // lands in "a", and the last brace closes it.
    const Case cases[] = {
        {"two blocks", kTwo, {{"Reef 1", LEVEL_MATH3, "m3_01", 120, -200}, {"Wreck", LEVEL_HOG, "hog_01", 260.5f, 150}}},
        {"the three games and an unknown word, compared whole and by case",
         "LEVEL \"a\" { GAME MEMORY \"x\" }\nLEVEL \"b\" { GAME math3 \"y\" }\nLEVEL \"c\" { GAME MATH3X \"z\" }\n",
         {{"a", LEVEL_MEMORY, "x", 0, 0}, {"b", LEVEL_NONE, "y", 0, 0}, {"c", LEVEL_NONE, "z", 0, 0}}},
        {"stray tokens outside and unknown entries inside are skipped",
         "hello 12 { } \"text\"\nLEVEL \"a\" { COLOUR red GAME MATH3 \"x\" SIZE 3 PEARL 1 2 }\n",
         {{"a", LEVEL_MATH3, "x", 1, 2}}},
        {"a LEVEL inside a block is no new block", "LEVEL \"a\" { LEVEL \"b\" GAME HOG \"x\" }\n",
         {{"a", LEVEL_HOG, "x", 0, 0}}},
        {"an unterminated last block keeps what it read", kTwo + "LEVEL \"Cave\" {\n  GAME MEMORY \"mem\"\n  PEARL 7",
         {{"Reef 1", LEVEL_MATH3, "m3_01", 120, -200},
          {"Wreck", LEVEL_HOG, "hog_01", 260.5f, 150},
          {"Cave", LEVEL_MEMORY, "mem", 7, 0}}},
        {"a block cut after its name", "LEVEL \"Cut\"", {{"Cut", LEVEL_NONE, "", 0, 0}}},
        {"a LEVEL at the very end starts nothing", kTwo + "LEVEL",
         {{"Reef 1", LEVEL_MATH3, "m3_01", 120, -200}, {"Wreck", LEVEL_HOG, "hog_01", 260.5f, 150}}},
        {"a missing value swallows the brace: the next block is read into this one",
         "LEVEL \"a\" { GAME MATH3 }\nLEVEL \"b\" { PEARL 5 6 }\n", {{"a", LEVEL_MATH3, "}", 5, 6}}},
        {"an empty text", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelList list;
        // Stops the test on a wrong count, before the loop looks up records by index.
        ASSERT_EQ(Read(list, c.text), static_cast<int>(c.levels.size()));
        for (size_t i = 0; i < c.levels.size(); ++i)
        {
            const LevelRecord* r = list.At(static_cast<int>(i));
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->name, c.levels[i].name);
            EXPECT_EQ(r->kind, c.levels[i].kind);
            EXPECT_EQ(r->file, c.levels[i].file);
            EXPECT_FLOAT_EQ(r->pearlX, c.levels[i].pearlX);
            EXPECT_FLOAT_EQ(r->pearlZ, c.levels[i].pearlZ);
        }
        // The index equal to the count is the first one outside; for the empty text that is 0.
        EXPECT_EQ(list.At(static_cast<int>(c.levels.size())), nullptr) << "no record past the list";
        EXPECT_EQ(list.At(-1), nullptr);
    }
}

TEST(LevelList, FieldsAreCutToTheirRoomAndOnlyEightyLevelsAreKept)
{
    LevelList list;
    const std::string longName(40, 'n'), longFile(70, 'f');
    std::string text = "LEVEL \"" + longName + "\" { GAME MATH3 \"" + longFile + "\" OTHER 9 8 7 6 }\n";
    // Starts at 1 because the long-named block is level 0: 85 blocks in all, five too many, with
    // each name's number equal to its index.
    for (int i = 1; i < 85; ++i)
        text += "LEVEL \"L" + std::to_string(i) + "\" { GAME HOG \"f\" }\n";
    ASSERT_EQ(Read(list, text), LevelList::kMaxLevels);
    const LevelRecord* first = list.At(0);
    EXPECT_EQ(std::string(first->name), longName.substr(0, 31));
    EXPECT_EQ(std::string(first->file), longFile.substr(0, 63));
    // Also shows that reading goes on properly after both cut strings.
    EXPECT_FLOAT_EQ(first->other[0], 9);
    EXPECT_FLOAT_EQ(first->other[3], 6);
    EXPECT_STREQ(list.At(79)->name, "L79");

    // Reading again replaces the records.
    std::string two = kTwo;
    ASSERT_EQ(Read(list, two), 2);
    EXPECT_STREQ(list.At(0)->name, "Reef 1");
    // Index 2 held "L2" after the first read, so the count must shrink too.
    EXPECT_EQ(list.At(2), nullptr);
}
