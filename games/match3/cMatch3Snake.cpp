#include "cMatch3Snake.h"

#include "Dialog.h"
#include "FlowBits.h"
#include "LevelFile.h"
#include "Match3LevelReader.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "RippleGrid.h"
#include "cAquarium.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cjAnimMgr.h"
#include "cjMessage.h"
#include "vornAnimation.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t SHINE_PERIOD_MS = 20000;
constexpr uint32_t IDLE_FIRST_PERIOD_MS = 2000;
constexpr uint32_t IDLE_PERIOD_MS = 5000;
constexpr uint32_t TIP_PERIOD_MS = 5000;

// Where the scene sorts the board, and the box the fish swim around.
constexpr Vec3 BOARD_POS = {512.0f, 680.0f, 350.0f};
constexpr Vec3 BOARD_BOUNDS = {64.0f, 960.0f, 600.0f};

// The shadow mask: a texel per cell, black, more opaque row by row.
constexpr uint32_t MASK_ROW_STEP = 1u << 27;

// Layer values a cell can hold; a level file's value outside its range is
// skipped, a resume board's is brought into it.
constexpr int MAX_GOLD = 2;
constexpr int MAX_STONES = 5;
constexpr int MAX_LOCKS = 3;
constexpr int MAX_PEARL = 1;

// The Seastar grade a released chain longer than these raises to 1, 2, 3.
constexpr int SEASTAR_LADDER = 2;
constexpr int SEASTAR_LENGTHS[] = {12, 15, 20};

// How hard a released chain knocks the water under each of its pieces.
constexpr float CHAIN_RIPPLE = 10.0f;

const char* const LAYER_NAMES[LAYER_COUNT] = {"aniGmap",   "aniGold",   "aniKamni", "aniChain",
                                              "aniBlesk1", "aniSelect", "aniArrow"};

bool within(int value, int lo, int hi)
{
    return value >= lo && value <= hi;
}

bool isPlacementOnly(int type)
{
    return type == PIECE_BOX || type == PIECE_CRAB || type == PIECE_KEY || type == PIECE_SUNDUK;
}
} // namespace

cMatch3Snake::cMatch3Snake()
    : cGame(LEVEL_MATH3), pieces(std::make_unique<cGameObjMgr>()), ripple(std::make_unique<RippleGrid>()),
      effects(std::make_unique<cjAnimMgr>())
{
    shineTimer.Restart(SHINE_PERIOD_MS);
    idleTimer.Restart(IDLE_FIRST_PERIOD_MS);
    tipTimer.Restart(TIP_PERIOD_MS);
    for (int i = 0; i < LAYER_COUNT; ++i)
        layers[i] = g_resManager ? g_resManager->GetAnimation(LAYER_NAMES[i]) : nullptr;
    for (int i : {LAYER_SHINE, LAYER_SELECT, LAYER_ARROW})
        if (layers[i])
            layers[i]->Play();
    maskTexture = m_vorn->CreateTexture(MATCH3_COLUMNS, MATCH3_ROWS);
    maskSprite = std::make_unique<vornSprite>(maskTexture, 0.0f, 0.0f, static_cast<float>(MATCH3_COLUMNS),
                                              static_cast<float>(MATCH3_ROWS));
    dialog = std::make_unique<Dialog>();
    messages = std::make_unique<cjMessage>();
}

cMatch3Snake::~cMatch3Snake()
{
    // The cells only point at the pieces; the manager deletes them.
    for (Match3Cell& c : cells)
        c.piece = nullptr;
    pieces.reset();
    maskSprite.reset();
    if (maskTexture)
        m_vorn->FreeTexture(maskTexture);
}

Vec3 cMatch3Snake::GetPos()
{
    return BOARD_POS;
}

Vec3 cMatch3Snake::GetBounds()
{
    return BOARD_BOUNDS;
}

void cMatch3Snake::Start()
{
    shown = true;
    transitionPending = true;
}

void cMatch3Snake::Stop()
{
    shown = false;
    transitionPending = true;
}

GameOutcome cMatch3Snake::GetOutcome()
{
    if (crabDestroyed)
        return OUTCOME_LOST;
    for (const Match3Cell& c : cells)
        if (c.gold != 0)
            return OUTCOME_PLAYING;
    return busy ? OUTCOME_PLAYING : OUTCOME_WON;
}

bool cMatch3Snake::LoadLevel(const char* stem)
{
    tipTimer.Restart(TIP_PERIOD_MS);
    noMoveState = 0;
    crabDestroyed = false;
    seastarRaised = false;
    busy = false;
    chainLength = 0;
    // The stem is used whole, however long the level list lets it be; a
    // missing file leaves the previous board.
    const bool read = stem && ReadLevel(LevelFile::FileName(stem).c_str());
    if (g_playerProfile.hasResume)
        restoreResumeBoard();
    else
        g_playerProfile.timeLeft = static_cast<float>(g_playerProfile.timeLimit);
    rebuildMask();
    return read;
}

void cMatch3Snake::SaveState()
{
    // Every pending move at once; the rounds are capped so a save always
    // ends, whatever the board holds.
    for (int round = 0; round < MAX_SETTLE_ROUNDS && SettleStep(); ++round)
    {
    }
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = cells[i];
        Match3ResumeCell& r = g_playerProfile.resumeBoard[i];
        r.hiddenPearl = c.hiddenPearl;
        r.gold = c.gold;
        r.stones = c.stones;
        r.chain = c.chain;
        r.pieceType = c.piece && c.tile == MATCH3_TILE_FLOOR ? c.piece->GetType() : PIECE_NONE;
    }
    g_playerProfile.hasResume = 1;
}

bool cMatch3Snake::ReadLevel(const char* fileName)
{
    Match3LevelReader reader(g_playerProfile, *this);
    return LevelFile::Read(fileName, LEVEL_MATH3, reader);
}

cGameObj* cMatch3Snake::NewRandomPiece()
{
    PlayerProfile& profile = g_playerProfile;
    if (profile.specialMeter >= SPECIAL_METER_FULL)
    {
        profile.specialMeter -= SPECIAL_METER_FULL;
        int type = PIECE_GROZA;
        if (!profile.timeless)
        {
            const int draw = m_vorn->RandomInt(0, 2);
            type = draw == 0 ? PIECE_GROZA : draw == 1 ? PIECE_CLOCK : PIECE_BOMB;
        }
        else
        {
            const int draw = m_vorn->RandomInt(0, 1);
            type = draw == 0 ? PIECE_GROZA : PIECE_BOMB;
        }
        return pieces->CreatePiece(type);
    }

    // Each piece counts for the first entry of its type.
    std::array<int, BALL_TABLE_SIZE> counts = {};
    for (const Match3Cell& c : cells)
        if (c.piece)
            for (int k = 0; k < ballCount; ++k)
                if (ballType[k] == c.piece->GetType())
                {
                    ++counts[k];
                    break;
                }
    // With nothing left to draw there is no piece, rather than a draw that
    // never ends.
    bool drawable = false;
    for (int k = 0; k < ballCount; ++k)
        drawable = drawable || counts[k] < ballMax[k];
    if (!drawable)
        return nullptr;
    int k = 0;
    do
        k = m_vorn->RandomInt(0, ballCount - 1);
    while (counts[k] >= ballMax[k]);
    return pieces->CreatePiece(ballType[k]);
}

bool cMatch3Snake::ReleaseChain(const int* chain, int count)
{
    if (!chain || count < 3 || count > MATCH3_CELLS)
        return false;
    std::array<bool, MATCH3_CELLS> seen = {};
    bool onlyUniversal = true;
    for (int k = 0; k < count; ++k)
    {
        const int c = chain[k];
        if (!Match3InBoard(c) || seen[c] || (k > 0 && ChainDirBetween(chain[k - 1], c) == CHAIN_NONE))
            return false;
        seen[c] = true;
        if (cells[c].piece && cells[c].piece->GetType() != PIECE_UNIVERSAL)
            onlyUniversal = false;
    }
    if (onlyUniversal)
        return false;

    for (int k = 0; k < count; ++k)
    {
        chainCells[k] = chain[k];
        chainDirs[k] = k + 1 < count ? ChainDirBetween(chain[k], chain[k + 1]) : CHAIN_NONE;
    }
    chainLength = count;
    for (int k = 0; k < count; ++k)
        if (cells[chainCells[k]].piece)
            ripple->Impulse(chainCells[k], CHAIN_RIPPLE);
    CollapseChain();
    idleTimer.Restart(IDLE_PERIOD_MS);
    int32_t& seastar = g_playerProfile.ladder[SEASTAR_LADDER];
    for (int grade = 1; grade <= 3; ++grade)
        if (count > SEASTAR_LENGTHS[grade - 1] && seastar < grade)
        {
            seastar = grade;
            seastarRaised = true;
        }
    chainLength = 0;
    return true;
}

vornVector cMatch3Snake::CellPosition(int cell) const
{
    // The origin is cut toward zero to whole pixels first.
    const float x = std::trunc(originX) + static_cast<float>(MATCH3_CELL_PIXELS * Match3Column(cell));
    const float y = std::trunc(originY) + static_cast<float>(MATCH3_CELL_PIXELS * Match3Row(cell));
    return vornVector{x, y};
}

void cMatch3Snake::clearBoard()
{
    for (Match3Cell& c : cells)
        c = Match3Cell();
    pieces->Clear();
}

void cMatch3Snake::setOrigin(float x, float y)
{
    originX = x;
    originY = y;
}

void cMatch3Snake::clearBallTable()
{
    // Entries beyond the new count keep what they held; nothing reads them.
    ballCount = 0;
}

void cMatch3Snake::addBall(int type, int maximum)
{
    if (ballCount >= BALL_TABLE_SIZE)
        return;
    ballType[ballCount] = type;
    ballMax[ballCount] = maximum;
    ++ballCount;
}

void cMatch3Snake::placeLevelCell(int x, int y, int tile, int gold, int ball, int stones, int chain,
                                  int pearl)
{
    if (!within(x, 0, MATCH3_COLUMNS - 1) || !within(y, 0, MATCH3_ROWS - 1))
        return;
    const int i = y * MATCH3_COLUMNS + x;
    Match3Cell& c = cells[i];
    c.tile = within(tile, 0, MATCH3_TILE_FLOOR) ? tile : 0;
    c.gold = within(gold, 0, MAX_GOLD) ? gold : 0;
    c.stones = within(stones, 0, MAX_STONES) ? stones : 0;
    c.chain = within(chain, 0, MAX_LOCKS) ? chain : 0;
    c.hiddenPearl = within(pearl, 0, MAX_PEARL) ? pearl : 0;

    // A ball names an entry of the table as it stands now; only floor holds
    // a piece, and a piece placed here replaces the cell's earlier one.
    const bool places = c.tile == MATCH3_TILE_FLOOR && within(ball, 1, ballCount);
    if (places || c.tile != MATCH3_TILE_FLOOR)
        removePiece(i);
    if (!places)
        return;
    const int type = ballType[ball - 1];
    cGameObj* made = isPlacementOnly(type) ? pieces->CreatePiece(type) : NewRandomPiece();
    const vornVector at = CellPosition(i);
    putPiece(i, made, at.x, at.y);
}

void cMatch3Snake::restoreResumeBoard()
{
    for (Match3Cell& c : cells)
    {
        c.piece = nullptr;
        c.hiddenPearl = c.gold = c.stones = c.chain = 0;
        c.flow = 0;
    }
    pieces->Clear();
    // The profile is a file the player can edit: every layer is brought into
    // its range and a kind outside the table gives no piece.
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3ResumeCell& r = g_playerProfile.resumeBoard[i];
        Match3Cell& c = cells[i];
        c.hiddenPearl = std::clamp(r.hiddenPearl, 0, MAX_PEARL);
        c.gold = std::clamp(r.gold, 0, MAX_GOLD);
        c.stones = std::clamp(r.stones, 0, MAX_STONES);
        c.chain = std::clamp(r.chain, 0, MAX_LOCKS);
        if (c.tile != MATCH3_TILE_FLOOR || !within(r.pieceType, PIECE_UNIVERSAL, PIECE_GROZA))
            continue;
        // Resumed pieces stand on the unrounded origin.
        const float x = originX + static_cast<float>(MATCH3_CELL_PIXELS * Match3Column(i));
        const float y = originY + static_cast<float>(MATCH3_CELL_PIXELS * Match3Row(i));
        putPiece(i, pieces->CreatePiece(r.pieceType), x, y);
    }
}

void cMatch3Snake::rebuildMask()
{
    uint32* texels = maskTexture ? m_vorn->LockTexture(maskTexture, false, 0, 0, 0, 0) : nullptr;
    if (!texels)
        return;
    for (int i = 0; i < MATCH3_CELLS; ++i)
        texels[i] =
            cells[i].tile == MATCH3_TILE_FLOOR ? static_cast<uint32>(Match3Row(i)) * MASK_ROW_STEP : 0u;
    m_vorn->UnlockTexture(maskTexture);
}

void cMatch3Snake::removePiece(int cell)
{
    Match3Cell& c = cells[cell];
    if (!c.piece)
        return;
    cGameObj* gone = c.piece;
    c.piece = nullptr;
    pieces->Remove(gone);
}

void cMatch3Snake::putPiece(int cell, cGameObj* piece, float x, float y)
{
    if (!piece)
        return;
    piece->SetPosition(x, y);
    cells[cell].piece = piece;
}

void cMatch3Snake::release(AquaObj* prize)
{
    if (g_aquarium)
        g_aquarium->Add(prize);
    else
        delete prize;
}

void cMatch3Snake::playSound(const char* name)
{
    const int id = g_resManager ? g_resManager->GetSound(name) : 0;
    if (id)
        m_vorn->PlaySound(id, false);
}

void cMatch3Snake::addToMeter(int amount)
{
    // Saturating, so a meter edited up to the brim cannot overflow.
    int32_t& meter = g_playerProfile.specialMeter;
    meter =
        meter > PlayerProfile::kMaxSpecialMeter - amount ? PlayerProfile::kMaxSpecialMeter : meter + amount;
}

int cMatch3Snake::lastCellHolding(int type) const
{
    for (int i = MATCH3_CELLS - 1; i >= 0; --i)
        if (holds(i, type))
            return i;
    return -1;
}

bool cMatch3Snake::holds(int cell, int type) const
{
    return Match3InBoard(cell) && cells[cell].piece && cells[cell].piece->GetType() == type;
}
