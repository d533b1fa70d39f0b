// The bits of a board cell's flow word: where the cell's piece moves next,
// and the spawn, chain-end and spread marks of a collapse. A plain
// enumeration shared by the board's resolve and flow steps.
#pragma once
#include "Match3Cell.h"

enum FlowBits : int
{
    FLOW_UP = 0x1,         // the piece moves to the cell above
    FLOW_RIGHT = 0x2,      // to the cell on the right
    FLOW_DOWN = 0x4,       // to the cell below
    FLOW_LEFT = 0x8,       // to the cell on the left
    FLOW_DIRECTIONS = 0xF,
    FLOW_SPAWN = 0x10,     // an empty cell takes a new piece here
    FLOW_CHAIN_END = 0x20, // the last cell of a collapsed chain: nothing spreads into it
    FLOW_SPREAD = 0x80,    // a source of the spreading pass
};

// The direction bit of a side (SIDE_UP gives FLOW_UP, and so on).
constexpr int FlowBitOf(int side)
{
    return 1 << side;
}
