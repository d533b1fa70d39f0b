// Bubbles and the scenery objects: how bubbles rise and end, when vents
// burst on the system clock, how the sun rays flash, how the weed sways,
// and that missing pictures draw nothing.
#include "AlgaeObj.h"
#include "Bubble.h"
#include "BubbleObj.h"
#include "Bubbles.h"
#include "CausticObj.h"
#include "SceneRig.h"
#include "StaticObj.h"
#include "SunRayObj.h"
#include "vornSprite.h"

#include <cmath>

using scene_test::SceneRig;

namespace
{
constexpr float kDt = 0.02f;

// A bubble from the rig's pattern with chosen start values.
struct TestBubble
{
    Bubble b;
    TestBubble(float phase, float delay, float rise) : b(g_resManager->GetSprite("ls_bubble"), 500, 700, 1)
    {
        b.phase = phase;
        b.delay = delay;
        b.riseSpeed = rise;
        b.size = 0.1f;
        b.drift = 0.0f;
    }
};

// Seconds of updates until the bubble ends (or the limit).
float lifetime(Bubble& b, float limit)
{
    float t = 0.0f;
    while (t < limit)
    {
        t += kDt;
        if (b.Update(kDt))
            break;
    }
    return t;
}

int lit(const std::vector<uint32_t>& pixels)
{
    int n = 0;
    for (uint32_t p : pixels)
        n += (p & 0xFFFFFF) != 0;
    return n;
}
} // namespace

TEST_F(SceneRig, BubblesWaitTheirDelayThenRiseAndLiveAtMostTenSeconds)
{
    TestBubble started(9, 3, 50);
    const float y0 = started.b.y;
    EXPECT_FALSE(started.b.Update(kDt));
    EXPECT_LT(started.b.y, y0) << "a bubble whose phase has passed its delay sets off at once";

    // Phase 0 against delay 20 waits 20 / 3 seconds without moving.
    TestBubble waiting(0, 20, 50);
    float t = 0.0f;
    while (waiting.b.y == 700.0f && t < 10.0f)
    {
        waiting.b.Update(kDt);
        t += kDt;
    }
    EXPECT_NEAR(t, 20.0f / 3.0f, 2 * kDt);

    // A slow bubble fades out ten seconds after it set off; a fast one
    // leaves the top of the screen first.
    TestBubble slow(5, 0, 0);
    slow.b.riseSpeed = -1000.0f; // kept on screen by sinking
    EXPECT_NEAR(lifetime(slow.b, 20), 10.0f, 2 * kDt);
    TestBubble fast(5, 0, 400);
    EXPECT_LT(lifetime(fast.b, 20), 3.0f);

    // A carrier sets off at its first update, at size 1.2.
    Bubble carrier(resources->GetSprite("ls_bubble"), 300, 600, 1);
    carrier.RandomizeCarrier();
    EXPECT_EQ(carrier.size, 1.2f);
    EXPECT_EQ(carrier.delay, 0.0f);
    carrier.Update(kDt);
    EXPECT_LT(carrier.y, 600.0f);
}

TEST_F(SceneRig, ABurstHoldsAtLeastFiftyBubblesAndEndsWhenTheLastOneDoes)
{
    int smallest = 1000, largest = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        core->SeedRandom(seed);
        Bubbles burst(500, 700, 1);
        smallest = std::min(smallest, burst.Count());
        largest = std::max(largest, burst.Count());
    }
    EXPECT_GE(smallest, 50);
    EXPECT_LE(largest, 150);
    EXPECT_GT(largest, smallest);

    Bubbles burst(500, 700, 1);
    // Delay the whole burst: while every bubble waits, it is not over.
    for (int i = 0; i < burst.Count(); ++i)
    {
        burst.At(i)->phase = 0.0f;
        burst.At(i)->delay = 1.0f;
    }
    EXPECT_FALSE(burst.Update(kDt));
    int steps = 0;
    while (!burst.Update(kDt))
        ASSERT_LT(++steps, 2000) << "every bubble ends within its ten seconds";
    EXPECT_EQ(burst.Count(), 0);
}

TEST_F(SceneRig, AVentBurstsWhenItsBurstIsOverAndItsDelayHasPassed)
{
    const struct
    {
        const char* what;
        int first, least, greatest;
        uint32_t firstAt; // ms after construction of the first burst
        uint32_t gap;     // least ms between the starts of later bursts
    } cases[] = {
        {"first delay 0 bursts at the first update a millisecond later", 0, 3000, 3000, 1, 3000},
        {"a negative delay counts as 0", -400, -10, -5, 1, 0},
        {"a greatest delay below the least uses the least", 200, 4000, 100, 201, 4000},
    };
    for (const auto& c : cases)
    {
        platform::UseVirtualClock(kClockStart, 0);
        BubbleObj vent(500, 0, 300, 1, c.first, c.least, c.greatest);
        vent.Update(kDt, nullptr);
        EXPECT_EQ(vent.GetBurstCount(), 0) << c.what << ": nothing at construction time";

        // Step the clock a millisecond at a time to find the first burst.
        uint32_t waited = 0;
        while (vent.GetBurstCount() == 0 && waited < 10000)
        {
            platform::AdvanceVirtualClock(1);
            ++waited;
            vent.Update(0.0f, nullptr);
        }
        EXPECT_EQ(waited, c.firstAt) << c.what;

        // The next burst needs the first one gone and the gap passed.
        uint32_t since = 0;
        while (vent.GetBurstCount() == 1 && since < 60000)
        {
            platform::AdvanceVirtualClock(10);
            since += 10;
            vent.Update(0.1f, nullptr);
        }
        EXPECT_GT(since, c.gap) << c.what;
        // A burst is over within about 1.7 s of these updates (its last
        // bubble waits at most 6.7 s of phase and lives at most 10 s).
        EXPECT_LE(since, std::max<uint32_t>(c.gap + 10, 1700)) << c.what;
    }
}

TEST_F(SceneRig, ASunRayWhoseTimerFiresWhileFlashingFlashesOn)
{
    auto* ray = new SunRayObj(100, 20);
    scene->Add(ray);
    SunRayObj& sun = *ray;
    // Every ray's wait is at most 5 s: after it, each is flashing.
    platform::AdvanceVirtualClock(5001);
    sun.Update(kDt, nullptr);
    for (int i = 0; i < SunRayObj::RAYS; ++i)
        ASSERT_TRUE(sun.GetRay(i).flashing) << i;
    const float phase = sun.GetRay(0).phase;
    EXPECT_NEAR(phase, 0.5f * kDt, 1e-6f);
    // Another wait passes mid-flash: the flash is not started over.
    platform::AdvanceVirtualClock(5001);
    sun.Update(kDt, nullptr);
    EXPECT_NEAR(sun.GetRay(0).phase, 2 * 0.5f * kDt, 1e-6f);
    EXPECT_TRUE(sun.GetRay(0).flashing);
    // A flash runs its phase to pi, about 6.28 s, then the ray rests.
    float t = 2 * kDt;
    bool drawn = false;
    while (sun.GetRay(0).flashing && t < 10)
    {
        sun.Update(kDt, nullptr);
        t += kDt;
        if (!drawn && t > 1.5f)
        {
            EXPECT_GT(lit(Draw()), 1000) << "flashing rays are drawn";
            drawn = true;
        }
    }
    EXPECT_NEAR(t, 6.2832f, 2 * kDt);
}

TEST_F(SceneRig, WeedSwaysAboveItsRootAndAFlatSpriteStandsStill)
{
    // Drawn on its own, the swaying weed moves only above its root row.
    // Horizon 384 puts the floor point (height 0, depth 100) on row 668.
    WriteScript("AQUARIUM a 384 { ALGAE weed 512 0 100 6 }\nAQUARIUM b 384 { ALGAE flat 512 0 100 6 }");
    auto rows = [&](const std::vector<uint32_t>& px, int from, int to)
    {
        std::vector<uint32_t> out;
        for (int y = from; y < to; ++y)
            for (int x = 490; x < 534; ++x)
                out.push_back(px[static_cast<size_t>(y) * 1024 + x]);
        return out;
    };
    const int top = 668 - scene_test::kWeedHotY; // screen row of the sprite's top
    scene->Load("a");
    scene->Update(0.0f);
    const auto before = Draw();
    for (int i = 0; i < 40; ++i)
        scene->Update(0.05f);
    const auto after = Draw();
    EXPECT_NE(rows(before, top, 668), rows(after, top, 668)) << "the rows above the root wave";
    EXPECT_EQ(rows(before, 668, 674), rows(after, 668, 674)) << "the root stands still";
    EXPECT_GT(lit(before), 0);
    auto* weed = dynamic_cast<AlgaeObj*>(Object(0));
    ASSERT_NE(weed, nullptr);
    EXPECT_EQ(weed->GetBounds().z, static_cast<float>(scene_test::kWeedHotY));

    // Hot y 0: drawn whole and still.
    scene->Load("b");
    scene->Update(0.0f);
    const auto flatBefore = Draw();
    for (int i = 0; i < 40; ++i)
        scene->Update(0.05f);
    EXPECT_EQ(flatBefore, Draw());
    EXPECT_EQ(lit(flatBefore), scene_test::kWeedW * scene_test::kWeedH);
}

TEST_F(SceneRig, TheCausticIsDrawnFirstAndTheSunRaysLast)
{
    WriteScript(
        "AQUARIUM a 1100 { SUN 480 0 STATIC rock 512 0 3999 20 f CAUSTIC 0 255 STATIC rock 512 0 -999 1 f }");
    scene->Load("a");
    scene->Update(0.0f);
    PtrArray* list = scene->GetObjects();
    EXPECT_EQ(static_cast<AquaObj*>(list->At(0))->GetKind(), AQUA_CAUSTIC);
    EXPECT_EQ(static_cast<AquaObj*>(list->At(list->Count() - 1))->GetKind(), AQUA_SUNRAY);
}

TEST_F(SceneRig, MissingPicturesDrawNothingAndChangeNoSharedSprite)
{
    g_resManager = nullptr;
    WriteScript("AQUARIUM a 1100 { FON back 0 CAUSTIC 100 200 SUN 100 10 STATIC rock 100 0 0 1 t "
                "SHADOW rock 1 0 0 ALGAE weed 1 0 0 5 BUBBLE 500 0 0 1 0 10 10 }");
    scene->Load("a");
    EXPECT_EQ(scene->GetObjects()->Count(), 6);
    EXPECT_EQ(scene->GetBackground(), nullptr);
    for (int i = 0; i < 300; ++i)
    {
        platform::AdvanceVirtualClock(20);
        scene->Update(kDt);
    }
    EXPECT_EQ(lit(Draw()), 0);
    for (int i = 0; i < scene->GetObjects()->Count(); ++i)
    {
        const Vec3 b = Object(i)->GetBounds();
        EXPECT_EQ(b.x + b.y + b.z, 0.0f) << i;
    }
    EXPECT_FALSE(resources->GetSprite("rock")->flipX);
}
