// The hidden-object game played with clicks on a real window: a level is won
// by clicking every listed item; only the nearest idle or hinted item under
// the cursor is tried, and only a name among the five shown counts; every
// other click is a miss, and the sixth in a row costs ten seconds; the hint
// lights the first scene item of the first listed name; the tutorial walks
// its steps with the heroine.
#include "Dialog.h"
#include "HOGObj.h"
#include "NerillaObj.h"
#include "PuzzleGameRig.h"
#include "cHOG.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace puzzlegame;

namespace
{
// A point where this item is the nearest one the cursor hits, if any.
bool pointOn(const std::vector<HOGObj*>& items, HOGObj* item, int& px, int& py)
{
    const vornRect& r = item->GetRect();
    for (float fy = 0.5f; fy > 0.05f; fy -= 0.1f)
        for (float fx = 0.5f; fx > 0.05f; fx -= 0.1f)
            for (int sx : {1, -1})
                for (int sy : {1, -1})
                {
                    const int x = static_cast<int>(r.x1 + (r.x2 - r.x1) * (0.5f + sx * (0.5f - fx)));
                    const int y = static_cast<int>(r.y1 + (r.y2 - r.y1) * (0.5f + sy * (0.5f - fy)));
                    HOGObj* nearest = nullptr;
                    for (auto it = items.rbegin(); it != items.rend() && !nearest; ++it)
                        if ((*it)->HitTest(static_cast<float>(x), static_cast<float>(y)))
                            nearest = *it;
                    if (nearest == item)
                    {
                        px = x;
                        py = y;
                        return true;
                    }
                }
    return false;
}

class GUIHiddenObjectGame : public PuzzleGameRig
{
  protected:
    void SetUp() override
    {
        PuzzleGameRig::SetUp();
        // The tutorial is done and its last tip shown: it stays out of the way.
        g_playerProfile.hogTutorialStep = cHOG::TUTORIAL_DONE;
    }
    std::vector<HOGObj*> Items() const { return OfKind<HOGObj>(AQUA_HOGITEM); }
    HOGObj* IdleNamed(const char* name) const
    {
        for (HOGObj* item : Items())
            if (std::strcmp(item->GetName(), name) == 0 && item->GetState() == HOGITEM_IDLE)
                return item;
        return nullptr;
    }
    // Clicks the first idle item of the name where no other item is nearer.
    void Find(const char* name)
    {
        HOGObj* item = IdleNamed(name);
        ASSERT_NE(item, nullptr) << name;
        int x = 0, y = 0;
        ASSERT_TRUE(pointOn(Items(), item, x, y)) << name << " lies under nearer items";
        ClickAt(x, y);
        EXPECT_NE(item->GetState(), HOGITEM_IDLE) << name;
    }
};
} // namespace

TEST_F(GUIHiddenObjectGame, ALevelIsWonByClickingEveryListedItem)
{
    cHOG& game = NewGame<cHOG>();
    Open(game, "hog_01");
    EXPECT_EQ(g_playerProfile.timeLeft, 240000.0f);
    // Equal names are merged in file order, with the count of further items.
    ASSERT_EQ(game.GetItems().size(), 8u);
    EXPECT_STREQ(game.GetItems()[2]->name, "Key");
    EXPECT_EQ(game.GetItems()[2]->extraCount, 2);
    Idle(30);
    int found = 0;
    while (!game.GetItems().empty())
    {
        ASSERT_EQ(game.GetOutcome(), OUTCOME_PLAYING);
        const std::string name = game.GetItems().front()->name;
        const int extra = game.GetItems().front()->extraCount;
        Find(name.c_str());
        ++found;
        if (extra > 0)
        {
            ASSERT_FALSE(game.GetItems().empty());
            EXPECT_EQ(game.GetItems().front()->name, name);
            EXPECT_EQ(game.GetItems().front()->extraCount, extra - 1);
        }
    }
    EXPECT_EQ(found, 10);
    EXPECT_EQ(game.GetMisses(), 0);
    EXPECT_EQ(game.GetOutcome(), OUTCOME_WON);
    EXPECT_EQ(Heard("7.ogg"), 10);
    // The found items rise, fade and are gone within two seconds.
    Idle(128);
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(game.WasHintFree());
}

TEST_F(GUIHiddenObjectGame, ARunOfMissesCostsThePenalty)
{
    cHOG& game = NewGame<cHOG>();
    Open(game, "hog_01");
    Idle(30);
    const float full = g_playerProfile.timeLeft;
    // Open water: no item there.
    auto miss = [&] { ClickAt(500, 300); };
    for (int i = 1; i <= cHOG::MISSES_ALLOWED; ++i)
    {
        miss();
        EXPECT_EQ(game.GetMisses(), i);
    }
    EXPECT_EQ(g_playerProfile.timeLeft, full) << "five misses are free";
    miss();
    EXPECT_EQ(g_playerProfile.timeLeft, full - cHOG::PENALTY_MS) << "the sixth costs ten seconds";
    EXPECT_EQ(game.GetMisses(), 0);

    // A find in between starts the count again; a found item is a miss.
    for (int i = 0; i < 4; ++i)
        miss();
    HOGObj* anchor = IdleNamed("Anchor");
    ASSERT_NE(anchor, nullptr);
    Find("Anchor");
    EXPECT_EQ(game.GetMisses(), 0);
    int x = static_cast<int>((anchor->GetRect().x1 + anchor->GetRect().x2) / 2);
    int y = static_cast<int>((anchor->GetRect().y1 + anchor->GetRect().y2) / 2);
    ClickAt(x, y);
    EXPECT_EQ(game.GetMisses(), 1) << "a rising item takes no click";
    EXPECT_EQ(g_playerProfile.timeLeft, full - cHOG::PENALTY_MS);

    // An item whose name is not among the five shown is a miss too: the
    // lantern is listed seventh.
    HOGObj* lantern = IdleNamed("Lantern");
    ASSERT_NE(lantern, nullptr);
    ASSERT_TRUE(pointOn(Items(), lantern, x, y));
    ClickAt(x, y);
    EXPECT_EQ(lantern->GetState(), HOGITEM_IDLE);
    EXPECT_EQ(game.GetMisses(), 2);

    // A clock under ten seconds drops to nothing.
    g_playerProfile.timeLeft = 4000;
    for (int i = 0; i < 4; ++i)
        miss();
    EXPECT_EQ(g_playerProfile.timeLeft, 0.0f);
}

TEST_F(GUIHiddenObjectGame, TheHintLightsTheFirstItemOfTheFirstNameAndNothingOnceItIsFound)
{
    // Two anchors: the hint always takes the first, even once it is found.
    scratch->Write("twin.lvl", "LEVEL 1 {\n TIME 100 MUSIC \"menu.ogg\" AQUARIUM \"level_reef\"\n"
                               " STATIC \"hog_anchor\" 200 600 300 1 \"Anchor\"\n"
                               " STATIC \"hog_anchor\" 600 600 300 1 \"Anchor\"\n"
                               " STATIC \"hog_nothing\" 400 600 300 1 \"Ghost\"\n"
                               " STATIC \"hog_boot\" 400 600 300 1 \"Boot\"\n}\n");
    cHOG& game = NewGame<cHOG>();
    Open(game, "twin");
    ASSERT_EQ(game.GetItems().size(), 2u) << "an unknown sprite is skipped, item and line";
    EXPECT_EQ(game.GetItems()[0]->extraCount, 1);
    EXPECT_FALSE(game.IsHintReady());
    EXPECT_FALSE(game.UseHint());
    Idle(static_cast<int>(cHOG::HINT_DELAY / kDt) + 2);
    ASSERT_TRUE(game.IsHintReady());
    ASSERT_TRUE(game.UseHint());
    EXPECT_FALSE(game.IsHintReady());
    Idle(1);
    const std::vector<HOGObj*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    HOGObj* first = items[0]->GetPos().x < 300 ? items[0] : items[1];
    HOGObj* second = first == items[0] ? items[1] : items[0];
    EXPECT_EQ(first->GetState(), HOGITEM_HINTED);
    EXPECT_TRUE(first->IsOnTop());
    EXPECT_EQ(second->GetState(), HOGITEM_IDLE);
    EXPECT_FALSE(game.WasHintFree());
    // Five seconds later the hint has gone out.
    Idle(static_cast<int>(5.0f / kDt) + 2);
    EXPECT_EQ(first->GetState(), HOGITEM_IDLE);

    // The first anchor found just as the next hint comes: it finds it rising
    // and shows nothing, though the other anchor lies idle.
    for (int i = 0; i < 64 * 20 && !game.IsHintReady(); ++i)
        Idle(1);
    ClickAt(200, 600);
    ASSERT_EQ(first->GetState(), HOGITEM_RISING);
    ASSERT_TRUE(game.UseHint());
    Idle(1);
    EXPECT_EQ(second->GetState(), HOGITEM_IDLE);
    EXPECT_FALSE(game.IsHintReady()) << "the hint is used up all the same";

    // A new level keeps the hint timer but makes the hint free again.
    game.LoadLevel("twin");
    EXPECT_TRUE(game.WasHintFree());
    EXPECT_GT(game.GetHintTimer(), 0.0f);
}

TEST_F(GUIHiddenObjectGame, TheTutorialWalksItsStepsWithTheHeroine)
{
    g_playerProfile.hogTutorialStep = 0;
    cHOG& game = NewGame<cHOG>();
    Open(game, "hog_01");
    auto* heroine = static_cast<NerillaObj*>(scene->FindByKind(AQUA_NERILLA));
    ASSERT_NE(heroine, nullptr);
    auto until = [&](int step, int seconds)
    {
        for (int i = 0; i < seconds * 64 && g_playerProfile.hogTutorialStep < step; ++i)
            Idle(1);
        return g_playerProfile.hogTutorialStep;
    };
    // She comes in from the left and speaks; a click after a second closes
    // her bubble (and counts as a miss, as every click does).
    Idle(1);
    EXPECT_EQ(g_playerProfile.hogTutorialStep, 1);
    EXPECT_LT(heroine->GetPos().x, 0.0f);
    ASSERT_EQ(until(2, 30), 2);
    EXPECT_EQ(game.GetDialog()->GetState(), DIALOG_OPENING);
    EXPECT_EQ(Heard("2.ogg"), 1);
    for (int tip = 0; tip < 2; ++tip)
    {
        Idle(100);
        ClickAt(500, 300);
        ASSERT_EQ(until(tip == 0 ? 5 : 6, 30), tip == 0 ? 5 : 6) << "tip " << tip;
        EXPECT_EQ(Heard("2.ogg"), 2) << "the second tip came with the first close";
    }
    // Step 6 waits for five misses in a row: the two clicks that closed the
    // tips are undone by a find, and four are too few.
    EXPECT_EQ(Heard("2.ogg"), 2);
    EXPECT_EQ(game.GetMisses(), 2);
    Find("Anchor");
    for (int i = 0; i < 4; ++i)
        ClickAt(500, 300);
    Idle(64);
    EXPECT_EQ(g_playerProfile.hogTutorialStep, 6);
    ClickAt(500, 300);
    ASSERT_EQ(until(8, 30), 8);
    EXPECT_EQ(Heard("2.ogg"), 3);
    Idle(100);
    ClickAt(500, 300);
    ASSERT_EQ(until(9, 30), 9);

    // A finished tutorial goes back to its last tip in the next run.
    NewGame<cHOG>();
    EXPECT_EQ(g_playerProfile.hogTutorialStep, cHOG::TUTORIAL_MISS_STEP);
}

TEST(HiddenObjectGame, WithoutAFileTheLevelStaysAndTheClockStillStarts)
{
    PlayerProfile saved = g_playerProfile;
    g_playerProfile = PlayerProfile{};
    g_playerProfile.timeLimit = 5000;
    g_playerProfile.timeLeft = 1;
    {
        cHOG game;
        EXPECT_EQ(game.GetMode(), LEVEL_HOG);
        EXPECT_EQ(game.GetPos().z, -400.0f);
        EXPECT_TRUE(game.LoadLevel("no_such_level"));
        EXPECT_FALSE(game.ReadLevel("no_such_level.lvl"));
        EXPECT_EQ(g_playerProfile.timeLeft, 5000.0f);
        EXPECT_EQ(game.GetOutcome(), OUTCOME_WON) << "no list, nothing to find";
        g_playerProfile.hasResume = 1;
        game.SaveState();
        EXPECT_EQ(g_playerProfile.hasResume, 0);
        // The panel slides in and out at 300 pixels a second.
        game.Start();
        game.Tick(0.5f);
        EXPECT_FLOAT_EQ(game.GetPanelX(), cHOG::PANEL_HIDDEN_X - 150);
        game.Tick(1.0f);
        EXPECT_FLOAT_EQ(game.GetPanelX(), cHOG::PANEL_SHOWN_X);
        game.Stop();
        game.Tick(0.1f);
        EXPECT_FLOAT_EQ(game.GetPanelX(), cHOG::PANEL_SHOWN_X + 30);
    }
    g_playerProfile = saved;
}
