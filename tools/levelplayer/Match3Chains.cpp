#include "Match3Chains.h"

#include "Match3Cell.h"
#include "PieceType.h"
#include "cGameObj.h"
#include "cMatch3Snake.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace
{
// The worth of what a chain clears.
constexpr int WORTH_GOLD = 100;        // gold under a piece the chain removes
constexpr int WORTH_LOCK_ON_GOLD = 40; // a lock broken over gold
constexpr int WORTH_LOCK = 12;
constexpr int WORTH_STONE_ON_GOLD = 45; // a stone stage broken over gold
constexpr int WORTH_STONE = 15;
constexpr int WORTH_BOX_ON_GOLD = 40;
constexpr int WORTH_BOX = 10;
constexpr int WORTH_CELL = 1; // each piece moved on
// A chain that clears nothing is worth more the nearer it runs to gold:
// the flow it starts changes the pieces there, and the tail behind its first
// cell brings new ones in.
constexpr int WORTH_NEAR_GOLD = 40;
constexpr int WORTH_PER_STEP_AWAY = 8;
constexpr int WORTH_TAIL_GOLD = 25;
constexpr int MIN_CHAIN = 3;
constexpr int MAX_CHAIN = 9;
// Paths tried per look at the board, so a board of one colour stays cheap.
constexpr int SEARCH_BUDGET = 60000;

int typeAt(const cMatch3Snake& board, int cell)
{
    const Match3Cell& c = board.GetCell(cell);
    return c.piece ? c.piece->GetType() : PIECE_NONE;
}

// A piece the player can take into a chain of `type`.
bool joins(const cMatch3Snake& board, int cell, int type)
{
    const Match3Cell& c = board.GetCell(cell);
    if (!c.piece || c.tile != MATCH3_TILE_FLOOR || c.stones != 0)
        return false;
    const int t = c.piece->GetType();
    return IsChainablePiece(t) && (t == type || t == PIECE_UNIVERSAL);
}

// What releasing the chain clears, by the rules of a hit: each chain cell
// loses a lock or its piece and gold, each neighbour under stones loses a
// stage and each neighbouring box opens, once however many chain cells
// touch it.
int worth(const cMatch3Snake& board, const std::vector<int>& chain)
{
    int w = 0;
    std::vector<int> touched;
    for (int cell : chain)
    {
        const Match3Cell& c = board.GetCell(cell);
        if (c.chain > 0)
            w += c.gold ? WORTH_LOCK_ON_GOLD : WORTH_LOCK;
        else if (c.gold)
            w += WORTH_GOLD;
        w += WORTH_CELL;
        for (int side = 0; side < SIDE_COUNT; ++side)
        {
            const int n = Match3Neighbour(cell, side);
            if (n < 0 || std::find(chain.begin(), chain.end(), n) != chain.end() ||
                std::find(touched.begin(), touched.end(), n) != touched.end())
                continue;
            const Match3Cell& m = board.GetCell(n);
            if (!m.piece || m.tile != MATCH3_TILE_FLOOR)
                continue;
            if (m.stones > 0)
                w += m.gold ? WORTH_STONE_ON_GOLD : WORTH_STONE;
            else if (m.piece->GetType() == PIECE_BOX)
                w += m.gold ? WORTH_BOX_ON_GOLD : WORTH_BOX;
            else
                continue;
            touched.push_back(n);
        }
    }
    return w;
}

// How many steps each cell lies from the nearest gold (across the board,
// whatever lies between).
std::array<int, MATCH3_CELLS> goldDistances(const cMatch3Snake& board)
{
    std::array<int, MATCH3_CELLS> d;
    d.fill(MATCH3_COLUMNS + MATCH3_ROWS);
    for (int g = 0; g < MATCH3_CELLS; ++g)
        if (board.GetCell(g).gold != 0)
            for (int cell = 0; cell < MATCH3_CELLS; ++cell)
                d[static_cast<size_t>(cell)] =
                    std::min(d[static_cast<size_t>(cell)], std::abs(Match3Column(g) - Match3Column(cell)) +
                                                               std::abs(Match3Row(g) - Match3Row(cell)));
    return d;
}

// The worth of a chain that clears nothing by where it runs: close to the
// gold still on the board, and with gold on the line behind its first cell
// that the flow pulls along.
int nearness(const cMatch3Snake& board, const std::array<int, MATCH3_CELLS>& distance, const std::vector<int>& chain)
{
    int nearest = MATCH3_COLUMNS + MATCH3_ROWS;
    for (int cell : chain)
        nearest = std::min(nearest, distance[static_cast<size_t>(cell)]);
    int w = std::max(0, WORTH_NEAR_GOLD - WORTH_PER_STEP_AWAY * nearest);
    // The tail: against the first step, over floor with pieces that move.
    const int back = Match3OppositeSide(Match3SideTowards(chain[0], chain[1]));
    for (int cell = Match3Neighbour(chain[0], back); cell >= 0; cell = Match3Neighbour(cell, back))
    {
        const Match3Cell& c = board.GetCell(cell);
        if (c.tile != MATCH3_TILE_FLOOR || c.stones != 0 || c.chain != 0)
            break;
        if (c.gold != 0)
            w += WORTH_TAIL_GOLD;
    }
    return w;
}

bool touchesGold(const cMatch3Snake& board, int cell)
{
    if (board.GetCell(cell).gold != 0)
        return true;
    for (int side = 0; side < SIDE_COUNT; ++side)
    {
        const int n = Match3Neighbour(cell, side);
        if (n >= 0 && board.GetCell(n).gold != 0)
            return true;
    }
    return false;
}

// Walks every chain of like pieces up to `longest` cells that `allowed`
// lets in, keeping the one `score` rates highest (the first of equals).
std::vector<int> search(const cMatch3Snake& board, size_t longest, const std::function<bool(int)>& allowed,
                        const std::function<int(const std::vector<int>&)>& score)
{
    std::vector<int> best, path;
    int bestScore = -1, budget = SEARCH_BUDGET;
    std::function<void(int, int)> walk = [&](int cell, int type)
    {
        if (path.size() >= MIN_CHAIN)
        {
            const int s = score(path);
            // A chain of Universal pieces alone is refused at the release.
            const bool real = std::any_of(path.begin(), path.end(),
                                          [&](int c) { return typeAt(board, c) != PIECE_UNIVERSAL; });
            if (real && s > bestScore)
            {
                best = path;
                bestScore = s;
            }
        }
        if (path.size() >= longest || --budget <= 0)
            return;
        for (int side = 0; side < SIDE_COUNT; ++side)
        {
            const int next = Match3Neighbour(cell, side);
            if (next < 0 || std::find(path.begin(), path.end(), next) != path.end() || !joins(board, next, type) ||
                !allowed(next))
                continue;
            path.push_back(next);
            walk(next, type);
            path.pop_back();
        }
    };
    for (int start = 0; start < MATCH3_CELLS && budget > 0; ++start)
    {
        const int type = typeAt(board, start);
        // A chain starts on a piece of its own kind, so its kind is known.
        if (type == PIECE_UNIVERSAL || !joins(board, start, type) || !allowed(start))
            continue;
        path = {start};
        walk(start, type);
    }
    return best;
}
} // namespace

bool Match3Chains::BoardReady(cMatch3Snake& board)
{
    // Once the wipe has ended the board takes input, whatever a cell's
    // fade still shows.
    return !board.IsBusy() && board.IsActive() && !board.IsWipeRunning() && board.GetNoMoveState() == 0;
}

std::vector<int> Match3Chains::Best(const cMatch3Snake& board)
{
    const std::array<int, MATCH3_CELLS> distance = goldDistances(board);
    return search(board, MAX_CHAIN, [](int) { return true; },
                  [&](const std::vector<int>& chain)
                  {
                      const int w = worth(board, chain);
                      // Clearing comes first; the rest only orders the others.
                      return w > WORTH_CELL * static_cast<int>(chain.size()) ? w * 4
                                                                             : w + nearness(board, distance, chain);
                  });
}

std::vector<int> Match3Chains::AwayFromGold(const cMatch3Snake& board)
{
    return search(board, MIN_CHAIN, [&](int cell) { return !touchesGold(board, cell); },
                  [](const std::vector<int>& chain) { return static_cast<int>(chain.size()); });
}

int Match3Chains::SpecialToClick(const cMatch3Snake& board)
{
    for (int cell = 0; cell < MATCH3_CELLS; ++cell)
    {
        const Match3Cell& c = board.GetCell(cell);
        // A click on a covered piece does nothing.
        if (!c.piece || c.stones != 0 || c.tile != MATCH3_TILE_FLOOR)
            continue;
        const int type = c.piece->GetType();
        if (type == PIECE_CLOCK || type == PIECE_GROZA)
            return cell;
        if (type != PIECE_BOMB)
            continue;
        // The blast: this cell and its neighbours, and the blasts of the
        // uncovered bombs among them in turn.
        std::vector<int> bombs = {cell}, hit;
        bool crab = false;
        for (size_t k = 0; k < bombs.size(); ++k)
        {
            const int b = bombs[k];
            hit.push_back(b);
            for (int side = 0; side < SIDE_COUNT; ++side)
            {
                const int n = Match3Neighbour(b, side);
                if (n < 0 || std::find(hit.begin(), hit.end(), n) != hit.end())
                    continue;
                const Match3Cell& m = board.GetCell(n);
                const int t = m.piece ? m.piece->GetType() : PIECE_NONE;
                crab = crab || t == PIECE_CRAB;
                if (t == PIECE_BOMB && m.stones == 0)
                {
                    if (std::find(bombs.begin(), bombs.end(), n) == bombs.end())
                        bombs.push_back(n);
                }
                else
                    hit.push_back(n);
            }
        }
        const bool clears = std::any_of(hit.begin(), hit.end(),
                                        [&](int h) { return board.GetCell(h).gold != 0 && board.GetCell(h).piece; });
        if (clears && !crab)
            return cell;
    }
    return -1;
}
