// The water ripple under the match-3 pieces: a wave grid over the board's
// cells that a removed chain or a blast knocks, stepped at a fixed rate, so
// the pieces near the knock bob for a few tenths of a second. Owned by the
// board, which adds Sample to each piece's vertical draw offset.
#pragma once
#include "Match3Cell.h"

#include <array>

class RippleGrid
{
public:
    // One step of the wave every STEP_SECONDS, at most one per update.
    static constexpr float STEP_SECONDS = 0.03f;
    // Each step keeps this much of the wave.
    static constexpr float DAMPING = 0.84f;
    // The weights of the wave equation: a cell against its side and diagonal
    // neighbours.
    static constexpr float SIDE_WEIGHT = 4.0f;
    static constexpr float NEIGHBOUR_DIVISOR = 25.0f;
    static constexpr float STIFFNESS_DIVISOR = 7.0f;

    RippleGrid() = default;

    void Update(float dt);
    // The vertical offset of the cell in pixels: 0 for the cell of the last
    // knock and for cells off the board.
    float Sample(int cell) const;
    // Knocks the cell; the amplitude holds for the whole grid until the next
    // knock.
    void Impulse(int cell, float amplitude);

    float GetLevel(int cell) const { return Match3InBoard(cell) ? level[cell] : 0.0f; }
    float GetWave(int cell) const { return Match3InBoard(cell) ? wave[cell] : 0.0f; }

private:
    void step();

    std::array<float, MATCH3_CELLS> level = {};
    std::array<float, MATCH3_CELLS> wave = {};
    int impulseCell = 0;
    float amplitude = 0.0f;
    float timer = 0.0f;
};
