// The data lint: declarations read as written (numbered patterns, ranges,
// mistakes named), every walker's names and references checked against a
// small tree, and the build's game folder holding every name the code looks
// up.
#include "DataLint.h"
#include "LookupDeclarations.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Gives each test a fresh tree on disk with a game folder and a folder of lookup declarations, the
// two paths the lint takes. SetUp creates it and TearDown deletes it, so a test may write whatever
// files its case needs and nothing carries over to the next.
class DataLint : public ::testing::Test
{
  protected:
    // The process id keeps test processes running at the same time out of each other's trees.
    // Declared before game and lookups, since members initialise in declaration order and both
    // paths are built from it.
    fs::path root = fs::temp_directory_path() / ("datalint_" + std::to_string(getpid()));
    fs::path game = root / "game";
    fs::path lookups = root / "lookups";

    void SetUp() override
    {
        fs::create_directories(game / "script");
        fs::create_directories(lookups);
    }
    // Runs after a fatal assertion in the test body too, so a failed test leaves no files for the
    // next one, which uses the same path.
    void TearDown() override { fs::remove_all(root); }

    void write(const fs::path& path, const std::string& text)
    {
        // Lets tests write into image, sound, data or levels, which SetUp does not create.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the lint reads it. Binary mode keeps PNG bytes unchanged.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Matches any part of a problem, so expected texts can stop short of the full message. It
    // can't show that nothing else was reported; the tests compare the number of problems for
    // that.
    static bool mentions(const std::vector<std::string>& problems, const std::string& what)
    {
        for (const std::string& p : problems)
            if (p.find(what) != std::string::npos)
                return true;
        return false;
    }
};

// A PNG of one white pixel.
std::string pixelPng()
{
    std::vector<uint8_t> png;
    std::string error;
    fontbake::EncodePng({255, 255, 255, 255}, 1, 1, png, error);
    // Built from the byte range, not from a C string, because a PNG contains zero bytes that would
    // cut it short.
    return std::string(png.begin(), png.end());
}
} // namespace

TEST_F(DataLint, PatternsStandForEveryNumberOfTheirRangeAndMistakesAreNamed)
{
    LookupDeclarations d;
    // The second argument only labels the positions. Comment and blank lines count too, so "SPRITE
    // plain" is reported at area.txt:4.
    d.readText("# a comment\n"
               "TEXT  Key_%02d 9..11\n"
               "\n"
               "SPRITE plain\n"
               "TEXT  Bare_%d\n"
               "TEXT  Two_%d_%d 1..2\n"
               "TEXT  Back_%d 3..1\n"
               "TEXT  Odd_%x 1..2\n"
               "FONT  a b c\n",
               "area.txt");
    std::vector<std::string> names;
    for (const LintLookup& l : d.lookups())
        names.push_back(l.kind + " " + l.name + " @" + l.where);
    EXPECT_EQ(names, (std::vector<std::string>{"TEXT Key_09 @area.txt:2", "TEXT Key_10 @area.txt:2",
                                               "TEXT Key_11 @area.txt:2", "SPRITE plain @area.txt:4"}));
    ASSERT_EQ(d.problems().size(), 5u);
    // In order: a pattern without a range, two patterns in one name, a range running backwards, a
    // conversion other than a decimal number, and too many words.
    for (int line : {5, 6, 7, 8, 9})
        EXPECT_TRUE(mentions(d.problems(), "area.txt:" + std::to_string(line) + ":")) << line;
    std::string out;
    EXPECT_TRUE(LookupDeclarations::expand("PuzzleHelp%02d", 8, out));
    EXPECT_EQ(out, "PuzzleHelp08");
    EXPECT_TRUE(LookupDeclarations::expand("logo%i.jpg", 7, out));
    EXPECT_EQ(out, "logo7.jpg");
    // A percent sign with no number conversion after it makes expand return false.
    EXPECT_FALSE(LookupDeclarations::expand("100%", 1, out));
}

TEST_F(DataLint, NamesMissingOrOfAnotherKindAreReportedWithWhoAskedForThem)
{
    write(game / "script" / "main.vrc", "INCLUDE \"gui.vrc\"\nINCLUDE \"gone.vrc\"\nTEXT \"Hello\" \"hi\"\n");
    // The font "big" has neither of its files, so this one entry yields two problems: the vfnt it
    // names and a png of the same base name.
    write(game / "script" / "gui.vrc", "TEXTURE \"tex_a\" { FILENAME = \"a.png\" }\n"
                                       "TEXTURE \"tex_b\" { FILENAME = \"b.png\" }\n"
                                       "SPRITE \"pointer\" { TEXTURE = \"tex_a\" }\n"
                                       "SPRITE \"lost\" { TEXTURE = \"tex_none\" }\n"
                                       "FONT \"big\" { FILENAME = \"big.vfnt\" }\n"
                                       "MUSIC \"menu\" { FILENAME = \"menu.ogg\" }\n");
    write(game / "image" / "A.png", pixelPng()); // found without regard to case
    // The file exists but does not hold a picture, so the image counts as lacking and the message
    // adds that a file of that name is there.
    write(game / "image" / "b.png", "not a picture");
    write(game / "sound" / "menu.ogg", "OggS and the rest");
    write(lookups / "area.txt", "script main.vrc\n"
                                "SPRITE pointer\n"
                                "TEXT Hello\n"
                                "SPRITE menu\n"
                                "ogg menu.ogg\n"
                                "psfv bubbles4.psfv\n"
                                "gadget thing\n");
    const std::vector<std::string> problems = lintGameData(game, lookups);
    const char* expected[] = {
        "main.vrc: INCLUDE: asks for script \"gone.vrc\", which the data lacks",
        "SPRITE lost: asks for TEXTURE \"tex_none\", which the data lacks",
        "TEXTURE tex_b: asks for image \"b.png\", which the data lacks (it has file of that name)",
        "FONT big: asks for vfnt \"big.vfnt\"",
        "FONT big: asks for image \"big.png\"",
        "lookups/area.txt:4: the code looks up SPRITE \"menu\", which the data lacks (it has MUSIC of that "
        "name)",
        "lookups/area.txt:6: the code looks up psfv \"bubbles4.psfv\"",
        "lookups/area.txt:7: no walker knows the kind gadget",
    };
    for (const char* e : expected)
        EXPECT_TRUE(mentions(problems, e)) << e;
    EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
    // "pointer" is defined only in gui.vrc, so its absence here shows that the INCLUDE was
    // followed.
    for (const std::string& p : problems)
        EXPECT_EQ(p.find("pointer"), std::string::npos) << p;
}

TEST_F(DataLint, SceneBlocksAskForWhatTheirEntriesNameAndUse)
{
    write(game / "script" / "main.vrc", "TEXTURE \"bg\" { FILENAME = \"bg.png\" }\n"
                                        "SPRITE \"rock\" { TEXTURE = \"bg\" }\n");
    write(game / "image" / "bg.png", pixelPng());
    // BUBBLE names nothing, yet needs a sprite and a sound of its own. FISH needs a model and a
    // shadow sprite, while the fish "hidden" with -1 adds no problem for a missing model.
    write(game / "script" / "aquariums.vma", "AQUARIUM reef 1100 {\n"
                                             "  FON bg 0 STATIC rock 1 0 2 1 f\n"
                                             "  SHADOW gone 1 0 3\n"
                                             "  BUBBLE 1 0 2 1 0 10 20\n"
                                             "  FISH fish_none 0 FISH hidden -1\n"
                                             "}\n");
    write(lookups / "area.txt", "script main.vrc\nscenescript aquariums.vma\nscene reef\nscene cave\n");
    const std::vector<std::string> problems = lintGameData(game, lookups);
    const char* expected[] = {
        "aquariums.vma:3: reef SHADOW: asks for SPRITE \"gone\"",
        "reef BUBBLE: asks for SPRITE \"ls_bubble\"",
        "reef BUBBLE: asks for ogg \"bubbles.ogg\"",
        "reef FISH: asks for vbm \"fish_none.vbm\"",
        "reef FISH: asks for SPRITE \"fish_shadow\"",
        "lookups/area.txt:4: the code looks up scene \"cave\", which the data lacks",
    };
    for (const char* e : expected)
        EXPECT_TRUE(mentions(problems, e)) << e;
    EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
}

TEST_F(DataLint, TheGeneratedDataHasEveryNameTheCodeLooksUp)
{
    // "game" is relative, so the test has to run from the directory that holds the built game
    // folder.
    const std::vector<std::string> problems = lintGameData("game", TIDEWANDER_LOOKUPS);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
    // And the lint reads the tree: take a file away and it is missed.
    const fs::path copy = root / "copy";
    // Files are removed from a copy, leaving the built folder whole for other tests. The copy's
    // parent directory must already exist, which SetUp ensures.
    fs::copy("game", copy, fs::copy_options::recursive);
    fs::remove(copy / "image" / "cursor.png");
    fs::remove(copy / "font" / "num.vfnt");
    const std::vector<std::string> missing = lintGameData(copy, TIDEWANDER_LOOKUPS);
    EXPECT_TRUE(mentions(missing, "asks for image \"cursor.png\"")) << missing.size();
    EXPECT_TRUE(mentions(missing, "asks for vfnt \"num.vfnt\"")) << missing.size();
}

TEST_F(DataLint, LevelsAskForTheirMusicSceneSpritesAndPicturesInTheirOwnGrammar)
{
    write(game / "script" / "main.vrc", "TEXTURE \"tex_a\" { FILENAME = \"a.png\" }\n"
                                        "SPRITE \"hog_anchor\" { TEXTURE = \"tex_a\" }\n"
                                        "ANIMATION \"aniMeduza\" { TEXTURE = \"tex_a\" FRAMES = 1 FPS = 1 }\n");
    write(game / "image" / "a.png", pixelPng());
    write(game / "sound" / "m3.ogg", "OggS and the rest");
    write(game / "script" / "aquariums.vma", "AQUARIUM \"reef\" 1100 { }\n");
    // The quoted name after the game kind leads to levels/<name>.lvl, so only "gone" has no file.
    write(game / "data" / "level_list.txt", "LEVEL \"One\" { GAME MATH3 \"m3_01\" }\n"
                                            "LEVEL \"Two\" { GAME HOG \"hog_01\" }\n"
                                            "LEVEL \"Three\" { GAME MEMORY \"mem_01\" }\n"
                                            "LEVEL \"Four\" { GAME MATH3 \"gone\" }\n");
    // The match-3 reader skips a STATIC, so its sprite is asked for by nobody.
    write(game / "levels" / "m3_01.lvl",
          "LEVEL 1 { MUSIC \"m3.ogg\" AQUARIUM \"reef\" STATIC \"nothere\" 1 2 3 4 \"x\" }\n");
    write(game / "levels" / "hog_01.lvl", "LEVEL 1 {\n  MUSIC \"none.ogg\"\n  AQUARIUM \"wreck\"\n"
                                          "  STATIC \"hog_anchor\" 1 2 3 1 \"A\"\n  STATIC \"hog_lamp\" 1 2 3 1 \"B\"\n}\n");
    // Of the oysters 1, 2 and 9, only 2 leads to a missing animation.
    write(game / "levels" / "mem_01.lvl", "LEVEL 1 { MUSIC \"m3.ogg\" OYSTER 1 1 0 0 OYSTER 2 1 0 0 OYSTER 9 1 0 0 }\n");
    write(lookups / "area.txt", "script main.vrc\nscenescript aquariums.vma\n");
    const std::vector<std::string> problems = lintGameData(game, lookups);
    const char* expected[] = {
        "hog_01.lvl:2: MUSIC: asks for ogg \"none.ogg\", which the data lacks",
        "hog_01.lvl:3: AQUARIUM: asks for scene \"wreck\"",
        "hog_01.lvl:5: STATIC: asks for SPRITE \"hog_lamp\"",
        "mem_01.lvl:1: OYSTER 2: asks for ANIMATION \"aniUstrica\"",
        "level_list.txt: level \"Four\": asks for level \"gone.lvl\"",
    };
    for (const char* e : expected)
        EXPECT_TRUE(mentions(problems, e)) << e;
    // Also proves that the match-3 level's "nothere" went unreported, as a sixth problem would
    // break the count.
    EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
}
