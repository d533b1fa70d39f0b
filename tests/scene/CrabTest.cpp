// The crab character and the scene crab: its voices and mouths, its timed
// blinks, scratches and chatter, its walk and stop, the N key, and a crab
// without data.
#include "AquaProject.h"
#include "CrabObj.h"
#include "KeyMap.h"
#include "SceneHarness.h"
#include "cCrab.h"
#include "vornAnimation.h"
#include "vornParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::SceneTest;

namespace
{
constexpr float kDt = 1.0f / 60.0f;
} // namespace

class Crab : public SceneTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the harness has to be set up by this explicit
        // call, and before the game data is loaded into it.
        SceneTest::SetUp();
        LoadGameData();
    }
    // Tests compare the result with the crab's own pointers, which works only while the manager
    // hands out the same object for the same name.
    vornAnimation* Animation(const char* name) { return resources->GetAnimation(name); }

    // Steps the crab at 60 frames a second on the virtual clock.
    void Run(cCrab& crab, float seconds, const std::function<void()>& eachFrame = {})
    {
        // The frame count is cut to a whole number, so float rounding can cost the last frame.
        // Bounds on times measured with this loop need a frame of slack.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i)
        {
            // The clock moves before the crab does, so an Update that reads the clock sees the
            // time at the end of its own step.
            Tick(kDt);
            crab.Update(kDt);
            // An empty std::function converts to false; calling it would throw.
            if (eachFrame)
                eachFrame();
        }
    }
};

TEST_F(Crab, EachVoiceHasItsSoundAndMouthAndOnlyTheChatterPuffsBubbles)
{
    const struct
    {
        int voice;
        const char* sound;
        const char* mouth;
        bool puff;
    } cases[] = {
        {0, "crab_voice_2.ogg", "crab_smile1", false},
        {1, "crab_voice_3.ogg", "crab_smile2", true},
        {2, "crab_voice_1.ogg", "crab_smile3", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.voice);
        // Each voice gets a new crab, so bubbles from the chatter can't be counted for the voice
        // after it.
        cCrab crab;
        // At scale 0.5 and drawn at (300, 400), the mouth is at 300 + 2 * 0.5 = 301 and 400 - 50 *
        // 0.5 = 375. The tolerance of 12 leaves room for spread and drift.
        crab.SetScale(0.5f);
        ASSERT_TRUE(core()->BeginScene(nullptr));
        // The crab must be drawn before it speaks, because the bubbles start from the place where
        // it was last drawn.
        crab.Render(300, 400);
        core()->EndScene();
        sounds.clear();
        crab.Say(c.voice);
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
        ASSERT_NE(Animation(c.mouth), nullptr);
        EXPECT_EQ(crab.GetMouth(), Animation(c.mouth));
        EXPECT_TRUE(crab.GetMouth()->playing);
        crab.Update(0.1f);
        vornParticleSystem* puff = crab.GetBubbles();
        EXPECT_EQ(puff->GetCount() > 0, c.puff);
        for (int i = 0; i < puff->GetCount(); ++i)
        {
            // From the mouth at the last drawn place: (x + 2s, y - 50s).
            EXPECT_NEAR(puff->GetParticle(i).x, 301, 12);
            EXPECT_NEAR(puff->GetParticle(i).y, 375, 12);
        }
    }
}

TEST_F(Crab, AnUnknownVoiceSaysNothingAndKeepsTheMouth)
{
    cCrab crab;
    // A valid voice first gives the crab a mouth that can be recognised. The two calls after it
    // try the numbers just outside the range 0 to 2, one on each side.
    crab.Say(2);
    sounds.clear();
    crab.Say(3);
    crab.Say(-1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(crab.GetMouth(), Animation("crab_smile3"));
}

TEST_F(Crab, ChattersBlinksAndScratchesOnItsTimersAndGoesBackToIdleClaws)
{
    cCrab crab;
    vornAnimation* scratchFront = Animation("crab_claw1");
    vornAnimation* scratchBack = Animation("crab_claw2");
    vornAnimation* idleFront = Animation("crab_claw3");
    vornAnimation* idleBack = Animation("crab_claw4");
    // Without this check, missing animations would all be null and every pointer comparison below
    // would hold for nothing.
    ASSERT_TRUE(scratchFront && scratchBack && idleFront && idleBack);
    EXPECT_EQ(crab.GetFrontClaw(), idleFront);
    EXPECT_EQ(crab.GetBackClaw(), idleBack);

    int blinks = 0, scratchFrames = 0, firstVoiceFrame = -1, frame = 0;
    bool wasBlinking = false;
    Run(crab, 60.0f,
        [&]
        {
            ++frame;
            if (firstVoiceFrame < 0 && Heard("crab_voice_3.ogg") > 0)
                firstVoiceFrame = frame;
            const bool blinking = crab.GetBlink()->playing;
            // Counts only the frame on which a blink starts, so one that plays for several frames
            // adds 1.
            blinks += blinking && !wasBlinking;
            wasBlinking = blinking;
            // A scratch takes one slot; the other stays on its idle claw.
            vornAnimation* f = crab.GetFrontClaw();
            vornAnimation* b = crab.GetBackClaw();
            EXPECT_TRUE(f == idleFront || f == scratchFront);
            EXPECT_TRUE(b == idleBack || b == scratchBack);
            EXPECT_FALSE(f == scratchFront && b == scratchBack);
            scratchFrames += f == scratchFront || b == scratchBack;
        });
    // The first chatter comes after 4 to 15 s, then every 14 to 25 s.
    EXPECT_GE(firstVoiceFrame, 4 * 60);
    // 15 seconds are 900 frames; the extra one allows for a timer that runs out between two
    // frames.
    EXPECT_LE(firstVoiceFrame, 15 * 60 + 1);
    EXPECT_GE(Heard("crab_voice_3.ogg"), 3);
    EXPECT_LE(Heard("crab_voice_3.ogg"), 4);
    EXPECT_GE(blinks, 60 / 4);
    // Scratches every 4 to 15 s, each playing out before the idle returns.
    EXPECT_GE(Heard("crab_scratch.ogg"), 4);
    // On average each scratch must show for more frames than half its animation has. With 6
    // scratches of 20 frames, more than 60 frames are needed, so scratches cut off at once would
    // fail.
    EXPECT_GT(scratchFrames, Heard("crab_scratch.ogg") * scratchFront->frameCount / 2);
    Run(crab, 3.0f);
    if (!crab.GetFrontClaw()->playing || !crab.GetBackClaw()->playing)
        ADD_FAILURE() << "the idle claws restart whenever one ends";
}

TEST_F(Crab, LegsWalkOnlyBetweenStartAndStopAndKeepTheirFrame)
{
    cCrab crab;
    vornAnimation* legs = crab.GetFrontLegs();
    ASSERT_TRUE(legs && crab.GetBackLegs());
    Run(crab, 1.0f);
    EXPECT_EQ(legs->current, 0) << "the legs stand until the crab walks";
    crab.StartWalking();
    Run(crab, 0.3f);
    EXPECT_TRUE(legs->playing && crab.GetBackLegs()->playing);
    crab.StopWalking();
    // Read after the stop, so the second of updates that follows must neither advance the legs nor
    // rewind them.
    const int frame = legs->current;
    Run(crab, 1.0f);
    EXPECT_FALSE(legs->playing);
    EXPECT_EQ(legs->current, frame);
}

TEST_F(Crab, WithoutItsDataItStillTalksWalksAndDraws)
{
    // Cleared before the crab is built, so the crab finds no animations from its constructor on.
    g_resManager = nullptr;
    cCrab crab;
    // 30 seconds is twice the longest first wait of 15, so both the chatter and a scratch must
    // have come up.
    Run(crab, 30.0f);
    EXPECT_GE(Heard("crab_voice_3.ogg"), 1);
    EXPECT_GE(Heard("crab_scratch.ogg"), 1);
    crab.Say(2);
    EXPECT_EQ(Heard("crab_voice_1.ogg"), 1);
    crab.StartWalking();
    crab.StopWalking();
    // No pixels are read here; the drawing only has to get through without any animations.
    ASSERT_TRUE(core()->BeginScene(nullptr));
    crab.Render(100, 100);
    core()->EndScene();
}

// Derives from Crab to reuse its set-up and helpers while its tests run under a suite name of
// their own.
class SceneCrab : public Crab
{
};

TEST_F(SceneCrab, WalksToAPointAndStopsShortOfItAtAnyFrameTime)
{
    // The long steps matter: at 0.2 s a crab covers twelve times the ground of a 60 Hz frame, and
    // could jump past its stopping distance and turn back.
    for (float dt : {1.0f / 60.0f, 1.0f / 6.0f, 0.2f})
    {
        SCOPED_TRACE(dt);
        CrabObj crab(200, 0, 300);
        const Vec3 start = crab.GetPos();
        EXPECT_FLOAT_EQ(start.y, AquaProject(0, 300, nullptr));
        crab.Update(dt, nullptr);
        EXPECT_EQ(AquaDistance(crab.GetPos(), start), 0.0f) << "a placed crab stands";

        crab.WalkTo(800, 10, 100);
        const Vec3 target{800, AquaProject(10, 100, nullptr), 100};
        float last = AquaDistance(crab.GetPos(), target);
        bool stopped = false;
        // The limit of 120 seconds makes a crab that never arrives fail the check below instead of
        // hanging the test.
        for (float t = 0; t < 120.0f && !stopped; t += dt)
        {
            crab.Update(dt, nullptr);
            const float d = AquaDistance(crab.GetPos(), target);
            EXPECT_LE(d, last + 0.001f) << "never away from the target";
            last = d;
            // The first update is not counted, so a crab that has not yet set off isn't taken for
            // one that has arrived.
            stopped = !crab.IsWalking() && t > 0;
        }
        EXPECT_TRUE(stopped);
        EXPECT_LE(last, 40.0f);
        EXPECT_GT(last, 20.0f) << "it stands some way short of the point";
        EXPECT_FALSE(crab.GetCrab()->GetFrontLegs()->playing);
        const Vec3 rest = crab.GetPos();
        crab.Update(dt, nullptr);
        EXPECT_EQ(AquaDistance(crab.GetPos(), rest), 0.0f);
    }
}

TEST_F(SceneCrab, AShortWalkTreadsInPlaceUntilALaterWalkEnds)
{
    CrabObj crab(500, 0, 200);
    const Vec3 start = crab.GetPos();
    // The target is only 30 away, within the distance at which a crab already counts as arrived,
    // so the position must not change at all.
    crab.WalkTo(530, 0, 200);
    for (int i = 0; i < 120; ++i)
        crab.Update(kDt, nullptr);
    EXPECT_EQ(AquaDistance(crab.GetPos(), start), 0.0f);
    EXPECT_TRUE(crab.GetCrab()->GetFrontLegs()->playing) << "the legs go on walking in place";

    crab.WalkTo(100, 0, 200);
    // The test on i runs one update before IsWalking is first asked. 3600 frames, or 60 seconds,
    // is the most the 400 units may take.
    for (int i = 0; i < 60 * 60 && (i == 0 || crab.IsWalking()); ++i)
        crab.Update(kDt, nullptr);
    EXPECT_FALSE(crab.GetCrab()->GetFrontLegs()->playing);
}

TEST_F(SceneCrab, TheNKeyWalksEveryCrab)
{
    CrabObj a(100, 0, 100), b(900, 0, 500);
    const Vec3 aStart = a.GetPos(), bStart = b.GetPos();
    platform::Message press;
    press.type = platform::MessageType::KeyDown;
    press.key = 'N';
    // The main loop paces itself by the clock, so the clock must run.
    platform::UseVirtualClock(kStartMs, 1);
    window->RunFrames(40,
                      [&](int i)
                      {
                          // The key arrives a few frames into the loop, so the crabs stand at
                          // first and have the remaining frames to cover more than one unit.
                          if (i == 5)
                              platform::InjectMessage(press);
                          a.Update(kDt, nullptr);
                          b.Update(kDt, nullptr);
                          return false;
                      });
    EXPECT_GT(AquaDistance(a.GetPos(), aStart), 1.0f);
    EXPECT_GT(AquaDistance(b.GetPos(), bStart), 1.0f);
    EXPECT_TRUE(a.GetCrab()->GetFrontLegs()->playing);
}

TEST_F(SceneCrab, StandsOnItsFloorPointWithItsShadowUnderIt)
{
    CrabObj crab(512, 0, 300);
    const Vec3 p = crab.GetPos();
    const uint32_t background = 0xFF102040;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(core()->BeginScene(nullptr));
    core()->Clear(background);
    crab.RenderShadow();
    crab.Render();
    core()->EndScene();
    ASSERT_TRUE(core()->ReadBackPixels(nullptr, pixels, w, h));
    // Counts the pixels that differ from the background, with the right and bottom edges left out.
    // Nothing is clipped, so a rectangle must lie inside the surface that was read back.
    auto lit = [&](int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pixels[static_cast<size_t>(y) * w + x] != background;
        return n;
    };
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    // The box is 40 by 30, or 1200 pixels, so more than a third of it has to be covered.
    EXPECT_GT(lit(x - 20, y - 40, x + 20, y - 10), 400) << "the crab stands just above its floor point";
    // Checks a band 200 wide, from 120 to 200 pixels above the floor point, where neither crab nor
    // shadow may draw.
    EXPECT_EQ(lit(x - 100, y - 200, x + 100, y - 120), 0) << "and is no taller than a crab";
    EXPECT_EQ(lit(0, 0, 100, 100), 0);
}
