// The hidden-object items and the memory oysters as scene objects, over the
// game's data: an item fades in, takes a hint for five seconds, and once
// found can no longer be hit while it rises, eases to the centre and fades;
// an oyster comes up, wobbles only as the mouse comes over it, opens only
// from rest, closes from anywhere, leaves, and once its picture is let go
// shows an empty shell. Missing pictures draw nothing and break nothing.
#include "BubbleChipObj.h"
#include "HOGObj.h"
#include "OysterMiniObj.h"
#include "SceneHarness.h"
#include "cAquarium.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kDt = 1.0f / 64;

class PuzzleObjects : public testing_support::SceneTest
{
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        LoadGameData();
        scene = std::make_unique<cAquarium>();
        g_aquarium = scene.get();
    }
    void TearDown() override
    {
        g_aquarium = nullptr;
        scene.reset();
        SceneTest::TearDown();
    }
    void Step(AquaObj& o, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Tick(kDt);
            o.Update(kDt, scene->GetObjects());
        }
    }
    std::unique_ptr<cAquarium> scene;
};
} // namespace

TEST_F(PuzzleObjects, AFoundItemCannotBeHitAndEasesToTheCentreAsItFades)
{
    vornSprite* anchor = resources->GetSprite("hog_anchor");
    ASSERT_NE(anchor, nullptr);
    HOGObj item(200, 600, 300, 1.0f, "Anchor", anchor);
    EXPECT_EQ(item.GetKind(), AQUA_HOGITEM);
    const vornRect r = item.GetRect();
    EXPECT_FLOAT_EQ(r.x1, 200 - anchor->hotX);
    EXPECT_FLOAT_EQ(r.y2, 600 + anchor->srcH - anchor->hotY);
    EXPECT_FLOAT_EQ(item.GetBounds().z, anchor->srcH);
    Step(item, 32);
    EXPECT_FLOAT_EQ(item.GetItemAlpha(), 1.0f) << "faded in";
    EXPECT_TRUE(item.HitTest(200, 600));

    // Hinted: on top for five seconds, then idle again.
    item.SetState(HOGITEM_HINTED);
    EXPECT_TRUE(item.IsOnTop());
    EXPECT_TRUE(item.HitTest(200, 600));
    Step(item, 5 * 64 - 4);
    EXPECT_EQ(item.GetState(), HOGITEM_HINTED);
    Step(item, 8);
    EXPECT_EQ(item.GetState(), HOGITEM_IDLE);

    // Found straight from a hint.
    item.SetState(HOGITEM_HINTED);
    item.SetState(HOGITEM_FOUND);
    const float before = HOGObj::FoundDepthStep();
    Step(item, 1);
    EXPECT_EQ(item.GetState(), HOGITEM_RISING);
    EXPECT_EQ(Heard("7.ogg"), 1);
    EXPECT_FLOAT_EQ(item.GetPos().z, -100.0f - before) << "drawn in front of the scene";
    EXPECT_FLOAT_EQ(HOGObj::FoundDepthStep(), before + 0.001f);
    EXPECT_FALSE(item.HitTest(200, 600));
    float distance = std::hypot(item.GetPos().x - 512, item.GetPos().y - 384);
    while (!item.IsDead())
    {
        Step(item, 1);
        const float now = std::hypot(item.GetPos().x - 512, item.GetPos().y - 384);
        EXPECT_LT(now, distance);
        distance = now;
        EXPECT_LE(item.GetScale(), 1.2f);
        EXPECT_FALSE(item.HitTest(200, 600));
    }
    EXPECT_FLOAT_EQ(item.GetItemAlpha(), 0.0f);
    EXPECT_EQ(item.GetRect().x1, r.x1) << "the hit rectangle stays where it lay";
}

TEST_F(PuzzleObjects, ADiscardedItemFadesOutAndLongNamesAreCut)
{
    const std::string longName(80, 'n');
    HOGObj item(100, 100, 10, 0.5f, longName.c_str(), resources->GetSprite("hog_key"));
    EXPECT_EQ(std::string(item.GetName()), longName.substr(0, 63));
    Step(item, 64);
    item.SetState(HOGITEM_DISCARDED);
    EXPECT_FALSE(item.HitTest(100, 100));
    Step(item, 62);
    EXPECT_FALSE(item.IsDead());
    Step(item, 4);
    EXPECT_TRUE(item.IsDead());

    // Without a picture it draws nothing and is never hit.
    HOGObj bare(100, 100, 10, 1.0f, nullptr, nullptr);
    EXPECT_FALSE(bare.HitTest(100, 100));
    bare.Render();
    Step(bare, 2);
}

TEST_F(PuzzleObjects, AnOysterComesUpOpensOnlyFromRestAndClosesFromAnywhere)
{
    OysterMiniObj o(2, 400, 0, 300, resources->GetAnimation("aniUstrica"));
    EXPECT_EQ(o.GetKind(), AQUA_MINIOYSTER);
    EXPECT_EQ(o.GetState(), MINIOYSTER_WAITING);
    EXPECT_FLOAT_EQ(o.GetPresence(), 0.0f);
    const float s = o.GetScale();
    EXPECT_NEAR(o.GetRect().x2 - o.GetRect().x1, 112 * s, 1e-3);
    EXPECT_NEAR(o.GetRect().y2 - o.GetRect().y1, 55 * s, 1e-3);
    EXPECT_TRUE(o.HitTest(400, o.GetPos().y));
    o.SetState(MINIOYSTER_OPEN_REQUESTED);
    EXPECT_EQ(o.GetState(), MINIOYSTER_WAITING) << "not from waiting";
    int frames = 0;
    while (o.GetState() != MINIOYSTER_CLOSED && frames < 128)
    {
        Step(o, 1);
        ++frames;
        if (o.GetState() == MINIOYSTER_APPEARING)
        {
            o.SetState(MINIOYSTER_OPEN_REQUESTED);
            EXPECT_EQ(o.GetState(), MINIOYSTER_APPEARING) << "not while appearing";
        }
    }
    ASSERT_EQ(o.GetState(), MINIOYSTER_CLOSED);
    EXPECT_EQ(Heard("10.ogg"), 1);
    EXPECT_FLOAT_EQ(o.GetPresence(), 1.0f);

    o.SetState(MINIOYSTER_OPEN_REQUESTED);
    Step(o, 1);
    EXPECT_EQ(o.GetState(), MINIOYSTER_OPENING);
    EXPECT_EQ(Heard("11.ogg"), 1);
    o.SetState(MINIOYSTER_OPEN_REQUESTED);
    EXPECT_EQ(o.GetState(), MINIOYSTER_OPENING) << "not while opening";
    Step(o, 40);
    EXPECT_EQ(o.GetState(), MINIOYSTER_OPEN);
    EXPECT_EQ(o.GetPicture(), 2);

    // Closing from the middle of the opening runs the lid back from there.
    o.SetState(MINIOYSTER_CLOSE_REQUESTED);
    Step(o, 40);
    EXPECT_EQ(o.GetState(), MINIOYSTER_CLOSED);
    EXPECT_EQ(o.GetShellFrame(), 0);
    o.SetState(MINIOYSTER_OPEN_REQUESTED);
    Step(o, 4);
    o.SetState(MINIOYSTER_CLOSE_REQUESTED);
    Step(o, 40);
    EXPECT_EQ(o.GetState(), MINIOYSTER_CLOSED);

    // Let go, the picture rises in a bubble of the scene; the shell is empty.
    o.ReleasePicture();
    EXPECT_EQ(o.GetPicture(), -1);
    ASSERT_EQ(scene->GetObjects()->Count(), 1);
    EXPECT_EQ(static_cast<AquaObj*>(scene->GetObjects()->At(0))->GetKind(), AQUA_PRIZE);
    o.ReleasePicture();
    EXPECT_EQ(scene->GetObjects()->Count(), 1) << "only once";

    // Told to leave, it shrinks away and dies.
    o.SetState(MINIOYSTER_LEAVING);
    EXPECT_EQ(Heard("10.ogg"), 2);
    Step(o, 40);
    EXPECT_TRUE(o.IsDead());
    EXPECT_EQ(o.GetState(), MINIOYSTER_GONE);
    o.SetState(7);
    EXPECT_EQ(o.GetState(), MINIOYSTER_GONE) << "other values do nothing";
}

TEST_F(PuzzleObjects, WithoutItsPicturesAnOysterStillPlays)
{
    // Nothing of the oyster's own art and no picture: no crash, no drawing.
    resources.reset();
    g_resManager = nullptr;
    OysterMiniObj o(1, 400, 0, 300, nullptr);
    for (int i = 0; i < 64; ++i)
        Step(o, 1);
    EXPECT_EQ(o.GetState(), MINIOYSTER_CLOSED);
    EXPECT_EQ(o.GetShellFrame(), -1);
    o.SetState(MINIOYSTER_OPEN_REQUESTED);
    Step(o, 3);
    EXPECT_EQ(o.GetState(), MINIOYSTER_OPEN);
    o.Render();
    o.RenderShadow();
    o.ReleasePicture();
    EXPECT_EQ(o.GetPicture(), -1);
    HOGObj item(1, 1, 1, 1, "x", nullptr);
    item.SetState(HOGITEM_FOUND);
    Step(item, 2);
    item.Render();
}
