// How fast the player programs play: a person's pace in frames of 16 ms,
// shared by the three games' players. Plain constants.
#pragma once

struct PlayerPace
{
    // A press comes at least this many frames after the one before it
    // (about four clicks a second).
    static constexpr int PRESS_GAP_FRAMES = 15;
    // Frames a drag stays on each cell of a chain before it moves on.
    static constexpr int FRAMES_PER_CELL = 2;
    // Frames the board must lie still before the player looks at it again.
    static constexpr int LOOK_FRAMES = 8;
    // Frames a click's button stays down.
    static constexpr int HOLD_FRAMES = 2;
};
