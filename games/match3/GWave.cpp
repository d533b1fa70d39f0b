/*
 * Finds a shortest path on a small grid with a breadth-first wave from the target, then walks from
 * the start down the step numbers. Walls are set after construction and before FindPath, which
 * marks both ends and calls ExpandOnce until the wave meets the start. Step numbers stay in the
 * grid afterwards, so another search needs a fresh object.
 */
#include "GWave.h"

#include <algorithm>

GWave::GWave(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1))
{
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    grid = std::make_unique<uint8_t[]>(cells);
    std::fill(grid.get(), grid.get() + cells, FREE);
    frontier = std::make_unique<int[]>(cells);
    nextFrontier = std::make_unique<int[]>(cells);
    // These follow the order of MOVES, since ExpandOnce tests a neighbour with one table and
    // indexes it with the other.
    offsets[0] = -width;
    offsets[1] = -1;
    offsets[2] = 1;
    offsets[3] = width;
}

GWave::~GWave() = default;

void GWave::SetBorderWalls()
{
    for (int x = 0; x < width; ++x)
    {
        Set(x, 0, WALL);
        Set(x, height - 1, WALL);
    }
    for (int y = 0; y < height; ++y)
    {
        Set(0, y, WALL);
        Set(width - 1, y, WALL);
    }
}

bool GWave::ExpandOnce()
{
    int added = 0;
    for (int i = 0; i < frontierCount; ++i)
    {
        const int cell = frontier[static_cast<size_t>(i)];
        const int x = cell % width, y = cell / width;
        for (int k = 0; k < 4; ++k)
        {
            // A neighbour off the grid is a wall, also beside a border cell
            // that is an end of the path.
            if (!inside(x + MOVES[k].dx, y + MOVES[k].dy))
                continue;
            // The index alone would wrap: in a grid 16 wide, cell 15 plus 1 is 16, the next row's
            // first cell. The test on x and y rules that out.
            const int n = cell + offsets[k];
            uint8_t& value = grid[static_cast<size_t>(n)];
            // Leaving early may have given some cells the current number, which does no harm: the
            // way back begins with a number one lower.
            if (value == PATH_START)
                return true;
            // Numbered cells are passed over, so each keeps its smallest distance and joins a
            // frontier once.
            if (value == FREE)
            {
                value = step;
                nextFrontier[static_cast<size_t>(added++)] = n;
            }
        }
    }
    std::swap(frontier, nextFrontier);
    frontierCount = added;
    return false;
}

int GWave::FindPath(GWaveMove* moves, int maxSteps, int fromX, int fromY, int toX, int toY)
{
    // The cap keeps step numbers below the marks 253 to 255 and step within its byte.
    maxSteps = std::min(maxSteps, MAX_STEPS);
    if (!moves || maxSteps < 1 || !inside(fromX, fromY) || !inside(toX, toY) ||
        (fromX == toX && fromY == toY))
        return 0;
    Set(fromX, fromY, PATH_START);
    Set(toX, toY, WAVE_START);
    frontier[0] = toY * width + toX;
    frontierCount = 1;
    step = 1;
    for (;;)
    {
        // Tested before the wave moves, so a path of exactly maxSteps moves is still found.
        if (step > maxSteps)
            return -1;
        if (ExpandOnce())
            break;
        if (frontierCount == 0)
            return 0;
        ++step;
    }

    // Back from the start: each move goes to the lowest-numbered neighbour,
    // the first of equal ones in the order up, left, right, down, so after
    // `step` moves the way ends on the wave's start.
    int x = fromX, y = fromY;
    for (int m = 0; m < step; ++m)
    {
        int best = -1;
        // The start holds 253, so numbered cells are lower and untouched ones, at 254, are never
        // chosen.
        uint8_t bestValue = Get(x, y);
        for (int k = 0; k < 4; ++k)
        {
            const uint8_t v = Get(x + MOVES[k].dx, y + MOVES[k].dy);
            if (v != WALL && v < bestValue)
            {
                best = k;
                bestValue = v;
            }
        }
        if (best < 0)
            return 0;
        moves[m] = MOVES[best];
        x += MOVES[best].dx;
        y += MOVES[best].dy;
    }
    return step;
}

bool CellInList(int cell, const uint16_t* list, int n)
{
    if (!list)
        return false;
    // The cast makes -1 match an entry of 65535.
    const uint16_t wanted = static_cast<uint16_t>(cell);
    for (int i = 0; i < n; ++i)
        if (list[i] == wanted)
            return true;
    return false;
}
