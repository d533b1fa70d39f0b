// Plays one level of the level list through the real program, as a player
// would: a returning player at that point of the journey, the level
// started as the map starts it, 16 ms frames on a virtual clock, the game's
// player at a person's pace. Reports the game's own outcome, the cup and
// the level time. Holds the data folder's lint data; one per run of levels.
#pragma once
#include "LevelLint.h"
#include "LevelLintData.h"

#include <cstdint>
#include <string>
#include <vector>

struct LevelOutcome
{
    bool won = false;    // the game's won outcome, within the level's time
    bool lost = false;   // lost or timed out
    int cup = 0;         // 0 none, 1 bronze, 2 silver, 3 gold
    float seconds = 0;   // level time taken, on the level's clock
    int frames = 0;      // frames the program ran
    int playFrames = 0;  // of them, frames with the level in play
    double updateSeconds = 0, renderSeconds = 0; // the program's own time in its frames
    std::string problem; // why the level could not be played to its end
};

class LevelPlayer
{
  public:
    // Window size of a run. Every picture is still drawn each frame, into a
    // window a thirty-second of the virtual screen each way: the software
    // renderer's cost goes with the pixels it fills, the players look at the
    // game rather than at them, and their pointer goes in at full precision
    // on the virtual screen whatever the window's size.
    static constexpr int WINDOW_W = 32, WINDOW_H = 24;

    explicit LevelPlayer(std::string dataRoot);

    // Reads the data folder's level list and what the linter knows of it;
    // false with a reason when it cannot.
    bool Load(std::string& error);
    const std::vector<LintLevelListEntry>& Levels() const { return data.levels; }
    // The index of the level of this stem (compared without regard to
    // case), or -1.
    int IndexOf(const std::string& stem) const;

    // Plays level `index` (0-based) with the program's randomness seeded, in
    // a process of its own.
    LevelOutcome Play(int index, uint32_t seed) const;

    // The linter's points of a hidden-object level's items, from its file
    // in the data folder; empty when it has none or cannot be read.
    std::vector<LintItemPoint> ItemPoints(const std::string& stem) const;

  private:
    LevelOutcome playHere(int index, uint32_t seed) const;

    std::string root;
    LevelLintData data;
};
