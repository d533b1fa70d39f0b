// The practice level of the match-3 board: a full board with rounded corners
// framed by the sandstone ledge, a diamond of gold (ice at its heart, a pearl
// hidden in it), a few locks and two stones, on the reef. The board's tests
// and screenshots play it; it is written like every level file, quoted names
// and a closing line break.
#include "Art.h"
#include "Levels.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr int kColumns = 16, kRows = 12;
constexpr int kFloor = kBoardTileFloor;
// Floor from column 1 to 14 and row 2 to 10 (row 1 lies under the game
// bar), less its four corners.
constexpr int kLeft = 1, kRight = 14, kTop = 2, kBottom = 10;

bool isFloor(int c, int r)
{
    if (c < kLeft || c > kRight || r < kTop || r > kBottom)
        return false;
    const bool cornerColumn = c == kLeft || c == kRight, cornerRow = r == kTop || r == kBottom;
    return !(cornerColumn && cornerRow);
}

// A cell off the floor: the ledge by the sides that touch floor, else an
// outer corner cap for floor only diagonally, else nothing.
int ledgeTile(int c, int r)
{
    const int sides = (isFloor(c, r - 1) ? 1 : 0) | (isFloor(c + 1, r) ? 2 : 0) |
                      (isFloor(c, r + 1) ? 4 : 0) | (isFloor(c - 1, r) ? 8 : 0);
    if (sides)
        return sides;
    if (isFloor(c + 1, r + 1))
        return kBoardTileFirstCorner + 0;
    if (isFloor(c - 1, r + 1))
        return kBoardTileFirstCorner + 1;
    if (isFloor(c - 1, r - 1))
        return kBoardTileFirstCorner + 2;
    if (isFloor(c + 1, r - 1))
        return kBoardTileFirstCorner + 3;
    return 0;
}

struct Layers
{
    int gold = 0, stones = 0, chain = 0, pearl = 0;
};

Layers layersOf(int c, int r)
{
    Layers l;
    // The diamond of gold round the middle of the floor, ice at its heart.
    const double d = std::fabs(c - 7.5) + std::fabs(r - 6.0);
    if (d <= 3.5)
        l.gold = d <= 1.5 ? 2 : 1;
    if (c == 7 && r == 4)
        l.pearl = 1;
    if ((c == 3 && r == 4) || (c == 12 && r == 8))
        l.chain = 1;
    if (c == 11 && r == 4)
        l.chain = 2;
    if (c == 3 && r == 8)
        l.stones = 1; // a stone over a shell
    if (c == 12 && r == 4)
        l.stones = 3; // a stone over coins
    return l;
}
} // namespace

std::string boardPracticeLevel()
{
    std::string s = "// The match-3 practice level.\n"
                    "LEVEL 1 {\n"
                    "  TIME 300\n"
                    "  MUSIC \"menu.ogg\"\n"
                    "  AQUARIUM \"level_lagoon\"\n"
                    "  POSITIONS 32 32\n"
                    "  BALL 6 {\n"
                    "    4 192 // jellyfish\n"
                    "    5 192 // coin\n"
                    "    6 192 // shell\n"
                    "    9 192 // star\n"
                    "    11 192 // blue urchin\n"
                    "    1 1 // one Universal at most\n"
                    "  }\n"
                    "  CELL {\n"
                    "  // x y tile gold ball stones chain pearl\n";
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
        {
            const bool floor = isFloor(c, r);
            const int tile = floor ? kFloor : ledgeTile(c, r);
            if (tile == 0)
                continue;
            const Layers l = floor ? layersOf(c, r) : Layers{};
            char line[96];
            std::snprintf(line, sizeof line, "    %d %d %d %d %d %d %d %d\n", c, r, tile, l.gold,
                          floor ? 1 : 0, l.stones, l.chain, l.pearl);
            s += line;
        }
    s += "  }\n}\n";
    return s;
}

void writeBoardLevels(DataTree& tree)
{
    const std::string text = boardPracticeLevel();
    tree.add(std::string("levels/") + kBoardPracticeLevel + ".lvl", Bytes(text.begin(), text.end()));
}
