// The curve particle system run with a fixed seed and fixed frame times:
// emission, the pool, areas and directions, moving the emitter, the system's
// and the particles' curves, and the run's states.
#include "ParticleTestFolder.h"
#include "PsfvWriter.h"
#include "vornCurveParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace
{
using namespace particlefile;
using particlewriters::Constant;
using particlewriters::CurveDescription;
using particlewriters::PsfvDescription;

constexpr float kPi = 3.14159265f;

// A system that emits 10 motionless particles a second, each living one
// second, from a point (a rectangle of no size), for a run of 10 seconds.
PsfvDescription Still()
{
    PsfvDescription d;
    d.duration = 10;
    d.maxParticles = 100;
    d.area = AREA_RECT;
    d[psfv::CURVE_LIFE_MIN] = Constant(1);
    d[psfv::CURVE_LIFE_MAX] = Constant(1);
    d[psfv::CURVE_EMISSION_RATE] = Constant(10);
    d[psfv::CURVE_SIZE] = Constant(1);
    d[psfv::CURVE_SIZE_SCALE] = Constant(1);
    d[psfv::CURVE_ALPHA] = Constant(255);
    d[psfv::CURVE_RING_ANGLE] = Constant(2 * kPi);
    d.color.points = {{0xFFFFFF, 0}};
    return d;
}

class CurveSystem : public ::testing::Test
{
protected:
    std::unique_ptr<vornCurveParticleSystem> Make(const PsfvDescription& d)
    {
        folder.Write("test.psfv", particlewriters::EncodePsfv(d));
        return std::make_unique<vornCurveParticleSystem>("test.psfv", nullptr);
    }
    static void Run(vornCurveParticleSystem& s, int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            s.Update(dt);
    }
    ParticleTestFolder folder;
};
} // namespace

TEST_F(CurveSystem, NeverFiredEmitsNothing)
{
    auto s = Make(Still());
    Run(*s, 20, 0.1f);
    EXPECT_EQ(s->GetLiveCount(), 0);
    EXPECT_EQ(s->GetAge(), -2.0f);
}

TEST_F(CurveSystem, EmissionRemainderCarriesFromStepToStep)
{
    PsfvDescription d = Still();
    d[psfv::CURVE_EMISSION_RATE] = Constant(2.5f);
    auto s = Make(d);
    s->Fire();
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 2};
    for (int live : expected)
    {
        s->Update(0.1f);
        EXPECT_EQ(s->GetLiveCount(), live);
    }
}

TEST_F(CurveSystem, FireEmptiesThePoolAndStopLetsParticlesFinish)
{
    auto s = Make(Still());
    s->Fire();
    Run(*s, 5, 0.1f);
    EXPECT_EQ(s->GetLiveCount(), 5);
    s->Fire();
    EXPECT_EQ(s->GetLiveCount(), 0);

    Run(*s, 5, 0.1f);
    s->Stop(false);
    Run(*s, 5, 0.1f);
    EXPECT_EQ(s->GetLiveCount(), 5); // none new, none past its life yet
    Run(*s, 6, 0.1f);
    EXPECT_EQ(s->GetLiveCount(), 0);

    s->Fire();
    Run(*s, 3, 0.1f);
    s->Stop(true);
    EXPECT_EQ(s->GetLiveCount(), 0);
}

TEST_F(CurveSystem, PoolIsSizedByTheFileAndLimitsTheLiveCount)
{
    struct Case
    {
        int16_t maxParticles;
        int pool;
    } cases[] = {{0, 0}, {-5, 0}, {7, 7}, {300, 300}, {32767, 10000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxParticles);
        PsfvDescription d = Still();
        d.maxParticles = c.maxParticles;
        d[psfv::CURVE_EMISSION_RATE] = Constant(1000);
        auto s = Make(d);
        EXPECT_EQ(s->GetPoolSize(), c.pool);
        s->Fire();
        Run(*s, 5, 0.1f);
        EXPECT_EQ(s->GetLiveCount(), std::min(c.pool, 500));
    }
}

TEST_F(CurveSystem, DiscreteDirectionsAndRingAngles)
{
    // A rectangle with four directions: angles in steps of a quarter of the
    // spread, starting at "right".
    PsfvDescription rect = Still();
    rect.directionCount = 4;
    rect[psfv::CURVE_SPREAD] = Constant(kPi);
    rect[psfv::CURVE_EMISSION_RATE] = Constant(500);
    auto s = Make(rect);
    s->Fire();
    s->Update(0.1f);
    ASSERT_EQ(s->GetLiveCount(), 50);
    std::set<int> quarters;
    for (int i = 0; i < s->GetLiveCount(); ++i)
    {
        const vornCurveParticle& p = s->GetParticle(i);
        float steps = std::atan2(p.directionY, p.directionX) / (kPi / 4);
        EXPECT_NEAR(steps, std::round(steps), 1e-4);
        quarters.insert(static_cast<int>(std::round(steps)));
    }
    EXPECT_EQ(quarters, (std::set<int>{0, 1, 2, 3}));

    // A ring of radius 50 with four directions: the start points take the
    // four quarter angles; the directions stay free.
    PsfvDescription ring = rect;
    ring.area = AREA_RING;
    ring[psfv::CURVE_AREA_WIDTH] = Constant(50);
    ring[psfv::CURVE_AREA_HEIGHT] = Constant(50);
    s = Make(ring);
    s->FireAt(200, 100);
    s->Update(0.1f);
    std::set<int> places;
    std::set<float> directions;
    for (int i = 0; i < s->GetLiveCount(); ++i)
    {
        const vornCurveParticle& p = s->GetParticle(i);
        EXPECT_NEAR(std::hypot(p.x - 200, p.y - 100), 50, 1e-3);
        float steps = std::atan2(p.y - 100, p.x - 200) / (kPi / 2);
        EXPECT_NEAR(steps, std::round(steps), 1e-4);
        places.insert((static_cast<int>(std::round(steps)) + 4) % 4);
        directions.insert(std::atan2(p.directionY, p.directionX));
    }
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(directions.size(), 10u);
}

TEST_F(CurveSystem, MovingTheEmitter)
{
    auto s = Make(Still());
    s->FireAt(300, 200);
    s->Update(0.1f);
    ASSERT_EQ(s->GetLiveCount(), 1);
    EXPECT_EQ(s->GetParticle(0).x, 300);
    EXPECT_EQ(s->GetParticle(0).y, 200);

    // Without drag, new particles spread over the way the emitter went.
    s->MoveTo(400, 200, false);
    Run(*s, 5, 0.1f);
    for (int i = 1; i < s->GetLiveCount(); ++i)
    {
        EXPECT_GE(s->GetParticle(i).x, 300);
        EXPECT_LE(s->GetParticle(i).x, 400);
    }
    EXPECT_NE(s->GetParticle(1).x, 400);

    // With drag, every live particle goes along.
    std::vector<float> before;
    for (int i = 0; i < s->GetLiveCount(); ++i)
        before.push_back(s->GetParticle(i).x);
    s->MoveTo(450, 260, true);
    for (int i = 0; i < s->GetLiveCount(); ++i)
    {
        EXPECT_EQ(s->GetParticle(i).x, before[i] + 50);
        EXPECT_EQ(s->GetParticle(i).y, 260);
    }
}

TEST_F(CurveSystem, ImmortalParticlesStayUntilThePoolIsFull)
{
    PsfvDescription d = Still();
    d.immortal = 1;
    d.maxParticles = 20;
    d[psfv::CURVE_LIFE_MIN] = d[psfv::CURVE_LIFE_MAX] = Constant(0.1f);
    d[psfv::CURVE_EMISSION_RATE] = Constant(100);
    auto s = Make(d);
    s->Fire();
    Run(*s, 20, 0.1f);
    EXPECT_EQ(s->GetLiveCount(), 20);
}

// A system curve follows the run: its slope over the run's seconds, a jump
// into each segment when its time comes, the first point again when a loop
// starts over, and never a division by a segment without length.
TEST_F(CurveSystem, SystemCurvesFollowTheRun)
{
    struct Case
    {
        const char* name;
        float duration;
        uint8_t loop;
        std::vector<particlewriters::CurvePoint> points;
        std::vector<float> values; // after each step of 0.25 s
    } cases[] = {
        {"ramp then hold", 2, 0, {{0, 0}, {100, 0.5f}, {100, 1}}, {25, 50, 75, 100, 100, 100}},
        {"loop starts over", 1, 1, {{0, 0}, {100, 1}}, {25, 50, 75, 0, 25}},
        {"endless holds the first point", -1, 0, {{10, 0}, {100, 0.5f}, {50, 1}}, {10, 10, 10, 10}},
        {"segment without length", 2, 0, {{0, 0}, {100, 0.5f}, {200, 0.5f}, {200, 1}}, {25, 50, 75, 100, 200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PsfvDescription d = Still();
        d.duration = c.duration;
        d.loop = c.loop;
        d[psfv::CURVE_SPREAD] = CurveDescription{0, c.points};
        auto s = Make(d);
        s->Fire();
        for (float expected : c.values)
        {
            s->Update(0.25f);
            EXPECT_TRUE(std::isfinite(s->spread.value));
            EXPECT_NEAR(s->spread.value, expected, 1e-3);
        }
    }
}

TEST_F(CurveSystem, ParticleCurvesFollowEachLife)
{
    PsfvDescription d = Still();
    d[psfv::CURVE_ALPHA] = CurveDescription{1, {{255, 0}, {0, 1}}};
    d[psfv::CURVE_SIZE] = CurveDescription{1, {{1, 0}, {3, 1}}};
    d[psfv::CURVE_SIZE_VARIATION] = Constant(0);
    d.color = {1, {{0xFF0000, 0}, {0x0000FF, 0.5f}}};
    auto s = Make(d);
    s->Fire();
    s->Update(0.125f);
    s->Stop(false);
    ASSERT_EQ(s->GetLiveCount(), 1);
    const vornCurveParticle& p = s->GetParticle(0);
    EXPECT_EQ(p.color.a, 1.0f);
    EXPECT_EQ(p.size, 1.0f);
    EXPECT_EQ(p.color.r, 1.0f);
    for (int step = 1; step <= 4; ++step)
    {
        s->Update(0.125f);
        float age = step * 0.125f;
        EXPECT_NEAR(p.color.a, 1 - age, 1e-4);
        EXPECT_NEAR(p.size, 1 + 2 * age, 1e-4);
    }
    // Half way through its life the colour has reached the second point.
    EXPECT_NEAR(p.color.r, 0, 1e-4);
    EXPECT_NEAR(p.color.b, 1, 1e-4);
}

TEST_F(CurveSystem, RunStatesEndlessLoopingAndOneShot)
{
    PsfvDescription d = Still();
    d.duration = -1;
    auto endless = Make(d);
    endless->Fire();
    Run(*endless, 30, 0.1f);
    EXPECT_EQ(endless->GetAge(), -1.0f);
    EXPECT_EQ(endless->GetLiveCount(), 10);

    d.duration = 1;
    d.loop = 1;
    auto looping = Make(d);
    looping->Fire();
    Run(*looping, 25, 0.1f);
    EXPECT_GE(looping->GetAge(), 0.0f);
    EXPECT_LT(looping->GetAge(), 1.0f);
    EXPECT_EQ(looping->GetLiveCount(), 10);

    d.loop = 0;
    auto once = Make(d);
    once->Fire();
    Run(*once, 10, 0.1f);
    EXPECT_EQ(once->GetAge(), -2.0f);
    EXPECT_GT(once->GetLiveCount(), 0); // they live out their lives
    Run(*once, 11, 0.1f);
    EXPECT_EQ(once->GetLiveCount(), 0);
}

// The same seed and the same frame times give the same particles, bit for
// bit, however the run is made up.
TEST_F(CurveSystem, FixedSeedRepeatsEveryParticle)
{
    PsfvDescription d = Still();
    d.area = AREA_RING;
    d[psfv::CURVE_AREA_WIDTH] = Constant(40);
    d[psfv::CURVE_AREA_HEIGHT] = Constant(10);
    d[psfv::CURVE_SPREAD] = Constant(1);
    d[psfv::CURVE_SPEED_MIN] = Constant(20);
    d[psfv::CURVE_SPEED_MAX] = Constant(80);
    d[psfv::CURVE_GRAVITY_MAX] = Constant(30);
    d[psfv::CURVE_RADIAL_MAX] = Constant(15);
    d[psfv::CURVE_TANGENTIAL_MIN] = Constant(-25);
    d[psfv::CURVE_LIFE_MIN] = Constant(0.5f);
    d[psfv::CURVE_LIFE_MAX] = Constant(2);
    d[psfv::CURVE_EMISSION_RATE] = Constant(40);
    auto record = [&] {
        folder.core->SeedRandom(77);
        auto s = Make(d);
        s->FireAt(512, 384);
        std::vector<float> xy;
        for (int frame = 0; frame < 60; ++frame)
        {
            s->Update(1.0f / 60);
            if (frame == 30)
                s->MoveTo(600, 300, false);
        }
        for (int i = 0; i < s->GetLiveCount(); ++i)
        {
            xy.push_back(s->GetParticle(i).x);
            xy.push_back(s->GetParticle(i).y);
        }
        return xy;
    };
    std::vector<float> first = record();
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, record());
}
