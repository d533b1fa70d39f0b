// The point particle system run with a fixed seed and fixed frame times:
// emission and its remainder, the system's lifetime, the full pool, motion
// under speed and gravity, and moving the emitter.
#include "ParticleTestFolder.h"
#include "PsiWriter.h"
#include "vornParticleSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace
{
using particlewriters::PsiDescription;

// Endless, 10 particles a second living 1 second, motionless.
PsiDescription Still()
{
    PsiDescription d;
    d.emission = 10;
    d.lifetime = -1;
    // Equal bounds leave the random draw no room, so the life is exactly 1 second and the counts
    // in the tests can be worked out by hand.
    d.lifeMin = d.lifeMax = 1;
    d.sizeStart = d.sizeEnd = 1;
    d.colorStart[3] = d.colorEnd[3] = 1;
    return d;
}

// Each system is loaded from a record written to disk first, so the tests go through the file
// reader as well. The sprite is null because these tests only step the particles and read them
// back, without rendering.
class PointSystem : public ::testing::Test
{
protected:
    std::unique_ptr<vornParticleSystem> Make(const PsiDescription& d)
    {
        folder.Write("test.psi", particlewriters::EncodePsi(d));
        return std::make_unique<vornParticleSystem>("test.psi", nullptr);
    }
    static void Run(vornParticleSystem& s, int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            s.Update(dt);
    }
    ParticleTestFolder folder;
};
} // namespace

TEST_F(PointSystem, EmissionOwedCarriesOverFrames)
{
    auto s = Make(Still());
    s->Fire();
    Run(*s, 6, 0.016f); // 0.16, 0.32, ... 0.96 owed
    EXPECT_EQ(s->GetCount(), 0);
    s->Update(0.016f); // 1.12
    EXPECT_EQ(s->GetCount(), 1);
}

TEST_F(PointSystem, LimitedLifetimeStopsEmittingButParticlesLiveOn)
{
    PsiDescription d = Still();
    d.lifetime = 1;
    auto s = Make(d);
    // -2 is the age of a system that is not running: it is expected before the first Fire and
    // again once the lifetime has run out.
    EXPECT_EQ(s->GetAge(), -2.0f);
    s->Fire();
    // Eight frames of 0.125 add up to exactly 1 second without rounding, so the eighth reaches the
    // lifetime and stops the system before it emits.
    Run(*s, 8, 0.125f);
    EXPECT_EQ(s->GetAge(), -2.0f);
    // 1.25 particles owed a frame for the seven frames before the stop.
    EXPECT_EQ(s->GetCount(), 8);
    // They die in the order they were born, and none is born any more.
    for (int deaths : {1, 1, 1, 2, 1, 1, 1, 0})
    {
        // The running totals owed were 1.25, 2.5, 3.75, 5, 6.25, 7.5 and 8.75, giving births of 1,
        // 1, 1, 2, 1, 1, 1. With one second of life, the deaths repeat that pattern eight frames
        // later.
        int before = s->GetCount();
        s->Update(0.125f);
        EXPECT_EQ(s->GetCount(), before - deaths);
    }
    EXPECT_EQ(s->GetCount(), 0);
}

TEST_F(PointSystem, FullPoolDropsWhatIsOwedAndKeepsTheFraction)
{
    PsiDescription d = Still();
    d.emission = 4000;
    // A life far longer than the test keeps the pool full, so no death frees a slot in the 10.5
    // frame.
    d.lifeMin = d.lifeMax = 100;
    auto s = Make(d);
    s->Fire();
    s->Update(0.125f); // 500
    EXPECT_EQ(s->GetCount(), 500);
    // A frame owing 10.5 to the full pool makes none and keeps only the half.
    s->info.emission = 42;
    s->Update(0.25f);
    EXPECT_EQ(s->GetCount(), 500);
    // Emptying the pool must leave the carried half alone, and so must the next Fire: without it
    // only 0.5 would be owed below and the count would be 0.
    s->Stop(true);
    EXPECT_EQ(s->GetCount(), 0);
    s->info.emission = 2;
    s->Fire();
    s->Update(0.25f); // 0.5 owed and the half carried over
    EXPECT_EQ(s->GetCount(), 1);
}

// A particle sent right at 100 px/s under gravity 50 px/s^2: velocity first,
// then position, every frame.
TEST_F(PointSystem, ParticlesMoveUnderSpeedAndGravity)
{
    PsiDescription d = Still();
    // 8 a second over 0.125 seconds owes exactly one particle.
    d.emission = 8;
    d.direction = 1.5707964f; // right
    d.speedMin = d.speedMax = 100;
    d.gravityMin = d.gravityMax = 50;
    d.lifeMin = d.lifeMax = 10;
    auto s = Make(d);
    s->FireAt(200, 300);
    s->Update(0.125f);
    ASSERT_EQ(s->GetCount(), 1);
    // Ends emission but keeps the live particle, so index 0 goes on meaning the same one.
    s->Stop(false);
    // The reference follows the particle through later updates, while x0 and y0 are copies of
    // where it began.
    const vornParticle& p = s->GetParticle(0);
    const float x0 = p.x, y0 = p.y;
    EXPECT_NEAR(x0, 200, 2.0f);
    EXPECT_NEAR(y0, 300, 2.0f);
    const float dt = 0.125f;
    for (int k = 1; k <= 8; ++k)
    {
        s->Update(dt);
        EXPECT_NEAR(p.x, x0 + 100 * dt * k, 1e-3);
        // The fall speed after k frames is 50 * dt * k, so the drop is 50 * dt * dt * (1 + ... +
        // k). At k = 8 that is 28.125, where moving before adding gravity would give less.
        EXPECT_NEAR(p.y, y0 + 50 * dt * dt * k * (k + 1) / 2, 1e-3);
    }
}

TEST_F(PointSystem, MovingWithParticlesKeepsTheirOffsets)
{
    PsiDescription d = Still();
    d.speedMin = 10;
    d.speedMax = 40;
    d.spread = 6.2831853f;
    auto s = Make(d);
    s->FireAt(100, 100);
    Run(*s, 10, 0.1f);
    // Keeps the loops below from passing on an empty or nearly empty system.
    ASSERT_GT(s->GetCount(), 3);
    std::vector<std::pair<float, float>> before;
    for (int i = 0; i < s->GetCount(); ++i)
        before.emplace_back(s->GetParticle(i).x - 100, s->GetParticle(i).y - 100);
    s->MoveTo(400, 250, true);
    for (int i = 0; i < s->GetCount(); ++i)
    {
        EXPECT_NEAR(s->GetParticle(i).x - 400, before[i].first, 1e-3);
        EXPECT_NEAR(s->GetParticle(i).y - 250, before[i].second, 1e-3);
    }
}

TEST_F(PointSystem, FixedSeedRepeatsEveryParticle)
{
    PsiDescription d = Still();
    d.emission = 60;
    d.lifeMin = 0.5f;
    d.lifeMax = 1.5f;
    d.speedMin = 20;
    d.speedMax = 90;
    d.spread = 2;
    d.radialMin = -10;
    d.radialMax = 30;
    d.tangentialMax = 20;
    d.gravityMax = 40;
    d.relative = true;
    auto record = [&] {
        // Seeded before the system is made, so both runs start from the same random state,
        // whatever draws follow.
        folder.core->SeedRandom(1234);
        auto s = Make(d);
        s->FireAt(512, 384);
        std::vector<float> xy;
        for (int frame = 0; frame < 90; ++frame)
        {
            // The emitter shifts one pixel a frame and leaves its live particles behind.
            s->MoveTo(512 + frame, 384, false);
            s->Update(1.0f / 60);
        }
        for (int i = 0; i < s->GetCount(); ++i)
        {
            xy.push_back(s->GetParticle(i).x);
            xy.push_back(s->GetParticle(i).y);
        }
        return xy;
    };
    std::vector<float> first = record();
    // Two floats a particle, so more than 30 must be alive for the exact comparison to mean much.
    EXPECT_GT(first.size(), 60u);
    EXPECT_EQ(first, record());
}

TEST_F(PointSystem, ARecordWithNumbersOutOfRangeEmitsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing; the NaN and the
        // infinity arrive as arguments.
        void (*damage)(PsiDescription&, float, float);
    } cases[] = {
        {"nothing", [](PsiDescription&, float, float) {}},
        {"alpha not a number", [](PsiDescription& d, float n, float) { d.colorStart[3] = n; }},
        {"infinite speed", [](PsiDescription& d, float, float i) { d.speedMax = i; }},
        {"life not a number", [](PsiDescription& d, float n, float) { d.lifeMax = n; }},
        {"absurd size", [](PsiDescription& d, float, float) { d.sizeEnd = 1.0e30f; }},
        {"absurd negative gravity", [](PsiDescription& d, float, float) { d.gravityMin = -3.0e20f; }},
    };
    for (const Case& c : cases)
    {
        PsiDescription d = Still();
        c.damage(d, nan, inf);
        auto s = Make(d);
        s->Fire();
        Run(*s, 10, 0.1f);
        // The undamaged case is the control: it shows that the record does emit when nothing is
        // wrong with it.
        EXPECT_EQ(s->GetCount() > 0, c.what == std::string("nothing")) << c.what;
        EXPECT_EQ(s->info.emission, c.what == std::string("nothing") ? 10 : 0) << c.what;
    }
}
