// The match-3 player's eye: from what the board shows (pieces, gold, stones,
// locks, boxes, the crab) it picks the chain worth dragging next, a special
// piece worth clicking, or a chain clear of the gold. Static functions over
// the board the caller borrows.
#pragma once
#include <vector>

class cMatch3Snake;

class Match3Chains
{
  public:
    // The board has wiped in and nothing on it moves: it takes a move.
    static bool BoardReady(cMatch3Snake& board);
    // The chain of like pieces (three or more, first cell first, each the
    // neighbour of the one before) that clears the most: gold under its
    // pieces, locks it breaks, stones and boxes beside it; without any such
    // work, the longest chain, to bring new pieces in. Empty when the board
    // offers no chain.
    static std::vector<int> Best(const cMatch3Snake& board);
    // A chain of three that neither lies on nor touches gold, to keep a
    // level going without winning it; empty when there is none.
    static std::vector<int> AwayFromGold(const cMatch3Snake& board);
    // A clock, storm or bomb worth a click, or -1: a clock always, a storm
    // always (its lightning spares the crab), a bomb when its blast clears
    // gold and touches no crab.
    static int SpecialToClick(const cMatch3Snake& board);
};
