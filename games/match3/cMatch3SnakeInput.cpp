// The match-3 board's per-frame input: the cell under the cursor, the wipe
// and the flow, the idle shake of the hinted move, the clicks on the bomb,
// the clock and the storm, and the chain the player drags with the left
// button, which jumps gaps along the shortest way of like pieces and is
// scored and praised on release.
#include "cMatch3Snake.h"

#include "AniMoveTo.h"
#include "AnimAni.h"
#include "Dialog.h"
#include "FlowBits.h"
#include "GWave.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "cGO_ObjAni.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cjAnimMgr.h"
#include "cjMessage.h"
#include "vornResMgr.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int MOUSE_LEFT = 1;

// The hint's pieces wobble after this long without a move, and again
// every IDLE_REPEAT_MS while the player stays idle.
constexpr uint32_t IDLE_REPEAT_MS = 5000;

// A clicked clock gives this much time and flies to the clock in the bar.
constexpr float CLOCK_BONUS_MS = 50000.0f;
constexpr float CLOCK_TARGET_X = 512.0f;
constexpr float CLOCK_TARGET_Y = 0.0f;

// The wave over the board never takes more steps than this.
constexpr int PATH_MAX_STEPS = GWave::MAX_STEPS;

// Praise texts: when they start, how they fade and spell, their sizes.
constexpr float PRAISE_DELAY = 0.3f;
constexpr float PRAISE_FADE = 2.0f;
constexpr float PRAISE_LETTER_DELAY = 0.001f;
constexpr float PRAISE_TEXT_SCALE = 0.7f;
constexpr float PRAISE_MULTIPLIER_SCALE = 1.0f;
constexpr float PRAISE_LINE_SPACING = 0.8f;
constexpr int PRAISE_FROM_LENGTH = 6;

// A released chain of at least `length` cells: the praise text (or, on the
// other draw, the multiplier text and its bonus per cell) and the special
// meter it fills. Longest first.
struct PraiseRung
{
    int length;
    int draws;            // RandomInt(0, draws - 1)
    const char* texts[3]; // by draw; null: the multiplier
    const char* multiplier;
    int bonusPerCell;
    int meter;
};
constexpr PraiseRung PRAISE[] = {
    {13, 2, {nullptr, "Praising_04"}, "x5", 15, 200},
    {10, 2, {nullptr, "Praising_03"}, "x4", 12, 100},
    {8, 2, {nullptr, "Praising_02"}, "x3", 9, 50},
    {6, 3, {"Praising_00", "Praising_01", nullptr}, "x2", 6, 30},
};

int clampInt(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}
} // namespace

void cMatch3Snake::Tick(float dt)
{
    // A failure inside one tick skips the rest of that tick only.
    try
    {
        if (dialog->GetState() == DIALOG_HIDDEN)
            hintArrowsShown = false;

        float mx = 0.0f, my = 0.0f;
        m_vorn->GetMousePos(&mx, &my);
        const int column =
            clampInt(static_cast<int>((mx - (originX - 32.0f)) / MATCH3_CELL_PIXELS), 0, MATCH3_COLUMNS - 1);
        const int row =
            clampInt(static_cast<int>((my - (originY - 32.0f)) / MATCH3_CELL_PIXELS), 0, MATCH3_ROWS - 1);
        hoverCell = row * MATCH3_COLUMNS + column;

        const bool wiping = UpdateTransition(dt);
        if (wiping)
            chainLength = 0;

        busy = FlowStep();
        CrabStep();

        if (!busy && shown)
        {
            if (FindMove())
            {
                if (idleTimer.HasExpired())
                {
                    idleTimer.Restart(IDLE_REPEAT_MS);
                    shakeHint();
                }
            }
            else if (noMoveState == 0)
                noMoveState = 1;

            Match3Cell& hovered = cells[hoverCell];
            if (m_vorn->WasKeyPressed(MOUSE_LEFT) && hovered.piece)
                clickPiece(hoverCell);

            if (m_vorn->IsKeyHeld(MOUSE_LEFT))
            {
                if (hovered.piece)
                {
                    if (hoverCell != prevHoverCell && !wiping)
                        hovered.piece->Effect(cGO_ObjAni::EFFECT_POP);
                    if (IsChainablePiece(hovered.piece->GetType()) && hovered.stones == 0)
                        chainLength =
                            ExtendChain(hoverCell, chainLength, chainCells.data(), chainDirs.data());
                }
            }
            else if (chainLength > 0)
                releaseHeldChain();
        }
        prevHoverCell = hoverCell;
    }
    catch (...)
    {
    }
}

void cMatch3Snake::shakeHint()
{
    for (int k = 0; k < hint.count && k < MATCH3_CELLS; ++k)
        if (Match3InBoard(hint.cells[k]) && cells[hint.cells[k]].piece)
            cells[hint.cells[k]].piece->Effect(cGO_ObjAni::EFFECT_WOBBLE);
}

void cMatch3Snake::clickPiece(int cell)
{
    Match3Cell& c = cells[cell];
    // A piece under stones is hidden: a click on it does nothing.
    if (!c.piece || c.stones != 0)
        return;
    switch (c.piece->GetType())
    {
    case PIECE_BOMB:
        Explode(cell);
        break;
    case PIECE_CLOCK:
    {
        g_playerProfile.timeLeft += CLOCK_BONUS_MS;
        const vornVector at = CellPosition(cell);
        if (g_resManager)
        {
            if (const vornAnimation* shine = g_resManager->GetAnimation("aniSijanie"))
                effects->Add(std::make_unique<AnimAni>(shine, at.x, at.y, 1.0f));
            if (const vornAnimation* clock = g_resManager->GetAnimation("clock"))
                effects->Add(std::make_unique<AniMoveTo>(clock, at.x, at.y, CLOCK_TARGET_X, CLOCK_TARGET_Y));
        }
        const vornVector was = c.piece->GetPosition();
        pieces->Remove(c.piece);
        c.piece = nullptr;
        if (cGameObj* fresh = NewRandomPiece())
        {
            putPiece(cell, fresh, was.x, was.y);
            fresh->Effect(cGO_ObjAni::EFFECT_FADE_IN);
        }
        c.flow = FLOW_SPAWN;
        playStream("08.ogg");
        break;
    }
    case PIECE_GROZA:
    {
        const vornVector at = c.piece->GetPosition();
        Lightning(at.x, at.y);
        if (ResolveIfPiece(cell))
            cells[cell].flow = FLOW_SPAWN;
        break;
    }
    default:
        break;
    }
}

void cMatch3Snake::releaseHeldChain()
{
    const int length = chainLength;
    chainLength = 0;
    if (length == 1)
        return;
    // The board refuses a chain of two and one of Universal pieces only.
    if (!ReleaseChain(chainCells.data(), length))
    {
        playSound("sndWarning");
        return;
    }
    praise(length);
}

void cMatch3Snake::praise(int length)
{
    const PraiseRung* rung = nullptr;
    for (const PraiseRung& r : PRAISE)
        if (length >= r.length)
        {
            rung = &r;
            break;
        }
    if (!rung)
        return;
    const int draw = m_vorn->RandomInt(0, rung->draws - 1);
    const char* key = rung->texts[draw];
    addToMeter(rung->meter);
    if (!key)
        g_playerProfile.levelScore += length * rung->bonusPerCell;
    playStream("options.ogg");

    vornFont* font = g_resManager ? g_resManager->GetFont("msg_font") : nullptr;
    const char* text = key ? (g_resManager ? g_resManager->GetText(key) : nullptr) : rung->multiplier;
    if (!font || !text)
        return;
    float mx = 0.0f, my = 0.0f;
    m_vorn->GetMousePos(&mx, &my);
    messages->AddText(font, mx, my, PRAISE_DELAY, PRAISE_FADE, PRAISE_LETTER_DELAY,
                      key ? PRAISE_TEXT_SCALE : PRAISE_MULTIPLIER_SCALE, PRAISE_LINE_SPACING, text);
}

void cMatch3Snake::playStream(const char* name)
{
    m_vorn->PlayStreamOnce(name, g_playerProfile.soundVolume);
}

int cMatch3Snake::ExtendChain(int cell, int count, int* chain, int* dirs)
{
    if (!chain || !dirs || !Match3InBoard(cell))
        return count;
    count = clampInt(count, 0, MATCH3_CELLS);
    auto typeOf = [this](int c) { return cells[c].piece ? cells[c].piece->GetType() : PIECE_NONE; };

    if (count == 0)
    {
        chain[0] = cell;
        count = 1;
    }
    else if (const int* at = std::find(chain, chain + count, cell); at != chain + count)
        count = static_cast<int>(at - chain) + 1;
    else
    {
        int type = typeOf(cell);
        for (int k = 0; k < count; ++k)
            if (Match3InBoard(chain[k]) && typeOf(chain[k]) != PIECE_UNIVERSAL)
            {
                type = typeOf(chain[k]);
                break;
            }
        const int cellType = typeOf(cell);
        if (cellType != type && cellType != PIECE_UNIVERSAL)
            return count;

        GWave wave(MATCH3_COLUMNS, MATCH3_ROWS);
        for (int i = 0; i < MATCH3_CELLS; ++i)
        {
            const int t = typeOf(i);
            const bool free = cells[i].piece && cells[i].stones == 0 && (t == type || t == PIECE_UNIVERSAL);
            wave.Set(Match3Column(i), Match3Row(i), free ? GWave::FREE : GWave::WALL);
        }
        for (int k = 0; k < count; ++k)
            if (Match3InBoard(chain[k]))
                wave.Set(Match3Column(chain[k]), Match3Row(chain[k]), GWave::WALL);
        wave.SetBorderWalls();

        GWaveMove moves[PATH_MAX_STEPS];
        const int last = chain[count - 1];
        const int n = wave.FindPath(moves, PATH_MAX_STEPS, Match3Column(last), Match3Row(last),
                                    Match3Column(cell), Match3Row(cell));
        // The way runs through free cells only, none of them in the chain,
        // so the chain never holds a cell twice and never outgrows the board.
        int x = Match3Column(last), y = Match3Row(last);
        for (int m = 0; m < n && count < MATCH3_CELLS; ++m)
        {
            x += moves[m].dx;
            y += moves[m].dy;
            chain[count++] = y * MATCH3_COLUMNS + x;
        }
    }

    for (int k = 0; k < count; ++k)
        dirs[k] = CHAIN_NONE;
    for (int k = 0; k + 1 < count; ++k)
        dirs[k] = ChainDirBetween(chain[k], chain[k + 1]);
    return count;
}
