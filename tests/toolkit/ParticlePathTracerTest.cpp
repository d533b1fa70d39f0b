// Tracing a path drawn in an image: a loop back to its start, a crossing
// passed straight over, diagonals only through open corners, a missing start
// pixel, and the end of a path.
#include "vornPathTracer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A picture from rows of characters: '#' path, 'S' start, '+' crossing,
// 'o' another opaque colour, anything else empty.
struct Picture
{
    explicit Picture(const std::vector<std::string>& rows)
        : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size()))
    {
        for (const std::string& row : rows)
            for (char c : row)
                pixels.push_back(c == '#'   ? vornPathTracer::kPath
                                 : c == 'S' ? vornPathTracer::kStart
                                 : c == '+' ? vornPathTracer::kCrossing
                                 : c == 'o' ? 0xFF0000FFu
                                            : 0x00FFFFFFu);
        tracer.SetImage(pixels.data(), width, height);
        tracer.FindPathStart();
    }
    std::pair<int, int> Step()
    {
        tracer.StepPath();
        return {tracer.currentX, tracer.currentY};
    }
    int width, height;
    std::vector<uint32_t> pixels;
    vornPathTracer tracer;
};
} // namespace

TEST(PathTracer, LoopIsFollowedBackToItsStart)
{
    Picture p({"S#####",
               "#....#",
               "#....#",
               "######"});
    std::set<std::pair<int, int>> visited;
    for (int step = 1; step < 16; ++step)
    {
        auto at = p.Step();
        EXPECT_TRUE(visited.insert(at).second) << "step " << step;
        EXPECT_NE(at, std::make_pair(0, 0));
    }
    EXPECT_EQ(p.Step(), std::make_pair(0, 0));
    EXPECT_EQ(p.Step(), std::make_pair(1, 0)); // and round again
}

TEST(PathTracer, CrossingIsPassedStraightOver)
{
    Picture p({"...#...",
               "...#...",
               "S##+###",
               "...#...",
               "...#..."});
    std::vector<std::pair<int, int>> route;
    for (int step = 0; step < 8; ++step)
        route.push_back(p.Step());
    // At the end of the path the emitter rests one step, then, with no step
    // to keep it from turning back, comes back the way it went.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 2}, {3, 2}, {4, 2},
                                                       {5, 2}, {6, 2}, {6, 2}, {5, 2}};
    EXPECT_EQ(route, expected);
}

TEST(PathTracer, DiagonalsOnlyThroughOpenCorners)
{
    Picture stairs({"S...",
                    ".#..",
                    "..#.",
                    "...#"});
    EXPECT_EQ(stairs.Step(), std::make_pair(1, 1));
    EXPECT_EQ(stairs.Step(), std::make_pair(2, 2));

    // With the corner filled the step goes round it.
    Picture corner({"S#..",
                    ".#.."});
    EXPECT_EQ(corner.Step(), std::make_pair(1, 0));
    EXPECT_EQ(corner.Step(), std::make_pair(1, 1));

    // Another opaque colour fills a corner too, but is never stepped on.
    Picture blocked({"S...",
                     "o#.."});
    EXPECT_EQ(blocked.Step(), std::make_pair(0, 0));
}

TEST(PathTracer, WithoutAStartPixelTracingBeginsAtTheCorner)
{
    Picture p({"##..",
               ".#.."});
    EXPECT_EQ(p.tracer.currentX, 0);
    EXPECT_EQ(p.tracer.currentY, 0);
    EXPECT_EQ(p.Step(), std::make_pair(1, 0));
    EXPECT_EQ(p.Step(), std::make_pair(1, 1));
}
