// The 80 levels of the journey across the map: which game each plays, its
// level file and the default records the shared table starts with. Built
// once from the games' own level tables (LevelsMatch3.cpp, LevelsHog.cpp,
// LevelsMemory.cpp); the level list, the record texts and the level files
// all read this one plan.
#pragma once
#include "DataTree.h"

#include <string>
#include <vector>

namespace journey
{
constexpr int kLevels = 80;

// The game words of the level list and the game kinds the game uses.
enum Game
{
    MATCH3 = 1,
    HOG = 3,
    MEMORY = 4,
};

struct Level
{
    Game game = MATCH3;
    std::string stem;       // the level file is "levels/<stem>.lvl"
    std::string text;       // the level file's text
    int seconds = 0;        // its time limit
    double bestTime = 0;    // the default shared best time, seconds
    int bestScore = 0;      // the default shared best score
};

// The built level of a game's table: its text and the defaults it beats.
struct Built
{
    std::string text;
    int seconds = 0;
    double bestTime = 0;
    int bestScore = 0;
};

// The 80 levels, level 1 first.
const std::vector<Level>& levels();

// Writes every level file of the journey into "levels".
void writeJourneyLevels(DataTree& tree);

// The n-th level (0-based) of each game's own table, and how many it has.
int match3Count();
Built match3Level(int n, int journeyLevel);
int hogCount();
Built hogLevel(int n, int journeyLevel);
int memoryCount();
Built memoryLevel(int n, int journeyLevel);
} // namespace journey
