// The memory levels of the journey: rows of small oysters across the sand,
// near and large first, then more rows further back where the oysters are
// small; one row of the table per level gives the scene and how many
// oysters each row holds. The pictures are shuffled from the seven that
// look different (the second coin picture is left out: it looks like the
// first but never matches it), every picture an even number of times.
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
constexpr const char* kMusic = "menu.ogg";
constexpr int kPictures[] = {1, 2, 3, 4, 6, 7, 8};
// The oysters of a row stand round the screen's middle, this far apart at
// most, all within kRowWidth.
constexpr double kMiddle = 512, kRowWidth = 700, kWidestGap = 190;
// The rows, nearest first, by the floor depth their screen line shows. The
// oysters themselves stand nearer than that (lifted by the difference), so
// the scene's props do not cover them; they still shrink a little with
// distance.
constexpr double kRowDepth[] = {110, 370, 625, 880};
constexpr int kMaxRows = static_cast<int>(std::size(kRowDepth));
constexpr double kNearDepth = 60, kDepthShare = 0.12;

constexpr int kBaseSeconds = 60, kSecondsPerPair = 15;
constexpr double kBestTimeShare = 0.35;
constexpr int kShownPointsPerPair = 40;

struct Layout
{
    const char* scene;
    int rows[kMaxRows]; // oysters in each row, nearest first
};

// One row per memory level, in the order of the journey.
const Layout kLayouts[] = {
    {"level_reef", {3, 3, 0, 0}},   // 5 Shell Beach: three pairs
    {"level_kelp", {4, 4, 0, 0}},   // 24 Forest Floor
    {"level_cave", {3, 3, 4, 0}},   // 35 Echo Tunnel
    {"level_lagoon", {3, 3, 4, 0}}, // 42 Pearl Lagoon
    {"level_lagoon", {4, 4, 4, 0}}, // 51 Seahorse Stable
    {"level_reef", {0, 4, 4, 4}},   // 53 Sponge Gardens
    {"level_cave", {0, 4, 5, 5}},   // 61 Blue Darkness
    {"level_cave", {3, 3, 4, 4}},   // 69 Trench Floor
    {"level_kelp", {4, 4, 4, 4}},   // 74 Glass Sponges
    {"level_lagoon", {3, 4, 4, 5}}, // 79 Surface Shimmer: eight pairs
};
} // namespace

int memoryCount() { return static_cast<int>(std::size(kLayouts)); }

Built memoryLevel(int n, int journeyLevel)
{
    const Layout& l = kLayouts[n];
    int oysters = 0;
    for (int row : l.rows)
        oysters += row;
    if (oysters % 2)
        throw std::runtime_error("memory level " + std::to_string(journeyLevel) + " has an odd count of oysters");
    // The pairs' pictures, shuffled: one draw a statement, so every compiler
    // deals the same.
    std::vector<int> pictures;
    for (int p = 0; p < oysters / 2; ++p)
        for (int twice = 0; twice < 2; ++twice)
            pictures.push_back(kPictures[p % static_cast<int>(std::size(kPictures))]);
    Random random(0x3E3 + static_cast<uint64_t>(journeyLevel));
    for (int i = static_cast<int>(pictures.size()) - 1; i > 0; --i)
    {
        const int j = random.below(i + 1);
        std::swap(pictures[static_cast<size_t>(i)], pictures[static_cast<size_t>(j)]);
    }

    Built b;
    b.seconds = kBaseSeconds + kSecondsPerPair * oysters / 2;
    b.bestTime = std::round(b.seconds * kBestTimeShare * 10) / 10;
    // The memory game scores no points of its own, so no win passes this;
    // the table still shows a figure like the boards' ones.
    b.bestScore = kShownPointsPerPair * oysters / 2;
    b.text = "// Level " + std::to_string(journeyLevel) + " of the journey: memory\nLEVEL " +
             std::to_string(journeyLevel) + " {\n  TIME " + std::to_string(b.seconds) + "\n  MUSIC \"" + kMusic +
             "\"\n  AQUARIUM \"" + l.scene + "\"\n  //     pic   x  height depth\n";
    char line[96];
    size_t next = 0;
    for (int row = 0; row < kMaxRows; ++row)
    {
        const int count = l.rows[row];
        const double gap = count > 1 ? std::min(kWidestGap, kRowWidth / (count - 1)) : 0;
        for (int i = 0; i < count; ++i)
        {
            const double x = kMiddle + (i - (count - 1) / 2.0) * gap;
            const double depth = std::round(kNearDepth + kDepthShare * kRowDepth[row]);
            std::snprintf(line, sizeof line, "  OYSTER %d %.0f %.0f %.0f\n", pictures[next++], x,
                          kRowDepth[row] - depth, depth);
            b.text += line;
        }
    }
    b.text += "}\n";
    return b;
}
} // namespace journey
