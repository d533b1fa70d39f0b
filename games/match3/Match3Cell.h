// One cell of the match-3 board and the board's geometry: 16 x 12 cells of
// 64 pixels, numbered row x 16 + column, and the neighbour of a cell on
// each side, which never wraps into the next row or leaves the board. Plain
// data; the board (cMatch3Snake) holds all 192 cells.
#pragma once

class cGameObj;

constexpr int MATCH3_COLUMNS = 16;
constexpr int MATCH3_ROWS = 12;
constexpr int MATCH3_CELLS = MATCH3_COLUMNS * MATCH3_ROWS;
constexpr int MATCH3_CELL_PIXELS = 64;
// The tile value of playable floor; any other value above 0 is a decoration
// drawn with frame tile - 1 of the floor animation.
constexpr int MATCH3_TILE_FLOOR = 47;

// The four sides of a cell, in the order the board looks at neighbours.
enum Match3Side : int
{
    SIDE_UP = 0,
    SIDE_RIGHT = 1,
    SIDE_DOWN = 2,
    SIDE_LEFT = 3,
    SIDE_COUNT = 4,
};

struct Match3Cell
{
    int tile = 0;        // 0 no floor, MATCH3_TILE_FLOOR playable, else a decoration
    int hiddenPearl = 0; // 1: a pearl lies under the gold
    int gold = 0;        // 0 none, 1 gold, 2 gold under ice
    int stones = 0;      // 1..2 a stone over a shell, 3..5 a stone over coins
    int chain = 0;       // locks left on the piece, 0..3
    cGameObj* piece = nullptr; // owned by the piece manager
    float offsetX = 0.0f;      // draw offsets of the layers (the board wipe)
    float offsetY = 0.0f;
    float alpha = 0.0f;        // 0..1 opacity of the cell's drawing
    float scale = 0.0f;        // draw scale of the lock layer
    int flow = 0;              // FlowBits
};

inline bool Match3InBoard(int cell)
{
    return cell >= 0 && cell < MATCH3_CELLS;
}

inline int Match3Column(int cell)
{
    return cell % MATCH3_COLUMNS;
}

inline int Match3Row(int cell)
{
    return cell / MATCH3_COLUMNS;
}

// The cell beside `cell` on `side`, or -1 beyond the board's edge.
inline int Match3Neighbour(int cell, int side)
{
    if (!Match3InBoard(cell))
        return -1;
    const int column = Match3Column(cell), row = Match3Row(cell);
    switch (side)
    {
    case SIDE_UP:
        return row > 0 ? cell - MATCH3_COLUMNS : -1;
    case SIDE_RIGHT:
        return column < MATCH3_COLUMNS - 1 ? cell + 1 : -1;
    case SIDE_DOWN:
        return row < MATCH3_ROWS - 1 ? cell + MATCH3_COLUMNS : -1;
    case SIDE_LEFT:
        return column > 0 ? cell - 1 : -1;
    default:
        return -1;
    }
}

// The side of a from which b is its neighbour, or -1 when they do not touch.
inline int Match3SideTowards(int a, int b)
{
    for (int side = 0; side < SIDE_COUNT; ++side)
        if (b >= 0 && Match3Neighbour(a, side) == b)
            return side;
    return -1;
}

inline int Match3OppositeSide(int side)
{
    return (side + 2) % SIDE_COUNT;
}
