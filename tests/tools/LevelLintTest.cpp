// The level linter: a table of level files for each game, each broken in
// one way, and the one line per problem it must answer (nothing for the
// sound ones); the names check the data lint runs; the level list giving a
// file its game; and the program's exit status over the generated data.
#include "LevelKind.h"
#include "LevelLint.h"
#include "LevelLintData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// A small set of data made by hand, so that the expected messages can be worked out from its
// numbers. A sprite is width, height and the anchor's x and y: hog_anchor, 64 x 64 with its anchor
// at 32,32, covers (-12,268)-(52,332) when placed at 20,300.
LevelLintData fixtureData()
{
    LevelLintData d;
    d.sprites["hog_anchor"] = LintSprite{64, 64, 32, 32};
    d.sprites["aquaParus"] = LintSprite{272, 420, 0, 0};
    // The bar across the top is 1024 wide and 100 high, so an item needs a visible part below y
    // 100 to be clickable.
    d.sprites["guiGame"] = LintSprite{1024, 100, 512, 0};
    // A pillar from the top of the screen to its foot, wherever the scene
    // puts it.
    d.sprites["pillar"] = LintSprite{200, 2000, 100, 1000};
    d.scenes["cave"] = 1100;
    // Centred on x 300 and 200 wide, the pillar covers x 200 to 400. A smaller depth is nearer: at
    // 50 it hides an item at depth 100 and leaves one at depth 20 in view.
    d.decorations["cave"] = {LintDecoration{"pillar", 300, 0, 50, 1, false}};
    // Every letter of the panel's font ten pixels wide.
    d.nameFontAdvance.assign(256, 10.0f);
    for (const char* a : {"aniMeduza", "aniUstrica", "aniMonet", "rakuska", "seaurchin_black", "seaurchin_blue"})
        d.animations.insert(a);
    d.scenes["reef"] = 1100;
    d.files.insert("m3.ogg");
    return d;
}

const std::string kCommon = "  TIME 120\n  MUSIC \"m3.ogg\"\n  AQUARIUM \"reef\"\n";

std::string match3(const std::string& ball, const std::string& cells, const std::string& common = kCommon)
{
    return "LEVEL 1 {\n" + common + "  POSITIONS 32 32\n  BALL 3 { " + ball + " }\n  CELL {\n" + cells + "  }\n}\n";
}

// Pairs of type and number of pieces, four entries here. Cells name an entry by its place, counted
// from 1, and not by its type: after kBall + " 7 0 8 0" a cell with ball 5 holds the key (type 7)
// and one with ball 6 the chest (type 8).
const std::string kBall = "4 10 5 10 6 10 1 2";
// Each line is x, y, tile, gold, ball, stones, locks, pearl. Gold in a floor region of 2 cells is
// reported, so these three neighbouring cells on floor tile 47 are just enough to be sound.
const std::string kRow = "    1 1 47 1 1 0 0 0\n    2 1 47 0 1 0 0 0\n    3 1 47 2 1 0 0 0\n";

// Serves the memory levels too, with OYSTER lines in place of STATIC ones. Empty items give a
// level with nothing to find.
std::string hog(const std::string& items, const std::string& common = kCommon)
{
    return "LEVEL 1 {\n" + common + items + "}\n";
}

const std::string kCave = "  TIME 120\n  MUSIC \"m3.ogg\"\n  AQUARIUM \"cave\"\n";

// One row of the table. Problems must match in number and order, so an empty expected list says
// that the level is sound.
struct Case
{
    const char* what;
    int kind;
    std::string text;
    // Each expected problem by a piece of its message, in the order given.
    std::vector<std::string> expected;
};

// One fault can cause several lines, and the row must list them all. "TIME two" reports the word
// and then the 0 read in its place; a byte-order mark keeps the LEVEL block from being found, so
// its entries count as missing too. With a key at 2,1 a row of four cells splits into regions of 1
// and 2, and the gold on both sides is out of reach. A chain needs three pieces: one jellyfish
// (type 4) and two Universals (type 1) will do.
std::vector<Case> cases()
{
    // Names are measured at 10 pixels a letter: 'Fifteen letters' is 150 against 146. The two
    // items named 'Thirteen char' give one line, at 160 and not 130, so a repeated name needs 30
    // pixels more. The room falls by 8 from name to name: 162, 154, 146. The twins share place and
    // depth, and both are reported. Picture 9 is out of range and gets no second line about its
    // missing partner.
    return {
        {"a sound match-3 level", LEVEL_MATH3, match3(kBall, kRow), {}},
        {"gold off the floor", LEVEL_MATH3, match3(kBall, kRow + "    5 5 12 1 0 0 0 0\n"),
         {"cell 5,5: gold on tile 12, which is not floor"}},
        {"gold out of range", LEVEL_MATH3, match3(kBall, "    1 1 47 3 1 0 0 0\n    2 1 47 0 1 0 0 0\n    3 1 47 -1 1 0 0 0\n"),
         {"cell 1,1: gold 3 is outside 1..2", "cell 3,1: gold -1 is outside 1..2"}},
        {"gold under a key and a chest", LEVEL_MATH3,
         match3(kBall + " 7 0 8 0", kRow + "    4 1 47 1 5 0 0 0\n    9 9 47 1 6 0 0 0\n    9 8 47 0 1 0 0 0\n    9 7 47 0 1 0 0 0\n"),
         {"cell 4,1: gold under a key", "cell 9,9: gold under a chest"}},
        {"gold no chain reaches", LEVEL_MATH3, match3(kBall, kRow + "    8 8 47 1 1 0 0 0\n    8 9 47 0 1 0 0 0\n"),
         {"cell 8,8: gold lies in a floor region of 2 cells"}},
        {"a key splits the floor", LEVEL_MATH3,
         match3(kBall + " 7 0", "    1 1 47 1 1 0 0 0\n    2 1 47 0 5 0 0 0\n    3 1 47 0 1 0 0 0\n    4 1 47 1 1 0 0 0\n"),
         {"cell 1,1: gold lies in a floor region of 1 cells", "cell 4,1: gold lies in a floor region of 2 cells"}},
        {"stones, locks and pearls out of range", LEVEL_MATH3,
         match3(kBall, "    1 1 47 1 1 6 0 0\n    2 1 47 0 1 0 4 0\n    3 1 47 0 1 0 0 2\n"),
         {"cell 1,1: stones 6 is outside 0..5", "cell 2,1: locks 4 is outside 0..3", "cell 3,1: pearl 2 is outside 0..1"}},
        {"ball types out of range", LEVEL_MATH3, match3(kBall + " 0 5 17 5", kRow),
         {"BALL type 0 is outside 1..16", "BALL type 17 is outside 1..16"}},
        {"a ball no entry names, and a piece off the floor", LEVEL_MATH3,
         match3(kBall, kRow + "    6 6 47 0 9 0 0 0\n    7 7 3 0 1 0 0 0\n"),
         {"cell 6,6: ball 9 names no entry of the ball table (4 entries)", "cell 7,7: a piece on tile 3"}},
        {"a cell off the board", LEVEL_MATH3, match3(kBall, kRow + "    16 2 47 0 1 0 0 0\n"),
         {"CELL 16 2 is off the 16 x 12 board"}},
        {"too few pieces for the board and for chains", LEVEL_MATH3, match3("4 1 5 1", kRow),
         {"holds at most 2 pieces for 3 floor cells", "no chainable kind with enough pieces"}},
        {"one jellyfish and two Universals are enough for a chain", LEVEL_MATH3, match3("4 1 1 2 9 0", kRow), {}},
        {"one jellyfish and one Universal are not", LEVEL_MATH3, match3("4 1 1 1 5 1", kRow),
         {"no chainable kind with enough pieces"}},
        {"nothing to clear", LEVEL_MATH3, match3(kBall, "    1 1 47 0 1 0 0 0\n"),
         {"no gold to clear: the level is won at once"}},
        {"TIME 0", LEVEL_MATH3, match3(kBall, kRow, "  TIME 0\n  MUSIC \"m3.ogg\"\n  AQUARIUM \"reef\"\n"),
         {"TIME 0: played timed, the level is lost at every start"}},
        {"TIME out of range", LEVEL_MATH3, match3(kBall, kRow, "  TIME -3\n  MUSIC \"m3.ogg\"\n  AQUARIUM \"reef\"\n"),
         {"TIME -3 is outside 0..2147483 s"}},
        {"a byte-order mark", LEVEL_MATH3, "\xEF\xBB\xBF" + match3(kBall, kRow),
         {"byte-order mark", "no LEVEL block", "TIME is not stated", "MUSIC is not stated", "AQUARIUM is not stated",
          "POSITIONS is not stated", "BALL is not stated", "no gold to clear"}},
        {"no line break at the end", LEVEL_MATH3, match3(kBall, kRow) + "// end", {"does not end with a line break"}},
        {"left-out entries carry over", LEVEL_MATH3,
         "LEVEL 1 {\n  CELL {\n" + kRow + "  }\n}\n",
         {"TIME is not stated", "MUSIC is not stated", "AQUARIUM is not stated", "POSITIONS is not stated",
          "BALL is not stated"}},
        {"another game's entry in a match-3 file", LEVEL_MATH3,
         match3(kBall, kRow) + "LEVEL 2 { STATIC \"hog_anchor\" 100 200 10 1 \"Anchor\" 12 }\n",
         {"STATIC is an entry of another game"}},
        {"a stray token", LEVEL_MATH3, match3(kBall, kRow) + "LEVEL 2 { 12 }\n", {"stray '12' is skipped"}},
        {"a truncated block", LEVEL_MATH3, match3(kBall, kRow).substr(0, match3(kBall, kRow).size() - 6) + "\n",
         {"the text ends inside a LEVEL block"}},
        {"a cut cell group", LEVEL_MATH3, match3(kBall, kRow + "    4 1 47 0\n"),
         {"CELL cut short"}},
        {"a word for a number", LEVEL_MATH3, match3(kBall, kRow, "  TIME two\n  MUSIC \"m3.ogg\"\n  AQUARIUM \"reef\"\n"),
         {"'two' is not a number", "TIME 0: played timed"}},

        {"a sound hidden-object level", LEVEL_HOG,
         hog("  STATIC \"hog_anchor\" 200 300 100 1 \"Anchor\"\n  STATIC \"hog_anchor\" 400 300 100 1 \"Anchor\"\n"), {}},
        {"items off the screen and under the sail", LEVEL_HOG,
         hog("  STATIC \"hog_anchor\" 20 300 100 1 \"Left\"\n  STATIC \"hog_anchor\" 800 200 100 1 \"Sail\"\n"
             "  STATIC \"hog_anchor\" 500 760 100 0.5 \"Low\"\n"),
         {"item 'Left': its hit rectangle (-12,268)-(52,332) reaches off the screen", "item 'Sail': its hit rectangle lies under the sail panel",
          "item 'Low': its hit rectangle (484,744)-(516,776) reaches off the screen"}},
        {"an item hidden behind nearer ones", LEVEL_HOG,
         hog("  STATIC \"hog_anchor\" 300 300 200 0.5 \"Small\"\n  STATIC \"hog_anchor\" 300 300 100 1 \"Big\"\n"
             "  STATIC \"hog_anchor\" 330 300 300 1 \"Behind\"\n"),
         {"item 'Small' is wholly covered by nearer items"}},
        {"no items", LEVEL_HOG, hog(""), {"no items to find: the level is won at once"}},
        {"items under the bar, behind a decoration and at one depth with another", LEVEL_HOG,
         hog("  STATIC \"hog_anchor\" 500 60 100 1 \"Bar\"\n  STATIC \"hog_anchor\" 300 400 100 1 \"Pillar\"\n"
             "  STATIC \"hog_anchor\" 300 600 20 1 \"Before\"\n  STATIC \"hog_anchor\" 600 500 200 1 \"Twin\"\n"
             "  STATIC \"hog_anchor\" 600 500 200 1 \"Twin\"\n",
             kCave),
         {"item 'Bar' has no point a player can see and click", "item 'Pillar' has no point",
          "item 'Twin' has no point", "item 'Twin' has no point"}},
        {"names too wide for the sail", LEVEL_HOG,
         hog("  STATIC \"hog_anchor\" 200 300 100 1 \"A very long name here\"\n"
             "  STATIC \"hog_anchor\" 300 300 100 1 \"Thirteen char\"\n  STATIC \"hog_anchor\" 400 300 100 1 \"Thirteen char\"\n"
             "  STATIC \"hog_anchor\" 200 500 100 1 \"Fifteen letters\"\n"),
         {"item name 'A very long name here' is 210 pixels wide; in the sail panel it has 162",
          "item name 'Thirteen char' is 160 pixels wide; in the sail panel it has 154",
          "item name 'Fifteen letters' is 150 pixels wide; in the sail panel it has 146"}},
        {"a hidden-object level with a match-3 list", LEVEL_HOG,
         hog("  STATIC \"hog_anchor\" 200 300 100 1 \"A\"\n  BALL 1 { 4 10 }\n  STATIC \"hog_anchor\" 400 300 100 1 \"B\"\n"),
         {"BALL is an entry of another game"}},

        {"a sound memory level", LEVEL_MEMORY,
         hog("  OYSTER 1 200 0 300\n  OYSTER 1 400 0 300\n  OYSTER 2 600 0 300\n  OYSTER 2 800 0 300\n"), {}},
        {"pictures not in pairs", LEVEL_MEMORY,
         hog("  OYSTER 1 200 0 300\n  OYSTER 1 400 0 300\n  OYSTER 2 600 0 300\n  OYSTER 3 800 0 300\n  OYSTER 9 100 0 300\n"),
         {"OYSTER picture 9 is outside 1..8", "picture 2 appears 1 times", "picture 3 appears 1 times"}},
        {"an oyster under nearer ones", LEVEL_MEMORY,
         hog("  OYSTER 1 400 0 300\n  OYSTER 1 400 100 200\n  OYSTER 2 600 -10 310\n  OYSTER 2 600 0 300\n"),
         {"oyster with picture 1 is wholly covered", "oyster with picture 2 is wholly covered"}},
        {"no oysters", LEVEL_MEMORY, hog(""), {"no oysters: the level is won at once"}},
        {"both coins", LEVEL_MEMORY,
         hog("  OYSTER 3 200 0 300\n  OYSTER 3 400 0 300\n  OYSTER 5 600 0 300\n  OYSTER 5 800 0 300\n"),
         {"pictures 3 and 5 show the same coin but never match"}},
    };
}

bool contains(const std::string& line, const std::string& piece)
{
    return line.find(piece) != std::string::npos;
}
} // namespace

TEST(LevelLint, ATableOfBrokenLevelsGivesOneLinePerProblem)
{
    const LevelLintData data = fixtureData();
    for (const Case& c : cases())
    {
        const std::vector<std::string> got = LevelLint::Check("t.lvl", c.text, c.kind, data);
        std::string all;
        for (const std::string& g : got)
            all += "\n  " + g;
        // Must stop on a wrong count, because the loop below indexes both lists by i. This ends
        // the whole test, so rows after the first bad one aren't tried; the joined messages show
        // which problem was extra or absent.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what << all;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_TRUE(contains(got[i], c.expected[i])) << c.what << ": " << got[i];
            EXPECT_EQ(got[i].rfind("t.lvl:", 0), 0u) << got[i];
        }
    }
}

// The point the player program clicks: on the item, off the bar, off a
// decoration drawn over it and off a nearer item; none for a hidden item.
TEST(LevelLint, EachItemsPointLiesOnItOffWhatIsDrawnOverIt)
{
    // Each item is 64 pixels wide around its position. 'Under' spans x 668 to 732 at depth 300 and
    // 'Over' 658 to 722 at depth 200, which leaves 'Under' a strip of 10 pixels. 'Hidden' spans
    // 268 to 332, inside the pillar's 200 to 400.
    const std::string level =
        hog("  STATIC \"hog_anchor\" 500 120 100 1 \"Low bar\"\n  STATIC \"hog_anchor\" 420 400 100 1 \"Edge\"\n"
            "  STATIC \"hog_anchor\" 700 600 300 1 \"Under\"\n  STATIC \"hog_anchor\" 690 600 200 1 \"Over\"\n"
            "  STATIC \"hog_anchor\" 300 400 100 1 \"Hidden\"\n",
            kCave);
    const std::vector<LintItemPoint> points = LevelLint::ItemPoints("t.lvl", level, fixtureData());
    ASSERT_EQ(points.size(), 5u);
    struct Expect
    {
        const char* name;
        bool visible;
        float left, top, right, bottom; // where the point must lie
    } expected[] = {
        {"Low bar", true, 468, 100, 532, 152}, // below the bar's 100
        {"Edge", true, 400, 368, 452, 432},    // right of the pillar's 400
        {"Under", true, 722, 568, 732, 632},   // right of the nearer item's 722
        {"Over", true, 658, 568, 722, 632},
        {"Hidden", false, 0, 0, 0, 0},
    };
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Expect& e = expected[i];
        EXPECT_EQ(points[i].name, e.name);
        EXPECT_EQ(points[i].line, static_cast<int>(i) + 5);
        ASSERT_EQ(points[i].visible, e.visible) << e.name;
        if (!e.visible)
            continue;
        // Strictly inside, since a point on the border could still belong to what is drawn over
        // the item.
        EXPECT_GT(points[i].x, e.left) << e.name;
        EXPECT_LT(points[i].x, e.right) << e.name;
        EXPECT_GT(points[i].y, e.top) << e.name;
        EXPECT_LT(points[i].y, e.bottom) << e.name;
    }
}

TEST(LevelLint, ProblemsCarryTheLineOfTheirEntry)
{
    const std::vector<std::string> got =
        LevelLint::Check("m.lvl", match3(kBall, kRow + "    5 5 12 1 0 0 0 0\n"), LEVEL_MATH3, fixtureData());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("m.lvl:11: ", 0), 0u) << got[0];
}

// CheckNames looks up names and leaves the rest to Check: the levels written out here state no
// TIME and get no line for it. 'M3.OGG' is accepted for the fixture's 'm3.ogg', so letter case
// doesn't count there.
TEST(LevelLint, TheNamesALevelAsksForMustExist)
{
    const LevelLintData data = fixtureData();
    EXPECT_TRUE(LevelLint::CheckNames("a.lvl", match3(kBall, kRow), LEVEL_MATH3, data).empty());
    const std::string hogLevel = "LEVEL 1 {\n  MUSIC \"M3.OGG\"\n  AQUARIUM \"wreck\"\n"
                                 "  STATIC \"hog_anchor\" 200 300 100 1 \"A\"\n  STATIC \"hog_lamp\" 200 300 100 1 \"B\"\n}\n";
    std::vector<std::string> got = LevelLint::CheckNames("h.lvl", hogLevel, LEVEL_HOG, data);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(contains(got[0], "h.lvl:3: AQUARIUM 'wreck' is no block of the scene script"));
    EXPECT_TRUE(contains(got[1], "h.lvl:5: STATIC sprite 'hog_lamp'"));

    // A scene that isn't stated is no name to look up. Picture 7 passes because its animation is
    // in the fixture; that of picture 8 is not.
    const std::string memory = "LEVEL 1 {\n  MUSIC \"none.ogg\"\n  OYSTER 8 1 0 0\n  OYSTER 7 1 0 0\n}\n";
    got = LevelLint::CheckNames("m.lvl", memory, LEVEL_MEMORY, data);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(contains(got[0], "MUSIC 'none.ogg' is no file of the data"));
    EXPECT_TRUE(contains(got[1], "OYSTER picture 8 needs the animation 'seaurchin_violet'"));
    // Wrapped in a string to compare the text, as two char pointers would be compared by address.
    // Picture 0 gives null, which a caller must check for.
    EXPECT_EQ(LevelLint::PictureAnimation(5), std::string("aniMonet"));
    EXPECT_EQ(LevelLint::PictureAnimation(0), nullptr);
}

// KindOf ignores folder, extension and letter case, so the entry 'Hog_01' answers for
// 'hog_01.LVL'. An entry of an unknown game is kept as LEVEL_NONE, while -1 means that no entry
// names the file.
TEST(LevelLintData, TheLevelListGivesEachFileItsGame)
{
    LevelLintData data;
    data.ReadLevelList("LEVEL \"One\" { GAME MATH3 \"m3_01\" PEARL 100 200 }\n"
                       "LEVEL \"Two\" { GAME HOG \"Hog_01\" OTHER 1 2 3 4 }\n"
                       "LEVEL \"Three\" { GAME MEMORY \"mem_01\" }\nLEVEL \"Four\" { GAME CHESS \"c\" }\n");
    ASSERT_EQ(data.levels.size(), 4u);
    EXPECT_EQ(data.KindOf("levels/m3_01.lvl"), LEVEL_MATH3);
    EXPECT_EQ(data.KindOf("hog_01.LVL"), LEVEL_HOG);
    EXPECT_EQ(data.KindOf("mem_01"), LEVEL_MEMORY);
    EXPECT_EQ(data.KindOf("c.lvl"), LEVEL_NONE);
    EXPECT_EQ(data.KindOf("other.lvl"), -1);
    // A scene's name may be quoted or bare; the number after it is what data.scenes keeps.
    data.ReadSceneScript("AQUARIUM \"reef\" 900 { STATIC \"x\" 1 2 3 1 false }\nAQUARIUM map 1100 { }\n");
    EXPECT_FLOAT_EQ(data.scenes.at("reef"), 900);
    EXPECT_FLOAT_EQ(data.scenes.at("map"), 1100);
}

// Status 1 stands for problems with the levels given, 2 for a call that can't be carried out, such
// as an unknown game or a data folder that doesn't exist. The folder 'game' is relative, so the
// test must run from the directory that holds it.
TEST(LevelLintProgram, ExitsNonZeroOnAnyProblem)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("levellint-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // program reads it. The TIME line replaces all three common lines, which is why MUSIC is
    // missing too.
    std::ofstream(dir / "bad.lvl") << match3(kBall, kRow, "  TIME 0\n");
    std::ofstream(dir / "nogame.lvl") << "LEVEL 1 { }\n";
    // Gives back the exit status and all that was printed; 2>&1 follows the redirection so that
    // error output reaches the file as well. A program ended by a signal gives -1, which matches
    // no expected status.
    auto run = [&](const std::string& args)
    {
        const std::string command = std::string(LEVELLINT_BINARY) + " --data game " + args + " > " +
                                    (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out);
    };
    auto [status, out] = run("--game math3 " + (dir / "bad.lvl").string());
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(out, "bad.lvl:2: TIME 0")) << out;
    EXPECT_TRUE(contains(out, "MUSIC is not stated")) << out;

    std::tie(status, out) = run((dir / "nogame.lvl").string());
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(out, "give its game with --game")) << out;

    std::tie(status, out) = run("--game chess x.lvl");
    EXPECT_EQ(status, 2);
    // run has already put --data game in front, so this also needs the later --data to win.
    std::tie(status, out) = run("--data /nonexistent/folder");
    EXPECT_EQ(status, 2);
    fs::remove_all(dir);
}

// The generated levels pass: the test levels of each game by their file
// names, and the 80 levels of the level list each as the game its entry
// names. The list keeps the story's fixed points: level 1 is a board (it
// starts by itself after the map's first talk) and level 4 the first
// search, whose tutorial needs the heroine in its scene.
TEST(LevelLintProgram, TheGeneratedLevelsOfEveryGamePass)
{
    namespace fs = std::filesystem;
    // args is joined straight on, so it must be empty or start with a blank. Passing takes a
    // normal exit with status 0; the output is kept for the failure text.
    auto lint = [](const std::string& args)
    {
        const std::string out = (fs::temp_directory_path() / ("levellint-gen-" + std::to_string(::getpid()))).string();
        const std::string command = std::string(LEVELLINT_BINARY) + " --data game" + args + " > " + out + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(out);
        return std::make_pair(WIFEXITED(status) && WEXITSTATUS(status) == 0, said);
    };
    struct Set
    {
        const char* game;
        const char* prefix;
        int least;
    } sets[] = {{"math3", "m3_", 1}, {"hog", "hog_", 2}, {"memory", "mem_", 2}};
    for (const Set& set : sets)
    {
        std::string files;
        int count = 0;
        for (const fs::directory_entry& e : fs::directory_iterator("game/levels"))
        {
            const std::string name = e.path().filename().string();
            if (name.rfind(set.prefix, 0) == 0 && e.path().extension() == ".lvl")
            {
                files += " " + e.path().string();
                ++count;
            }
        }
        // Without files the linter would take the whole level list and could pass without a file
        // of this game. The count shows that there were some to check.
        EXPECT_GE(count, set.least) << set.game;
        const auto [passed, said] = lint(std::string(" --game ") + set.game + files);
        EXPECT_TRUE(passed) << set.game << ":\n" << said;
    }

    // Without files the linter takes every level of the list.
    const auto [passed, said] = lint("");
    EXPECT_TRUE(passed) << "the listed levels:\n" << said;

    LevelLintData data;
    std::string error;
    ASSERT_TRUE(data.Load("game", error)) << error;
    ASSERT_EQ(data.levels.size(), 80u);
    EXPECT_EQ(data.levels[0].kind, LEVEL_MATH3);
    EXPECT_EQ(data.levels[3].kind, LEVEL_HOG);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(data.levels[static_cast<size_t>(i)].kind, LEVEL_HOG) << "level 4 is the first search";
    // A file that can't be opened gives an empty string, and the ASSERT after the search in it
    // then fails.
    auto read = [](const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string level4 = read(fs::path("game/levels") / (data.levels[3].stem + ".lvl"));
    const size_t at = level4.find("AQUARIUM \"");
    ASSERT_NE(at, std::string::npos);
    // 10 is the length of AQUARIUM, a blank and the quote, so from is the first letter of the
    // scene's name.
    const size_t from = at + 10;
    const std::string scene = level4.substr(from, level4.find('"', from) - from);
    const std::string script = read("game/script/aquariums.vma");
    // The script has to write this name bare. The blank after it keeps 'reef' from matching a
    // longer name such as 'reef2'.
    const size_t block = script.find("AQUARIUM " + scene + " ");
    ASSERT_NE(block, std::string::npos) << scene;
    // The block is cut at the first closing brace, so the heroine must stand before any nested
    // one.
    const std::string body = script.substr(block, script.find('}', block) - block);
    EXPECT_NE(body.find("NERILLA"), std::string::npos) << "the heroine of the search's tutorial in " << scene;
}
