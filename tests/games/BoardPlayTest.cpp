// The match-3 board played with the mouse on a real window: chains dragged,
// jumped, cut back and released; the clicks on special pieces; the hint, the
// no-move repair and the tutorial's tips; the wipe and the gold shine; the
// test-aid keys. The suite is named GUI* so that it holds the pointer lock:
// the injected mouse takes the display's one pointer along.
#include "BoardRig.h"

#include "Clock.h"
#include "Dialog.h"
#include "GWave.h"
#include "RippleGrid.h"
#include "cjAnimMgr.h"
#include "cjMessage.h"
#include "vornAnimation.h"

#include <algorithm>
#include <set>

namespace
{
using namespace boardtest;

int CellAt(int column, int row)
{
    return row * MATCH3_COLUMNS + column;
}

// The row of the gold diamond's middle: columns 2 and 3 bare, 4 and 5 gold,
// 6 to 9 gold under ice, 10 and 11 gold.
constexpr int kRow = 6;

int FloorPieces(const BoardRig& rig)
{
    int n = 0;
    for (int i = 0; i < MATCH3_CELLS; ++i)
        n += rig.board->GetCell(i).tile == MATCH3_TILE_FLOOR && rig.board->GetCell(i).piece;
    return n;
}

int FloorCells(const BoardRig& rig)
{
    int n = 0;
    for (int i = 0; i < MATCH3_CELLS; ++i)
        n += rig.board->GetCell(i).tile == MATCH3_TILE_FLOOR;
    return n;
}

TEST(GUIBoardPlay, ADraggedChainJumpsAGapIsHeldThenReleasedForPointsAndTheBoardFlows)
{
    BoardRig rig;
    rig.Settle();
    rig.PaintStripes();
    std::vector<int> line;
    for (int c = 2; c <= 9; ++c)
    {
        line.push_back(CellAt(c, kRow));
        rig.Paint(CellAt(c, kRow), PIECE_MEDUZA);
    }
    rig.Shot("board_full");
    const int floorCells = FloorCells(rig);
    ASSERT_EQ(FloorPieces(rig), floorCells);

    // Pressed on the first jellyfish, on to the second, then a jump over
    // two cells: the way of like pieces between is filled in.
    std::vector<Step> steps = rig.Drag({line[0], line[1], line[4], line[5], line[6], line[7]}, 6);
    const size_t release = steps.size() - 1;
    bool sawHeld = false;
    rig.Play(steps,
             [&](int i)
             {
                 if (static_cast<size_t>(i) == release - 1)
                 {
                     sawHeld = true;
                     ASSERT_EQ(rig.board->GetChainLength(), 8);
                     for (int k = 0; k < 8; ++k)
                     {
                         EXPECT_EQ(rig.board->GetChainCell(k), line[static_cast<size_t>(k)]);
                         EXPECT_EQ(rig.board->GetChainDir(k), k < 7 ? CHAIN_RIGHT : CHAIN_NONE);
                     }
                     rig.Shot("board_chain_held");
                 }
             });
    ASSERT_TRUE(sawHeld);
    EXPECT_EQ(rig.board->GetChainLength(), 0);

    // Three points a bare piece, five a piece on gold; a chain of eight
    // earns the praise or, on the other draw, 8 x 9 more; ten on the meter
    // a piece and fifty for the length.
    const int pieces = 2 * 3 + 6 * 5;
    const int score = g_playerProfile.levelScore;
    EXPECT_TRUE(score == pieces || score == pieces + 8 * 9) << score;
    EXPECT_EQ(g_playerProfile.specialMeter, 8 * 10 + 50);
    EXPECT_TRUE(rig.board->GetMessages()->IsBusy());
    for (int c = 4; c <= 5; ++c)
        EXPECT_EQ(rig.board->GetCell(CellAt(c, kRow)).gold, 0) << c;
    for (int c = 6; c <= 9; ++c)
        EXPECT_EQ(rig.board->GetCell(CellAt(c, kRow)).gold, 1) << "the ice breaks first, column " << c;
    EXPECT_EQ(rig.board->GetCell(CellAt(10, kRow)).gold, 1);
    EXPECT_FALSE(rig.board->WasSeastarRaised());

    // The pieces behind slide along the chain's way and new ones come in.
    rig.Idle(1);
    EXPECT_TRUE(rig.board->IsBusy());
    rig.Idle(2);
    rig.Shot("board_chain_flowing");
    rig.Idle(25);
    rig.Shot("board_chain_praise");
    rig.UntilStill();
    EXPECT_EQ(FloorPieces(rig), floorCells);
}

TEST(GUIBoardPlay, ALongChainOfThirteenRaisesTheSeastarGradeAndEarnsTheTopPraise)
{
    BoardRig rig;
    rig.Settle();
    rig.PaintStripes();
    const int row = 3; // gold under columns 7 and 8
    for (int c = 1; c <= 13; ++c)
        rig.Paint(CellAt(c, row), PIECE_MEDUZA);
    // One jump from the first jellyfish to the last.
    std::vector<Step> steps = rig.Drag({CellAt(1, row), CellAt(13, row)}, 4);
    rig.Play(steps,
             [&](int i)
             {
                 if (static_cast<size_t>(i) == steps.size() - 2)
                 {
                     EXPECT_EQ(rig.board->GetChainLength(), 13);
                     rig.Shot("board_long_chain");
                 }
             });
    const int pieces = 11 * 3 + 2 * 5;
    const int score = g_playerProfile.levelScore;
    EXPECT_TRUE(score == pieces || score == pieces + 13 * 15) << score;
    EXPECT_EQ(g_playerProfile.specialMeter, 13 * 10 + 200);
    EXPECT_EQ(g_playerProfile.ladder[2], 1);
    EXPECT_TRUE(rig.board->WasSeastarRaised());
    rig.Idle(40);
    rig.Shot("board_long_chain_praise");
}

TEST(GUIBoardPlay, ReturningOntoTheChainCutsItBackAndAChainOfTwoIsRefused)
{
    BoardRig rig;
    rig.Settle();
    rig.PaintStripes();
    for (int c = 2; c <= 5; ++c)
        rig.Paint(CellAt(c, kRow), PIECE_MEDUZA);
    const int a = CellAt(2, kRow), b = CellAt(3, kRow), c = CellAt(4, kRow), d = CellAt(5, kRow);
    std::vector<int> lengths;
    rig.Play(rig.Drag({a, b, c, d, b}, 1), [&](int) { lengths.push_back(rig.board->GetChainLength()); });
    EXPECT_EQ(lengths[3], 4);
    EXPECT_EQ(lengths[4], 2) << "back on the second cell";
    rig.Idle(2);
    EXPECT_EQ(g_playerProfile.levelScore, 0);
    EXPECT_FALSE(rig.board->IsBusy());
    for (int cell : {a, b, c, d})
        EXPECT_EQ(rig.TypeAt(cell), PIECE_MEDUZA);
}

// The way a jump finds, with the chain held in plain arrays as the tick
// holds it.
TEST(GUIBoardPlay, AJumpConnectsOnlyOverLikeOrUniversalPieces)
{
    BoardRig rig;
    rig.Settle();
    rig.PaintStripes();
    const int row = 5;
    auto cell = [&](int c) { return CellAt(c, row); };
    struct Case
    {
        const char* name;
        std::vector<int> between; // the kinds of columns 3 and 4
        int expected;             // the chain's length after the jump
    } cases[] = {
        {"two coins between", {PIECE_MONET, PIECE_MONET}, 1},
        {"a jellyfish and a Universal between", {PIECE_MEDUZA, PIECE_UNIVERSAL}, 4},
        {"a stone between", {PIECE_MEDUZA, PIECE_MEDUZA}, 1},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        rig.Paint(cell(2), PIECE_MEDUZA);
        rig.Paint(cell(3), k.between[0]);
        rig.Paint(cell(4), k.between[1]);
        rig.Paint(cell(5), PIECE_MEDUZA);
        // The row above and below stays out of the way.
        for (int c = 2; c <= 5; ++c)
        {
            rig.Paint(CellAt(c, row - 1), PIECE_STAR);
            rig.Paint(CellAt(c, row + 1), PIECE_STAR);
        }
        Match3Cell& middle = rig.board->GetCells()[cell(4)];
        middle.stones = std::string(k.name) == "a stone between" ? 1 : 0;
        int chain[256] = {}, dirs[256] = {};
        int n = rig.board->ExtendChain(cell(2), 0, chain, dirs);
        n = rig.board->ExtendChain(cell(5), n, chain, dirs);
        EXPECT_EQ(n, k.expected);
        for (int j = 0; j < n && n == 4; ++j)
            EXPECT_EQ(chain[j], cell(2 + j));
        middle.stones = 0;
    }

    // A chain begun on a Universal piece takes the kind of the first other
    // piece added: a coin then refuses a jellyfish.
    rig.Paint(cell(2), PIECE_UNIVERSAL);
    rig.Paint(cell(3), PIECE_MONET);
    rig.Paint(cell(4), PIECE_MEDUZA);
    int chain[256] = {}, dirs[256] = {};
    int n = rig.board->ExtendChain(cell(2), 0, chain, dirs);
    n = rig.board->ExtendChain(cell(3), n, chain, dirs);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rig.board->ExtendChain(cell(4), n, chain, dirs), 2);
    EXPECT_EQ(dirs[0], CHAIN_RIGHT);
    EXPECT_EQ(dirs[1], CHAIN_NONE);
}

TEST(GUIBoardPlay, AChainOfUniversalPiecesAloneIsRefused)
{
    BoardRig rig;
    rig.Settle();
    rig.PaintStripes();
    const int cells[] = {CellAt(2, kRow), CellAt(3, kRow), CellAt(4, kRow)};
    for (int c : cells)
        rig.Paint(c, PIECE_UNIVERSAL);
    rig.Play(rig.Drag({cells[0], cells[1], cells[2]}));
    rig.Idle(2);
    EXPECT_EQ(g_playerProfile.levelScore, 0);
    for (int c : cells)
        EXPECT_EQ(rig.TypeAt(c), PIECE_UNIVERSAL);
}

TEST(GUIBoardPlay, ClicksActOnTheClockTheBombAndTheStormButNotUnderStones)
{
    struct Case
    {
        const char* name;
        int type;
        int stones;
    } cases[] = {
        {"clock", PIECE_CLOCK, 0},
        {"bomb", PIECE_BOMB, 0},
        {"storm", PIECE_GROZA, 0},
        {"bomb under stones", PIECE_BOMB, 1},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        BoardRig rig;
        rig.Settle();
        rig.PaintStripes();
        const int cell = CellAt(3, 3); // bare of gold
        rig.Paint(cell, k.type);
        rig.board->GetCells()[cell].stones = k.stones;
        const float timeBefore = g_playerProfile.timeLeft;
        const cGameObj* before = rig.board->GetCell(cell).piece;
        const vornVector at = rig.board->CellPosition(cell);
        rig.Play({{Move(int(at.x), int(at.y)), Down(int(at.x), int(at.y))}, {Up(int(at.x), int(at.y))}});
        const Match3Cell& c = rig.board->GetCell(cell);
        if (k.stones)
        {
            EXPECT_EQ(c.piece, before);
            EXPECT_EQ(rig.TypeAt(cell), k.type);
            EXPECT_EQ(g_playerProfile.levelScore, 0);
            EXPECT_EQ(rig.board->GetEffects()->GetCount(), 0);
            continue;
        }
        if (k.type == PIECE_CLOCK)
        {
            EXPECT_FLOAT_EQ(g_playerProfile.timeLeft, timeBefore + 50000);
            EXPECT_EQ(g_playerProfile.levelScore, 0) << "the clock scores nothing";
            ASSERT_NE(c.piece, nullptr) << "a new piece takes the clock's place";
            EXPECT_NE(c.piece->GetType(), PIECE_CLOCK);
        }
        else
            EXPECT_GT(g_playerProfile.levelScore, 0);
        EXPECT_GT(rig.board->GetEffects()->GetCount(), 0);
        rig.UntilStill();
        EXPECT_EQ(FloorPieces(rig), FloorCells(rig)) << "the board fills again";
    }
}

// Every move the search finds can be dragged: like pieces (or Universal
// ones), side by side, none twice, three or more.
TEST(GUIBoardPlay, TheHintIsAChainThePlayerCouldDragAndShakesWhenThePlayerIsIdle)
{
    BoardRig rig;
    rig.Settle();
    for (int round = 0; round < 5; ++round)
    {
        ASSERT_TRUE(rig.board->FindMove());
        const Match3Hint& h = rig.board->GetHint();
        ASSERT_GE(h.count, 3);
        std::set<int> seen;
        for (int k = 0; k < h.count; ++k)
        {
            const int type = rig.TypeAt(h.cells[k]);
            EXPECT_TRUE(type == h.type || type == PIECE_UNIVERSAL);
            EXPECT_TRUE(seen.insert(h.cells[k]).second);
            if (k + 1 < h.count)
            {
                EXPECT_EQ(h.dirs[k], ChainDirBetween(h.cells[k], h.cells[k + 1]));
            }
            else
                EXPECT_EQ(h.dirs[k], CHAIN_LAST);
        }
        EXPECT_NE(h.type, PIECE_UNIVERSAL);
    }

    // The first shake comes once the player has been idle for two seconds,
    // then every five.
    TestBoard& b = *rig.board;
    b.Idle().Restart(2000);
    const uint32_t start = b.Idle().start;
    // The clock goes most of the way at once, then frame by frame.
    auto untilShaken = [&](uint32_t since, uint32_t period)
    {
        const uint32_t gone = platform::NowMs() - since;
        if (gone + 100 < period)
            platform::AdvanceVirtualClock(period - 100 - gone);
        for (int frame = 0; frame < 100 && b.Idle().start == since; ++frame)
            rig.Idle(1);
        return b.Idle().start - since;
    };
    const uint32_t first = untilShaken(start, 2000);
    EXPECT_GT(first, 2000u);
    EXPECT_LT(first, 2000u + 3 * kFrameMs);
    EXPECT_EQ(b.Idle().period, 5000u);
    rig.Idle(20);
    rig.Shot("board_hint");
    const uint32_t second = untilShaken(b.Idle().start, 5000);
    EXPECT_GT(second, 5000u);
    EXPECT_LT(second, 5000u + 3 * kFrameMs);
}

TEST(GUIBoardPlay, WithoutAMoveTheMessageShowsAndRepaintsRunUntilOneExists)
{
    BoardRig rig;
    rig.Settle();
    rig.PaintStripes();
    // Three Universal pieces walled in by boxes are no move either.
    const int u[] = {CellAt(5, 5), CellAt(6, 5), CellAt(7, 5)};
    for (int c = 4; c <= 8; ++c)
        for (int r = 4; r <= 6; ++r)
            rig.Paint(CellAt(c, r), PIECE_BOX);
    for (int c : u)
        rig.Paint(c, PIECE_UNIVERSAL);
    ASSERT_FALSE(rig.board->FindMove());
    EXPECT_EQ(rig.board->GetHint().count, 0);

    std::vector<int> states;
    rig.Idle(1, [&](int) { states.push_back(rig.board->GetNoMoveState()); });
    EXPECT_EQ(states.back(), 1) << "the tick finds no move";
    rig.Idle(2, [&](int) { states.push_back(rig.board->GetNoMoveState()); });
    EXPECT_EQ(states.back(), 2) << "the message is out";
    EXPECT_GT(rig.board->GetMessages()->CountLive(), 0);
    rig.Idle(40, [&](int) { states.push_back(rig.board->GetNoMoveState()); });
    rig.Shot("board_no_move");
    int frames = 0;
    while (rig.board->GetNoMoveState() != 0 && frames < 3000)
    {
        rig.Idle(10);
        frames += 10;
    }
    EXPECT_EQ(rig.board->GetNoMoveState(), 0) << "repaired";
    EXPECT_TRUE(rig.board->FindMove());
    EXPECT_NE(std::find(states.begin(), states.end(), 3), states.end());
    for (int c : u)
        EXPECT_EQ(rig.TypeAt(c), PIECE_UNIVERSAL) << "Universal pieces are never repainted";
    rig.Shot("board_repaired");
}

TEST(GUIBoardPlay, TheTutorialShowsEachTipOnceAtMostOneEveryFiveSeconds)
{
    BoardRig rig(0);
    rig.Settle();
    TestBoard& b = *rig.board;
    Dialog* dialog = b.GetDialog();
    b.Tips().Restart(5000);
    const uint32_t start = b.Tips().start;
    platform::AdvanceVirtualClock(4900);
    for (int frame = 0; frame < 100 && dialog->GetState() == DIALOG_HIDDEN; ++frame)
        rig.Idle(1);
    ASSERT_NE(dialog->GetState(), DIALOG_HIDDEN);
    EXPECT_GT(b.Tips().start - start, 5000u);
    EXPECT_EQ(g_playerProfile.hintBits, 0x1);
    EXPECT_TRUE(b.AreHintArrowsShown());
    ASSERT_GE(b.GetTutorialHint().count, 3);
    const vornVector at = b.GetCell(b.GetTutorialHint().cells[0]).piece->GetPosition();
    EXPECT_NEAR(dialog->GetX(), at.x, 20.5f) << "at the hinted piece (a step aside near the middle)";
    rig.Idle(60);
    rig.Shot("board_tutorial");

    // While the bubble is open no other tip comes; a click closes it, and
    // the next tip comes as soon as it has gone.
    platform::AdvanceVirtualClock(6000);
    rig.Idle(30);
    EXPECT_EQ(g_playerProfile.hintBits, 0x1);
    rig.Play({{Move(500, 400), Down(500, 400)}, {Up(500, 400)}});
    bool wentAway = false;
    for (int frame = 0; frame < 300 && g_playerProfile.hintBits == 0x1; ++frame)
        rig.Idle(1, [&](int) { wentAway = wentAway || !b.AreHintArrowsShown(); });
    EXPECT_TRUE(wentAway);
    EXPECT_EQ(g_playerProfile.hintBits, 0x3);

    // In untimed play the clock's tip is passed over for the gold's.
    dialog->Hide();
    g_playerProfile.timeless = 1;
    b.Tips().Restart(0);
    rig.Idle(2);
    EXPECT_EQ(g_playerProfile.hintBits, 0x3 | 0x8);
}

TEST(GUIBoardPlay, TwoWipesInARowNeverShareAPatternAndTheWipeStepsOncePerCall)
{
    BoardRig rig;
    rig.Settle();
    TestBoard& b = *rig.board;
    const int* last = b.Pattern();
    for (int i = 0; i < 12; ++i)
    {
        i % 2 ? b.Start() : b.Stop();
        ASSERT_TRUE(b.UpdateTransition(kDt));
        EXPECT_NE(b.Pattern(), last);
        last = b.Pattern();
        // At 20 frames a second the wipe makes a step every call; at 64
        // one every other call: the largest delay plus 17 steps in all.
        const float dt = i < 6 ? 1.0f / 20 : 1.0f / 64;
        int calls = 0;
        while (b.UpdateTransition(dt) && calls < 1000)
            if (++calls == 20 && i == 1)
                rig.Shot("board_wipe_in");
        const int steps = last[0] + 17;
        EXPECT_EQ(calls + 1, i < 6 ? steps : 2 * steps) << i;
        const float alpha = i % 2 ? 1.0f : 0.0f;
        EXPECT_NEAR(b.GetCell(CellAt(7, 7)).alpha, alpha, 0.001f);
    }
}

TEST(GUIBoardPlay, TheGoldShinePlaysWithoutPauseOnlyWhenLittleGoldIsLeft)
{
    BoardRig rig;
    rig.Settle();
    vornAnimation* shine = rig.board->GetLayer(LAYER_SHINE);
    ASSERT_NE(shine, nullptr);
    // Plenty of gold: once the shine has stopped it waits for its period.
    int stoppedFrames = 0;
    rig.Idle(150, [&](int) { stoppedFrames += !shine->playing; });
    EXPECT_GT(stoppedFrames, 100);
    // Nine gold cells: it starts again as soon as it stops.
    int gold = 0;
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        Match3Cell& c = rig.board->GetCells()[i];
        if (c.gold && ++gold > 9)
            c.gold = 0;
    }
    stoppedFrames = 0;
    rig.Idle(150, [&](int) { stoppedFrames += !shine->playing; });
    EXPECT_EQ(stoppedFrames, 0);
}

TEST(GUIBoardPlay, TheTestAidKeysDropAPearlAKeyAndAChestIntoTheScene)
{
    struct Case
    {
        int vk;
        int kind;
    } cases[] = {{0x45, AQUA_TREASURE}, {0x53, AQUA_KEY}, {0x44, AQUA_TREASURE}};
    for (const Case& k : cases)
    {
        BoardRig rig;
        rig.Settle();
        auto count = [&]
        {
            int n = 0;
            PtrArray* list = rig.scene->GetObjects();
            for (int i = 0; i < list->Count(); ++i)
                n += static_cast<AquaObj*>(list->At(i))->GetKind() == k.kind;
            return n;
        };
        const int before = count();
        rig.Play({guitest::Press(k.vk, 0)});
        rig.Idle(1);
        EXPECT_EQ(count(), before + 1) << std::hex << k.vk;
    }
}
} // namespace
