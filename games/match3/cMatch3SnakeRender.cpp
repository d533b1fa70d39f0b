// The match-3 board as the scene draws and updates it: the layers of every
// cell in their order (tiles, floor, gold and its shine, stones, pieces
// bobbing on the ripple, locks, the tutorial's arrows, the player's chain,
// crabs and chests on top, then effects, messages and the tip bubble), the
// shadow the board casts on the sea floor, the board wipe that brings the
// cells in and out one pattern step at a time, and the per-frame update.
#include "cMatch3Snake.h"

#include "Dialog.h"
#include "HiddenPearlObj.h"
#include "KeyObj.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "RippleGrid.h"
#include "SundukObj.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cjAnimMgr.h"
#include "cjMessage.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <array>
#include <cmath>

namespace
{
constexpr float PI = 3.14159265358979f;

// The wipe: ten patterns of per-cell delays, each cell fading through the
// 17 steps of the ramp; the clock makes 40 steps a second at most, one a
// call.
constexpr int WIPE_PATTERNS = 10;
constexpr int WIPE_RAMP_STEPS = 17;
constexpr int WIPE_ROW = MATCH3_CELLS + 2; // largest delay, 192 delays, 0
constexpr float WIPE_CLOCK_RATE = 40.0f;
// Slightly less than 1/255, so the ramp's 255 gives 0.99998.
constexpr float RAMP_TO_UNIT = 0.0039215f;
// How far a cell drops in from above or sinks away, in pixels.
constexpr float WIPE_DROP = 255.0f;

constexpr std::array<int, WIPE_RAMP_STEPS> RAMP = {0,   16,  32,  48,  64,  80,  96,  112, 128,
                                                   144, 160, 176, 192, 208, 224, 240, 255};

// The highlight of a chain cell and the arrows over it.
constexpr uint32 HIGHLIGHT_COLOUR = 0x6FFFFFFF;
constexpr uint32 WHITE = 0xFFFFFFFF;

// The shadow under the board: the 16 x 12 mask stretched 64 x 14 from its
// centre, that far from the origin.
constexpr float SHADOW_HOT_X = 8.0f, SHADOW_HOT_Y = 6.0f;
constexpr float SHADOW_FROM_ORIGIN_X = 480.0f, SHADOW_FROM_ORIGIN_Y = 618.0f;
constexpr float SHADOW_SCALE_X = 64.0f, SHADOW_SCALE_Y = 14.0f;

// The gold shine plays without a pause while few gold cells are left.
constexpr int SHINE_ALWAYS_BELOW = 10;
constexpr uint32_t SHINE_PERIOD_MS = 20000;

// The test-aid keys and where what they drop appears.
constexpr int KEY_E = 0x45, KEY_S = 0x53, KEY_D = 0x44;
constexpr float DROP_MIN_X = 100.0f, DROP_MAX_X = 900.0f;
constexpr float DROP_MIN_Y = 50.0f, DROP_MAX_Y = 400.0f;
constexpr float PEARL_DEPTH = 150.0f, KEY_DEPTH = 10.0f, CHEST_DEPTH = 10.0f;
constexpr float KEY_TARGET_X = 523.0f, KEY_TARGET_Y = 512.0f;

using WipeTable = std::array<std::array<int, WIPE_ROW>, WIPE_PATTERNS>;

int mirrored(int v, int middle)
{
    // Distance outward from the middle two columns or rows.
    return v <= middle ? middle - v : v - (middle + 1);
}

WipeTable buildWipes()
{
    constexpr int LAST_COLUMN = MATCH3_COLUMNS - 1, LAST_ROW = MATCH3_ROWS - 1;
    constexpr int LARGEST[WIPE_PATTERNS] = {11, 11, 15, 15, 12, 12, 26, 26, 26, 26};
    WipeTable t = {};
    for (int p = 0; p < WIPE_PATTERNS; ++p)
    {
        t[p][0] = LARGEST[p];
        for (int cell = 0; cell < MATCH3_CELLS; ++cell)
        {
            const int c = Match3Column(cell), r = Match3Row(cell);
            const int outward = mirrored(c, 7) + mirrored(r, 5);
            int d = 0;
            switch (p)
            {
            case 0:
                d = r;
                break;
            case 1:
                d = LAST_ROW - r;
                break;
            case 2:
                d = c;
                break;
            case 3:
                d = LAST_COLUMN - c;
                break;
            case 4:
                d = outward;
                break;
            case 5:
                d = 12 - outward;
                break;
            case 6:
                d = r + c;
                break;
            case 7:
                d = (LAST_ROW - r) + c;
                break;
            case 8:
                d = r + (LAST_COLUMN - c);
                break;
            default:
                d = (LAST_ROW - r) + (LAST_COLUMN - c);
                break;
            }
            t[p][1 + cell] = d;
        }
        t[p][WIPE_ROW - 1] = 0;
    }
    return t;
}

const WipeTable& wipes()
{
    static const WipeTable table = buildWipes();
    return table;
}

uint32 whiteWithAlpha(float alpha)
{
    const int a = static_cast<int>(alpha * 255.0f);
    return 0x00FFFFFFu + (static_cast<uint32>(a < 0 ? 0 : a > 255 ? 255 : a) << 24);
}

// The arrow's turn for a ChainDir; false for none.
bool arrowRotation(int dir, float& rotation)
{
    switch (dir)
    {
    case CHAIN_UP:
        rotation = -PI / 2;
        return true;
    case CHAIN_RIGHT:
        rotation = 0.0f;
        return true;
    case CHAIN_DOWN:
        rotation = PI / 2;
        return true;
    case CHAIN_LEFT:
        rotation = PI;
        return true;
    default:
        return false;
    }
}

void drawFrame(vornAnimation* anim, int frame, uint32 colour, float x, float y)
{
    if (!anim)
        return;
    anim->SetFrame(frame);
    anim->SetColor(colour);
    anim->Render(x, y);
}
} // namespace

void cMatch3Snake::Render()
{
    if (!shown && !transitionPending && !transitionRunning)
        return;
    vornAnimation* tiles = layers[LAYER_TILES];
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = cells[i];
        if (c.tile != 0 && c.tile != MATCH3_TILE_FLOOR)
        {
            const vornVector at = CellPosition(i);
            drawFrame(tiles, c.tile - 1, whiteWithAlpha(c.alpha), at.x, at.y);
        }
    }
    drawFloor();
    drawPieces(false);
    drawLocks();
    if (hintArrowsShown)
        for (int k = 0; k < tutorialHint.count && k < MATCH3_CELLS; ++k)
            if (tutorialHint.dirs[k] != CHAIN_NONE)
                drawHighlight(tutorialHint.cells[k], tutorialHint.dirs[k]);
    if (!transitionRunning)
        for (int k = 0; k < chainLength && k < CHAIN_CAPACITY; ++k)
            drawHighlight(chainCells[k], chainDirs[k]);
    drawPieces(true);
    effects->DrawAll();
    messages->RenderAll();
    dialog->Draw(cells[MATCH3_CELLS - 1].alpha);
}

void cMatch3Snake::drawFloor()
{
    vornAnimation* tiles = layers[LAYER_TILES];
    vornAnimation* gold = layers[LAYER_GOLD];
    vornAnimation* stones = layers[LAYER_STONES];
    vornAnimation* shine = layers[LAYER_SHINE];
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = cells[i];
        const vornVector at = CellPosition(i);
        const uint32 colour = whiteWithAlpha(c.alpha);
        // Gold covers the floor, except while the cell wipes and the gold
        // moves off it.
        if (c.tile == MATCH3_TILE_FLOOR && (c.gold == 0 || c.offsetY != 0.0f))
            drawFrame(tiles, MATCH3_TILE_FLOOR - 1, colour, at.x, at.y);
        if (c.gold > 0)
        {
            drawFrame(gold, c.gold - 1, colour, at.x + c.offsetX, at.y + c.offsetY);
            if (!transitionRunning && shine)
            {
                shine->SetColor(colour);
                shine->Render(at.x, at.y);
            }
        }
        if (c.stones > 0)
            drawFrame(stones, c.stones - 1, colour, at.x + c.offsetX, at.y + c.offsetY);
    }
}

void cMatch3Snake::drawPieces(bool crabsAndChests)
{
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = cells[i];
        if (!c.piece || c.stones != 0)
            continue;
        const int type = c.piece->GetType();
        const bool onTop = type == PIECE_CRAB || type == PIECE_SUNDUK;
        if (onTop != crabsAndChests)
            continue;
        c.piece->SetAlpha(static_cast<int>(c.alpha * 255.0f));
        // Crabs and chests stand firm; the rest bob on the ripple.
        c.piece->Draw(c.offsetX, c.offsetY + (onTop ? 0.0f : ripple->Sample(i)));
    }
}

void cMatch3Snake::drawLocks()
{
    vornAnimation* locks = layers[LAYER_LOCKS];
    if (!locks)
        return;
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = cells[i];
        if (c.chain <= 0)
            continue;
        const vornVector at = CellPosition(i);
        locks->SetFrame(c.chain - 1);
        locks->SetColor(whiteWithAlpha(c.alpha));
        locks->RenderTransformed(at.x + c.offsetX / 2, at.y + c.offsetY / 2, 0.0f, c.scale, c.scale);
    }
}

void cMatch3Snake::drawHighlight(int cell, int dir)
{
    if (!Match3InBoard(cell))
        return;
    const vornVector at = CellPosition(cell);
    if (vornAnimation* select = layers[LAYER_SELECT])
    {
        select->SetColor(HIGHLIGHT_COLOUR);
        select->Render(at.x, at.y);
    }
    float rotation = 0.0f;
    vornAnimation* arrow = layers[LAYER_ARROW];
    if (arrow && arrowRotation(dir, rotation))
    {
        arrow->SetColor(WHITE);
        arrow->RenderTransformed(at.x, at.y, rotation, 1.0f, 1.0f);
    }
}

void cMatch3Snake::RenderShadow()
{
    if (!maskSprite)
        return;
    for (const Match3Cell& c : cells)
        if (c.piece)
        {
            maskSprite->SetColor(whiteWithAlpha(c.alpha));
            break;
        }
    maskSprite->hotX = SHADOW_HOT_X;
    maskSprite->hotY = SHADOW_HOT_Y;
    maskSprite->RenderTransformed(originX + SHADOW_FROM_ORIGIN_X, originY + SHADOW_FROM_ORIGIN_Y, 0.0f,
                                  SHADOW_SCALE_X, SHADOW_SCALE_Y);
}

void cMatch3Snake::Update(float dt, PtrArray* objects)
{
    (void)objects;
    // A failure inside one update skips the rest of that update only.
    try
    {
        dropTestPrizes();
        UpdateTutorial();
        dialog->Update(dt);
        messages->UpdateAll(dt);
        if (shown)
            pieces->UpdateAll(dt);
        for (int layer : {LAYER_SHINE, LAYER_SELECT, LAYER_ARROW})
            if (layers[layer])
                layers[layer]->Update(dt);
        updateShine();
        ripple->Update(dt);
        effects->UpdateAll(dt);
        UpdateNoMove(dt);
    }
    catch (...)
    {
    }
}

void cMatch3Snake::dropTestPrizes()
{
    auto point = [this](float& x, float& y)
    {
        x = m_vorn->RandomFloat(DROP_MIN_X, DROP_MAX_X);
        y = m_vorn->RandomFloat(DROP_MIN_Y, DROP_MAX_Y);
    };
    float x = 0.0f, y = 0.0f;
    if (m_vorn->WasKeyPressed(KEY_E))
    {
        point(x, y);
        release(new HiddenPearlObj(x, y, PEARL_DEPTH));
    }
    if (m_vorn->WasKeyPressed(KEY_S))
    {
        point(x, y);
        release(new KeyObj(x, y, KEY_DEPTH, KEY_TARGET_X, KEY_TARGET_Y));
    }
    if (m_vorn->WasKeyPressed(KEY_D))
    {
        point(x, y);
        release(new SundukObj(x, y, CHEST_DEPTH));
    }
}

void cMatch3Snake::updateShine()
{
    vornAnimation* shine = layers[LAYER_SHINE];
    if (!shine)
        return;
    int gold = 0;
    for (const Match3Cell& c : cells)
        gold += c.gold != 0;
    if (gold < SHINE_ALWAYS_BELOW && !shine->playing)
        shine->Play();
    else if (shineTimer.HasExpired())
    {
        shineTimer.Restart(SHINE_PERIOD_MS);
        if (!shine->playing)
            shine->Play();
    }
}

bool cMatch3Snake::UpdateTransition(float dt)
{
    if (transitionPending)
    {
        // Hiding starts from the board as it stands, showing from nothing.
        const float start = shown ? 0.0f : 1.0f;
        for (Match3Cell& c : cells)
        {
            c.offsetX = 0.0f;
            c.offsetY = 0.0f;
            c.alpha = start;
            c.scale = start;
        }
        // Never the same pattern twice in a row.
        const int* pattern = nullptr;
        do
            pattern = wipes()[m_vorn->RandomInt(0, WIPE_PATTERNS - 1)].data();
        while (pattern == wipePattern);
        wipePattern = pattern;
        wipeStep = 0.0f;
        wipeClock = 0.0f;
        transitionRunning = true;
        transitionPending = false;
        return true;
    }
    if (!transitionRunning || !wipePattern)
        return transitionRunning;

    wipeClock += WIPE_CLOCK_RATE * dt;
    if (wipeClock < 0.0f)
        wipeClock = 0.0f;
    if (wipeClock > 1.0f)
    {
        // Back to 0, not down by 1: at most one step a call.
        wipeClock = 0.0f;
        for (int i = 0; i < MATCH3_CELLS; ++i)
        {
            Match3Cell& c = cells[i];
            const int v = static_cast<int>(wipeStep - static_cast<float>(wipePattern[1 + i]));
            const bool fading = v >= 0 && v < WIPE_RAMP_STEPS;
            if (shown)
            {
                if (v < 0)
                    c.alpha = c.scale = 0.0f;
                else if (!fading)
                    c.alpha = c.scale = 1.0f;
                else
                {
                    c.alpha = static_cast<float>(RAMP[v]) * RAMP_TO_UNIT;
                    c.scale = 2.0f - static_cast<float>(RAMP[v]) * RAMP_TO_UNIT;
                    c.offsetY = static_cast<float>(RAMP[v]) - WIPE_DROP;
                }
            }
            else
            {
                if (v < 0)
                    c.alpha = c.scale = 1.0f;
                else if (!fading)
                    c.alpha = c.scale = 0.0f;
                else
                {
                    c.alpha = static_cast<float>(RAMP[WIPE_RAMP_STEPS - 1 - v]) * RAMP_TO_UNIT;
                    c.scale = 1.0f;
                    c.offsetY = static_cast<float>(RAMP[v]);
                }
            }
        }
        wipeStep += 1.0f;
        if (wipeStep > static_cast<float>(wipePattern[0] + WIPE_RAMP_STEPS - 1))
            transitionRunning = false;
    }
    return transitionRunning;
}
