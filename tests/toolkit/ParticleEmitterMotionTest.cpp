// The emitter motions of the curve particle system: round an ellipse, to and
// fro in a box, along a spline path file, the restart of a motion when the
// system fires again, and a path step that could never end.
#include "ParticleTestFolder.h"
#include "PsfvWriter.h"
#include "SplinePathWriter.h"
#include "vornCurveParticleSystem.h"
#include "vornImagePathMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace particlefile;
using particlewriters::Constant;
using particlewriters::PsfvDescription;

constexpr float kPi = 3.14159265f;

PsfvDescription Moving(uint8_t motion, float rangeX, float rangeY, float angle, float speed)
{
    PsfvDescription d;
    d.duration = -1;
    d.maxParticles = 10;
    d.motion = motion;
    d[psfv::CURVE_MOTION_RANGE_X] = Constant(rangeX);
    d[psfv::CURVE_MOTION_RANGE_Y] = Constant(rangeY);
    d[psfv::CURVE_MOTION_ANGLE] = Constant(angle);
    d[psfv::CURVE_MOTION_SPEED] = Constant(speed);
    return d;
}

class EmitterMotion : public ::testing::Test
{
protected:
    std::unique_ptr<vornCurveParticleSystem> Make(const PsfvDescription& d)
    {
        folder.Write("test.psfv", particlewriters::EncodePsfv(d));
        return std::make_unique<vornCurveParticleSystem>("test.psfv", nullptr);
    }
    ParticleTestFolder folder;
};
} // namespace

TEST_F(EmitterMotion, CircleGoesRoundOnceASecondAtTwoPi)
{
    auto s = Make(Moving(EMITTER_CIRCLE, 100, 50, 0, 2 * kPi));
    s->FireAt(500, 400);
    EXPECT_NEAR(s->GetEmitterX(), 600, 1e-3);
    EXPECT_NEAR(s->GetEmitterY(), 400, 1e-3);
    const float expected[][2] = {{500, 450}, {400, 400}, {500, 350}, {600, 400}};
    for (const auto& point : expected)
    {
        s->Update(0.125f);
        s->Update(0.125f);
        EXPECT_NEAR(s->GetEmitterX(), point[0], 1e-2);
        EXPECT_NEAR(s->GetEmitterY(), point[1], 1e-2);
    }
}

TEST_F(EmitterMotion, BounceRunsAlongItsAngleWithinTheBox)
{
    struct Case
    {
        float angle;
        bool alongX;
    } cases[] = {{0, true}, {kPi / 2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        auto s = Make(Moving(EMITTER_BOUNCE, 30, 0, c.angle, 40));
        s->FireAt(200, 100);
        float lowest = 1e9f, highest = -1e9f;
        for (int frame = 0; frame < 40; ++frame)
        {
            s->Update(0.125f);
            // An owner that puts the emitter back every frame keeps it on the
            // same line.
            if (frame % 5 == 0)
                s->MoveTo(200, 100, false);
            float along = c.alongX ? s->GetEmitterX() - 200 : s->GetEmitterY() - 100;
            float across = c.alongX ? s->GetEmitterY() - 100 : s->GetEmitterX() - 200;
            EXPECT_NEAR(across, 0, 1e-3);
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        EXPECT_NEAR(lowest, -30, 1e-3);
        EXPECT_NEAR(highest, 30, 1e-3);
    }
}

TEST_F(EmitterMotion, FiringAgainStartsTheMotionRoundTheOwnersPoint)
{
    auto s = Make(Moving(EMITTER_CIRCLE, 100, 100, 0, kPi));
    s->FireAt(500, 400);
    s->Update(0.5f); // a quarter turn: (500, 500)
    s->Fire();
    EXPECT_NEAR(s->GetEmitterX(), 600, 1e-3);
    EXPECT_NEAR(s->GetEmitterY(), 400, 1e-3);
    s->Update(0.5f);
    s->FireAt(100, 100);
    EXPECT_NEAR(s->GetEmitterX(), 200, 1e-3);
    EXPECT_NEAR(s->GetEmitterY(), 100, 1e-3);
}

TEST_F(EmitterMotion, SplinePathWrapsToItsStart)
{
    particlewriters::SplinePathDescription path;
    path.points = {{0, 0}, {100, 0}, {200, 0}};
    folder.Write("line.path", particlewriters::EncodeSplinePath(path));
    PsfvDescription d = Moving(EMITTER_SPLINEPATH, 0, 0, 0, 60);
    d.pathName = "line.path";
    auto s = Make(d);
    s->FireAt(50, 50);
    for (int step = 1; step <= 13; ++step)
    {
        s->Update(0.25f);
        EXPECT_NEAR(s->GetEmitterX(), 50 + 15 * step, 1e-2);
        EXPECT_NEAR(s->GetEmitterY(), 50, 1e-2);
    }
    s->Update(0.25f); // 210 is past the end: back to the start
    EXPECT_NEAR(s->GetEmitterX(), 50, 1e-2);

    d.pathName = "missing.path";
    auto still = Make(d);
    still->FireAt(50, 50);
    for (int step = 0; step < 5; ++step)
        still->Update(0.25f);
    EXPECT_EQ(still->GetEmitterX(), 50);
    EXPECT_EQ(still->GetEmitterY(), 50);
}

// A speed so large that the fraction of a pixel step can no longer drop by
// one: the step stays bounded.
TEST_F(EmitterMotion, ImagePathStepAlwaysEnds)
{
    vornImagePathMotion motion;
    vornMotionParams params;
    params.speed = 1e8f;
    float x = 0, y = 0;
    for (int i = 0; i < 3; ++i)
        motion.Step(params, 0.2f, x, y);
    params.speed = INFINITY;
    motion.Step(params, 0.2f, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}
