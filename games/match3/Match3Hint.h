// One move found on the match-3 board: its cells and the ChainDir from each
// to the next (CHAIN_LAST on the last), with the chain's piece type. Plain
// data, 772 bytes; a count of 0 means no move. Kept by the board.
#pragma once
#include "Match3Cell.h"

#include <cstdint>

struct Match3Hint
{
    uint16_t count = 0;
    uint16_t type = 0;
    uint16_t dirs[MATCH3_CELLS] = {};
    uint16_t cells[MATCH3_CELLS] = {};
};
