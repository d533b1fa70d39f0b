// What keeps the match-3 player moving: the search for a chain that can be
// dragged (the hint), the repair of a board without one (a message, then a
// piece repainted a frame until a move exists) and the one-time tutorial
// tips, shown in the board's speech bubble beside what they explain.
#include "cMatch3Snake.h"

#include "AnimAni.h"
#include "Dialog.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "cGO_ObjAni.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cjAnimMgr.h"
#include "cjMessage.h"
#include "vornResMgr.h"

#include <array>

namespace
{
// No-move repair states.
enum NoMoveState
{
    NOMOVE_IDLE = 0,
    NOMOVE_FOUND = 1,
    NOMOVE_SHOWN = 2,
    NOMOVE_REPAIRING = 3,
};

// "Нет хода!" in Windows-1251, drawn glyph by glyph.
constexpr const char* NO_MOVE_TEXT = "\xCD\xE5\xF2 \xF5\xEE\xE4\xE0!";
constexpr float NO_MOVE_X = 512.0f, NO_MOVE_Y = 380.0f;
constexpr float NO_MOVE_FADE = 1.3f;
constexpr float NO_MOVE_LETTER_DELAY = 0.1f;
constexpr float NO_MOVE_SCALE = 1.0f;
constexpr float NO_MOVE_LINE_SPACING = 0.5f;
// The message stands this long (the clock runs at twice the frame time
// up to 1) before the repaints start.
constexpr float NO_MOVE_CLOCK_RATE = 2.0f;
// Repaints start from cells 0..176.
constexpr int REPAINT_LAST_CELL = 176;

// A tip at most this often.
constexpr uint32_t TIP_PERIOD_MS = 5000;
constexpr float TIP_TEXT_SCALE = 0.7f;
// Tips 0x40, 0x80 and 0x100 search cells 182 down to 1.
constexpr int TIP_SEARCH_TOP = 182;
// A chest's tip stands this far towards the screen's middle.
constexpr float CHEST_TIP_SHIFT = 64.0f;
constexpr float SCREEN_MIDDLE_X = 512.0f;

struct Tip
{
    int bit;
    const char* key;
    float panelScale;
};
constexpr Tip TIPS[] = {
    {0x1, "PuzzleHint_Select", 0.75f},     {0x2, "PuzzleHint_Length", 0.75f},
    {0x4, "PuzzleHint_Time", 0.75f},       {0x8, "PuzzleHint_Ground1", 0.75f},
    {0x10, "PuzzleHint_Ground2", 0.75f},   {0x20, "PuzzleHint_Pearl", 0.7f},
    {0x40, "PuzzleHint_Universal", 0.7f},  {0x80, "PuzzleHint_Chain", 0.6f},
    {0x100, "PuzzleHint_Ice", 0.7f},       {0x200, "PuzzleHint_Key", 0.65f},
    {0x400, "PuzzleHint_Chest", 0.7f},     {0x800, "PuzzleHint_Bomb", 0.6f},
    {0x1000, "PuzzleHint_BombCrab", 0.6f}, {0x2000, "PuzzleHint_UBlack", 0.6f},
    {0x4000, "PuzzleHint_Blue", 0.6f},     {0x8000, "PuzzleHint_Lightwave", 0.6f},
    {0x10000, "PuzzleHint_Clock", 0.6f},
};

// Pieces the repair never copies onto a neighbour, and never overwrites.
bool keptFromRepaint(int type)
{
    return type == PIECE_UNIVERSAL || type == PIECE_BOX || type == PIECE_CRAB || type == PIECE_KEY ||
           type == PIECE_SUNDUK;
}
} // namespace

bool cMatch3Snake::FindMove()
{
    std::array<int, MATCH3_CELLS> searchType = {};
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = cells[i];
        if (c.piece && c.stones == 0 && IsChainablePiece(c.piece->GetType()))
            searchType[i] = c.piece->GetType();
    }

    // One walk from every cell: the first fitting direction each time,
    // never straight back, until it meets itself or a dead end. A walk
    // starts only from a piece that is not Universal: a chain of Universal
    // pieces alone is refused on release, so it is no move.
    static std::array<Match3Hint, MATCH3_CELLS> candidates;
    std::array<int, MATCH3_CELLS> visitedBy = {};
    bool any = false;
    for (int start = 0; start < MATCH3_CELLS; ++start)
    {
        Match3Hint& h = candidates[start];
        h.count = 0;
        const int t = searchType[start];
        if (t == 0 || t == PIECE_UNIVERSAL)
            continue;
        h.type = static_cast<uint16_t>(t);
        int at = start, forbidden = CHAIN_NONE;
        const int stamp = start + 1;
        for (;;)
        {
            visitedBy[at] = stamp;
            int dir = CHAIN_NONE, next = -1;
            for (int d = CHAIN_UP; d <= CHAIN_LEFT; ++d)
            {
                if (d == forbidden)
                    continue;
                const int n = Match3Neighbour(at, ChainDirSide(d));
                if (n >= 0 && (searchType[n] == t || searchType[n] == PIECE_UNIVERSAL))
                {
                    dir = d;
                    next = n;
                    break;
                }
            }
            h.cells[h.count] = static_cast<uint16_t>(at);
            if (next < 0 || visitedBy[next] == stamp)
            {
                h.dirs[h.count++] = CHAIN_LAST;
                break;
            }
            h.dirs[h.count++] = static_cast<uint16_t>(dir);
            forbidden = Match3OppositeSide(ChainDirSide(dir)) + 1; // the way back
            at = next;
        }
        any = any || h.count >= 3;
    }
    if (!any)
    {
        hint = Match3Hint();
        return false;
    }
    int k = 0;
    do
        k = m_vorn->RandomInt(0, MATCH3_CELLS - 1);
    while (candidates[k].count < 3);
    hint = candidates[k];
    return true;
}

void cMatch3Snake::UpdateNoMove(float dt)
{
    switch (noMoveState)
    {
    case NOMOVE_FOUND:
        if (vornFont* font = g_resManager ? g_resManager->GetFont("msg_font") : nullptr)
            messages->AddText(font, NO_MOVE_X, NO_MOVE_Y, 0.0f, NO_MOVE_FADE, NO_MOVE_LETTER_DELAY,
                              NO_MOVE_SCALE, NO_MOVE_LINE_SPACING, NO_MOVE_TEXT);
        noMoveClock = 0.0f;
        noMoveState = NOMOVE_SHOWN;
        playStream("nomove.ogg");
        break;
    case NOMOVE_SHOWN:
        noMoveClock += NO_MOVE_CLOCK_RATE * dt;
        if (noMoveClock > 1.0f)
            noMoveState = NOMOVE_REPAIRING;
        break;
    case NOMOVE_REPAIRING:
        repaintOnce();
        if (FindMove())
            noMoveState = NOMOVE_IDLE;
        break;
    default:
        break;
    }
}

void cMatch3Snake::repaintOnce()
{
    const int c = m_vorn->RandomInt(0, REPAINT_LAST_CELL);
    const cGameObj* source = cells[c].piece;
    if (!source || keptFromRepaint(source->GetType()) || source->GetType() == PIECE_URCHIN_BLACK)
        return;
    for (int side = 0; side < SIDE_COUNT; ++side)
    {
        const int n = Match3Neighbour(c, side);
        if (n < 0 || !cells[n].piece || keptFromRepaint(cells[n].piece->GetType()))
            continue;
        cGameObj* old = cells[n].piece;
        cGameObj* fresh = pieces->CreatePiece(source->GetType());
        // The new piece takes the old one's place and, should it still be
        // sliding, its way too, so it never stops between two cells.
        fresh->CopyFrom(old);
        pieces->Remove(old);
        cells[n].piece = fresh;
        fresh->Effect(cGO_ObjAni::EFFECT_FADE_IN);
        const vornVector at = fresh->GetPosition();
        if (const vornAnimation* shine = g_resManager ? g_resManager->GetAnimation("aniSijanie") : nullptr)
            effects->Add(std::make_unique<AnimAni>(shine, at.x, at.y, 1.0f));
        playStream("nomove2.ogg");
        return;
    }
}

void cMatch3Snake::UpdateTutorial()
{
    if (!shown || !tipTimer.HasExpired() || dialog->GetState() != DIALOG_HIDDEN)
        return;
    tipTimer.Restart(TIP_PERIOD_MS);
    for (const Tip& tip : TIPS)
        if (!(g_playerProfile.hintBits & tip.bit) && showTip(tip.bit))
            return;
}

bool cMatch3Snake::showTip(int bit)
{
    auto isType = [this](int cell, int type)
    { return cells[cell].piece && cells[cell].piece->GetType() == type; };
    auto first = [&](auto&& test)
    {
        for (int i = 0; i < MATCH3_CELLS; ++i)
            if (test(i))
                return i;
        return -1;
    };
    auto fromTop = [&](auto&& test)
    {
        for (int i = TIP_SEARCH_TOP; i >= 1; --i)
            if (test(i))
                return i;
        return -1;
    };
    auto firstOf = [&](int type) { return first([&](int i) { return isType(i, type); }); };
    const bool hintShown =
        hint.count > 2 && hint.dirs[0] != 0 && Match3InBoard(hint.cells[0]) && cells[hint.cells[0]].piece;
    auto piecePosition = [this](int cell) { return cells[cell].piece->GetPosition(); };
    const int crab = lastCellHolding(PIECE_CRAB), key = lastCellHolding(PIECE_KEY);
    const int chest = lastCellHolding(PIECE_SUNDUK);

    bool found = false;
    vornVector at{0.0f, 0.0f};
    auto atCell = [&](int cell)
    {
        if (cell < 0)
            return;
        found = true;
        at = CellPosition(cell);
    };
    auto atPiece = [&](int cell)
    {
        if (cell < 0)
            return;
        found = true;
        at = piecePosition(cell);
    };

    switch (bit)
    {
    case 0x1:
    case 0x2:
    case 0x4:
        if (hintShown && (bit != 0x4 || !g_playerProfile.timeless))
            atPiece(hint.cells[0]);
        break;
    case 0x8:
    case 0x10:
        atCell(first(
            [&](int i)
            {
                const Match3Cell& c = cells[i];
                return c.gold == 1 && c.stones == 0 && c.chain == 0 && c.piece;
            }));
        break;
    case 0x20:
        atCell(first(
            [&](int i)
            {
                const Match3Cell& c = cells[i];
                return c.hiddenPearl == 1 && c.gold == 1 && c.stones == 0 && c.chain == 0 && c.piece;
            }));
        break;
    case 0x40:
        atCell(fromTop([&](int i) { return isType(i, PIECE_UNIVERSAL); }));
        break;
    case 0x80:
        atCell(fromTop([&](int i) { return cells[i].chain > 0; }));
        break;
    case 0x100:
        atCell(fromTop([&](int i) { return cells[i].stones != 0; }));
        break;
    case 0x200:
        if (key >= 0)
            atPiece(crab);
        break;
    case 0x400:
        if (crab >= 0 && key < 0 && chest >= 0)
        {
            atPiece(chest);
            at.x += at.x > SCREEN_MIDDLE_X ? -CHEST_TIP_SHIFT : CHEST_TIP_SHIFT;
        }
        break;
    case 0x800:
        atPiece(firstOf(PIECE_BOMB));
        break;
    case 0x1000:
        if (crab >= 0 && firstOf(PIECE_BOMB) >= 0)
            atCell(std::max(crab, lastCellHolding(PIECE_BOMB)));
        break;
    case 0x2000:
        atCell(first([&](int i) { return isType(i, PIECE_URCHIN_BLACK) && cells[i].stones == 0; }));
        break;
    case 0x4000:
        atCell(first([&](int i) { return cells[i].gold == 2 && cells[i].stones == 0 && cells[i].piece; }));
        break;
    case 0x8000:
        atPiece(firstOf(PIECE_GROZA));
        break;
    case 0x10000:
        atPiece(firstOf(PIECE_CLOCK));
        break;
    default:
        break;
    }
    if (!found)
        return false;

    float panelScale = 0.6f;
    const char* keyName = "";
    for (const Tip& tip : TIPS)
        if (tip.bit == bit)
        {
            panelScale = tip.panelScale;
            keyName = tip.key;
        }
    const char* text = g_resManager ? g_resManager->GetText(keyName) : nullptr;
    dialog->Show(at.x, at.y, DIALOG_CLICK, TIP_TEXT_SCALE, panelScale, text ? text : "");
    playStream("2.ogg");
    g_playerProfile.hintBits |= bit;
    if (bit == 0x1)
    {
        tutorialHint = hint;
        hintArrowsShown = true;
    }
    return true;
}
