// The match-3 chain game: a board of 16 x 12 cells holding floor, gold,
// stones, locks, hidden pearls and pieces, read from a level file or from
// the profile's resume board, on which removed chains flow like a snake and
// special pieces act. A cGame, so a scene object of kind AQUA_GAME; the game
// screen owns it for the whole run. It owns its pieces (through the piece
// manager), ripple, effects, dialog, messages and shadow mask.
#pragma once
#include "ChainDir.h"
#include "IntervalTimer.h"
#include "Match3Cell.h"
#include "Match3Hint.h"
#include "cGame.h"
#include "vornVector.h"

#include <array>
#include <memory>

class Dialog;
class RippleGrid;
class cGameObj;
class cGameObjMgr;
class cjAnimMgr;
class cjMessage;
class vornAnimation;
class vornSprite;

// The seven shared animations the board is drawn with.
enum Match3Layer : int
{
    LAYER_TILES = 0,  // "aniGmap": decorations (frame tile - 1) and the floor (frame 46)
    LAYER_GOLD = 1,   // "aniGold": frame gold - 1
    LAYER_STONES = 2, // "aniKamni": frame stones - 1
    LAYER_LOCKS = 3,  // "aniChain": frame chain - 1
    LAYER_SHINE = 4,  // "aniBlesk1": the shine over the gold, played once at a time
    LAYER_SELECT = 5, // "aniSelect": a highlighted cell
    LAYER_ARROW = 6,  // "aniArrow": the direction from a chain cell to the next
    LAYER_COUNT = 7,
};

class cMatch3Snake : public cGame
{
  public:
    static constexpr int BALL_TABLE_SIZE = 64;
    static constexpr int CHAIN_CAPACITY = 256;
    // A full special meter makes the next new piece a special one.
    static constexpr int SPECIAL_METER_FULL = 1000;
    static constexpr int METER_PER_PIECE = 10;
    // Settling for the save gives up after this many passes, whatever is
    // still on its way.
    static constexpr int MAX_SETTLE_ROUNDS = 4 * MATCH3_CELLS;
    // A storm strikes this many pieces (every eligible one when fewer).
    static constexpr int LIGHTNING_STRIKES = 15;

    cMatch3Snake();
    ~cMatch3Snake() override;
    cMatch3Snake(const cMatch3Snake&) = delete;
    cMatch3Snake& operator=(const cMatch3Snake&) = delete;

    // AquaObj.
    void Render() override;
    void RenderShadow() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override;
    Vec3 GetBounds() override;

    // cGame.
    void Tick(float dt) override;
    void Start() override;
    void Stop() override;
    bool IsActive() override { return shown; }
    GameOutcome GetOutcome() override;
    bool LoadLevel(const char* stem) override;
    void SaveState() override;

    // Reads a level file onto the board; false, with the board untouched,
    // when there is no such file.
    bool ReadLevel(const char* fileName);
    // A new piece not yet on the board: a special one when the meter is
    // full, else a type drawn from the ball table below its maximum; null
    // when the table has nothing left to draw.
    cGameObj* NewRandomPiece();

    // One hit on a cell: 0 nothing happened, 1 the piece was removed, 2 a
    // layer (lock, stones or box) took the hit and the piece stays.
    int ResolveCell(int cell, bool removePieces);
    // ResolveCell(cell, true) when the cell holds a piece; true then.
    bool ResolveIfPiece(int cell);
    // Hits the held chain (chainCells, chainDirs, chainLength) and its
    // neighbours and sets the board flowing.
    void CollapseChain();
    // One animated flow step; true while something moves or comes in.
    bool FlowStep();
    // The same at once, without animation (settling before a save); true
    // when anything moved or came in.
    bool SettleStep();
    // The crab takes a key beside it, then opens a chest beside it.
    void CrabStep();
    // A bomb's blast on its cell and the four beside it.
    void Explode(int cell);
    // The storm at (x, y) strikes up to LIGHTNING_STRIKES pieces; always true.
    bool Lightning(float x, float y);

    // Releases a chain as the player's release does: the cells in drag
    // order, each beside the one before, none twice. A chain of three or
    // more that is not only Universal pieces knocks the ripple, collapses,
    // restarts the idle timer and raises the Seastar grade for long chains;
    // false, with nothing changed, for any other chain (the caller warns).
    bool ReleaseChain(const int* chain, int count);

    // Adds the cell to the chain held in cells and dirs, count entries long:
    // a cell already in it cuts the chain back to that cell, any other joins
    // along the shortest way of like pieces from the chain's last cell (or
    // not at all). Answers the new count and rewrites dirs.
    int ExtendChain(int cell, int count, int* cells, int* dirs);
    // Searches for a chain the player could drag and keeps it in the hint;
    // false, with the hint cleared, when there is none.
    bool FindMove();
    // The no-move repair: the message, then a repaint a frame until a move
    // exists.
    void UpdateNoMove(float dt);
    // Shows the next one-time tip the board calls for, at most one every
    // few seconds.
    void UpdateTutorial();
    // One step of the board wipe; true while a wipe runs.
    bool UpdateTransition(float dt);

    // The chain held by the player, the hint and the no-move repair, for
    // the game screen's and the tests' reading.
    int GetChainLength() const { return chainLength; }
    int GetChainCell(int k) const { return k >= 0 && k < CHAIN_CAPACITY ? chainCells[k] : -1; }
    int GetChainDir(int k) const { return k >= 0 && k < CHAIN_CAPACITY ? chainDirs[k] : 0; }
    int GetHoverCell() const { return hoverCell; }
    const Match3Hint& GetHint() const { return hint; }
    const Match3Hint& GetTutorialHint() const { return tutorialHint; }
    bool AreHintArrowsShown() const { return hintArrowsShown; }
    int GetNoMoveState() const { return noMoveState; }
    bool IsWipeRunning() const { return transitionRunning || transitionPending; }

    // The board: every cell, cell i = row x 16 + column.
    const Match3Cell& GetCell(int cell) const { return cells[Match3InBoard(cell) ? cell : 0]; }
    Match3Cell* GetCells() { return cells.data(); }
    // The screen position of a cell's centre, from the origin cut to whole
    // pixels.
    vornVector CellPosition(int cell) const;
    float GetOriginX() const { return originX; }
    float GetOriginY() const { return originY; }

    int GetBallCount() const { return ballCount; }
    int GetBallType(int entry) const { return entry >= 0 && entry < BALL_TABLE_SIZE ? ballType[entry] : 0; }
    int GetBallMax(int entry) const { return entry >= 0 && entry < BALL_TABLE_SIZE ? ballMax[entry] : 0; }

    vornAnimation* GetLayer(int layer) const
    {
        return layer >= 0 && layer < LAYER_COUNT ? layers[layer] : nullptr;
    }
    cGameObjMgr* GetPieces() const { return pieces.get(); }
    RippleGrid* GetRipple() const { return ripple.get(); }
    cjAnimMgr* GetEffects() const { return effects.get(); }
    Dialog* GetDialog() const { return dialog.get(); }
    cjMessage* GetMessages() const { return messages.get(); }
    vornSprite* GetMaskSprite() const { return maskSprite.get(); }
    vornTexture GetMaskTexture() const { return maskTexture; }

    bool IsBusy() const { return busy; }
    bool IsCrabDestroyed() const { return crabDestroyed; }
    bool WasSeastarRaised() const { return seastarRaised; }

  private:
    friend class Match3LevelReader;

    // The level reader's entries.
    void clearBoard();
    void setOrigin(float x, float y);
    void clearBallTable();
    void addBall(int type, int maximum);
    void placeLevelCell(int x, int y, int tile, int gold, int ball, int stones, int chain, int pearl);

    void restoreResumeBoard();
    void rebuildMask();

    // A cell's piece removed and deleted.
    void removePiece(int cell);
    // A new piece put on an empty cell at its screen position.
    void putPiece(int cell, cGameObj* piece, float x, float y);
    void breakLock(int cell);
    void breakStone(int cell);
    void removeScoredPiece(int cell);
    // Sets the spawn bit on every floor neighbour of the cell.
    void spawnAround(int cell);
    // The spreading pass after a collapse or a blast.
    void spread();
    // One pass of the flow: animated (FlowStep) or at once (SettleStep).
    bool flowPass(bool animated);
    // A prize given to the scene (deleted at once when there is none).
    void release(AquaObj* prize);
    void playSound(const char* name);
    void addToMeter(int amount);
    // The cells' pieces of this type, the last in cell order; -1 for none.
    int lastCellHolding(int type) const;
    bool isFloor(int cell) const { return Match3InBoard(cell) && cells[cell].tile == MATCH3_TILE_FLOOR; }
    bool holds(int cell, int type) const;

    // Playing the board: the clicks on the special pieces, the release of a
    // held chain and its praise, the idle shake of the hint.
    void clickPiece(int cell);
    void releaseHeldChain();
    void praise(int length);
    void shakeHint();
    void playStream(const char* name);
    // The tutorial's tips and the repair's repaint.
    bool showTip(int bit);
    void repaintOnce();
    // The board's layers as drawn by Render, in their order.
    void drawFloor();
    void drawPieces(bool crabsAndChests);
    void drawLocks();
    void drawHighlight(int cell, int dir);
    void updateShine();
    void dropTestPrizes();

  protected:
    std::array<Match3Cell, MATCH3_CELLS> cells = {};
    float originX = 0.0f, originY = 0.0f;
    std::unique_ptr<cGameObjMgr> pieces;
    IntervalTimer shineTimer;
    int hoverCell = 0, prevHoverCell = 0;
    std::array<int, BALL_TABLE_SIZE> ballType = {};
    std::array<int, BALL_TABLE_SIZE> ballMax = {};
    int ballCount = 0;
    std::array<int, CHAIN_CAPACITY> chainCells = {};
    std::array<int, CHAIN_CAPACITY> chainDirs = {};
    int chainLength = 0;
    const int* wipePattern = nullptr;
    float wipeStep = 0.0f, wipeClock = 0.0f;
    bool shown = false;
    bool transitionPending = false, transitionRunning = false;
    bool busy = false;
    bool seastarRaised = false;
    std::array<vornAnimation*, LAYER_COUNT> layers = {};
    vornTexture maskTexture = nullptr;
    std::unique_ptr<vornSprite> maskSprite;
    std::unique_ptr<RippleGrid> ripple;
    std::unique_ptr<cjAnimMgr> effects;
    Match3Hint hint;
    Match3Hint tutorialHint;
    IntervalTimer idleTimer;
    bool hintArrowsShown = false;
    std::unique_ptr<Dialog> dialog;
    IntervalTimer tipTimer;
    std::unique_ptr<cjMessage> messages;
    int noMoveState = 0;
    float noMoveClock = 0.0f;
    bool crabDestroyed = false;
};
