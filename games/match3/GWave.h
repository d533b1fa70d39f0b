// The wave path finder of the chain: a grid of byte cells (walls, free cells,
// the two ends) over which a wave spreads step by step from the target until
// it meets the start, then the shortest way back is read off the steps. Made
// and deleted by the board for each jump of the cursor.
#pragma once
#include <cstdint>
#include <memory>

// One unit move of a path: dx, dy each -1, 0 or 1, one of them 0.
struct GWaveMove
{
    int dx = 0;
    int dy = 0;
};

class GWave
{
  public:
    // Grid values.
    static constexpr uint8_t WALL = 255;
    static constexpr uint8_t FREE = 254;
    static constexpr uint8_t PATH_START = 253;
    static constexpr uint8_t WAVE_START = 0;
    // The wave numbers its steps 1..MAX_STEPS, below the marks above.
    static constexpr int MAX_STEPS = 250;

    GWave(int width, int height);
    virtual ~GWave();
    GWave(const GWave&) = delete;
    GWave& operator=(const GWave&) = delete;

    // Walls round the grid: the first and last row and column.
    void SetBorderWalls();
    // One wave step: every free neighbour of the frontier takes the step
    // number and forms the next frontier; true at once when a neighbour is
    // the path's start.
    bool ExpandOnce();
    // The unit moves of a shortest way from (fromX, fromY) to (toX, toY)
    // through free cells, written to `moves` (room for maxSteps entries):
    // their number, 0 when the wave dies out, -1 when it needs more than
    // maxSteps steps. maxSteps is held to MAX_STEPS.
    int FindPath(GWaveMove* moves, int maxSteps, int fromX, int fromY, int toX, int toY);

    void Set(int x, int y, uint8_t value)
    {
        if (inside(x, y))
            grid[static_cast<size_t>(y * width + x)] = value;
    }
    // Outside the grid everything is wall.
    uint8_t Get(int x, int y) const { return inside(x, y) ? grid[static_cast<size_t>(y * width + x)] : WALL; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetStep() const { return step; }
    int GetFrontierCount() const { return frontierCount; }

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    uint8_t step = 0;
    int frontierCount = 0;
    // Cell indices. Every cell joins a frontier at most once, so lists of
    // one entry per cell can never overflow, whatever the walls.
    std::unique_ptr<int[]> frontier;
    std::unique_ptr<int[]> nextFrontier;
    // Up, left, right, down: the order neighbours are visited and the way
    // back is chosen in.
    static constexpr GWaveMove MOVES[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    int offsets[4] = {};
    std::unique_ptr<uint8_t[]> grid;
    int width = 0;
    int height = 0;
};

// One of the first n entries of the list is the cell (compared as 16-bit
// values).
bool CellInList(int cell, const uint16_t* list, int n);
