// The match-3 levels of the journey: one row of a table per level names the
// board's shape, where its gold lies and which of it is under ice, how many
// kinds of piece fall, and the stones, locks, boxes, black urchins, pearls
// and crab that make it harder further along. The shapes sit on the middle
// of the screen below the game bar, framed by the sandstone ledge; holes in
// a board hold a prop of the level's scene.
#include "Art.h"
#include "LevelsJourney.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace journey
{
namespace
{
// The board area the shapes are drawn in: columns 1..14 and rows 2..10 of
// the 16 x 12 board (row 1 lies under the game bar, so it holds only ledge).
constexpr int kBoardColumns = 16, kBoardRows = 12;
constexpr int kShapeW = 14, kShapeH = 9;
constexpr int kShapeLeft = 1, kShapeTop = 2;
constexpr const char* kMusic = "test.ogg";

// The chainable kinds in the order levels take them up.
constexpr int kKinds[] = {4, 5, 6, 9, 11, 13, 12};
constexpr int kUniversal = 1, kBox = 2, kCrab = 3, kKey = 7, kChest = 8, kBlackUrchin = 10;
// Every chainable kind may fill the whole board.
constexpr int kEnough = kBoardColumns * kBoardRows;

// Shell stones take two hits, coin stones three (their first stages).
constexpr int kShellStone = 1, kCoinStone = 3;

// The time a level allows: a base, and seconds for each stage of gold, each
// stone hit and each lock; more kinds of piece mean fewer chains.
constexpr double kBaseSeconds = 75;
constexpr double kSecondsPerGold = 2.5, kSecondsPerStoneHit = 3.0, kSecondsPerLock = 2.5;
constexpr double kSecondsPerBox = 2.0;
constexpr double kKindFactor = 0.12; // per kind above four
// The shared table's defaults: a quick player's time, and points a player
// passes by clearing the gold with a few neighbours.
constexpr double kBestTimeShare = 0.35;
constexpr int kBestPointsPerGold = 8;

const char* const kShapes[][kShapeH] = {
    // 0 pool
    {"..............", "..............", "....######....", "...########...", "...########...", "...########...",
     "....######....", "..............", ".............."},
    // 1 bay
    {"..............", "...########...", "..##########..", "..##########..", "..##########..", "..##########..",
     "..##########..", "...########...", ".............."},
    // 2 wide
    {"..............", ".############.", ".############.", ".############.", ".############.", ".############.",
     ".############.", ".############.", ".............."},
    // 3 full
    {".############.", "##############", "##############", "##############", "##############", "##############",
     "##############", "##############", ".############."},
    // 4 twin pools
    {"..............", ".#####..#####.", ".#####..#####.", ".############.", ".############.", ".############.",
     ".#####..#####.", ".#####..#####.", ".............."},
    // 5 ring
    {"..##########..", ".############.", ".####....####.", ".###......###.", ".###......###.", ".###......###.",
     ".####....####.", ".############.", "..##########.."},
    // 6 plus
    {".....####.....", ".....####.....", "..##########..", ".############.", ".############.", ".############.",
     "..##########..", ".....####.....", ".....####....."},
    // 7 diamond
    {"......##......", "....######....", "..##########..", ".############.", "##############", ".############.",
     "..##########..", "....######....", "......##......"},
    // 8 maze of columns
    {".############.", ".############.", ".##..####..##.", ".##..####..##.", ".##..####..##.", ".##..####..##.",
     ".##..####..##.", ".############.", ".############."},
    // 9 arch
    {"..............", ".####....####.", ".####....####.", ".####....####.", ".####....####.", ".############.",
     ".############.", "..##########..", ".............."},
    // 10 hourglass
    {".####....####.", ".#####..#####.", "..##########..", "...########...", "....######....", "...########...",
     "..##########..", ".#####..#####.", ".####....####."},
    // 11 frame round an island
    {"##############", "##############", "##..........##", "##..######..##", "##..######..##", "##..######..##",
     "##..........##", "##############", "##############"},
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

// Where the gold lies, by the cell's place in the shape (dc, dr from the
// shape's middle) and whether it borders the floor's edge.
enum Gold
{
    CENTRE,  // |dc| + |dr| <= size
    BOX,     // |dc| <= size, |dr| <= size / 2
    ALL,     // every floor cell
    EDGE,    // floor beside no floor
    INNER,   // floor with floor all round
    ROWS,    // every other row
    COLUMNS, // every third column
    CHECKER, // every other cell
    CROSS,   // |dc| <= size or |dr| <= size / 2
};
// Which gold lies under ice.
enum Ice
{
    NO_ICE,
    ICE_CORE,    // |dc| + |dr| <= size
    ICE_ALL,
    ICE_CHECKER,
    ICE_EDGE,
};

struct Board
{
    const char* scene;
    int shape;
    Gold gold;
    double goldSize;
    Ice ice;
    double iceSize;
    int kinds;     // chainable kinds, 3..7
    int universal; // Universal pieces at most on the board, 0..2
    int stones, coins;
    int locks, lockDepth; // locked cells, and their most locks (1..3)
    int boxes;
    int urchins; // black urchins at most on the board
    int pearls;
    bool crab; // a crab with a key to take and a chest to open
    int capOthers; // >0: every kind but the first is capped at this many, for long chains
};

// One row per match-3 level, in the order of the journey.
const Board kBoards[] = {
    // The shallows and the reef: small boards, four kinds, then ice, locks, stones.
    {"level_reef", 0, CENTRE, 2, NO_ICE, 0, 4, 2, 0, 0, 0, 1, 0, 0, 0, false, 0},    // 1 Sunlit Shallows
    {"level_reef", 1, BOX, 3, NO_ICE, 0, 4, 2, 0, 0, 0, 1, 0, 0, 0, false, 0},       // 2 Sandy Cove
    {"level_reef", 1, CENTRE, 3, NO_ICE, 0, 4, 2, 0, 0, 0, 1, 0, 0, 1, false, 0},    // 3 Starfish Steps
    {"level_reef", 2, ROWS, 0, NO_ICE, 0, 4, 2, 0, 0, 0, 1, 0, 0, 2, false, 0},      // 6 Coral Gate
    {"level_reef", 4, CENTRE, 3, ICE_CORE, 1, 4, 2, 0, 0, 0, 1, 0, 0, 1, false, 0},  // 7 Clownfish Corner
    {"level_reef", 2, CHECKER, 0, NO_ICE, 0, 4, 2, 0, 0, 4, 1, 0, 0, 1, false, 0},   // 8 Anemone Garden
    {"level_reef", 6, CROSS, 1, ICE_CORE, 1, 4, 2, 0, 0, 4, 1, 0, 0, 1, false, 0},   // 9 Parrotfish Pass
    {"level_reef", 7, CENTRE, 3, ICE_CORE, 1, 4, 2, 3, 0, 2, 1, 0, 0, 2, false, 0},  // 10 Brain Coral Hill
    {"level_reef", 5, ROWS, 0, NO_ICE, 0, 4, 2, 2, 0, 4, 1, 0, 0, 2, false, 0},      // 12 Turtle Crossing
    {"level_reef", 10, CENTRE, 4, NO_ICE, 0, 4, 2, 2, 0, 2, 1, 0, 2, 1, false, 0},   // 13 Urchin Alley
    {"level_reef", 3, BOX, 4, ICE_CORE, 2, 4, 2, 3, 0, 6, 1, 0, 0, 2, false, 0},     // 14 Reef Crest
    {"level_reef", 5, INNER, 0, ICE_CHECKER, 0, 5, 2, 2, 0, 4, 1, 0, 0, 2, false, 0}, // 15 Blue Hole Rim
    // The kelp forest: five kinds, boxes and coin stones.
    {"level_kelp", 2, COLUMNS, 0, NO_ICE, 0, 5, 2, 3, 0, 2, 1, 0, 0, 2, false, 0},   // 16 Kelp Fringe
    {"level_kelp", 4, BOX, 4, ICE_CORE, 1, 5, 2, 0, 2, 4, 1, 4, 0, 2, false, 0},     // 17 Kelp Forest Gate
    {"level_kelp", 8, ROWS, 0, NO_ICE, 0, 5, 2, 3, 1, 4, 1, 2, 0, 2, false, 0},      // 18 Swaying Stalks
    {"level_kelp", 7, CHECKER, 0, ICE_CORE, 2, 5, 2, 2, 2, 4, 2, 2, 0, 2, false, 0}, // 20 Green Cathedral
    {"level_kelp", 8, EDGE, 0, ICE_CORE, 2, 5, 2, 4, 2, 4, 2, 3, 0, 2, false, 0}, // 22 Kelp Maze
    {"level_kelp", 9, CENTRE, 5, ICE_CORE, 2, 5, 2, 3, 2, 6, 2, 4, 0, 3, false, 0},  // 23 Seal Rock
    // The wrecks: the crab, keys and chests; barnacle stones.
    {"level_wreck", 3, CROSS, 1, ICE_CORE, 2, 5, 2, 4, 2, 6, 2, 4, 0, 2, false, 0},  // 25 Sunken Anchor
    {"level_wreck", 9, ROWS, 0, ICE_CHECKER, 0, 5, 2, 2, 2, 4, 2, 2, 0, 2, true, 0}, // 26 Old Wreck's Bow
    {"level_wreck", 2, INNER, 0, NO_ICE, 0, 5, 2, 8, 2, 4, 2, 0, 0, 2, false, 0},    // 28 Barnacle Deck
    {"level_wreck", 4, CHECKER, 0, ICE_EDGE, 0, 5, 2, 2, 5, 6, 2, 2, 0, 2, false, 0}, // 29 Rusty Cannons
    {"level_wreck", 3, CENTRE, 5, ICE_CORE, 2, 5, 2, 3, 3, 6, 2, 4, 0, 4, true, 0},  // 31 Chest of Pearls
    {"level_wreck", 6, CHECKER, 0, ICE_CORE, 2, 5, 2, 3, 3, 6, 2, 4, 0, 2, false, 0},    // 32 Figurehead Reef
    {"level_wreck", 10, EDGE, 0, ICE_CHECKER, 0, 5, 1, 3, 3, 6, 2, 4, 0, 2, true, 0}, // 33 Broken Mast
    // The caves: black urchins, double locks.
    {"level_cave", 1, ROWS, 0, ICE_CORE, 2, 5, 1, 4, 2, 6, 2, 2, 2, 2, false, 0},     // 34 Cave Mouth
    {"level_cave", 11, CHECKER, 0, ICE_CORE, 3, 5, 1, 4, 3, 6, 2, 2, 2, 3, false, 0}, // 36 Glowworm Grotto
    {"level_cave", 5, ROWS, 0, ICE_EDGE, 0, 5, 1, 4, 3, 8, 2, 2, 2, 2, true, 0},      // 38 Octopus Den
    {"level_cave", 10, CROSS, 1, ICE_ALL, 0, 5, 1, 4, 3, 8, 2, 2, 3, 2, false, 0},   // 39 Stalactite Hall
    {"level_cave", 7, CENTRE, 4, ICE_CORE, 3, 5, 1, 5, 3, 8, 2, 4, 3, 3, false, 0},  // 40 Hidden Spring
    // The lagoons: six kinds; a drift of jellyfish for long chains.
    {"level_lagoon", 2, BOX, 5, ICE_CORE, 2, 6, 2, 3, 2, 6, 2, 4, 0, 3, false, 0},   // 41 Moon Lagoon
    {"level_lagoon", 3, ROWS, 0, ICE_CORE, 2, 6, 2, 4, 3, 8, 2, 4, 2, 2, false, 0}, // 44 Seagrass Meadow
    {"level_lagoon", 6, ALL, 0, ICE_CORE, 2, 6, 2, 4, 3, 8, 2, 4, 2, 2, true, 0},    // 45 Manatee Pool
    {"level_lagoon", 8, COLUMNS, 0, ICE_CORE, 3, 6, 2, 4, 3, 8, 2, 4, 2, 2, false, 0}, // 46 Warm Current
    {"level_lagoon", 2, ALL, 0, NO_ICE, 0, 3, 2, 0, 0, 0, 1, 0, 0, 3, false, 12},    // 47 Jellyfish Drift
    {"level_lagoon", 4, CHECKER, 0, ICE_EDGE, 0, 6, 2, 4, 3, 8, 2, 4, 2, 3, false, 0},   // 48 Dolphin Bay
    {"level_lagoon", 10, ALL, 0, ICE_CORE, 2, 6, 2, 5, 3, 8, 3, 4, 3, 2, false, 0},  // 49 Lighthouse Rocks
    {"level_lagoon", 9, CHECKER, 0, ICE_ALL, 0, 6, 2, 5, 3, 8, 3, 4, 3, 2, true, 0}, // 50 Tidal Arch
    // Down the slope.
    {"level_reef", 7, ALL, 0, ICE_CORE, 2, 6, 1, 5, 3, 8, 3, 4, 3, 3, false, 0},     // 52 Twilight Slope
    {"level_kelp", 3, CHECKER, 0, ICE_CORE, 3, 6, 1, 5, 4, 8, 3, 4, 3, 2, false, 0},  // 54 Manta Run
    {"level_reef", 5, EDGE, 0, ICE_CHECKER, 0, 6, 1, 5, 4, 10, 3, 4, 3, 2, false, 0}, // 55 Whale Song Reef
    {"level_cave", 4, ALL, 0, ICE_CORE, 3, 6, 1, 6, 4, 10, 3, 4, 3, 3, true, 0},     // 56 Bubble Vents
    {"level_cave", 11, EDGE, 0, ICE_CORE, 3, 6, 1, 6, 4, 10, 3, 4, 4, 2, false, 0},   // 57 Smoking Chimneys
    // The trenches: six and seven kinds, ice nearly everywhere, triple locks.
    {"level_cave", 2, BOX, 5, ICE_CORE, 3, 6, 1, 6, 4, 10, 3, 4, 4, 2, false, 0},    // 59 Trench Rim
    {"level_cave", 8, CHECKER, 0, ICE_CORE, 3, 6, 1, 6, 4, 10, 3, 4, 4, 3, false, 0}, // 60 Lanternfish Path
    {"level_cave", 10, CENTRE, 4, ICE_ALL, 0, 6, 1, 6, 4, 10, 3, 4, 4, 2, true, 0},     // 62 Anglerfish Lair
    {"level_wreck", 3, CROSS, 2, ICE_CORE, 3, 6, 1, 6, 5, 10, 3, 6, 4, 3, false, 0},   // 64 Sleeping Giant
    {"level_cave", 2, ALL, 0, NO_ICE, 0, 7, 2, 6, 4, 10, 3, 4, 4, 2, false, 0},    // 65 Abyssal Plain
    {"level_cave", 6, BOX, 3, ICE_ALL, 0, 6, 1, 4, 6, 10, 3, 4, 4, 2, false, 0},     // 66 Black Smokers
    {"level_cave", 8, EDGE, 0, ICE_CORE, 3, 7, 2, 6, 5, 10, 3, 6, 4, 2, false, 0},    // 67 Squid Canyon
    {"level_wreck", 5, ROWS, 0, ICE_ALL, 0, 6, 1, 6, 5, 10, 3, 6, 4, 3, true, 0},     // 68 The Long Drop
    {"level_cave", 7, CENTRE, 4, ICE_CHECKER, 0, 7, 2, 6, 5, 12, 3, 6, 4, 6, false, 0}, // 70 Deepest Pearl
    // Back to the light: the hardest boards, with time to win them.
    {"level_lagoon", 4, BOX, 4, ICE_ALL, 0, 6, 1, 6, 5, 12, 3, 6, 4, 3, false, 0},   // 71 Rising Current
    {"level_lagoon", 9, ALL, 0, ICE_CORE, 3, 7, 2, 6, 5, 12, 3, 6, 4, 3, true, 0},   // 73 Cold Seep
    {"level_kelp", 10, EDGE, 0, ICE_ALL, 0, 7, 2, 6, 6, 12, 3, 6, 4, 3, false, 0},    // 75 Twilight Return
    {"level_kelp", 8, COLUMNS, 0, ICE_CORE, 3, 7, 2, 7, 6, 12, 3, 6, 4, 3, true, 0},  // 76 Homeward Kelp
    {"level_lagoon", 6, CHECKER, 0, ICE_ALL, 0, 7, 2, 7, 6, 12, 3, 6, 4, 3, false, 0},   // 78 Sunbeam Ascent
    {"level_reef", 3, CROSS, 2, ICE_CHECKER, 0, 7, 2, 8, 6, 14, 3, 8, 4, 6, true, 0},      // 80 Home Waters
};

// The props that stand in a board's holes, by scene (board tiles, Art.h).
struct SceneProps
{
    const char* scene;
    int tiles[4];
};
constexpr int prop(int n) { return kBoardTileFirstProp + n; }
const SceneProps kSceneProps[] = {
    {"level_reef", {prop(4), prop(6), prop(7), prop(21)}},     // brain coral, pink coral, fan, pink mirrored
    {"level_kelp", {prop(14), prop(15), prop(14), prop(2)}},   // kelp, golden kelp, a small rock
    {"level_wreck", {prop(11), prop(12), prop(3), prop(25)}},  // amphora, anchor, flat rock
    {"level_cave", {prop(13), prop(1), prop(13), prop(0)}},    // stalagmites and rocks
    {"level_lagoon", {prop(16), prop(9), prop(17), prop(10)}}, // grass, conch, scallop
};

struct Cell
{
    int tile = 0, gold = 0, ball = 0, stones = 0, chain = 0, pearl = 0;
};

class BoardBuilder
{
  public:
    BoardBuilder(const Board& b, int journeyLevel) : m_b(b), m_random(0x1E7E1 + static_cast<uint64_t>(journeyLevel))
    {
        if (b.shape < 0 || b.shape >= kShapeCount || b.kinds < 3 || b.kinds > static_cast<int>(std::size(kKinds)))
            throw std::runtime_error("match-3 level " + std::to_string(journeyLevel) + ": a bad table row");
        for (int r = 0; r < kShapeH; ++r)
            for (int c = 0; c < kShapeW; ++c)
                if (kShapes[b.shape][r][c] == '#')
                    at(c + kShapeLeft, r + kShapeTop).tile = kBoardTileFloor;
        lay();
    }

    std::string text(int journeyLevel, int& seconds, int& goldStages) const;

  private:
    Cell& at(int c, int r) { return m_cells[r * kBoardColumns + c]; }
    const Cell& at(int c, int r) const { return m_cells[r * kBoardColumns + c]; }
    bool floor(int c, int r) const
    {
        return c >= 0 && c < kBoardColumns && r >= 0 && r < kBoardRows && at(c, r).tile == kBoardTileFloor;
    }
    int floorSides(int c, int r) const
    {
        return (floor(c, r - 1) ? 1 : 0) | (floor(c + 1, r) ? 2 : 0) | (floor(c, r + 1) ? 4 : 0) |
               (floor(c - 1, r) ? 8 : 0);
    }
    // A cell is free for an obstacle when it holds a plain piece and keeps
    // enough plain neighbours for a chain to touch it.
    bool plain(int c, int r) const
    {
        const Cell& cell = at(c, r);
        return floor(c, r) && cell.ball == 1 && cell.stones == 0 && cell.chain == 0;
    }
    int plainSides(int c, int r) const
    {
        return plain(c, r - 1) + plain(c + 1, r) + plain(c, r + 1) + plain(c - 1, r);
    }

    bool goldAt(int c, int r) const;
    bool iceAt(int c, int r) const;
    void lay();
    void scatter(int count, int minSides, bool onGold, const auto& put);
    void placeCrab();
    int ledgeOrProp(int c, int r);

    const Board& m_b;
    Random m_random;
    Cell m_cells[kBoardColumns * kBoardRows];
    int m_boxEntry = 0, m_crabEntry = 0, m_keyEntry = 0, m_chestEntry = 0;
};

bool BoardBuilder::goldAt(int c, int r) const
{
    const double dc = c - kShapeLeft - (kShapeW - 1) / 2.0, dr = r - kShapeTop - (kShapeH - 1) / 2.0;
    const double n = m_b.goldSize;
    switch (m_b.gold)
    {
    case CENTRE: return std::fabs(dc) + std::fabs(dr) <= n;
    case BOX: return std::fabs(dc) <= n && std::fabs(dr) <= n / 2 + 0.5;
    case ALL: return true;
    case EDGE: return floorSides(c, r) != 15;
    case INNER: return floorSides(c, r) == 15;
    case ROWS: return (r - kShapeTop) % 2 == 1;
    case COLUMNS: return (c - kShapeLeft) % 3 != 0;
    case CHECKER: return (c + r) % 2 == 0;
    case CROSS: return std::fabs(dc) <= n || std::fabs(dr) <= n / 2 + 0.5;
    }
    return false;
}

bool BoardBuilder::iceAt(int c, int r) const
{
    const double dc = c - kShapeLeft - (kShapeW - 1) / 2.0, dr = r - kShapeTop - (kShapeH - 1) / 2.0;
    switch (m_b.ice)
    {
    case NO_ICE: return false;
    case ICE_CORE: return std::fabs(dc) + std::fabs(dr) <= m_b.iceSize;
    case ICE_ALL: return true;
    case ICE_CHECKER: return (c + r) % 2 == 1;
    case ICE_EDGE: return floorSides(c, r) != 15;
    }
    return false;
}

// Puts count obstacles on plain cells, drawn in turn (one draw a statement,
// so every compiler makes the same board), each keeping minSides plain
// neighbours; on gold only when onGold.
void BoardBuilder::scatter(int count, int minSides, bool onGold, const auto& put)
{
    std::vector<int> free;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardColumns; ++c)
            if (plain(c, r) && (onGold || at(c, r).gold == 0))
                free.push_back(r * kBoardColumns + c);
    for (int placed = 0; placed < count && !free.empty();)
    {
        const int pick = m_random.below(static_cast<int>(free.size()));
        const int cell = free[static_cast<size_t>(pick)];
        free.erase(free.begin() + pick);
        const int c = cell % kBoardColumns, r = cell / kBoardColumns;
        if (!plain(c, r) || plainSides(c, r) < minSides)
            continue;
        put(at(c, r));
        ++placed;
    }
}

// The crab low on the board near the middle, the key above it and the
// chest two cells to its right, on the screen's right half: the crab takes
// the key at once and must be brought one step on to open the chest.
void BoardBuilder::placeCrab()
{
    constexpr int kFirstChestColumn = 8; // the first whose middle lies right of 512
    for (int r = kShapeTop + kShapeH - 2; r > kShapeTop + 1; --r)
        for (int c = kFirstChestColumn - 2; c + 2 < kShapeLeft + kShapeW; ++c)
        {
            const int chestColumn = c + 2;
            if (!plain(c, r) || !plain(c, r - 1) || !plain(c + 1, r) || !plain(chestColumn, r))
                continue;
            at(c, r).ball = m_crabEntry;
            at(c, r).gold = 0;
            at(c, r - 1).ball = m_keyEntry;
            at(c, r - 1).gold = 0;
            at(chestColumn, r).ball = m_chestEntry;
            at(chestColumn, r).gold = 0;
            return;
        }
    throw std::runtime_error("match-3: no room for the crab");
}

void BoardBuilder::lay()
{
    // Ball entries: the kinds first (entry 1 is the first kind), then the
    // Universal, the black urchins and the placement-only pieces.
    int entries = m_b.kinds;
    if (m_b.universal > 0)
        ++entries;
    if (m_b.urchins > 0)
        ++entries;
    if (m_b.boxes > 0)
        m_boxEntry = ++entries;
    if (m_b.crab)
    {
        m_crabEntry = ++entries;
        m_keyEntry = ++entries;
        m_chestEntry = ++entries;
    }
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardColumns; ++c)
            if (floor(c, r))
            {
                Cell& cell = at(c, r);
                cell.ball = 1;
                if (goldAt(c, r))
                    cell.gold = iceAt(c, r) ? 2 : 1;
            }
    if (m_b.crab)
        placeCrab();
    scatter(m_b.pearls, 0, true, [&](Cell& c) {
        if (c.gold == 0)
            c.gold = 1;
        c.pearl = 1;
    });
    scatter(m_b.stones, 3, true, [](Cell& c) { c.stones = kShellStone; });
    scatter(m_b.coins, 3, true, [](Cell& c) { c.stones = kCoinStone; });
    // Locks: the deepest on the first few, one lock less on the rest.
    int lockNumber = 0;
    scatter(m_b.locks, 2, true, [&](Cell& c) {
        c.chain = std::max(1, m_b.lockDepth - (lockNumber++ % 2));
    });
    if (m_boxEntry)
        scatter(m_b.boxes, 3, true, [&](Cell& c) { c.ball = m_boxEntry; });
}

int BoardBuilder::ledgeOrProp(int c, int r)
{
    const int sides = floorSides(c, r);
    if (sides)
        return sides;
    if (floor(c + 1, r + 1))
        return kBoardTileFirstCorner + 0;
    if (floor(c - 1, r + 1))
        return kBoardTileFirstCorner + 1;
    if (floor(c - 1, r - 1))
        return kBoardTileFirstCorner + 2;
    if (floor(c + 1, r - 1))
        return kBoardTileFirstCorner + 3;
    // A hole inside the board: floor on both sides of it, in its row and
    // its column, holds a prop of the scene.
    bool left = false, right = false, up = false, down = false;
    for (int x = 0; x < c; ++x)
        left = left || floor(x, r);
    for (int x = c + 1; x < kBoardColumns; ++x)
        right = right || floor(x, r);
    for (int y = 0; y < r; ++y)
        up = up || floor(c, y);
    for (int y = r + 1; y < kBoardRows; ++y)
        down = down || floor(c, y);
    if (!(left && right && up && down))
        return 0;
    for (const SceneProps& p : kSceneProps)
        if (std::string(p.scene) == m_b.scene)
        {
            const int pick = m_random.below(static_cast<int>(std::size(p.tiles)));
            return p.tiles[pick];
        }
    return 0;
}

std::string BoardBuilder::text(int journeyLevel, int& seconds, int& goldStages) const
{
    // The ledge and the props are drawn on a copy, so the text can stay const.
    BoardBuilder frame = *this;
    goldStages = 0;
    int stoneHits = 0, lockHits = 0, boxes = 0;
    for (const Cell& c : m_cells)
    {
        goldStages += c.gold;
        stoneHits += c.stones == kShellStone ? 2 : c.stones == kCoinStone ? 3 : 0;
        lockHits += c.chain;
        boxes += m_boxEntry && c.ball == m_boxEntry;
    }
    const double kindFactor = 1.0 + kKindFactor * std::max(0, m_b.kinds - 4);
    const double raw = (kBaseSeconds + kSecondsPerGold * goldStages + kSecondsPerStoneHit * stoneHits +
                        kSecondsPerLock * lockHits + kSecondsPerBox * boxes) *
                       kindFactor;
    seconds = static_cast<int>(std::ceil(raw / 10.0)) * 10;

    char line[128];
    std::string s = "// Level " + std::to_string(journeyLevel) + " of the journey: match-3\nLEVEL " +
                    std::to_string(journeyLevel) + " {\n";
    s += "  TIME " + std::to_string(seconds) + "\n";
    s += std::string("  MUSIC \"") + kMusic + "\"\n";
    s += std::string("  AQUARIUM \"") + m_b.scene + "\"\n";
    s += "  POSITIONS 32 32\n";
    // The entries in the order lay() numbered them; placement-only pieces
    // have a maximum of 0, so the refill never makes more of them.
    std::string ball;
    int entries = 0;
    auto entry = [&](int type, int most) {
        ball += "    " + std::to_string(type) + " " + std::to_string(most) + "\n";
        ++entries;
    };
    for (int k = 0; k < m_b.kinds; ++k)
        entry(kKinds[k], m_b.capOthers > 0 && k > 0 ? m_b.capOthers : kEnough);
    if (m_b.universal > 0)
        entry(kUniversal, m_b.universal);
    if (m_b.urchins > 0)
        entry(kBlackUrchin, m_b.urchins);
    if (m_boxEntry)
        entry(kBox, 0);
    if (m_b.crab)
        for (int type : {kCrab, kKey, kChest})
            entry(type, 0);
    s += "  BALL " + std::to_string(entries) + " {\n" + ball + "  }\n";
    s += "  CELL {\n  // x y tile gold ball stones locks pearl\n";
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardColumns; ++c)
        {
            const Cell& cell = m_cells[r * kBoardColumns + c];
            const int tile = cell.tile == kBoardTileFloor ? kBoardTileFloor : frame.ledgeOrProp(c, r);
            if (tile == 0)
                continue;
            std::snprintf(line, sizeof line, "    %d %d %d %d %d %d %d %d\n", c, r, tile, cell.gold, cell.ball,
                          cell.stones, cell.chain, cell.pearl);
            s += line;
        }
    s += "  }\n}\n";
    return s;
}
} // namespace

int match3Count() { return static_cast<int>(std::size(kBoards)); }

Built match3Level(int n, int journeyLevel)
{
    const BoardBuilder board(kBoards[n], journeyLevel);
    Built b;
    int goldStages = 0;
    b.text = board.text(journeyLevel, b.seconds, goldStages);
    b.bestTime = std::round(b.seconds * kBestTimeShare * 10) / 10;
    b.bestScore = goldStages * kBestPointsPerGold;
    return b;
}
} // namespace journey
