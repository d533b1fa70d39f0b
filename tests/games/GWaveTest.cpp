// The wave path finder on small grids drawn as text: '#' wall, '.' free,
// 'S' the path's start, 'T' its target.
#include "GWave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Grid
{
    std::unique_ptr<GWave> wave;
    int fromX = -1, fromY = -1, toX = -1, toY = -1;
};

Grid Parse(const std::vector<std::string>& rows)
{
    Grid g;
    g.wave = std::make_unique<GWave>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[0].size()); ++x)
        {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            g.wave->Set(x, y, c == '#' ? GWave::WALL : GWave::FREE);
            if (c == 'S')
                g.fromX = x, g.fromY = y;
            if (c == 'T')
                g.toX = x, g.toY = y;
        }
    return g;
}

// Follows the moves from the start; every cell passed must be free and the
// last one the target.
void ExpectWalk(const Grid& g, const std::vector<GWaveMove>& moves, int n)
{
    int x = g.fromX, y = g.fromY;
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ(std::abs(moves[static_cast<size_t>(i)].dx) + std::abs(moves[static_cast<size_t>(i)].dy), 1);
        x += moves[static_cast<size_t>(i)].dx;
        y += moves[static_cast<size_t>(i)].dy;
        EXPECT_NE(g.wave->Get(x, y), GWave::WALL) << "move " << i << " enters a wall";
    }
    EXPECT_EQ(x, g.toX);
    EXPECT_EQ(y, g.toY);
}

struct PathCase
{
    const char* name;
    std::vector<std::string> rows;
    int expected; // the answer of FindPath
};

TEST(GWave, FindsTheShortestWayOrSaysThereIsNone)
{
    const PathCase cases[] = {
        {"neighbours", {"#####", "#ST.#", "#####"}, 1},
        {"straight", {"#######", "#S...T#", "#######"}, 4},
        {"round a wall", {"#######", "#S#..T#", "#.#.###", "#...#.#", "#######"}, 8},
        {"two ways of one length", {"#######", "#.....#", "#S###T#", "#.....#", "#######"}, 6},
        {"walled off", {"#######", "#S.#.T#", "#######"}, 0},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Grid g = Parse(c.rows);
        std::vector<GWaveMove> moves(GWave::MAX_STEPS);
        const int n = g.wave->FindPath(moves.data(), GWave::MAX_STEPS, g.fromX, g.fromY, g.toX, g.toY);
        EXPECT_EQ(n, c.expected);
        if (n > 0)
            ExpectWalk(g, moves, n);
    }
}

TEST(GWave, GivesUpPastTheStepLimit)
{
    Grid g = Parse({"#########", "#S.....T#", "#########"});
    std::vector<GWaveMove> moves(GWave::MAX_STEPS);
    EXPECT_EQ(g.wave->FindPath(moves.data(), 5, g.fromX, g.fromY, g.toX, g.toY), -1);
    Grid h = Parse({"#########", "#S.....T#", "#########"});
    EXPECT_EQ(h.wave->FindPath(moves.data(), 6, h.fromX, h.fromY, h.toX, h.toY), 6);
}

TEST(GWave, OfEqualWaysTakesUpThenLeftThenRightThenDown)
{
    // From the top-left of an open square to its bottom-right every way has
    // four moves; walking back the first move that fits is right, before down.
    Grid g = Parse({"#####", "#S..#", "#...#", "#..T#", "#####"});
    std::vector<GWaveMove> moves(GWave::MAX_STEPS);
    ASSERT_EQ(g.wave->FindPath(moves.data(), GWave::MAX_STEPS, g.fromX, g.fromY, g.toX, g.toY), 4);
    EXPECT_EQ(moves[0].dx, 1);
    EXPECT_EQ(moves[0].dy, 0);
    // From the bottom-right to the top-left: up comes before left.
    Grid h = Parse({"#####", "#T..#", "#...#", "#..S#", "#####"});
    ASSERT_EQ(h.wave->FindPath(moves.data(), GWave::MAX_STEPS, h.fromX, h.fromY, h.toX, h.toY), 4);
    EXPECT_EQ(moves[0].dx, 0);
    EXPECT_EQ(moves[0].dy, -1);
}

TEST(GWave, BorderWallsKeepTheWaveInsideYetEndsOnTheBorderWork)
{
    // Ends on the border: the wave starts on a border cell and walks out of
    // no side of the grid (the sanitizer run would catch a read past it).
    GWave wave(16, 12);
    wave.SetBorderWalls();
    EXPECT_EQ(wave.Get(0, 5), GWave::WALL);
    EXPECT_EQ(wave.Get(15, 11), GWave::WALL);
    EXPECT_EQ(wave.Get(7, 5), GWave::FREE);
    std::vector<GWaveMove> moves(GWave::MAX_STEPS);
    EXPECT_EQ(wave.FindPath(moves.data(), GWave::MAX_STEPS, 0, 0, 1, 0), 1);
    // Between two border cells the way runs inside the ring: down, along and up.
    GWave ring(16, 12);
    ring.SetBorderWalls();
    EXPECT_EQ(ring.FindPath(moves.data(), GWave::MAX_STEPS, 3, 0, 6, 0), 5);
}

TEST(GWave, CellListsCompareSixteenBitValues)
{
    const uint16_t list[] = {4, 17, 191};
    EXPECT_TRUE(CellInList(17, list, 3));
    EXPECT_FALSE(CellInList(191, list, 2)); // only the first n entries count
    EXPECT_TRUE(CellInList(65536 + 4, list, 3));
    EXPECT_FALSE(CellInList(5, list, 3));
    EXPECT_FALSE(CellInList(4, nullptr, 3));
}
} // namespace
