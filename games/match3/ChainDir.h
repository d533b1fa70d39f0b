// The direction from one chain cell to the next, as the chain, the hints
// and the flow read it: 1 up, 2 right, 3 down, 4 left; 0 not adjacent (or
// the chain's last cell), 5 the last entry of a hint. A plain enumeration.
#pragma once
#include "Match3Cell.h"

enum ChainDir : int
{
    CHAIN_NONE = 0,
    CHAIN_UP = 1,
    CHAIN_RIGHT = 2,
    CHAIN_DOWN = 3,
    CHAIN_LEFT = 4,
    CHAIN_LAST = 5,
};

// The ChainDir from cell a to cell b (CHAIN_NONE when they do not touch).
inline int ChainDirBetween(int a, int b)
{
    const int side = Match3SideTowards(a, b);
    return side < 0 ? CHAIN_NONE : side + 1;
}

// The side a ChainDir points to, or -1 for none.
inline int ChainDirSide(int dir)
{
    return dir >= CHAIN_UP && dir <= CHAIN_LEFT ? dir - 1 : -1;
}
