// Plays a match-3 level at a person's pace: once the board lies still it
// looks, then clicks a special piece worth it or drags the best chain (a
// press on its first piece, a move onto each next piece a few frames apart,
// a release), and waits for the board to settle again. One object per level
// played, owned by whoever runs the level.
#pragma once
#include "PlayerHand.h"

#include <string>
#include <vector>

class Match3Player
{
  public:
    // One frame of play.
    PlayStatus Step(PlayerHand& hand);
    const std::string& Problem() const { return problem; }

    // Frames the board lay still with nothing the player could do, or kept
    // moving or repairing itself, before the player gives up (the board's
    // own repair of a board without a move takes far less).
    static constexpr int GIVE_UP_FRAMES = 3000;

  private:
    std::vector<int> cells; // the drag, or one cell for a click
    size_t at = 0;
    bool click = false;
    int nextFrame = 0;
    int still = 0;
    int idle = 0;
    int unready = 0;
    int lastPress = -1000000;
    bool held = false;
    float heldX = 0, heldY = 0;
    std::string problem;
};
