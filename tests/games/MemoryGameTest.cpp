// The memory game played with clicks on a real window: a level is won by
// opening every pair; a pair lets its pictures rise away and stays on the
// board as closed, empty shells; a wrong pair closes again; while two are
// open no third opens; pictures match by id, so the two coins never do; the
// tip is shown once per player.
#include "BubbleChipObj.h"
#include "Dialog.h"
#include "OysterMiniObj.h"
#include "PuzzleGameRig.h"
#include "cMemoryGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace puzzlegame;

namespace
{
class GUIMemoryGame : public PuzzleGameRig
{
  protected:
    void SetUp() override
    {
        PuzzleGameRig::SetUp();
        // The tip has been seen: its dialog stays away.
        g_playerProfile.memoryHintShown = 1;
    }
    std::vector<OysterMiniObj*> Oysters() const { return OfKind<OysterMiniObj>(AQUA_MINIOYSTER); }
    // Waits until every oyster rests closed (they come up one after another).
    void UntilAllClosed()
    {
        for (int i = 0; i < 64 * 5; ++i)
        {
            bool closed = true;
            for (OysterMiniObj* o : Oysters())
                closed = closed && o->GetState() == MINIOYSTER_CLOSED;
            if (closed)
                return;
            Idle(1);
        }
        FAIL() << "the oysters never came to rest";
    }
    void Open(OysterMiniObj* o)
    {
        const Vec3 at = o->GetPos();
        ClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    void UntilOpen(OysterMiniObj* o)
    {
        for (int i = 0; i < 64 && o->GetState() != MINIOYSTER_OPEN; ++i)
            Idle(1);
        ASSERT_EQ(o->GetState(), MINIOYSTER_OPEN) << "oyster at " << o->GetPos().x;
    }
    // The second of two opens fully, and in the frame it does the game
    // compares the pair and closes both: frames until the lid is all the way
    // up and the pair has been told to close.
    void UntilCompared(OysterMiniObj* second)
    {
        int widest = 0;
        auto closing = [&]
        {
            const int s = second->GetState();
            return s == MINIOYSTER_CLOSE_REQUESTED || s == MINIOYSTER_CLOSING;
        };
        for (int i = 0; i < 64 && !(widest == kLastLidFrame && closing()); ++i)
        {
            Idle(1);
            EXPECT_NE(second->GetState(), MINIOYSTER_OPEN) << "an open pair is closed in the frame it opens";
            widest = std::max(widest, second->GetShellFrame());
        }
        ASSERT_EQ(widest, kLastLidFrame) << "oyster at " << second->GetPos().x;
        ASSERT_TRUE(closing());
    }
    static constexpr int kLastLidFrame = 9;
};
} // namespace

TEST_F(GUIMemoryGame, ALevelIsWonByOpeningEveryPair)
{
    cMemoryGame& game = NewGame<cMemoryGame>();
    PuzzleGameRig::Open(game, "mem_01");
    UntilAllClosed();
    const std::vector<OysterMiniObj*> oysters = Oysters();
    ASSERT_EQ(oysters.size(), 8u);
    std::map<int, std::vector<OysterMiniObj*>> pairs;
    for (OysterMiniObj* o : oysters)
        pairs[o->GetPicture()].push_back(o);
    for (auto& [picture, pair] : pairs)
    {
        ASSERT_EQ(pair.size(), 2u) << picture;
        ASSERT_EQ(game.GetOutcome(), OUTCOME_PLAYING);
        const int leaves = Heard("10.ogg"), opens = Heard("11.ogg");
        const size_t bubbles = OfKind<BubbleChipObj>(AQUA_PRIZE).size();
        Open(pair[0]);
        UntilOpen(pair[0]);
        Open(pair[1]);
        UntilCompared(pair[1]);
        EXPECT_EQ(Heard("11.ogg"), opens + 2);
        // Both pictures rise away in bubbles; the shells hop, close and stay.
        EXPECT_EQ(pair[0]->GetPicture(), -1) << picture;
        EXPECT_EQ(pair[1]->GetPicture(), -1) << picture;
        EXPECT_EQ(Heard("10.ogg"), leaves + 2);
        // (earlier pairs' bubbles may have risen off the screen meanwhile)
        EXPECT_GE(OfKind<BubbleChipObj>(AQUA_PRIZE).size(), 2u);
        EXPECT_LE(OfKind<BubbleChipObj>(AQUA_PRIZE).size(), bubbles + 2);
        Idle(40);
        for (OysterMiniObj* o : pair)
        {
            EXPECT_EQ(o->GetState(), MINIOYSTER_CLOSED);
            EXPECT_FALSE(o->IsDead());
        }
    }
    Idle(1);
    EXPECT_EQ(game.GetOutcome(), OUTCOME_WON);
    EXPECT_EQ(Oysters().size(), 8u) << "the matched shells stay on the board";

    // An empty shell opened again shows nothing and matches nothing.
    Open(oysters[0]);
    UntilOpen(oysters[0]);
    Open(oysters[1]);
    UntilCompared(oysters[1]);
    Idle(40);
    EXPECT_EQ(oysters[0]->GetState(), MINIOYSTER_CLOSED);
    EXPECT_EQ(Heard("10.ogg"), 2 * 4 + 8) << "no leave: the eight came up, four pairs left";
}

TEST_F(GUIMemoryGame, AWrongPairClosesAgainAndNoThirdOpensMeanwhile)
{
    // Both coins, 3 and 5: the same animation, but never a pair.
    scratch->Write("coins.lvl", "LEVEL 1 {\n TIME 100 MUSIC \"menu.ogg\" AQUARIUM \"level_lagoon\"\n"
                                " OYSTER 3 300 0 470\n OYSTER 5 500 0 470\n OYSTER 1 700 0 470\n"
                                " OYSTER 9 100 0 470\n}\n");
    cMemoryGame& game = NewGame<cMemoryGame>();
    PuzzleGameRig::Open(game, "coins");
    UntilAllClosed();
    std::vector<OysterMiniObj*> o = Oysters();
    ASSERT_EQ(o.size(), 3u) << "picture 9 adds no oyster";
    std::map<int, OysterMiniObj*> byPicture;
    for (OysterMiniObj* each : o)
        byPicture[each->GetPicture()] = each;
    OysterMiniObj* coin3 = byPicture.at(3);
    OysterMiniObj* coin5 = byPicture.at(5);
    OysterMiniObj* jelly = byPicture.at(1);
    Open(coin3);
    Open(coin5);
    // Two are opening: a click on the third is used up and opens nothing.
    Open(jelly);
    EXPECT_EQ(jelly->GetState(), MINIOYSTER_CLOSED);
    UntilCompared(coin5);
    Idle(40);
    EXPECT_EQ(coin3->GetState(), MINIOYSTER_CLOSED);
    EXPECT_EQ(coin5->GetState(), MINIOYSTER_CLOSED);
    EXPECT_EQ(coin3->GetPicture(), 3);
    EXPECT_EQ(coin5->GetPicture(), 5);
    EXPECT_EQ(game.GetOutcome(), OUTCOME_PLAYING);
    game.Stop();
    Open(jelly);
    EXPECT_EQ(jelly->GetState(), MINIOYSTER_CLOSED) << "a stopped game takes no clicks";
}

TEST_F(GUIMemoryGame, TheTipIsShownOncePerPlayerAtTheNearestFullOyster)
{
    g_playerProfile.memoryHintShown = 0;
    {
        cMemoryGame& game = NewGame<cMemoryGame>();
        PuzzleGameRig::Open(game, "mem_01");
        Idle(64 * 6);
        EXPECT_EQ(game.GetDialog()->GetState(), DIALOG_SHOWN);
        EXPECT_EQ(g_playerProfile.memoryHintShown, 1);
        EXPECT_EQ(Heard("2.ogg"), 1);
        // At the last oyster of the scene's list that holds a picture.
        OysterMiniObj* nearest = Oysters().back();
        EXPECT_FLOAT_EQ(game.GetDialog()->GetY(), nearest->GetPos().y);
    }
    scene->Clear();
    cMemoryGame& again = NewGame<cMemoryGame>();
    PuzzleGameRig::Open(again, "mem_01");
    Idle(64 * 12);
    EXPECT_EQ(again.GetDialog()->GetState(), DIALOG_HIDDEN);
    EXPECT_EQ(Heard("2.ogg"), 1);
    // The next level sends the oysters away: they leave and die.
    const size_t before = Oysters().size();
    again.LoadLevel("mem_02");
    Idle(64 * 2);
    EXPECT_EQ(Oysters().size(), 8u);
    EXPECT_NE(before, 0u);
    scene->Clear();
}

TEST_F(GUIMemoryGame, TheKeysIAndYCloseAndRaiseTheOystersAndTheMouseSetsOneWobbling)
{
    cMemoryGame& game = NewGame<cMemoryGame>();
    PuzzleGameRig::Open(game, "mem_01");
    UntilAllClosed();
    const std::vector<OysterMiniObj*> oysters = Oysters();
    OysterMiniObj* a = oysters[0];
    const Vec3 at = a->GetPos();
    // Coming over a shell sets it wobbling.
    Frames({{Mouse(MessageType::MouseMove, static_cast<int>(at.x), static_cast<int>(at.y))}, {}, {}, {}});
    EXPECT_TRUE(a->IsHovered());
    EXPECT_NE(a->GetWobble(), 0.0f);
    Frames({{Mouse(MessageType::MouseMove, 5, 5)}, {}});
    EXPECT_FALSE(a->IsHovered());

    Open(a);
    UntilOpen(a);
    auto press = [](int vk)
    {
        Message down, up;
        down.type = MessageType::KeyDown;
        up.type = MessageType::KeyUp;
        down.key = up.key = vk;
        return Step{down, up};
    };
    Frames({press(OysterMiniObj::KEY_CLOSE), {}});
    EXPECT_NE(a->GetState(), MINIOYSTER_OPEN);
    Idle(40);
    for (OysterMiniObj* o : oysters)
        EXPECT_EQ(o->GetState(), MINIOYSTER_CLOSED);

    const int plops = Heard("10.ogg");
    Frames({press(OysterMiniObj::KEY_RAISE), {}});
    for (OysterMiniObj* o : oysters)
        EXPECT_TRUE(o->GetState() == MINIOYSTER_WAITING || o->GetState() == MINIOYSTER_APPEARING);
    UntilAllClosed();
    EXPECT_EQ(Heard("10.ogg"), plops + 8) << "each comes up again with its sound";
    EXPECT_NE(a->GetPicture(), -1) << "and keeps its picture";
}
