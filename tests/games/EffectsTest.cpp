// The board's effect animations end by themselves at any frame rate: every
// kind at 15, 30 and 60 frames a second, the flying clock from every board
// cell, the lightning with no points; and the manager's table of 1023.
#include "AniBomb.h"
#include "AniLighting.h"
#include "AniMoveTo.h"
#include "AnimAni.h"
#include "AnimJump.h"
#include "AnimSchism.h"
#include "SpriteJump.h"
#include "SpriteSplash.h"
#include "cjAnimMgr.h"
#include "vornAnimation.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
const float kFrameTimes[] = {1.0f / 15, 1.0f / 30, 1.0f / 60};

// Runs the effect until it reports the end; the seconds it took, or -1
// when it did not end within `limit` seconds.
float lifetime(cjAnim& effect, float dt, float limit = 10.0f)
{
    float t = 0.0f;
    while (t < limit)
    {
        t += dt;
        if (effect.Update(dt))
            return t;
    }
    return -1.0f;
}

class Effects : public ::testing::Test
{
protected:
    c_VORN* core = vornCreate(1);
    void SetUp() override { core->SeedRandom(7); }
    void TearDown() override { core->Release(); }
};

// Counts the effects alive.
struct Counted : cjAnim
{
    static inline int alive = 0;
    bool done = false;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    void Draw() override {}
    bool Update(float) override { return done; }
};
} // namespace

TEST_F(Effects, EveryKindEndsOnItsOwnAtAnyFrameRate)
{
    struct Kind
    {
        const char* name;
        std::function<std::unique_ptr<cjAnim>()> make;
        float shortest, longest; // seconds
    };
    vornSprite square(vornTexture{}, 0, 0, 64, 64);
    vornAnimation shine(vornTexture{}, 5, 10, 0, 0, 64, 64);
    shine.SetMode(LOOP); // AnimAni plays its copy once whatever the mode
    const Kind kinds[] = {
        // Grows for 0.25 s, then rises and fades over one second.
        {"SpriteSplash", [] { return std::make_unique<SpriteSplash>(nullptr, 100, 100, 50, 4, false); }, 1.2f, 1.45f},
        {"SpriteJump", [] { return std::make_unique<SpriteJump>(nullptr, 100, 100); }, 0.95f, 1.1f},
        {"AnimJump", [] { return std::make_unique<AnimJump>(nullptr, 100, 100); }, 0.55f, 0.7f},
        // Its quarters fade at 1.3 a second.
        {"AnimSchism", [&] { return std::make_unique<AnimSchism>(&square, 100, 100, 20, 1.3f, true); }, 0.76f, 0.8f},
        {"AnimSchism at random", [&] { return std::make_unique<AnimSchism>(&square, 100, 100, 5, 1.7f, false); },
         0.58f, 0.62f},
        {"AniBomb", [] { return std::make_unique<AniBomb>(100, 100); }, 0.38f, 0.5f},
        // Without a picture there is nothing to play: over at once.
        {"AnimAni without a picture", [] { return std::make_unique<AnimAni>(nullptr, 100, 100, 1); }, 0.0f, 0.1f},
        // Five frames at ten a second, played once.
        {"AnimAni", [&] { return std::make_unique<AnimAni>(&shine, 100, 100, 1); }, 0.45f, 0.7f},
        {"AniMoveTo", [] { return std::make_unique<AniMoveTo>(nullptr, 500, 700, 512, 0); }, 0.8f, 3.1f},
    };
    for (const Kind& k : kinds)
        for (float dt : kFrameTimes)
        {
            std::unique_ptr<cjAnim> e = k.make();
            const float t = lifetime(*e, dt);
            EXPECT_GE(t, k.shortest) << k.name << " at dt " << dt;
            EXPECT_LE(t, k.longest + dt) << k.name << " at dt " << dt;
        }
}

TEST_F(Effects, TheClockReachesTheBarFromEveryBoardCell)
{
    for (float dt : kFrameTimes)
        for (int cell = 0; cell < 192; ++cell)
        {
            core->SeedRandom(static_cast<uint32>(cell) + 1);
            AniMoveTo clock(nullptr, 32.0f + 64.0f * static_cast<float>(cell % 16),
                            32.0f + 64.0f * static_cast<float>(cell / 16), 512.0f, 0.0f);
            const float t = lifetime(clock, dt);
            EXPECT_GT(t, 0.0f) << "cell " << cell << " at dt " << dt << " never ends";
            EXPECT_LE(t, 3.0f + dt) << "cell " << cell << " at dt " << dt;
        }
}

TEST_F(Effects, LightningGrowsBoltByBoltThenWithdrawsAndEndsEvenWithoutPoints)
{
    for (int count : {0, 1})
    {
        AniLighting none(std::vector<vornVector>(static_cast<size_t>(count)), 0, 0);
        EXPECT_TRUE(none.Update(1.0f / 60)) << count << " points";
    }
    // 0.05 s frames make one step each: 14 to show all bolts, 14 to take
    // them back.
    AniLighting bolts(std::vector<vornVector>(15, vornVector{100, 100}), 500, 500);
    for (int step = 1; step <= 14; ++step)
    {
        ASSERT_FALSE(bolts.Update(0.05f));
        EXPECT_EQ(bolts.GetLastShown(), step);
        EXPECT_EQ(bolts.GetFirstShown(), 0);
    }
    for (int step = 1; step < 14; ++step)
    {
        ASSERT_FALSE(bolts.Update(0.05f));
        EXPECT_EQ(bolts.GetFirstShown(), step);
        EXPECT_EQ(bolts.GetLastShown(), 14);
    }
    EXPECT_TRUE(bolts.Update(0.05f));
    for (float dt : kFrameTimes)
    {
        AniLighting again(std::vector<vornVector>(15, vornVector{100, 100}), 500, 500);
        EXPECT_GT(lifetime(again, dt), 0.0f) << dt;
    }
}

TEST_F(Effects, TheManagerHolds1023AndDeletesFinishedOnes)
{
    {
        cjAnimMgr effects;
        std::vector<Counted*> added;
        for (int i = 1; i <= 1023; ++i)
        {
            auto e = std::make_unique<Counted>();
            added.push_back(e.get());
            ASSERT_EQ(effects.Add(std::move(e)), i);
        }
        EXPECT_EQ(effects.Add(std::make_unique<Counted>()), cjAnimMgr::TABLE_SIZE);
        EXPECT_EQ(Counted::alive, 1023) << "the refused effect is deleted at once";

        added[4]->done = true;
        effects.UpdateAll(0.01f);
        EXPECT_EQ(Counted::alive, 1022);
        EXPECT_EQ(effects.GetCount(), 1022);
        EXPECT_EQ(effects.Add(std::make_unique<Counted>()), 5) << "the freed entry is used again";
    }
    EXPECT_EQ(Counted::alive, 0) << "the manager deletes what it holds";
}
