// The heroine: her eased swim and lean, the M key, and the fetch of landed
// hidden pearls from alternating sides (entering, picking up, carrying off
// and collecting), at any frame time; chests never fetched.
#include "AquaProject.h"
#include "HiddenPearlObj.h"
#include "KeyMap.h"
#include "NerillaObj.h"
#include "SceneHarness.h"
#include "SundukObj.h"
#include "cAquarium.h"
#include "vornAnimVAF.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::SceneTest;

namespace
{
// Plays out stretches of the heroine's life in a real aquarium scene and checks her state,
// position and pearl along the way. The fixture owns the scene and keeps a plain pointer to the
// heroine in it. Step moves the harness clock and the scene on together, and StepUntil repeats it
// until she reaches a state or time runs out. A fetch runs from swimming through fetch, pickup and
// carry to gone, and the tests wait for those states in that order.
constexpr float kDt = 1.0f / 60.0f;

// The list hands back untyped pointers, so the cast relies on the scene holding nothing but
// AquaObj.
int countTreasures(cAquarium& scene)
{
    int n = 0;
    for (int i = 0; i < scene.GetObjects()->Count(); ++i)
        n += static_cast<AquaObj*>(scene.GetObjects()->At(i))->GetKind() == AQUA_TREASURE;
    return n;
}
} // namespace

class Heroine : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        LoadGameData();
        scene = std::make_unique<cAquarium>();
        heroine = new NerillaObj(512, 0, 600, 1.0f, 0);
        scene->Add(heroine);
    }
    void TearDown() override
    {
        scene.reset();
        SceneTest::TearDown();
    }
    void Step(float dt)
    {
        Tick(dt);
        scene->Update(dt);
    }
    // Steps until the heroine is in this state (false after `seconds`).
    bool StepUntil(int state, float dt, float seconds)
    {
        // The state is looked at before each step, so a heroine already there costs no step. The
        // check after the loop catches a state reached by the very last one.
        for (float t = 0; t < seconds; t += dt)
        {
            if (heroine->GetState() == state)
                return true;
            Step(dt);
        }
        return heroine->GetState() == state;
    }

    std::unique_ptr<cAquarium> scene;
    NerillaObj* heroine = nullptr;
};

TEST_F(Heroine, FetchesALandedPearlPicksItUpCarriesItOffAndCollectsItAtAnyFrameTime)
{
    for (float dt : {1.0f / 60.0f, 1.0f / 6.0f, 0.2f})
    {
        SCOPED_TRACE(dt);
        // A new heroine each pass, because the old one would come in from the other side next time
        // and keep her larger scale. Clear drops the old one, so the pointer is replaced at once.
        scene->Clear();
        heroine = new NerillaObj(512, 0, 600, 1.0f, 0);
        scene->Add(heroine);
        // Emptied before the pearl is built, since building it already plays the first sound in
        // the list checked below.
        sounds.clear();
        auto* pearl = new HiddenPearlObj(400, 300, 100);
        scene->Add(pearl);

        // She swims on while the pearl rises, whirls and sinks.
        while (!pearl->IsLanded())
        {
            ASSERT_EQ(heroine->GetState(), HEROINE_SWIM);
            Step(dt);
        }
        // Copied now, because the pearl moves with her once she carries it.
        const Vec3 landed = pearl->GetPos();
        Step(dt);
        ASSERT_EQ(heroine->GetState(), HEROINE_FETCH);
        EXPECT_EQ(heroine->GetPearl(), pearl);
        EXPECT_LT(heroine->GetPos().x, -500.0f) << "the first fetch comes in from the left";
        EXPECT_FLOAT_EQ(heroine->GetPos().z, landed.z - 0.001f) << "just in front of the pearl";
        EXPECT_FLOAT_EQ(heroine->GetBaseScale(), 1.1f);

        ASSERT_TRUE(StepUntil(HEROINE_PICKUP, dt, 30.0f)) << "the fetch arrives and never stalls";
        EXPECT_NEAR(heroine->GetPos().x, landed.x, 20.0f);
        ASSERT_TRUE(StepUntil(HEROINE_CARRY, dt, 10.0f));
        // Carried at her hand (where it was as the frame began) as she
        // leaves on the far side.
        float lastX = heroine->GetPos().x;
        // With her at x 700 as a frame begins, the pearl must be at 734 after it. The frame that
        // turns her state to gone is checked as well, as the loop tests the state only before each
        // step.
        while (heroine->GetState() == HEROINE_CARRY)
        {
            Step(dt);
            EXPECT_NEAR(pearl->GetPos().x, lastX + 34.0f, 0.01f);
            EXPECT_GE(heroine->GetPos().x, lastX);
            lastX = heroine->GetPos().x;
            ASSERT_LT(lastX, 3000.0f);
        }
        EXPECT_EQ(heroine->GetState(), HEROINE_GONE);
        EXPECT_GT(lastX, 1700.0f);
        EXPECT_EQ(heroine->GetPearl(), nullptr);
        EXPECT_EQ(countTreasures(*scene), 1) << "collected, the pearl goes at the next update";
        Step(dt);
        EXPECT_EQ(countTreasures(*scene), 0);
        EXPECT_EQ(sounds, (std::vector<std::string>{"0.ogg", "4.ogg", "3.ogg", "5.ogg"}));
        EXPECT_FLOAT_EQ(heroine->GetBaseScale(), 1.1f) << "her fetching scale stays";
    }
}

TEST_F(Heroine, FetchesTheNearerOfTwoPearlsFirstAndTakesTurnsWithTheSides)
{
    // Both have landed by the time she looks.
    auto* nearer = new HiddenPearlObj(700, 300, 100);
    // The depths 100 and 250 lie far enough apart that the pearls' own small spread in depth,
    // about 7 either way, cannot swap them.
    auto* far = new HiddenPearlObj(300, 300, 250);
    // Run outside the scene so that she sees neither until both are down; otherwise she could set
    // off for whichever landed first. The one that lands earlier just waits through its further
    // updates.
    while (!far->IsLanded() || !nearer->IsLanded())
    {
        far->Update(kDt, nullptr);
        nearer->Update(kDt, nullptr);
    }
    scene->Add(nearer);
    scene->Add(far);
    Step(kDt);
    // The scan starts at the end of the list, the nearest in depth.
    EXPECT_EQ(heroine->GetPearl(), nearer);
    ASSERT_TRUE(StepUntil(HEROINE_GONE, kDt, 60.0f));
    Step(kDt);
    ASSERT_EQ(heroine->GetState(), HEROINE_FETCH);
    EXPECT_EQ(heroine->GetPearl(), far);
    EXPECT_GT(heroine->GetPos().x, 1700.0f) << "the second comes in from the right";
    vornAnimVAF* carry = resources->GetVAF("orvia3");
    ASSERT_NE(carry, nullptr);
    EXPECT_TRUE(carry->flipX) << "mirrored";
    ASSERT_TRUE(StepUntil(HEROINE_CARRY, kDt, 30.0f));
    EXPECT_LT(far->GetPos().x, heroine->GetPos().x) << "held in the hand on her left";
    ASSERT_TRUE(StepUntil(HEROINE_GONE, kDt, 60.0f));
    EXPECT_LT(heroine->GetPos().x, -700.0f) << "and she leaves to the left";
}

TEST_F(Heroine, NeverFetchesAChestThoughItSharesThePearlsKind)
{
    scene->Add(new SundukObj(600, 500, 100));
    for (int i = 0; i < 60 * 40; ++i)
        Step(kDt);
    EXPECT_EQ(heroine->GetState(), HEROINE_SWIM);
    EXPECT_EQ(heroine->GetPearl(), nullptr);
}

TEST_F(Heroine, SwimsEasedAndLeansIntoHerWay)
{
    heroine->SetPos(200, 0, 600);
    EXPECT_FALSE(heroine->IsFarFromTarget());
    heroine->SwimTo(800, 0, 600);
    EXPECT_TRUE(heroine->IsFarFromTarget());
    const float startX = heroine->GetPos().x;
    float pace = 0, firstPace = -1, lean = 0;
    for (int i = 0; i < 60 * 3; ++i)
    {
        const float before = heroine->GetPos().x;
        Step(kDt);
        pace = heroine->GetPos().x - before;
        if (firstPace < 0)
            firstPace = pace;
        // The sine ignores whole turns, so a rotation a little over a full circle counts the same
        // as one a little over zero.
        lean = std::max(lean, std::sin(heroine->GetRotation()));
    }
    EXPECT_GT(pace, 4 * firstPace) << "slow off the mark, then faster";
    EXPECT_GT(lean, 0.05f) << "leaning to the right as she swims right";
    for (int i = 0; i < 60 * 60 && heroine->IsFarFromTarget(); ++i)
        Step(kDt);
    EXPECT_FALSE(heroine->IsFarFromTarget());
    // Being near the target has a tolerance, so she may still be short of it: from 200 she has to
    // pass 700, not reach 800.
    EXPECT_GT(heroine->GetPos().x, startX + 500);
    for (int i = 0; i < 60 * 30; ++i)
        Step(kDt);
    EXPECT_NEAR(std::sin(heroine->GetRotation()), 0.0f, 0.02f) << "upright at rest";
    EXPECT_LE(heroine->GetPos().x, 800.0f) << "never past her target";

    heroine->SetSwimRate(0.07f);
    heroine->SwimTo(300, 0, 600);
    int frames = 0;
    while (heroine->IsFarFromTarget() && frames < 60 * 60)
    {
        Step(kDt);
        ++frames;
    }
    EXPECT_LT(frames, 60 * 4) << "a higher swim rate gets there sooner";
}

TEST_F(Heroine, TheMKeySendsHerSomewhereWhileSwimmingButNotDuringAFetch)
{
    platform::UseVirtualClock(kStartMs, 1);
    platform::Message press;
    press.type = platform::MessageType::KeyDown;
    press.key = 'M';
    platform::Message release = press;
    release.type = platform::MessageType::KeyUp;
    // Needs more than four frames, or the release is never sent and M stays down. Updates go
    // through the window's loop here instead of Step, because the key messages arrive there.
    auto pressM = [&](int frames)
    {
        window->RunFrames(frames,
                          [&](int i)
                          {
                              if (i == 2)
                                  platform::InjectMessage(press);
                              if (i == 4)
                                  platform::InjectMessage(release);
                              scene->Update(kDt);
                              return false;
                          });
    };
    ASSERT_FALSE(heroine->IsFarFromTarget());
    pressM(8);
    EXPECT_TRUE(heroine->IsFarFromTarget());

    auto* pearl = new HiddenPearlObj(500, 300, 100);
    scene->Add(pearl);
    while (heroine->GetState() != HEROINE_FETCH)
        Step(kDt);
    pressM(8);
    EXPECT_EQ(heroine->GetState(), HEROINE_FETCH);
    EXPECT_EQ(heroine->GetPearl(), pearl);
}

TEST_F(Heroine, GoneSheDrawsNothingButKeepsAPlace)
{
    const uint32_t background = 0xFF102040;
    // Draws the scene once without updating it and counts the pixels in the box that differ from
    // the background. The box is cut to the screen, so a part beyond the edge counts for nothing.
    auto lit = [&](int x0, int y0, int x1, int y1)
    {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(core()->BeginScene(nullptr));
        core()->Clear(background);
        scene->Render();
        core()->EndScene();
        EXPECT_TRUE(core()->ReadBackPixels(nullptr, pixels, w, h));
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                n += pixels[static_cast<size_t>(y) * w + x] != background;
        return n;
    };
    Step(kDt);
    const Vec3 p = heroine->GetPos();
    float s = 0;
    // The projected scale at her depth plus 0.2 is the size she is drawn at. With a projected
    // scale of 0.6 that makes 0.8, and her hips are 140 * 0.8 = 112 pixels above her floor point.
    AquaProject(0, p.z, &s);
    const float c = s + 0.2f;
    // Hovering, her hips are drawn 140 of her units above her floor point.
    const int hipsY = static_cast<int>(p.y - 140 * c);
    EXPECT_GT(lit(static_cast<int>(p.x) - 20, hipsY - 40, static_cast<int>(p.x) + 20, hipsY + 40), 500);
    // In the bounds, x and y are the left and right edges and z is the height.
    const Vec3 bounds = heroine->GetBounds();
    EXPECT_LT(bounds.x, p.x);
    EXPECT_GT(bounds.y, p.x);
    EXPECT_GT(bounds.z, 150.0f) << "a box as tall as she is";

    scene->Add(new HiddenPearlObj(500, 300, 100));
    ASSERT_TRUE(StepUntil(HEROINE_GONE, kDt, 60.0f));
    // This step also sweeps out the collected pearl, so a pixel drawn now could only be hers.
    Step(kDt);
    EXPECT_EQ(lit(0, 0, 1024, 768), 0);
    // A new target brings her back from gone at once, without a step.
    heroine->SwimTo(512, 0, 600);
    EXPECT_EQ(heroine->GetState(), HEROINE_SWIM);
}
