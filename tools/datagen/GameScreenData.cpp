// The game screen's texts and its match-3 test level. The texts are spelled
// letter by letter in "msg_font" across the middle of the screen, so they
// stay short. The test level is a small board framed by its ledge, a row of
// gold across its middle, three kinds of piece.
#include "Art.h"
#include "GameScreen.h"
#include "Texts.h"

#include <array>
#include <string>

namespace
{
constexpr const char* kScreenTextPart = "lang/gamescreen.vrc";
constexpr const char* kScreenTextHeading = "The game screen's messages, in Windows-1251";

struct ScreenText
{
    const char* key;
    const char* text;
};
constexpr ScreenText kTexts[] = {
    {"LevelLose", "Try again!"}, {"LevelTime", "Time is up!"}, {"Level", "Level"},
    {"Complete", "Complete!"},   {"Skipped", "Skipped"},
};

// The test level: a 10 x 7 floor in the middle of the 16 x 12 board, gold
// on three cells of its middle row, in the kelp forest.
constexpr int kColumns = 16, kRows = 12;
constexpr int kFloorLeft = 3, kFloorTop = 3, kFloorRight = 12, kFloorBottom = 9;
constexpr std::array<std::array<int, 2>, 3> kGold = {{{6, 6}, {7, 6}, {8, 6}}};
constexpr int kSeconds = 300;
constexpr float kOriginX = 32.0f, kOriginY = 32.0f;
// The ball table: three kinds of urchin and shell, plenty of each.
constexpr int kPieceTypes[] = {10, 11, 13};
constexpr int kPieceMaximum = 60;

bool isFloor(int x, int y)
{
    return x >= kFloorLeft && x <= kFloorRight && y >= kFloorTop && y <= kFloorBottom;
}

bool isGold(int x, int y)
{
    for (const auto& g : kGold)
        if (g[0] == x && g[1] == y)
            return true;
    return false;
}

// The ledge tile of a cell beside the floor (the sides on which floor lies,
// or the corner cap of a cell with floor only diagonally); 0 elsewhere.
int ledgeTile(int x, int y)
{
    int sides = 0;
    if (isFloor(x, y - 1))
        sides |= 1;
    if (isFloor(x + 1, y))
        sides |= 2;
    if (isFloor(x, y + 1))
        sides |= 4;
    if (isFloor(x - 1, y))
        sides |= 8;
    if (sides != 0)
        return sides;
    if (isFloor(x + 1, y + 1))
        return kBoardTileFirstCorner;
    if (isFloor(x - 1, y + 1))
        return kBoardTileFirstCorner + 1;
    if (isFloor(x - 1, y - 1))
        return kBoardTileFirstCorner + 2;
    if (isFloor(x + 1, y - 1))
        return kBoardTileFirstCorner + 3;
    return 0;
}

std::string testLevel()
{
    std::string t = "// The game screen's match-3 test level: clear the row of gold.\n"
                    "LEVEL 1 {\n"
                    "    TIME " +
                    std::to_string(kSeconds) +
                    "\n"
                    "    MUSIC \"test.ogg\"\n"
                    "    AQUARIUM \"level_kelp\"\n"
                    "    POSITIONS " +
                    std::to_string(static_cast<int>(kOriginX)) + " " +
                    std::to_string(static_cast<int>(kOriginY)) +
                    "\n"
                    "    BALL 0 {";
    for (int type : kPieceTypes)
        t += " " + std::to_string(type) + " " + std::to_string(kPieceMaximum);
    t += " }\n    CELL {\n";
    // x y tile gold ball stones chain pearl
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
        {
            const bool floor = isFloor(x, y);
            const int tile = floor ? kBoardTileFloor : ledgeTile(x, y);
            if (tile == 0)
                continue;
            const int gold = floor && isGold(x, y) ? 1 : 0;
            const int ball = floor ? 1 : 0;
            t += "        " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(tile) + " " +
                 std::to_string(gold) + " " + std::to_string(ball) + " 0 0 0\n";
        }
    t += "    }\n}\n";
    return t;
}
} // namespace

void writeGameScreenTexts(ResourceScript& script)
{
    for (const ScreenText& t : kTexts)
        script.add(kScreenTextPart, kScreenTextHeading, ResourceItem::makeText(t.key, toCp1251(t.text)));
}

void writeTestLevel(DataTree& tree)
{
    tree.add("levels/test.lvl", testLevel());
}
