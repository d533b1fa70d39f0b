// What a move does to the match-3 board: hits on cells through their layers
// with the points, prizes, effects and sounds they give, the flow that
// follows a removed chain like a snake's body, the crab with its key and
// chest, the bomb's blast and the storm's lightning.
#include "AniBomb.h"
#include "AniLighting.h"
#include "AnimJump.h"
#include "AnimSchism.h"
#include "BubbleChipObj.h"
#include "FlowBits.h"
#include "HiddenPearlObj.h"
#include "KeyObj.h"
#include "Meduse2Obj.h"
#include "MonetObj.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "RippleGrid.h"
#include "SpriteJump.h"
#include "SpriteSplash.h"
#include "SundukObj.h"
#include "cCrab.h"
#include "cGO_Crab.h"
#include "cGO_ObjAni.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cMatch3Snake.h"
#include "cjAnimMgr.h"
#include "vornAnimation.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <memory>
#include <vector>

namespace
{
// Points for a removed piece, on gold and elsewhere.
constexpr int POINTS_ON_GOLD = 5;
constexpr int POINTS_PLAIN = 3;

// Breaking locks and stones: four quarters thrown out in the fixed burst.
constexpr float BREAK_GRAVITY = 20.0f;
constexpr float BREAK_FADE = 1.3f;
// A removed bomb falls apart at random.
constexpr float BOMB_GRAVITY = 5.0f;
constexpr float BOMB_FADE = 1.7f;
// The score pop-up lands up to this far beside and above the piece, then
// rises and grows at these rates.
constexpr float POPUP_SPREAD_X = 25.0f;
constexpr float POPUP_SPREAD_UP = 25.0f;
constexpr float POPUP_RISE = 50.0f;
constexpr float POPUP_GROWTH = 4.0f;

// Depths of what the board lets loose into the scene.
constexpr float JELLYFISH_DEPTH = 350.0f;
constexpr float PRIZE_DEPTH = 250.0f;
constexpr float PEARL_DEPTH = 100.0f;
constexpr float TREASURE_DEPTH = 50.0f;

constexpr float BLAST_RIPPLE = 100.0f;
constexpr float STRIKE_RIPPLE = 8.0f;
// A chest on the right of this opens only for a crab on its left, and the
// other way round.
constexpr float SCREEN_MIDDLE_X = 512.0f;

// The sides a resting piece tries, in order, in the animated and the
// instant flow.
constexpr int FLOW_ORDER[SIDE_COUNT] = {SIDE_DOWN, SIDE_RIGHT, SIDE_LEFT, SIDE_UP};
constexpr int SETTLE_ORDER[SIDE_COUNT] = {SIDE_UP, SIDE_RIGHT, SIDE_DOWN, SIDE_LEFT};

int moveDirOf(int side)
{
    return MOVE_UP + side;
}

vornAnimation* animationOf(cGameObj* piece)
{
    auto* animated = dynamic_cast<cGO_ObjAni*>(piece);
    return animated ? animated->GetAnimation() : nullptr;
}

vornAnimation* resourceAnimation(const char* name)
{
    return g_resManager ? g_resManager->GetAnimation(name) : nullptr;
}

vornSprite* resourceSprite(const char* name)
{
    return g_resManager ? g_resManager->GetSprite(name) : nullptr;
}

// A layer's animation cut into quarters on one frame, leaving the shared
// animation's own frame alone.
std::unique_ptr<AnimSchism> breakOf(const vornAnimation* layer, int frame, vornVector at)
{
    if (!layer)
        return std::make_unique<AnimSchism>(nullptr, at.x, at.y, BREAK_GRAVITY, BREAK_FADE, true);
    vornAnimation shown(*layer);
    shown.SetFrame(frame);
    return std::make_unique<AnimSchism>(&shown, at.x, at.y, BREAK_GRAVITY, BREAK_FADE, true);
}
} // namespace

int cMatch3Snake::ResolveCell(int cell, bool removePieces)
{
    if (!Match3InBoard(cell))
        return 0;
    Match3Cell& c = cells[cell];
    if (!c.piece || c.tile != MATCH3_TILE_FLOOR)
        return 0;
    // A stone takes the hit whatever lies under it; a lock on the piece
    // goes first.
    if (c.stones != 0)
    {
        if (c.chain > 0)
            breakLock(cell);
        else
            breakStone(cell);
        return 2;
    }
    if (c.piece->GetType() == PIECE_BOX)
    {
        if (c.chain > 0)
        {
            breakLock(cell);
            return 2;
        }
        const vornVector at = c.piece->GetPosition();
        removePiece(cell);
        putPiece(cell, NewRandomPiece(), at.x, at.y);
        return 2;
    }
    if (!removePieces)
        return 0;
    if (c.chain > 0)
    {
        breakLock(cell);
        return 2;
    }
    removeScoredPiece(cell);
    return 1;
}

bool cMatch3Snake::ResolveIfPiece(int cell)
{
    if (!Match3InBoard(cell) || !cells[cell].piece)
        return false;
    ResolveCell(cell, true);
    return true;
}

void cMatch3Snake::breakLock(int cell)
{
    Match3Cell& c = cells[cell];
    effects->Add(breakOf(layers[LAYER_LOCKS], c.chain - 1, CellPosition(cell)));
    c.chain -= 1;
    playSound("sndChain");
}

void cMatch3Snake::breakStone(int cell)
{
    Match3Cell& c = cells[cell];
    const int before = c.stones;
    const vornVector at = CellPosition(cell);
    switch (before)
    {
    case 1:
    case 3:
    case 4:
        c.stones = before + 1;
        break;
    case 2:
        c.stones = 0;
        release(new BubbleChipObj(at.x, at.y, PRIZE_DEPTH, resourceAnimation("rakuska")));
        break;
    case 5:
        c.stones = 0;
        playSound("sndCoins");
        release(new MonetObj(at.x, at.y, PRIZE_DEPTH, resourceAnimation("aniMonet")));
        break;
    default:
        break;
    }
    effects->Add(breakOf(layers[LAYER_STONES], before - 1, at));
    playSound("sndKamni");
}

void cMatch3Snake::removeScoredPiece(int cell)
{
    Match3Cell& c = cells[cell];
    cGameObj* piece = c.piece;
    const vornVector p = piece->GetPosition();
    const vornVector at = CellPosition(cell);
    const char* popup = "sprPlus3";
    int points = POINTS_PLAIN;
    if (c.gold == 1 || c.gold == 2)
    {
        playSound("sndGold");
        effects->Add(std::make_unique<SpriteJump>(resourceSprite(c.gold == 1 ? "sprGold" : "sprGoldIce"), p.x, p.y));
        if (c.gold == 1 && c.hiddenPearl == 1)
        {
            c.hiddenPearl = 0;
            release(new HiddenPearlObj(p.x, p.y, PEARL_DEPTH));
        }
        c.gold -= 1;
        popup = "sprPlus5";
        points = POINTS_ON_GOLD;
    }
    else
        playSound("sndMove");
    const float dx = m_vorn->RandomFloat(-POPUP_SPREAD_X, POPUP_SPREAD_X);
    const float dy = m_vorn->RandomFloat(-POPUP_SPREAD_UP, 0.0f);
    effects->Add(
        std::make_unique<SpriteSplash>(resourceSprite(popup), p.x + dx, p.y + dy, POPUP_RISE, POPUP_GROWTH, false));
    g_playerProfile.levelScore += points;

    vornAnimation* own = animationOf(piece);
    switch (piece->GetType())
    {
    case PIECE_MEDUZA:
        release(new Meduse2Obj(at.x, at.y, JELLYFISH_DEPTH));
        break;
    case PIECE_MONET:
        playSound("sndCoins");
        release(new MonetObj(at.x, at.y, PRIZE_DEPTH, own));
        break;
    case PIECE_RAKUSKA:
        release(new BubbleChipObj(at.x, at.y, PRIZE_DEPTH, own));
        break;
    case PIECE_BOMB:
        effects->Add(std::make_unique<AnimSchism>(own, p.x, p.y, BOMB_GRAVITY, BOMB_FADE, false));
        break;
    case PIECE_CRAB:
        break;
    default:
        if (own)
            effects->Add(std::make_unique<AnimJump>(own, p.x, p.y));
        break;
    }
    removePiece(cell);
    addToMeter(METER_PER_PIECE);
}

void cMatch3Snake::CollapseChain()
{
    for (Match3Cell& c : cells)
        c.flow = 0;
    std::array<bool, MATCH3_CELLS> hit = {};
    const int length = std::min(chainLength, CHAIN_CAPACITY);

    // The chain and what lies beside it: stones, and boxes not under stones.
    // A stone on its last stage frees its piece into the empty floor beside
    // it, and the piece behind follows; the chain's own cells are still
    // occupied here, so they do not count as empty.
    for (int k = 0; k < length; ++k)
    {
        const int c = chainCells[k];
        if (!Match3InBoard(c))
            continue;
        hit[c] = true;
        for (int side = 0; side < SIDE_COUNT; ++side)
        {
            const int n = Match3Neighbour(c, side);
            if (n < 0)
                continue;
            Match3Cell& beside = cells[n];
            if (beside.stones == 0)
            {
                if (holds(n, PIECE_BOX))
                    hit[n] = true;
                continue;
            }
            hit[n] = true;
            if (beside.stones != 2 && beside.stones != 5)
                continue;
            beside.flow = FLOW_SPREAD;
            for (int d = 0; d < SIDE_COUNT; ++d)
            {
                const int to = Match3Neighbour(n, d);
                if (!isFloor(to) || cells[to].piece)
                    continue;
                beside.flow |= FlowBitOf(d);
                // Only a piece can follow: an empty cell pointing back at the
                // freed one would pass the piece to and fro for ever.
                const int behind = Match3Neighbour(n, Match3OppositeSide(d));
                if (behind >= 0 && cells[behind].piece)
                    cells[behind].flow |= FlowBitOf(d);
            }
        }
    }

    for (int i = 0; i < MATCH3_CELLS; ++i)
        if (hit[i])
            ResolveCell(i, true);

    if (length == 0)
        return;
    for (int k = 0; k + 1 < length; ++k)
    {
        const int side = ChainDirSide(chainDirs[k]);
        if (Match3InBoard(chainCells[k]))
            cells[chainCells[k]].flow = side >= 0 ? FlowBitOf(side) : 0;
    }
    if (Match3InBoard(chainCells[length - 1]))
        cells[chainCells[length - 1]].flow = FLOW_CHAIN_END;

    // The tail: the line behind the chain's first cell follows it, and the
    // new pieces come in where the line begins.
    int at = chainCells[0];
    if (!Match3InBoard(at))
        return;
    const int side = length > 1 ? ChainDirSide(chainDirs[0]) : -1;
    if (side >= 0)
    {
        const int bits = cells[at].flow & FLOW_DIRECTIONS;
        for (;;)
        {
            const int next = Match3Neighbour(at, Match3OppositeSide(side));
            if (!isFloor(next))
                break;
            Match3Cell& line = cells[next];
            if (line.stones != 0 || line.chain > 0 || line.flow != 0)
                break;
            line.flow = bits;
            at = next;
        }
    }
    cells[at].flow |= FLOW_SPAWN;

    // Holders stay: a locked piece, a key or a chest. What would have moved
    // into their place comes in from a spawn next to them instead.
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        Match3Cell& c = cells[i];
        if (c.chain <= 0 && !holds(i, PIECE_KEY) && !holds(i, PIECE_SUNDUK))
            continue;
        for (int s = 0; s < SIDE_COUNT; ++s)
            if (c.flow & FlowBitOf(s))
            {
                const int n = Match3Neighbour(i, s);
                if (n >= 0)
                    cells[n].flow |= FLOW_SPAWN;
                break;
            }
        c.flow = 0;
    }
    spread();
}

void cMatch3Snake::spread()
{
    // A tree out of each source over the cells open for flow: each is
    // entered once, so no two cells point at each other.
    for (int round = 0; round < MATCH3_CELLS; ++round)
    {
        bool any = false;
        for (int i = 0; i < MATCH3_CELLS; ++i)
        {
            if (!(cells[i].flow & FLOW_SPREAD))
                continue;
            any = true;
            cells[i].flow &= ~FLOW_SPREAD;
            for (int side = 0; side < SIDE_COUNT; ++side)
            {
                const int n = Match3Neighbour(i, side);
                if (!isFloor(n) || cells[n].piece || cells[n].flow != 0)
                    continue;
                cells[i].flow |= FlowBitOf(side);
                cells[n].flow |= FLOW_SPREAD;
            }
        }
        if (!any)
            break;
    }
}

bool cMatch3Snake::FlowStep()
{
    bool moved = false;
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        Match3Cell& c = cells[i];
        if (c.flow == 0)
            continue;
        if (!c.piece)
        {
            // A spawn with nothing left to draw stays empty and does not hold
            // the board up.
            if (c.flow & FLOW_SPAWN)
                if (cGameObj* made = NewRandomPiece())
                {
                    const vornVector at = CellPosition(i);
                    putPiece(i, made, at.x, at.y);
                    made->Effect(cGO_ObjAni::EFFECT_FADE_IN);
                    moved = true;
                }
            continue;
        }
        if (c.piece->IsMoving())
        {
            moved = true;
            continue;
        }
        for (int side : FLOW_ORDER)
        {
            if (!(c.flow & FlowBitOf(side)) || !c.piece)
                continue;
            const int to = Match3Neighbour(i, side);
            if (!isFloor(to) || cells[to].piece)
                continue;
            c.piece->Move(moveDirOf(side), false);
            cells[to].piece = c.piece;
            c.piece = nullptr;
            moved = true;
        }
    }
    if (!moved)
        for (Match3Cell& c : cells)
            c.flow = 0;
    return moved;
}

bool cMatch3Snake::SettleStep()
{
    bool moved = false;
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        Match3Cell& c = cells[i];
        if (c.flow == 0)
            continue;
        if (!c.piece)
        {
            if (c.flow & FLOW_SPAWN)
                if (cGameObj* made = NewRandomPiece())
                {
                    const vornVector at = CellPosition(i);
                    putPiece(i, made, at.x, at.y);
                    moved = true;
                }
            continue;
        }
        for (int side : SETTLE_ORDER)
        {
            if (!(c.flow & FlowBitOf(side)) || !c.piece)
                continue;
            const int to = Match3Neighbour(i, side);
            if (!isFloor(to) || cells[to].piece)
                continue;
            c.piece->Move(moveDirOf(side), true);
            cells[to].piece = c.piece;
            c.piece = nullptr;
            moved = true;
        }
    }
    return moved;
}

void cMatch3Snake::spawnAround(int cell)
{
    for (int side = 0; side < SIDE_COUNT; ++side)
    {
        const int n = Match3Neighbour(cell, side);
        if (isFloor(n))
            cells[n].flow |= FLOW_SPAWN;
    }
}

void cMatch3Snake::CrabStep()
{
    const int crab = lastCellHolding(PIECE_CRAB);
    if (crab < 0)
        return;
    cCrab* body = nullptr;
    if (auto* crabPiece = dynamic_cast<cGO_Crab*>(cells[crab].piece))
        body = crabPiece->GetBody();

    const int key = lastCellHolding(PIECE_KEY);
    if (key >= 0)
    {
        // Beside it within its row or column; the key flies one cell
        // towards the crab.
        const int side = Match3SideTowards(crab, key);
        if (side < 0)
            return;
        cells[crab].flow = 0;
        spawnAround(crab);
        const vornVector from = cells[key].piece->GetPosition();
        const vornVector crabAt = CellPosition(crab), keyAt = CellPosition(key);
        release(new KeyObj(from.x, from.y, TREASURE_DEPTH, from.x + (crabAt.x - keyAt.x), from.y + (crabAt.y - keyAt.y)));
        removePiece(key);
        if (body)
            body->Say(cCrab::VOICE_KEY);
        if (lastCellHolding(PIECE_KEY) >= 0)
            return;
    }

    const int chest = lastCellHolding(PIECE_SUNDUK);
    if (chest < 0)
        return;
    const bool rightHalf = cells[chest].piece->GetPosition().x > SCREEN_MIDDLE_X;
    if (chest != Match3Neighbour(crab, rightHalf ? SIDE_RIGHT : SIDE_LEFT))
        return;
    cells[crab].flow = 0;
    spawnAround(crab);
    const vornVector at = cells[chest].piece->GetPosition();
    release(new SundukObj(at.x, at.y, TREASURE_DEPTH));
    removePiece(chest);
    if (body)
        body->Say(cCrab::VOICE_CHEST);
}

void cMatch3Snake::Explode(int cell)
{
    if (!Match3InBoard(cell) || !cells[cell].piece)
        return;
    const vornVector at = cells[cell].piece->GetPosition();
    effects->Add(std::make_unique<AniBomb>(at.x, at.y));
    m_vorn->PlayStreamOnce("09.ogg", g_playerProfile.soundVolume);
    if (ResolveIfPiece(cell))
        cells[cell].flow |= FLOW_SPAWN;
    for (int side = 0; side < SIDE_COUNT; ++side)
    {
        const int n = Match3Neighbour(cell, side);
        if (n < 0)
            continue;
        Match3Cell& beside = cells[n];
        if (beside.stones == 2 || beside.stones == 5)
            beside.flow = FLOW_SPREAD;
        if (!beside.piece)
            continue;
        const int type = beside.piece->GetType();
        if (type == PIECE_BOMB && beside.stones == 0)
        {
            Explode(n);
            continue;
        }
        if (type == PIECE_KEY || type == PIECE_SUNDUK)
            continue;
        if (ResolveIfPiece(n))
        {
            // Even under stones or locks the crab does not survive a blast.
            if (type == PIECE_CRAB)
                crabDestroyed = true;
            beside.flow |= FLOW_SPAWN;
        }
    }
    spread();
    ripple->Impulse(cell, BLAST_RIPPLE);
}

bool cMatch3Snake::Lightning(float x, float y)
{
    auto eligible = [this](int i)
    {
        const Match3Cell& c = cells[i];
        if (!c.piece || c.stones != 0)
            return false;
        switch (c.piece->GetType())
        {
        case PIECE_CRAB:
        case PIECE_SUNDUK:
        case PIECE_KEY:
        case PIECE_BOMB:
        case PIECE_CLOCK:
        case PIECE_GROZA:
            return false;
        default:
            return true;
        }
    };
    std::vector<int> candidates;
    for (int i = 0; i < MATCH3_CELLS; ++i)
        if (eligible(i))
            candidates.push_back(i);

    std::vector<vornVector> points;
    std::array<bool, MATCH3_CELLS> chosen = {};
    auto strike = [&](int i)
    {
        chosen[i] = true;
        ripple->Impulse(i, STRIKE_RIPPLE);
        points.push_back(cells[i].piece->GetPosition());
        if (ResolveIfPiece(i))
            cells[i].flow = FLOW_SPAWN;
    };
    // A strike changes only its own cell, so the draw always finds the
    // eligible cells it has not struck yet; with fewer than it needs every
    // one is struck instead of drawing for ever.
    if (static_cast<int>(candidates.size()) >= LIGHTNING_STRIKES)
        while (static_cast<int>(points.size()) < LIGHTNING_STRIKES)
        {
            const int i = m_vorn->RandomInt(0, MATCH3_CELLS - 1);
            if (!chosen[i] && eligible(i))
                strike(i);
        }
    else
        for (int i : candidates)
            strike(i);
    effects->Add(std::make_unique<AniLighting>(std::move(points), x, y));
    return true;
}
