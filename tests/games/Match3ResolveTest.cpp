// What a move does on small match-3 boards built from level files: gold
// cleared to the win, the pieces flowing along the chain's path, locks,
// stones and boxes beside a chain, a freed stone between two holes, the
// bomb, the storm, the crab with its key and chest, and the sound and
// effects of each kind of hit.
#include "FlowBits.h"
#include "Match3Rig.h"
#include "cGameObjMgr.h"
#include "cjAnimMgr.h"
#include "vornResMgr.h"

#include <algorithm>

using namespace match3_test;

namespace
{
using Resolve = Match3Rig;
using Rows = std::vector<std::string>;
} // namespace

TEST_F(Resolve, ChainsOverGoldClearItAndTheLastGoldWinsOnceNothingMoves)
{
    Load({{"TJJJT"}, {" 121 "}, {}, {}, {" 1   "}});
    ASSERT_TRUE(Release({Cell(1, 0), Cell(2, 0), Cell(3, 0)}));
    EXPECT_EQ(Layer(&Match3Cell::gold, 5, 1), Rows{"00100"}) << "gold under ice needs a second clear";
    EXPECT_EQ(board->GetCell(Cell(1, 0)).hiddenPearl, 0);
    EXPECT_EQ(CountInScene(AQUA_JELLYFISH), 3);
    EXPECT_EQ(CountInScene(AQUA_TREASURE), 1) << "the pearl under the gold";
    // A piece cleared over gold scores 5 and one on bare floor 3. Here all three stand over gold,
    // so 15; the second chain has gold only under its middle piece and adds 3 + 5 + 3. The meter
    // takes 10 a piece.
    EXPECT_EQ(g_playerProfile.levelScore, 15);
    EXPECT_EQ(g_playerProfile.specialMeter, 30);
    EXPECT_EQ(board->GetOutcome(), OUTCOME_PLAYING);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(Pieces(5, 1), Rows{"TTTTT"});
    EXPECT_EQ(board->GetOutcome(), OUTCOME_PLAYING) << "gold is left";

    ASSERT_TRUE(Release({Cell(1, 0), Cell(2, 0), Cell(3, 0)}));
    EXPECT_EQ(Layer(&Match3Cell::gold, 5, 1), Rows{"00000"});
    EXPECT_EQ(g_playerProfile.levelScore, 15 + 3 + 5 + 3);
    EXPECT_EQ(board->GetOutcome(), OUTCOME_PLAYING) << "not while the board still flows";
    // The gold is gone already, but one frame is not enough for the flow to finish, so the win
    // must still be held back until Settle has brought the board to rest.
    board->Update(kFrame, nullptr);
    board->Tick(kFrame);
    EXPECT_EQ(board->GetOutcome(), OUTCOME_PLAYING);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(board->GetOutcome(), OUTCOME_WON);
}

TEST_F(Resolve, PiecesFlowAlongTheChainsPathAndNewOnesEnterWhereTheLineBehindItBegins)
{
    // The line is six cells: (0,1), (1,1) and the four of the chain. Clearing four moves both
    // pieces behind on by four, the coin to (3,3) and the shell to (3,2), and new pieces fill the
    // first four cells. No ball table is given here, and the new pieces are expected to be stars,
    // hence TTTT.
    Load({{"_____", "SCJJ_", "___J_", "___J_"}});
    cGameObj* shell = PieceAt(0, 1);
    cGameObj* coin = PieceAt(1, 1);
    // Right, right, then down twice: the line behind follows the bend.
    ASSERT_TRUE(Release({Cell(2, 1), Cell(3, 1), Cell(3, 2), Cell(3, 3)}));
    EXPECT_TRUE(board->GetCell(Cell(0, 1)).flow & FLOW_SPAWN);
    EXPECT_TRUE(board->GetCell(Cell(3, 3)).flow & FLOW_CHAIN_END);
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(Pieces(5, 4), (Rows{"_____", "TTTT_", "___S_", "___C_"}));
    EXPECT_EQ(PieceAt(3, 3), coin) << "the leading piece reaches the chain's end";
    EXPECT_EQ(PieceAt(3, 2), shell);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (cGameObj* p = PieceAt(c, r))
            {
                EXPECT_FALSE(p->IsMoving());
                EXPECT_EQ(p->GetPosition().x, board->CellPosition(Cell(c, r)).x);
                EXPECT_EQ(p->GetPosition().y, board->CellPosition(Cell(c, r)).y);
            }
    EXPECT_EQ(board->GetPieces()->GetCount(), PiecesOnCells());
}

TEST_F(Resolve, ALockedPieceInAChainLosesALockAndStaysWhileItHasOne)
{
    const struct
    {
        // With one lock the hit frees the jellyfish in time for the same flow, so it slides from
        // column 2 to 3. With two or three it is still locked afterwards and keeps column 2.
        int locks;
        Rows after;
        int lockedAt; // the column the locked jellyfish ends on
    } kCases[] = {{3, {"TTJTT"}, 2}, {2, {"TTJTT"}, 2}, {1, {"TTTJT"}, 3}};
    for (const auto& k : kCases)
    {
        SCOPED_TRACE(k.locks);
        board = std::make_unique<cMatch3Snake>();
        Load({{"TJJJT"}, {}, {}, {"  " + std::to_string(k.locks) + "  "}});
        cGameObj* locked = PieceAt(2, 0);
        ASSERT_TRUE(Release({Cell(1, 0), Cell(2, 0), Cell(3, 0)}));
        EXPECT_EQ(board->GetCell(Cell(2, 0)).chain, k.locks - 1);
        EXPECT_EQ(PieceAt(2, 0), locked);
        EXPECT_EQ(CountInScene(AQUA_JELLYFISH), 2);
        if (k.locks > 1)
        {
            // A holder: it keeps still, and the cell it would have moved to
            // takes a new piece instead.
            EXPECT_EQ(board->GetCell(Cell(2, 0)).flow, 0);
            EXPECT_TRUE(board->GetCell(Cell(3, 0)).flow & FLOW_SPAWN);
        }
        ASSERT_GT(Settle(), 0);
        EXPECT_EQ(Pieces(5, 1), k.after);
        EXPECT_EQ(PieceAt(k.lockedAt, 0), locked);
        // The scene outlives the board, and the jellyfish sent there by this case would add to the
        // next one's count.
        scene->Clear();
    }
}

TEST_F(Resolve, AChainBreaksTheStonesAndOpensTheBoxesBesideIt)
{
    // Stones by stage: the 2 at (0,0) breaks to 0 and gives a shell, the 1 at (1,2) moves on to 2,
    // and the 5 at (2,2) is the last stage of a coin stone and goes to 0. None of these cells is
    // in the chain; each touches it from above or below.
    Load({{"T_X", "JJJ", "_TC"}, {}, {"2  ", "   ", " 15"}});
    cGameObj* freed = PieceAt(0, 0);
    ASSERT_TRUE(Release({Cell(0, 1), Cell(1, 1), Cell(2, 1)}));
    EXPECT_EQ(Layer(&Match3Cell::stones, 3, 3), (Rows{"000", "000", "020"}));
    EXPECT_EQ(CountInScene(AQUA_PRIZE), 2) << "a shell from the stone of stage 2, coins from stage 5";
    EXPECT_EQ(KindAt(2, 0), PIECE_STAR) << "the box became a random piece";
    EXPECT_EQ(g_playerProfile.levelScore, 9) << "the three jellyfish only: layers and boxes score nothing";
    EXPECT_EQ(g_playerProfile.specialMeter, 30);
    ASSERT_GT(Settle(), 0);
    // The freed piece moves into the empty floor beside it, not into the
    // chain's cells, which were still occupied.
    EXPECT_EQ(PieceAt(1, 0), freed);
    // The corner the freed star left and the hole at (0,2) stay empty: empty floor off the chain's
    // line gets no new piece by itself.
    EXPECT_EQ(Pieces(3, 3), (Rows{"_TT", "TTT", "_TC"}));
}

TEST_F(Resolve, AStoneFreedBetweenTwoHolesSettlesInsteadOfShuttling)
{
    // The stone breaks at stage 2 and its star has an empty cell on either side. If a hole pointed
    // back to the middle, the star could be sent to and fro and the board would stay busy; it has
    // to take one side and stop.
    Load({{"_T_", "JJJ"}, {}, {" 2 "}});
    cGameObj* freed = PieceAt(1, 0);
    ASSERT_TRUE(Release({Cell(0, 1), Cell(1, 1), Cell(2, 1)}));
    EXPECT_EQ(board->GetCell(Cell(0, 0)).flow & FLOW_DIRECTIONS, 0) << "an empty cell never points back";
    EXPECT_EQ(board->GetCell(Cell(2, 0)).flow & FLOW_DIRECTIONS, 0);
    ASSERT_GT(Settle(), 0) << "the flow ends";
    EXPECT_EQ(Pieces(3, 2), (Rows{"__T", "TTT"}));
    EXPECT_EQ(PieceAt(2, 0), freed);
    for (int f = 0; f < 30; ++f)
    {
        board->Update(kFrame, nullptr);
        board->Tick(kFrame);
        EXPECT_FALSE(board->IsBusy());
    }
}

TEST_F(Resolve, BlastsHitTheFourNeighboursChainToOtherBombsAndSpareKeysAndChests)
{
    const struct
    {
        const char* what;
        // The table 9 0 has a maximum of 0, so nothing can be drawn and no new piece covers up a
        // blasted cell.
        BoardMap map;
        int column;
        Rows after;
        const char* stonesAfter;
        bool lost;
    } kCases[] = {
        {"two bombs side by side", {{"TBBT_"}, {}, {}, {}, {}, "9 0"}, 1, {"_____"}, "00000", false},
        {"a key and a chest", {{"KBH"}, {}, {}, {}, {}, "9 0"}, 1, {"K_H"}, "000", false},
        {"a crab", {{"RB"}, {}, {}, {}, {}, "9 0"}, 1, {"__"}, "00", true},
        {"a crab under a stone", {{"RB"}, {}, {"1 "}, {}, {}, "9 0"}, 1, {"R_"}, "20", true},
        {"a bomb under a stone", {{"BB"}, {}, {" 1"}, {}, {}, "9 0"}, 0, {"_B"}, "02", false},
        {"a locked piece", {{"BT"}, {}, {}, {" 1"}, {}, "9 0"}, 0, {"_T"}, "00", false},
    };
    // In the first row the bomb in column 1 hits columns 0 and 2, and the bomb in 2 goes off and
    // hits 3, so one call empties four cells. A stone or lock takes the blast instead: stone 1
    // goes to 2, a single lock falls off, and the piece under it stays, a bomb without going off.
    for (const auto& k : kCases)
    {
        SCOPED_TRACE(k.what);
        board = std::make_unique<cMatch3Snake>();
        Load(k.map);
        const int effects = board->GetEffects()->GetCount();
        board->Explode(Cell(k.column, 0));
        const int width = static_cast<int>(k.after[0].size());
        EXPECT_EQ(Pieces(width, 1), k.after);
        EXPECT_EQ(Layer(&Match3Cell::stones, width, 1), Rows{k.stonesAfter});
        EXPECT_EQ(board->GetCell(Cell(width - 1, 0)).chain, 0);
        EXPECT_GT(board->GetEffects()->GetCount(), effects) << "the blast is shown";
        // A hit on the crab loses the level even when a stone covers it. This is read before the
        // board settles: a loss counts at once, whereas a win waits for the flow.
        EXPECT_EQ(board->GetOutcome() == OUTCOME_LOST, k.lost);
        EXPECT_GT(Settle(), 0);
    }
}

TEST_F(Resolve, TheStormStrikesFifteenPiecesOrEveryOneItMayWhenThereAreFewer)
{
    Load({{"TTTTT", "TTTTT", "TTTTT", "TTTTZ"}, {}, {}, {}, {}, "9 0"});
    const int effects = board->GetEffects()->GetCount();
    EXPECT_TRUE(board->Lightning(300.0f, 240.0f));
    int struck = 0;
    // The map has no empty floor, so a floor cell without a piece is one that was struck.
    for (int i = 0; i < MATCH3_CELLS; ++i)
        if (board->GetCell(i).tile == MATCH3_TILE_FLOOR && !board->GetCell(i).piece)
        {
            ++struck;
            EXPECT_EQ(board->GetCell(i).flow, FLOW_SPAWN);
        }
    EXPECT_EQ(struck, cMatch3Snake::LIGHTNING_STRIKES);
    EXPECT_EQ(KindAt(4, 3), PIECE_GROZA) << "the storm itself is not struck";
    EXPECT_EQ(board->GetEffects()->GetCount(), effects + 1 + 2 * struck)
        << "the bolt, and each star's jump and score";
    ASSERT_GT(Settle(), 0);

    // Only two pieces may be struck here: a crab, key, chest, bomb, clock,
    // storm and a covered star are left alone, and the storm ends.
    board = std::make_unique<cMatch3Snake>();
    Load({{"TRKHBQZTT"}, {}, {"       1 "}, {}, {}, "9 0"});
    EXPECT_TRUE(board->Lightning(300.0f, 240.0f));
    EXPECT_EQ(Pieces(9, 1), Rows{"_RKHBQZT_"});
    // The covered star is passed over altogether, so its stone keeps stage 1 instead of going on
    // to 2.
    EXPECT_EQ(board->GetCell(Cell(7, 0)).stones, 1);
    ASSERT_GT(Settle(), 0);
}

TEST_F(Resolve, TheCrabWalksWithTheFlowAndTakesTheKeyBesideIt)
{
    // The crab is the piece behind the chain, so three cleared cells carry it from column 0 to 3,
    // next to the key in column 4.
    Load({{"RJJJK"}});
    cGameObj* crab = PieceAt(0, 0);
    ASSERT_TRUE(Release({Cell(1, 0), Cell(2, 0), Cell(3, 0)}));
    ASSERT_GT(Settle(), 0);
    EXPECT_EQ(PieceAt(3, 0), crab);
    EXPECT_EQ(CountInScene(AQUA_KEY), 1) << "the key flies off to the crab";
    EXPECT_EQ(Pieces(5, 1), Rows{"TTTRT"}) << "a new piece takes the key's place";
}

TEST_F(Resolve, TheCrabOpensAChestFromTheSideFacingTheMiddleOnceTheKeyIsGone)
{
    const struct
    {
        const char* what;
        // The first character is column 0 and the board is 16 wide, so eight dots push the pair
        // into columns 8 and 9, past the middle.
        const char* row;
        bool opens;
    } kCases[] = {
        {"left half, crab on its right", "HR", true},
        {"left half, crab on its left", "RH", false},
        {"right half, crab on its left", "........RH", true},
        {"right half, crab on its right", "........HR", false},
        {"a key elsewhere", "HR_K", false},
    };
    for (const auto& k : kCases)
    {
        SCOPED_TRACE(k.what);
        board = std::make_unique<cMatch3Snake>();
        scene->Clear();
        Load({{k.row}});
        // More than one step, so that a chest that opens must pay out once and one that stays shut
        // is not just late.
        for (int f = 0; f < 3; ++f)
            board->CrabStep();
        EXPECT_EQ(CountInScene(AQUA_TREASURE), k.opens ? 1 : 0);
        EXPECT_EQ(board->GetCell(Cell(static_cast<int>(std::string(k.row).find('H')), 0)).piece == nullptr,
                  k.opens);
    }
    // Once that key is gone the chest opens.
    board->ResolveCell(Cell(3, 0), true);
    board->CrabStep();
    EXPECT_EQ(CountInScene(AQUA_TREASURE), 1);

    // Beside means within the row: a crab at the start of a row does not
    // reach a key at the end of the row above.
    board = std::make_unique<cMatch3Snake>();
    scene->Clear();
    // Cell numbers run on from (15,0) to (0,1), 15 and 16, so a plain "index minus one" would find
    // the key.
    Load({{"...............K", "R..............."}});
    board->CrabStep();
    EXPECT_EQ(KindAt(15, 0), PIECE_KEY);
    EXPECT_EQ(CountInScene(AQUA_KEY), 0);
}

TEST_F(Resolve, EachKindOfHitShowsItsEffectAndPlaysItsSound)
{
    const char* const kSounds[] = {"sndChain", "sndKamni", "sndCoins", "sndGold", "sndMove"};
    const struct
    {
        const char* what;
        BoardMap map;
        // 2 where the hit is spent on a lock, stone or box, 1 where the piece itself is cleared.
        int result;
        std::vector<const char*> sounds;
        int effects;
        int prizes;
    } kCases[] = {
        {"a lock", {{"T"}, {}, {}, {"1"}}, 2, {"sndChain"}, 1, 0},
        {"a shell stone", {{"T"}, {}, {"1"}}, 2, {"sndKamni"}, 1, 0},
        {"a coin stone's last stage", {{"T"}, {}, {"5"}}, 2, {"sndKamni", "sndCoins"}, 1, 1},
        {"gold", {{"T"}, {"1"}}, 1, {"sndGold"}, 3, 0},
        {"a plain piece", {{"T"}}, 1, {"sndMove"}, 2, 0},
        {"a coin piece", {{"C"}}, 1, {"sndMove", "sndCoins"}, 1, 1},
        {"a box", {{"X"}}, 2, {}, 0, 0},
    };
    for (const auto& k : kCases)
    {
        SCOPED_TRACE(k.what);
        board = std::make_unique<cMatch3Snake>();
        scene->Clear();
        Load(k.map);
        // A sound from the case before may still be playing and would pass for one of this case.
        for (const char* name : kSounds)
            rig.window.core->StopSound(g_resManager->GetSound(name));
        const int effects = board->GetEffects()->GetCount();
        EXPECT_EQ(board->ResolveCell(Cell(0, 0), true), k.result);
        for (const char* name : kSounds)
        {
            const bool expected =
                std::find_if(k.sounds.begin(), k.sounds.end(),
                             [&](const char* s) { return std::string(s) == name; }) != k.sounds.end();
            EXPECT_EQ(rig.window.core->IsSoundPlaying(g_resManager->GetSound(name)), expected) << name;
        }
        EXPECT_EQ(board->GetEffects()->GetCount() - effects, k.effects);
        EXPECT_EQ(CountInScene(AQUA_PRIZE), k.prizes);
    }
}

TEST_F(Resolve, AChainThatIsNoMoveIsRefusedAndChangesNothing)
{
    Load({{"UUUJJ", "JJJJJ"}});
    const Rows before = Pieces(5, 2);
    const struct
    {
        const char* what;
        // The last two rows use cells that could slip through a check on numbers alone: (14,0),
        // (15,0) and (0,1) are 14, 15 and 16, one apart yet not neighbours on the board, and rows
        // 12 and 13 lie below the last row, 11.
        std::vector<int> chain;
    } kCases[] = {
        {"two cells", {Cell(3, 0), Cell(4, 0)}},
        {"Universal pieces only", {Cell(0, 0), Cell(1, 0), Cell(2, 0)}},
        {"a gap in it", {Cell(1, 1), Cell(2, 1), Cell(4, 1)}},
        {"a cell twice", {Cell(1, 1), Cell(2, 1), Cell(1, 1)}},
        {"round the row's end", {Cell(14, 0), Cell(15, 0), Cell(0, 1)}},
        {"off the board", {Cell(3, 11), Cell(3, 12), Cell(3, 13)}},
    };
    for (const auto& k : kCases)
    {
        EXPECT_FALSE(Release(k.chain)) << k.what;
        EXPECT_FALSE(board->IsBusy()) << k.what;
    }
    EXPECT_EQ(Pieces(5, 2), before);
    EXPECT_EQ(g_playerProfile.levelScore, 0);
    // A Universal piece joins a chain of others.
    EXPECT_TRUE(Release({Cell(2, 0), Cell(3, 0), Cell(4, 0)}));
}
