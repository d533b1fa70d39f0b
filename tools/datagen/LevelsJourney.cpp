// The order of the games along the journey: mostly match-3, the first
// search for lost things at Ripple Bay (level 4, where the heroine shows how
// it is played), the first oysters at Shell Beach, and searches and oysters
// where the level's name asks for them (the captain's hold, the lantern
// cabin, the pearl lagoon, the echo tunnel...). Each game's table gives its
// levels in the order they come here.
#include "LevelsJourney.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace journey
{
namespace
{
// One letter a level: M match-3, H hidden objects, Y memory.
constexpr const char kOrder[] = "MMMHYMMMMM"  //  1-10 the shallows and the reef
                                "HMMMMMMMHM"  // 11-20 the reef's end, the kelp forest
                                "HMMYMMHMMH"  // 21-30 the kelp, the wrecks
                                "MMMMYMHMMM"  // 31-40 the wrecks, the caves
                                "MYHMMMMMMM"  // 41-50 the lagoons
                                "YMYMMMMHMM"  // 51-60 the lagoons, the slope, the trench rim
                                "YMHMMMMMYM"  // 61-70 the trenches
                                "MHMYMMHMYM"; // 71-80 back to the light
static_assert(sizeof kOrder - 1 == kLevels, "one game for every level of the map");

std::vector<Level> build()
{
    std::vector<Level> out;
    int next[3] = {0, 0, 0};
    const int counts[3] = {match3Count(), hogCount(), memoryCount()};
    for (int i = 0; i < kLevels; ++i)
    {
        const int number = i + 1;
        const char letter = kOrder[i];
        const int game = letter == 'M' ? 0 : letter == 'H' ? 1 : 2;
        if (next[game] >= counts[game])
            throw std::runtime_error("the journey asks for more levels of a game than its table holds");
        const int n = next[game]++;
        const Built b = game == 0 ? match3Level(n, number) : game == 1 ? hogLevel(n, number) : memoryLevel(n, number);
        char stem[16];
        std::snprintf(stem, sizeof stem, "level_%02d", number);
        Level l;
        l.game = game == 0 ? MATCH3 : game == 1 ? HOG : MEMORY;
        l.stem = stem;
        l.text = b.text;
        l.seconds = b.seconds;
        l.bestTime = b.bestTime;
        l.bestScore = b.bestScore;
        out.push_back(l);
    }
    for (int g = 0; g < 3; ++g)
        if (next[g] != counts[g])
            throw std::runtime_error("a game's level table holds levels the journey never reaches");
    return out;
}
} // namespace

const std::vector<Level>& levels()
{
    static const std::vector<Level> all = build();
    return all;
}

void writeJourneyLevels(DataTree& tree)
{
    for (const Level& l : levels())
        tree.add("levels/" + l.stem + ".lvl", l.text);
}
} // namespace journey
