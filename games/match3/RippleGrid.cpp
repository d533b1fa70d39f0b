/*
 * Runs a damped wave over the board: Impulse knocks one cell's wave, step turns differences in
 * level into wave and wave into level, and Sample scales the wave to pixels.
 */
#include "RippleGrid.h"

void RippleGrid::Update(float dt)
{
    timer += dt;
    // One step at most, with the surplus kept: a dt of 0.1 leaves 0.07 in the timer for later
    // updates.
    if (timer >= STEP_SECONDS)
    {
        timer -= STEP_SECONDS;
        step();
    }
}

void RippleGrid::step()
{
    // The outer ring never moves; the pass reads only levels and writes only
    // waves, so the order of the cells does not matter.
    for (int row = 1; row < MATCH3_ROWS - 1; ++row)
        for (int column = 1; column < MATCH3_COLUMNS - 1; ++column)
        {
            const int i = row * MATCH3_COLUMNS + column;
            const float sides = level[i - MATCH3_COLUMNS] + level[i + 1] + level[i + MATCH3_COLUMNS] + level[i - 1];
            const float diagonals = level[i - MATCH3_COLUMNS - 1] + level[i - MATCH3_COLUMNS + 1] +
                                    level[i + MATCH3_COLUMNS - 1] + level[i + MATCH3_COLUMNS + 1];
            // A lone level of 1 adds 1/7 to its own wave and takes 4/25/7, about 0.023, from each
            // side neighbour's.
            wave[i] += (level[i] - (SIDE_WEIGHT * sides + diagonals) / NEIGHBOUR_DIVISOR) / STIFFNESS_DIVISOR;
        }
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        level[i] -= wave[i];
        wave[i] *= DAMPING;
    }
}

float RippleGrid::Sample(int cell) const
{
    if (!Match3InBoard(cell) || cell == impulseCell)
        return 0.0f;
    return wave[cell] * amplitude;
}

void RippleGrid::Impulse(int cell, float newAmplitude)
{
    if (!Match3InBoard(cell))
        return;
    // Negative, so from a flat grid the next step lifts the level to 1.
    wave[cell] = -1.0f;
    impulseCell = cell;
    amplitude = newAmplitude;
}
