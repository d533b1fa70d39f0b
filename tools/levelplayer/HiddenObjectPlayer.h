// Plays a hidden-object level at a person's pace: it reads the names the
// sail panel lists and clicks, for the first of them it can, an item of
// that name at the point the level linter proved a player can see and
// click, then watches the list to learn whether the click found it. One
// object per level played, owned by whoever runs the level.
#pragma once
#include "LevelLint.h"
#include "PlayerHand.h"

#include <string>
#include <vector>

class HiddenObjectPlayer
{
  public:
    // The points of the level's items, in the level file's order.
    explicit HiddenObjectPlayer(std::vector<LintItemPoint> points);

    // One frame of play.
    PlayStatus Step(PlayerHand& hand);
    const std::string& Problem() const { return problem; }
    int Clicks() const { return clicks; }

  private:
    int remaining(const cjGame& game, const std::string& name) const;

    std::vector<LintItemPoint> points;
    std::vector<bool> found;
    int clicked = -1; // the point of the click being watched
    int before = 0;   // items of its name listed before the click
    bool held = false;
    int releaseFrame = 0;
    int lookFrame = 0;
    int lastPress = -1000000;
    int clicks = 0;
    std::string problem;
};
