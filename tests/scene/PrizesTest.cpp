// The prizes run through their states to their ends: the jellyfish drifts
// off, the coin lands and fades, the hidden pearl rises, sinks and lands,
// the chest opens, lies and fades, the key grows and fades; their sounds,
// depth counters and the octopus on the floor.
#include "AquaProject.h"
#include "Bubble.h"
#include "BubbleChipObj.h"
#include "HiddenPearlObj.h"
#include "KeyObj.h"
#include "Meduse2Obj.h"
#include "MonetObj.h"
#include "OsminogObj.h"
#include "SceneHarness.h"
#include "SundukObj.h"
#include "vornAnimVAF.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornResMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using testing_support::SceneTest;

namespace
{
// Runs single prizes without a scene: each is built on its own, updated with no object list, and
// watched as it dies, lands or plays. RunToEnd does the stepping and calls back after every
// update, and the callbacks gather states, positions and times for the checks. States are noted
// only when they change, so a whole life reads as one short list. Sounds are recorded from
// construction on, so tests that compare the whole list empty it first. Drawing is done between
// BeginScene and EndScene.
constexpr float kDt = 1.0f / 60.0f;
} // namespace

class Prizes : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        LoadGameData();
    }

    // Steps an object until it is dead; the seconds that took, or -1.
    float RunToEnd(AquaObj& o, float dt, float limit, const std::function<void()>& eachFrame = {})
    {
        // Death is tested before each update, so the result is the time updated so far: 0 for an
        // object already dead, -1 for one that outlives the limit. Callers therefore ask for more
        // than 0. The callback also runs after the update that kills the object.
        for (float t = 0; t < limit; t += dt)
        {
            if (o.IsDead())
                return t;
            o.Update(dt, nullptr);
            if (eachFrame)
                eachFrame();
        }
        return o.IsDead() ? limit : -1.0f;
    }
};

TEST_F(Prizes, AJellyfishDriftsOffTheSideAndEachIsDrawnInFrontOfTheOneBefore)
{
    // One that drifts right, released near the right edge.
    std::unique_ptr<Meduse2Obj> jelly;
    float lastDepth = 0;
    // The drift is not an argument, so jellyfish are built until one goes right faster than 0.3,
    // at most 50 of them.
    for (int tries = 0; tries < 50 && !(jelly && jelly->GetVelocityX() > 0.3f); ++tries)
    {
        auto next = std::make_unique<Meduse2Obj>(1000, 300, 200);
        if (jelly)
        {
            EXPECT_NEAR(next->GetPos().z, lastDepth - 0.001f, 1e-4f) << "the class's depth counter";
        }
        lastDepth = next->GetPos().z;
        jelly = std::move(next);
    }
    ASSERT_TRUE(jelly);
    float top = 1e9f, bottom = -1e9f;
    const float t = RunToEnd(*jelly, kDt, 30.0f,
                             [&]
                             {
                                 // The update that kills it has already carried it past 1088, the
                                 // 1024-wide screen plus 64, so that frame is left out of the
                                 // checks.
                                 if (!jelly->IsDead())
                                 {
                                     EXPECT_LE(jelly->GetPos().x, 1088.0f);
                                     top = std::min(top, jelly->GetPos().y);
                                     bottom = std::max(bottom, jelly->GetPos().y);
                                 }
                             });
    ASSERT_GT(t, 0.0f) << "it leaves the screen";
    EXPECT_GT(jelly->GetPos().x, 1088.0f);
    EXPECT_GT(top, 80.0f);
    EXPECT_LT(bottom, 670.0f);
}

TEST_F(Prizes, ACoinFallsLandsOnARestingFrameLiesTenSecondsAndFades)
{
    vornAnimation* coin = resources->GetAnimation("aniMonet");
    ASSERT_NE(coin, nullptr);
    // Frames count from 0, so resting on frame 19 or 20 takes at least 21 of them.
    ASSERT_GE(coin->frameCount, 21);
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f})
    {
        SCOPED_TRACE(dt);
        // Released below its floor line it lands at once.
        const float floor = AquaProject(0, 100, nullptr);
        // y grows downwards, so 20 more than the floor line is below it and the first update has
        // to land the coin.
        MonetObj low(500, floor + 20, 100, coin);
        low.Update(dt, nullptr);
        EXPECT_TRUE(low.HasLanded());
        const float restY = low.GetPos().y;
        low.Update(dt, nullptr);
        EXPECT_EQ(low.GetPos().y, restY) << "it falls no further";
        const int frame = low.GetAnimation()->current;
        EXPECT_TRUE(frame == 19 || frame == 20) << frame;
        EXPECT_FALSE(low.GetAnimation()->playing);

        MonetObj high(500, 200, 100, coin);
        // Stays -1 until the coin is down, then holds the time since: 0 on the frame that lands it
        // and one dt more on each later frame. At 1/20 s, 220 frames make the 11 seconds expected,
        // and the 0.2 allowed is four such frames.
        float landedAt = -1;
        const float t = RunToEnd(high, dt, 30.0f,
                                 [&]
                                 {
                                     if (landedAt < 0 && high.HasLanded())
                                         landedAt = 0;
                                     else if (landedAt >= 0)
                                         landedAt += dt;
                                 });
        ASSERT_GT(t, 0.0f);
        EXPECT_NEAR(landedAt, 11.0f, 0.2f) << "lies 10 s, fades 1 s";
        EXPECT_GT(high.GetPos().y, floor);
        EXPECT_EQ(high.GetAlpha(), 0.0f);
    }
    MonetObj none(500, 200, 100, nullptr);
    EXPECT_GT(RunToEnd(none, kDt, 30.0f), 0.0f) << "without a picture it runs its course";
}

TEST_F(Prizes, AHiddenPearlSwellsSinksAndLandsOnItsRestLineAtAnyFrameTime)
{
    for (float dt : {1.0f / 60.0f, 1.0f / 6.0f})
    {
        SCOPED_TRACE(dt);
        sounds.clear();
        HiddenPearlObj pearl(400, 300, 100);
        EXPECT_EQ(sounds, std::vector<std::string>{"0.ogg"});
        EXPECT_EQ(pearl.GetKind(), AQUA_TREASURE);
        EXPECT_NEAR(pearl.GetPos().z, 100.0f, 7.1f);
        std::vector<int> states{pearl.GetState()};
        float riseTime = 0;
        int bubbles = 0;
        for (float t = 0; t < 30 && !pearl.IsLanded(); t += dt)
        {
            pearl.Update(dt, nullptr);
            bubbles = std::max(bubbles, pearl.GetParticles()->GetLiveCount());
            // A state passed through within a single update would be missed here, so the list
            // compared below also shows that a frame of a sixth of a second skips none.
            if (pearl.GetState() != states.back())
                states.push_back(pearl.GetState());
            // Holds the end of the last frame that still rose, which can fall up to one frame
            // short of the true end.
            if (pearl.GetState() == HIDDENPEARL_RISE)
                riseTime = t + dt;
        }
        EXPECT_EQ(states, (std::vector<int>{HIDDENPEARL_RISE, HIDDENPEARL_SINK, HIDDENPEARL_SETTLE,
                                            HIDDENPEARL_LANDED}));
        // From 0.1 it swells by 2 a second to its target (0.6 to 0.8).
        EXPECT_NEAR(riseTime, (pearl.GetTargetScale() - 0.1f) / 2.0f, dt + 0.001f);
        EXPECT_FLOAT_EQ(pearl.GetScale(), pearl.GetTargetScale());
        // The rest line lies 43 pixels times the scale above the floor at the pearl's own depth:
        // at 0.7 that is 30.1 pixels.
        const float rest = AquaProject(0, pearl.GetPos().z, nullptr) - 43.0f * pearl.GetScale();
        EXPECT_FLOAT_EQ(pearl.GetPos().y, rest);
        EXPECT_GT(bubbles, 0) << "it trails bubbles as it sinks";
        const Vec3 bounds = pearl.GetBounds();
        EXPECT_FLOAT_EQ(bounds.y - bounds.x, 64.0f);
        for (int i = 0; i < 600; ++i)
            pearl.Update(kDt, nullptr);
        EXPECT_TRUE(pearl.IsLanded()) << "it waits for the heroine";
        EXPECT_FALSE(pearl.IsDead());
        pearl.Collect();
        EXPECT_TRUE(pearl.IsDead());
    }
}

TEST_F(Prizes, AChestTakesItsKeyOpensHopsLiesAndFades)
{
    // Right of the middle of the screen the chest is mirrored and its key starts 64 to the left;
    // left of the middle it is the other way round.
    const struct
    {
        float x;
        bool mirrored;
        float keyStart;
    } cases[] = {{600, true, -64}, {400, false, 64}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        sounds.clear();
        SundukObj chest(c.x, 500, 100);
        EXPECT_EQ(sounds, std::vector<std::string>{"7.ogg"});
        ASSERT_NE(chest.GetChest(), nullptr);
        // The frames run backwards: 1 is shut and 0 is open.
        EXPECT_EQ(chest.GetChest()->current, 1) << "closed";
        EXPECT_FLOAT_EQ(chest.GetKeyOffset(), c.keyStart);
        // Drawn once before flipX is read, so the check is on the picture as it was drawn.
        ASSERT_TRUE(core()->BeginScene(nullptr));
        chest.Render();
        core()->EndScene();
        EXPECT_EQ(chest.GetChest()->flipX, c.mirrored);

        std::vector<int> states{chest.GetState()};
        float keyPath = 0;
        float lastOffset = chest.GetKeyOffset();
        std::map<int, float> timeIn;
        const float t = RunToEnd(chest, kDt, 60.0f,
                                 [&]
                                 {
                                     if (chest.GetState() != states.back())
                                         states.push_back(chest.GetState());
                                     // The whole frame is credited to the state it ends in, hence
                                     // the tolerances below.
                                     timeIn[chest.GetState()] += kDt;
                                     if (chest.GetState() == SUNDUK_KEY_IN)
                                     {
                                         // Sums the signed steps while the key slides. From -64
                                         // towards 0 the sum is positive, from 64 towards 0
                                         // negative, and that sign is compared with the mirroring
                                         // below.
                                         keyPath += chest.GetKeyOffset() - lastOffset;
                                         lastOffset = chest.GetKeyOffset();
                                     }
                                 });
        ASSERT_GT(t, 0.0f);
        EXPECT_EQ(states, (std::vector<int>{SUNDUK_KEY_IN, SUNDUK_KEY_FADE, SUNDUK_OPEN, SUNDUK_GLOW_FADE,
                                            SUNDUK_LIE, SUNDUK_FADE, SUNDUK_GONE}));
        EXPECT_EQ(keyPath > 0, c.mirrored) << "the key slides towards the chest";
        EXPECT_NEAR(timeIn[SUNDUK_LIE], 20.0f, 0.1f);
        EXPECT_NEAR(timeIn[SUNDUK_FADE], 0.5f, 0.05f);
        EXPECT_EQ(chest.GetChest()->current, 0) << "open";
        EXPECT_FLOAT_EQ(chest.GetScale(), 0.8f);
        // The same rest line as the pearl's, here 34.4 pixels above the floor.
        EXPECT_FLOAT_EQ(chest.GetPos().y, AquaProject(0, chest.GetPos().z, nullptr) - 43.0f * 0.8f);
        EXPECT_EQ(sounds, (std::vector<std::string>{"7.ogg", "6.ogg"}));
    }
}

TEST_F(Prizes, AChestToldToFadeWhileItsKeySlidesInFadesClosed)
{
    SundukObj chest(300, 500, 100);
    chest.Update(kDt, nullptr);
    // Cuts in while the key is still sliding. The fade takes the same half second as at the end of
    // a full run, and the open frame and its sound never come.
    chest.SetState(SUNDUK_FADE);
    const float t = RunToEnd(chest, kDt, 5.0f);
    EXPECT_NEAR(t, 0.5f, 0.05f);
    EXPECT_EQ(chest.GetChest()->current, 1) << "it never opened";
    EXPECT_EQ(Heard("6.ogg"), 0);
}

TEST_F(Prizes, AKeyGrowsGlowsShrinksAndFadesWhileItEasesToItsTarget)
{
    for (bool stays : {false, true})
    {
        SCOPED_TRACE(stays);
        sounds.clear();
        // In the second pass the target is the starting point, so the distance to ease over is
        // zero.
        const float tx = stays ? 200.0f : 700.0f, ty = stays ? 300.0f : 500.0f;
        KeyObj key(200, 300, 100, tx, ty);
        EXPECT_TRUE(sounds.empty()) << "it chimes as it starts";
        std::vector<int> states{key.GetState()};
        float lastDistance = std::hypot(tx - 200.0f, ty - 300.0f), peak = 0;
        const float t = RunToEnd(key, kDt, 10.0f,
                                 [&]
                                 {
                                     if (key.GetState() != states.back())
                                         states.push_back(key.GetState());
                                     const Vec3 p = key.GetPos();
                                     const float d = std::hypot(tx - p.x, ty - p.y);
                                     EXPECT_LE(d, lastDistance + 1e-3f);
                                     lastDistance = d;
                                     peak = std::max(peak, key.GetScale());
                                 });
        ASSERT_GT(t, 0.0f);
        EXPECT_EQ(states, (std::vector<int>{KEY_START, KEY_GROW, KEY_GLOW_FADE, KEY_FADE, KEY_GONE}));
        EXPECT_EQ(sounds, std::vector<std::string>{"7.ogg"});
        EXPECT_FLOAT_EQ(peak, 1.5f);
        EXPECT_EQ(key.GetScale(), 0.0f);
        if (stays)
        {
            // Compared exactly: easing over no distance must leave the position untouched.
            EXPECT_EQ(key.GetPos().x, 200.0f);
            EXPECT_EQ(key.GetPos().y, 300.0f);
        }
        else
            EXPECT_GT(lastDistance, 0.0f) << "it never quite arrives";
    }
}

TEST_F(Prizes, APictureRidesItsBubbleUpAndIsGoneAboveTheScreen)
{
    vornAnimation* piece = resources->GetAnimation("aniMeduza");
    ASSERT_NE(piece, nullptr);
    BubbleChipObj chip(500, 600, 100, piece);
    EXPECT_EQ(chip.GetKind(), AQUA_PRIZE);
    ASSERT_NE(chip.GetBubble(), nullptr);
    EXPECT_FLOAT_EQ(chip.GetBubble()->size, 1.2f) << "a carrier bubble";
    chip.Update(kDt, nullptr);
    EXPECT_LT(chip.GetPos().y, 600.0f) << "it sets off at once";
    float lastY = chip.GetPos().y;
    const float t = RunToEnd(chip, kDt, 20.0f,
                             [&]
                             {
                                 EXPECT_EQ(chip.GetPos().x, chip.GetBubble()->x);
                                 EXPECT_EQ(chip.GetPos().y, chip.GetBubble()->y);
                                 EXPECT_LT(chip.GetPos().y, lastY);
                                 lastY = chip.GetPos().y;
                             });
    ASSERT_GT(t, 0.0f);
    EXPECT_LT(chip.GetPos().y, 0.0f);
    // The chip is dead by now, and drawing it must still work.
    ASSERT_TRUE(core()->BeginScene(nullptr));
    chip.Render();
    core()->EndScene();
}

TEST_F(Prizes, TheOctopusStandsOnItsFloorPointAndPlays)
{
    OsminogObj octopus(112, 0, 900);
    EXPECT_FLOAT_EQ(octopus.GetPos().y, AquaProject(0, 900, nullptr));
    EXPECT_EQ(octopus.GetPos().z, 900.0f);
    // The octopus plays the manager's own animation, so its frames can be watched from here.
    vornAnimVAF* osmi = resources->GetVAF("osmi");
    ASSERT_NE(osmi, nullptr);
    ASSERT_TRUE(osmi->mode & LOOP);
    // The 240 updates make four seconds. A set keeps each frame number once, so its size reaches
    // the frame count only if no frame is skipped.
    std::set<int> frames;
    for (int i = 0; i < 60 * 4; ++i)
    {
        octopus.Update(kDt, nullptr);
        frames.insert(osmi->current);
    }
    EXPECT_EQ(static_cast<int>(frames.size()), osmi->frameCount) << "looping through all its frames";
}

TEST_F(Prizes, WithoutTheirPicturesPrizesStillRunTheirCourse)
{
    // Cleared before anything is built, so that the objects find no pictures from the start.
    g_resManager = nullptr;
    SundukObj chest(600, 500, 100);
    KeyObj key(100, 100, 100, 200, 200);
    Meduse2Obj jelly(1080, 300, 100);
    HiddenPearlObj pearl(300, 300, 100);
    EXPECT_GT(RunToEnd(chest, kDt, 60.0f), 0.0f);
    EXPECT_GT(RunToEnd(key, kDt, 10.0f), 0.0f);
    for (int i = 0; i < 60 * 10; ++i)
        pearl.Update(kDt, nullptr);
    EXPECT_TRUE(pearl.IsLanded());
    ASSERT_TRUE(core()->BeginScene(nullptr));
    // The chest and key are dead and the pearl has landed, while the jellyfish was never updated;
    // each has to get through both drawing calls without a picture.
    for (AquaObj* o : std::initializer_list<AquaObj*>{&chest, &key, &jelly, &pearl})
    {
        o->RenderShadow();
        o->Render();
    }
    core()->EndScene();
}
