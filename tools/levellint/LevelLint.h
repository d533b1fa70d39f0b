// The level linter's checks: a level file's bytes are parsed with the
// game's own tokenizer and level grammar (LevelFile) and the entries judged
// against what the game needs of them. Each problem is one line
// "file:line: message". Static functions over the data the caller holds.
#pragma once
#include "LevelLintData.h"

#include <string>
#include <vector>

// A hidden-object item of a level file and the point of it that a player
// can see and click once the level is in play: inside the screen, off the
// in-game bar and the sail panel, off every item drawn over it (nearer, or
// as near) and off the scene's decorations drawn over it. `visible` is
// false when the item has no such point.
struct LintItemPoint
{
    std::string name;
    float x = 0, y = 0;
    bool visible = false;
    int line = 0;
};

class LevelLint
{
public:
    // The seeing-and-clicking point of every STATIC item, in file order.
    static std::vector<LintItemPoint> ItemPoints(const std::string& fileName, const std::string& bytes,
                                                 const LevelLintData& data);
    // Everything that makes the level misread, unwinnable or lost at once,
    // for the game of this kind (a LevelKind).
    static std::vector<std::string> Check(const std::string& fileName, const std::string& bytes, int kind,
                                          const LevelLintData& data);
    // The names the level asks the data for: the MUSIC file, the AQUARIUM
    // block, every STATIC sprite and every OYSTER picture's animation.
    static std::vector<std::string> CheckNames(const std::string& fileName, const std::string& bytes, int kind,
                                               const LevelLintData& data);
    // The animation that shows a memory picture 1..8; null outside.
    static const char* PictureAnimation(int picture);
};
