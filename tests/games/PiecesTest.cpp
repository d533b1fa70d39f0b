// The match-3 pieces: a move slides one cell and snaps, the record-only move
// keeps the piece still, Universal pieces blink in step, the walking crab
// slows the board and gives it back its speed, and deleting a crab (one at
// a time or with the whole board) touches no piece that is gone.
#include "GameDataRig.h"
#include "PieceType.h"
#include "cGO_Crab.h"
#include "cGO_ObjAni.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "vornAnimation.h"

#include <gtest/gtest.h>

namespace
{
// The sliding test counts frames at this step length, so its expected count changes with this
// value.
constexpr float kFrame = 1.0f / 60;

vornAnimation* animationOf(cGameObj* p)
{
    // The cast is unchecked, so only pieces whose real type derives from cGO_ObjAni may come here;
    // the tests below pass Universal pieces alone.
    return static_cast<cGO_ObjAni*>(p)->GetAnimation();
}
} // namespace

TEST(Piece, AMoveSlidesOneCellAndSnapsOntoItsTarget)
{
    const struct
    {
        // Screen y grows downwards, so up takes 64 away from y and down adds it.
        int dir;
        float dx, dy;
    } moves[] = {{MOVE_UP, 0, -64}, {MOVE_RIGHT, 64, 0}, {MOVE_DOWN, 0, 64}, {MOVE_LEFT, -64, 0}};
    for (const auto& m : moves)
    {
        cGameObj p(PIECE_STAR);
        p.SetPosition(100, 200);
        p.Move(m.dir, false);
        EXPECT_TRUE(p.IsMoving());
        EXPECT_EQ(p.GetDirection(), m.dir);
        EXPECT_FLOAT_EQ(p.GetTarget().x, 100 + m.dx);
        EXPECT_FLOAT_EQ(p.GetTarget().y, 200 + m.dy);
        int frames = 0;
        float last = 0;
        // The cap of 100 frames ends the loop for a piece that never arrives, so the test fails on
        // the count below rather than hanging.
        while (p.IsMoving() && frames < 100)
        {
            p.Update(kFrame);
            const vornVector at = p.GetPosition();
            // A move runs along one axis, so one of the two terms stays 0 and the sum is the
            // distance covered.
            const float travelled = std::abs(at.x - 100) + std::abs(at.y - 200);
            EXPECT_LE(travelled, 64.0f) << "never past the target";
            EXPECT_GE(travelled, last);
            last = travelled;
            ++frames;
        }
        // 64 pixels at 600 a second take 7 frames; the stop comes with the
        // frame that finds it less than 3 pixels away.
        EXPECT_EQ(frames, 8) << m.dir;
        EXPECT_FLOAT_EQ(p.GetPosition().x, 100 + m.dx);
        EXPECT_FLOAT_EQ(p.GetPosition().y, 200 + m.dy);
    }

    cGameObj near(PIECE_STAR);
    near.JumpTo(10, 10);
    near.MoveTo(12, 10);
    // At 600 pixels a second this step covers only 0.06 pixels, so just the snap can close the gap
    // of 2.
    near.Update(0.0001f);
    EXPECT_FALSE(near.IsMoving()) << "2 pixels away it snaps at once";
    EXPECT_FLOAT_EQ(near.GetPosition().x, 12);
}

TEST(Piece, ARecordOnlyMoveChangesOnlyTheDirection)
{
    cGameObj p(PIECE_STAR);
    p.SetPosition(40, 50);
    p.Move(MOVE_DOWN, true);
    EXPECT_FALSE(p.IsMoving());
    EXPECT_EQ(p.GetDirection(), MOVE_DOWN);
    EXPECT_FLOAT_EQ(p.GetPosition().y, 50);
    // A real move down would have set the target to 114.
    EXPECT_FLOAT_EQ(p.GetTarget().y, 50);
    EXPECT_FLOAT_EQ(p.GetTarget().x, 40);

    cGameObj copy(PIECE_BOMB);
    copy.CopyFrom(&p);
    // The null copy comes after the real one, so the checks below also show that it leaves the
    // copied values alone.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetType(), PIECE_BOMB) << "the kind is not copied";
    EXPECT_EQ(copy.GetDirection(), MOVE_DOWN);
    EXPECT_FLOAT_EQ(copy.GetPosition().x, 40);
}

TEST(PieceManager, KindsOutsideTheTableArePlainPiecesAndStrangersAreNotRemoved)
{
    cGameObjMgr pieces;
    for (int kind : {0, 17, -1, 1000})
        EXPECT_EQ(pieces.CreatePiece(kind)->GetType(), PIECE_NONE) << kind;
    // This piece lives on the stack and not in the manager, so a Remove that deleted whatever it
    // was handed would free memory that never came from the heap.
    cGameObj stranger(PIECE_STAR);
    pieces.Remove(&stranger);
    pieces.Remove(nullptr);
    EXPECT_EQ(pieces.GetCount(), 4);
    pieces.Remove(pieces.GetPiece(1));
    EXPECT_EQ(pieces.GetCount(), 3);
}

// Fixture for the tests that need the generated data; the tests above build their pieces without
// it. A failed assertion in SetUp keeps the test body from running.
class PieceData : public ::testing::Test
{
protected:
    testing_support::GameDataRig rig;
    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        rig.window.core->SeedRandom(11);
    }
};

TEST_F(PieceData, UniversalPiecesMadeAtDifferentTimesShowTheSameFrame)
{
    cGameObjMgr pieces;
    cGameObj* first = pieces.CreatePiece(PIECE_UNIVERSAL);
    ASSERT_NE(animationOf(first), nullptr);
    for (int i = 0; i < 25; ++i)
        pieces.UpdateAll(kFrame * 2);
    const int shown = animationOf(first)->current;
    // If the first piece still stood on frame 0, a new piece starting at 0 would match it without
    // any syncing.
    ASSERT_GT(shown, 0) << "the first one has moved on";
    // The star keeps the two Universal pieces apart, so the second cannot find its frame by
    // looking only at the piece made just before it.
    pieces.CreatePiece(PIECE_STAR);
    cGameObj* second = pieces.CreatePiece(PIECE_UNIVERSAL);
    EXPECT_EQ(animationOf(second)->current, shown);
    for (int i = 0; i < 7; ++i)
        pieces.UpdateAll(kFrame * 2);
    cGameObj* third = pieces.CreatePiece(PIECE_UNIVERSAL);
    EXPECT_EQ(animationOf(first)->current, animationOf(third)->current);
    EXPECT_EQ(animationOf(second)->current, animationOf(third)->current);
    // Matching at creation is not enough: the three must also stay in step while they run on.
    for (int i = 0; i < 40; ++i)
    {
        pieces.UpdateAll(kFrame);
        EXPECT_EQ(animationOf(first)->current, animationOf(second)->current);
        EXPECT_EQ(animationOf(second)->current, animationOf(third)->current);
    }
}

TEST_F(PieceData, TheWalkingCrabSlowsTheBoardUntilItArrives)
{
    cGameObjMgr pieces;
    // One piece is made before the crab and one after it, so the slowdown has to reach both sides
    // of it in creation order.
    cGameObj* before = pieces.CreatePiece(PIECE_STAR);
    auto* crab = static_cast<cGO_Crab*>(pieces.CreatePiece(PIECE_CRAB));
    cGameObj* after = pieces.CreatePiece(PIECE_MEDUZA);
    ASSERT_EQ(crab->GetType(), PIECE_CRAB);
    EXPECT_FLOAT_EQ(crab->GetSpeed(), cGO_Crab::CRAB_SPEED);
    crab->SetPosition(300, 300);
    before->SetPosition(100, 100);

    crab->Move(MOVE_RIGHT, true);
    EXPECT_FALSE(crab->IsWalking()) << "a record-only move is no walk";
    EXPECT_FLOAT_EQ(before->GetSpeed(), cGameObj::DEFAULT_SPEED);

    crab->Move(MOVE_RIGHT, false);
    EXPECT_TRUE(crab->IsWalking());
    EXPECT_FLOAT_EQ(before->GetSpeed(), cGO_Crab::BOARD_SPEED_WHILE_WALKING);
    EXPECT_FLOAT_EQ(after->GetSpeed(), cGO_Crab::BOARD_SPEED_WHILE_WALKING);
    EXPECT_FLOAT_EQ(crab->GetSpeed(), cGO_Crab::CRAB_SPEED);

    // A piece sliding elsewhere meanwhile moves at the slow speed.
    before->Move(MOVE_DOWN, false);
    // In a tenth of a second the star goes 20 pixels, which is 200 a second, and the crab 16,
    // which is 160. At its default 600 the star would already be at 160.
    pieces.UpdateAll(0.1f);
    EXPECT_NEAR(before->GetPosition().y, 120.0f, 0.01f);
    EXPECT_NEAR(crab->GetPosition().x, 316.0f, 0.01f);

    int frames = 0;
    // The crab has 48 pixels left, about 0.3 seconds or 18 frames, so the limit of 200 matters
    // only if it never arrives.
    while (crab->IsWalking() && frames++ < 200)
    {
        pieces.UpdateAll(kFrame);
        // Checked in the arrival frame too, where the board gets its speed back but the crab must
        // keep its own.
        EXPECT_FLOAT_EQ(crab->GetSpeed(), cGO_Crab::CRAB_SPEED);
    }
    EXPECT_FALSE(crab->IsMoving());
    EXPECT_FLOAT_EQ(crab->GetPosition().x, 364.0f);
    EXPECT_FLOAT_EQ(before->GetSpeed(), cGameObj::DEFAULT_SPEED);
    EXPECT_FLOAT_EQ(after->GetSpeed(), cGameObj::DEFAULT_SPEED);
    EXPECT_FLOAT_EQ(crab->GetSpeed(), cGO_Crab::CRAB_SPEED);
}

TEST_F(PieceData, DeletingACrabTouchesOnlyLivePieces)
{
    // One crab removed on its own gives the rest their speed back.
    {
        cGameObjMgr pieces;
        cGameObj* star = pieces.CreatePiece(PIECE_STAR);
        cGameObj* crab = pieces.CreatePiece(PIECE_CRAB);
        crab->Move(MOVE_LEFT, false);
        ASSERT_FLOAT_EQ(star->GetSpeed(), cGO_Crab::BOARD_SPEED_WHILE_WALKING);
        // The crab is removed in mid-walk, so it never arrives and its removal has to restore the
        // star's speed.
        pieces.Remove(crab);
        EXPECT_EQ(pieces.GetCount(), 1);
        EXPECT_FLOAT_EQ(star->GetSpeed(), cGameObj::DEFAULT_SPEED);
        // The pointer dangles by now, so it may be compared with the pieces held but not read
        // through.
        pieces.Remove(crab); // gone already: nothing happens
        EXPECT_EQ(pieces.GetCount(), 1);
    }
    // Clearing a board whose crab stands among other pieces, walking, and the
    // manager's own end: the sanitizer build catches any touch of a deleted
    // piece.
    for (bool clear : {true, false})
    {
        // The manager lives for one pass of the loop: the first pass empties it with Clear, the
        // second leaves the full board to its destructor.
        cGameObjMgr pieces;
        for (int i = 0; i < 5; ++i)
            pieces.CreatePiece(PIECE_STAR + i % 3);
        // The walking crab has pieces on both sides, so whether deletion runs forwards or
        // backwards, some are already gone when its turn comes.
        pieces.CreatePiece(PIECE_CRAB)->Move(MOVE_UP, false);
        for (int i = 0; i < 5; ++i)
            pieces.CreatePiece(PIECE_BOMB);
        pieces.CreatePiece(PIECE_CRAB);
        // One frame moves the crab under 3 of its 64 pixels, so it is still walking when the board
        // goes.
        pieces.UpdateAll(kFrame);
        if (clear)
        {
            pieces.Clear();
            EXPECT_EQ(pieces.GetCount(), 0);
            // A crab made after Clear shows that the manager can be used again, and leaves its
            // destructor a crab with no other pieces around it.
            pieces.CreatePiece(PIECE_CRAB);
        }
    }
}
