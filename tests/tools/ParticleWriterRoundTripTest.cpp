// Files written by the particle writers, read back by the game's readers
// field by field: ".psfv" in every version, ".psi", spline path files, and
// the files the readers refuse.
#include "ParticleTestFolder.h"
#include "PsfvWriter.h"
#include "PsiWriter.h"
#include "SplinePathWriter.h"
#include "vornCurveParticleSystem.h"
#include "vornParticleSystem.h"
#include "vornSplinePathMotion.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
using namespace particlefile;
using particlewriters::CurveDescription;
using particlewriters::PsfvDescription;
using System = vornCurveParticleSystem;

// Which field of the system each curve of the file fills, written out here
// on its own so that a reader that files a curve in the wrong field shows.
const std::pair<psfv::Curve, vornParticleCurve System::*> kCurveFields[] = {
    {psfv::CURVE_LIFE_MIN, &System::lifeMin},
    {psfv::CURVE_LIFE_MAX, &System::lifeMax},
    {psfv::CURVE_SPEED_OVER_LIFE, &System::speedOverLife},
    {psfv::CURVE_GRAVITY_MIN, &System::gravityMin},
    {psfv::CURVE_GRAVITY_MAX, &System::gravityMax},
    {psfv::CURVE_GRAVITY_OVER_LIFE, &System::gravityOverLife},
    {psfv::CURVE_RADIAL_MIN, &System::radialMin},
    {psfv::CURVE_RADIAL_MAX, &System::radialMax},
    {psfv::CURVE_RADIAL_OVER_LIFE, &System::radialOverLife},
    {psfv::CURVE_TANGENTIAL_MIN, &System::tangentialMin},
    {psfv::CURVE_TANGENTIAL_MAX, &System::tangentialMax},
    {psfv::CURVE_TANGENTIAL_OVER_LIFE, &System::tangentialOverLife},
    {psfv::CURVE_SIZE, &System::size},
    {psfv::CURVE_SIZE_SCALE, &System::sizeScale},
    {psfv::CURVE_SIZE_VARIATION, &System::sizeVariation},
    {psfv::CURVE_SPIN, &System::spin},
    {psfv::CURVE_SPIN_VARIATION, &System::spinVariation},
    {psfv::CURVE_ALPHA, &System::alpha},
    {psfv::CURVE_FRAME_RATE, &System::frameRate},
    {psfv::CURVE_EMISSION_RATE, &System::emissionRate},
    {psfv::CURVE_TURN, &System::turn},
    {psfv::CURVE_SPREAD, &System::spread},
    {psfv::CURVE_SPEED_MIN, &System::speedMin},
    {psfv::CURVE_SPEED_MAX, &System::speedMax},
    {psfv::CURVE_AREA_WIDTH, &System::areaWidth},
    {psfv::CURVE_AREA_HEIGHT, &System::areaHeight},
    {psfv::CURVE_RING_ANGLE, &System::ringAngle},
    {psfv::CURVE_MOTION_RANGE_X, &System::motionRangeX},
    {psfv::CURVE_MOTION_RANGE_Y, &System::motionRangeY},
    {psfv::CURVE_MOTION_ANGLE, &System::motionAngle},
    {psfv::CURVE_MOTION_SPEED, &System::motionSpeed},
};

// Every curve different: its own flag, number of points, values and times.
PsfvDescription Distinct(uint16_t version)
{
    PsfvDescription d;
    d.version = version;
    d.blend = 6;
    d.frame = -7;
    d.immortal = 1;
    d.duration = 3.5f;
    d.loop = 1;
    d.maxParticles = 1234;
    d.area = AREA_RECT;
    d.motion = EMITTER_BOUNCE;
    d.directionCount = 9;
    // Curve 5, for example, gets flag 1 and two points, 50.25 at time 0 and 51.25 at time 0.25.
    // With at most four points and steps of ten between curves, no value occurs in two curves.
    // Quarters are exact in both float and double, so the tests can compare with plain equality in
    // either version.
    for (int c = 0; c < psfv::CURVE_COUNT; ++c)
    {
        CurveDescription& curve = d.curves[c];
        curve.flag = static_cast<uint8_t>(c % 2);
        int count = 1 + c % 4;
        for (int k = 0; k < count; ++k)
            curve.points.push_back({c * 10.0f + k + 0.25f, k / 4.0f});
    }
    d.color = {1, {{0x102030, 0.0f}, {0xA0B0C0, 0.5f}, {0xFFFFFF, 1.0f}}};
    d.maskName = "nomask.png";
    d.pathName = "some/path.bin";
    return d;
}

// Compares a curve as read with the one written, bit-exact values included. It suits curves whose
// points all fit the reader's field; a curve that gets cut has to be checked by hand, as the test
// of oversized records does.
void ExpectCurve(const vornParticleCurve& read, const CurveDescription& written)
{
    EXPECT_EQ(read.flag, written.flag);
    // Stops this helper before the loop indexes points that were not read; the calling test goes
    // on with its next curve.
    ASSERT_EQ(read.count, written.points.size());
    for (size_t k = 0; k < written.points.size(); ++k)
    {
        EXPECT_EQ(read.points[k].value, written.points[k].value) << "point " << k;
        EXPECT_EQ(read.points[k].time, written.points[k].time) << "point " << k;
    }
}

// What the reader leaves in a curve the file gave no points for: one point of value 0 at time 0,
// so the count is 1 and not 0. The flag is left out here because a record with a count of 0 still
// brings its own flag.
void ExpectSingleZero(const vornParticleCurve& curve)
{
    EXPECT_EQ(curve.count, 1);
    EXPECT_EQ(curve.points[0].value, 0.0f);
    EXPECT_EQ(curve.points[0].time, 0.0f);
}

// Puts encoded bytes into a test folder and builds a system from them by file name, so the reader
// under test goes through a real file. The test framework makes a new fixture, and with it a new
// folder object, for each test.
class ParticleFileRoundTrip : public ::testing::Test
{
protected:
    // Calls that give no name share "test.psfv", so a test that loads several files in turn
    // depends on each write replacing the last. The system gets no sprite.
    std::unique_ptr<System> Load(const std::vector<uint8_t>& bytes, const char* name = "test.psfv")
    {
        folder.Write(name, bytes);
        return std::make_unique<System>(name, nullptr);
    }
    ParticleTestFolder folder;
};
} // namespace

TEST_F(ParticleFileRoundTrip, Version11KeepsEveryFieldAndCurve)
{
    PsfvDescription d = Distinct(psfv::kVersionFloats);
    auto s = Load(particlewriters::EncodePsfv(d));
    EXPECT_EQ(s->blend, 6);
    EXPECT_EQ(s->frame, -7);
    EXPECT_EQ(s->immortal, 1);
    EXPECT_EQ(s->duration, 3.5f);
    EXPECT_EQ(s->loop, 1);
    EXPECT_EQ(s->maxParticles, 1234);
    EXPECT_EQ(s->area, AREA_RECT);
    EXPECT_EQ(s->motion, EMITTER_BOUNCE);
    EXPECT_EQ(s->directionCount, 9);
    for (const auto& [curve, field] : kCurveFields)
    {
        // A failure inside ExpectCurve reports the helper's own line; the trace adds which curve
        // of the table it was.
        SCOPED_TRACE(static_cast<int>(curve));
        ExpectCurve((*s).*field, d.curves[curve]);
    }
    EXPECT_EQ(s->color.flag, 1);
    ASSERT_EQ(s->color.count, 3);
    EXPECT_EQ(s->color.points[1].color, 0xA0B0C0u);
    EXPECT_EQ(s->color.points[1].time, 0.5f);
    EXPECT_STREQ(s->maskName, "nomask.png");
    EXPECT_STREQ(s->pathName, "some/path.bin");
    // The pool is sized from the header's particle limit.
    EXPECT_EQ(s->GetPoolSize(), 1234);
}

TEST_F(ParticleFileRoundTrip, Version10ReadsDoublesAndPutsInItsConstants)
{
    PsfvDescription d = Distinct(psfv::kVersionDoubles);
    std::vector<uint8_t> bytes = particlewriters::EncodePsfv(d);
    // A colour stored with a fraction is cut to its integer.
    const double stored = 0xA0B0C0, fractional = 0xA0B0C0 + 0.75;
    // The description holds colours as integers, so a fraction can be put in only by patching the
    // encoded bytes. The second colour is found by the eight-byte pattern of its double, which is
    // exact because a 24-bit integer fits a double's mantissa.
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&stored),
                          reinterpret_cast<const uint8_t*>(&stored) + 8);
    // Without a match the copy below would write past the end of the buffer.
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &fractional, 8);

    auto s = Load(bytes);
    // The description asked for 9, but the version 10 header has no byte for it, so the reader
    // must give 0 and not take the first curve's flag for it.
    EXPECT_EQ(s->directionCount, 0);
    EXPECT_EQ(s->maxParticles, 1234);
    for (const auto& [curve, field] : kCurveFields)
    {
        SCOPED_TRACE(static_cast<int>(curve));
        // Skips the curves version 10 does not store, sizeScale and ringAngle, which must come out
        // as the constants checked below, whatever the description held for them.
        if (psfv::CurveInFile(curve, psfv::kVersionDoubles))
            ExpectCurve((*s).*field, d.curves[curve]);
    }
    EXPECT_EQ(s->sizeScale.count, 1);
    EXPECT_EQ(s->sizeScale.points[0].value, 1.0f);
    EXPECT_EQ(s->sizeScale.flag, 0);
    EXPECT_EQ(s->ringAngle.count, 1);
    // The float nearest to two pi, a full turn in radians.
    EXPECT_EQ(s->ringAngle.points[0].value, 6.2831855f);
    EXPECT_EQ(s->color.points[1].color, 0xA0B0C0u);
    EXPECT_STREQ(s->pathName, "some/path.bin");
}

TEST_F(ParticleFileRoundTrip, OtherVersionsHaveOnlyHeaderAndNames)
{
    // The description is full of curves, but the writer leaves them out for version 12 and the
    // reader must not look for them: it has to take the names straight after the header. Unlike
    // version 10, this header does hold the direction count.
    PsfvDescription d = Distinct(12);
    auto s = Load(particlewriters::EncodePsfv(d));
    EXPECT_EQ(s->maxParticles, 1234);
    EXPECT_EQ(s->directionCount, 9);
    for (const auto& [curve, field] : kCurveFields)
        ExpectSingleZero((*s).*field);
    EXPECT_EQ(s->color.count, 1);
    EXPECT_EQ(s->color.points[0].color, 0u);
    EXPECT_STREQ(s->maskName, "nomask.png");
    EXPECT_STREQ(s->pathName, "some/path.bin");
}

// Records that do not fit the fields are cut to them, and the reader keeps
// its place: what follows them is still read right.
TEST_F(ParticleFileRoundTrip, OversizedRecordsAreCutAndTheReaderStaysInStep)
{
    PsfvDescription d = Distinct(psfv::kVersionFloats);
    // An empty record still takes its flag and count bytes in the file. It is read as the single
    // zero point, with the flag kept.
    d[psfv::CURVE_LIFE_MIN].points.clear(); // a count of 0
    CurveDescription& many = d[psfv::CURVE_LIFE_MAX];
    many.points.clear();
    for (int k = 0; k < 60; ++k)
        many.points.push_back({static_cast<float>(k), k / 60.0f});
    // Seven characters more than the 63 the reader keeps. The path name is stored behind this one,
    // so it comes out right only if the surplus is skipped as well.
    d.maskName = std::string(70, 'm');
    auto s = Load(particlewriters::EncodePsfv(d));

    ExpectSingleZero(s->lifeMin);
    EXPECT_EQ(s->lifeMin.flag, d[psfv::CURVE_LIFE_MIN].flag);
    // Of the 60 points the first 50 are kept, so the last one held is index 49 with value 49. The
    // other ten must still be passed over, or their bytes would be taken for the records that
    // follow.
    EXPECT_EQ(s->lifeMax.count, 50);
    EXPECT_EQ(s->lifeMax.points[49].value, 49.0f);
    ExpectCurve(s->speedOverLife, d[psfv::CURVE_SPEED_OVER_LIFE]);
    EXPECT_EQ(std::string(s->maskName), std::string(63, 'm'));
    EXPECT_STREQ(s->pathName, "some/path.bin");
}

TEST_F(ParticleFileRoundTrip, ShortOrDamagedFilesAreRefused)
{
    std::vector<uint8_t> good = particlewriters::EncodePsfv(Distinct(psfv::kVersionFloats));
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[3] = 'X';
    std::vector<std::vector<uint8_t>> files = {{}, wrongMagic};
    // The cuts fall inside the magic (3), after it (4), after the version (6), before the particle
    // limit (15), before the direction count (19), after a whole header (20), among the curves
    // (100), and just before the zero that ends the path name.
    for (size_t length : {size_t{3}, size_t{4}, size_t{6}, size_t{15}, size_t{19}, size_t{20}, size_t{100},
                          good.size() - 1})
        files.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
    // Two files from the list above and eight cuts make indices 0 to 9; index 10 is the missing
    // file.
    for (size_t i = 0; i <= files.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The last case is a file that is not there at all.
        auto s = i < files.size() ? Load(files[i]) : std::make_unique<System>("missing.psfv", nullptr);
        // A file is refused as a whole: even when the header was complete and said 1234 particles,
        // as in the cut at 100 bytes, none of it may stay in the system.
        EXPECT_EQ(s->maxParticles, 0);
        EXPECT_EQ(s->duration, 0.0f);
        EXPECT_EQ(s->GetPoolSize(), 0);
        EXPECT_EQ(s->maskName[0], 0);
        for (const auto& [curve, field] : kCurveFields)
            ExpectSingleZero((*s).*field);
        // A refused system can still be fired and updated like any other, and simply has no
        // particles.
        s->Fire();
        s->Update(0.5f);
        EXPECT_EQ(s->GetLiveCount(), 0);
    }
}

TEST_F(ParticleFileRoundTrip, PsiRecordIsReadFieldByField)
{
    // Neighbouring fields get different values, so a field read one slot early or late shows.
    particlewriters::PsiDescription d;
    d.emission = 42;
    d.lifetime = -1;
    d.lifeMin = 0.5f;
    d.lifeMax = 1.5f;
    d.direction = 0.25f;
    d.spread = 3.0f;
    d.relative = true;
    d.speedMin = 10;
    d.speedMax = 20;
    d.gravityMin = -5;
    d.gravityMax = 5;
    d.radialMin = 1;
    d.radialMax = 2;
    d.tangentialMin = 3;
    d.tangentialMax = 4;
    d.sizeStart = 1.5f;
    d.sizeEnd = 0.5f;
    d.sizeVariation = 0.1f;
    d.spinStart = 6;
    d.spinEnd = 7;
    d.spinVariation = 0.2f;
    const float start[4] = {-1, 0.25f, 0.5f, 1}, end[4] = {0.1f, 0.2f, 0.3f, 0};
    std::copy(start, start + 4, d.colorStart);
    std::copy(end, end + 4, d.colorEnd);
    d.colorVariation = 0.3f;
    d.alphaVariation = 0.4f;
    std::vector<uint8_t> bytes = particlewriters::EncodePsi(d);
    // The slot is the four bytes at offset 0, which the writer leaves zero. The system must use
    // the sprite handed to its constructor whatever stands there.
    bytes[0] = 0xEE; // the sprite slot of the file is not the sprite
    bytes.resize(bytes.size() + 16, 0xAB); // bytes after the record are not read
    folder.Write("test.psi", bytes);

    // Declared before the system, which keeps a pointer to it, so that it is destroyed after the
    // system.
    vornSprite sprite(vornTexture{}, 0, 0, 8, 8);
    vornParticleSystem s("test.psi", &sprite);
    const vornParticleSystemInfo& i = s.info;
    EXPECT_EQ(i.sprite, &sprite);
    EXPECT_EQ(i.emission, 42);
    EXPECT_EQ(i.lifetime, -1.0f);
    EXPECT_EQ(i.lifeMin, 0.5f);
    EXPECT_EQ(i.lifeMax, 1.5f);
    EXPECT_EQ(i.direction, 0.25f);
    EXPECT_EQ(i.spread, 3.0f);
    EXPECT_TRUE(i.relative);
    EXPECT_EQ(i.speedMin, 10.0f);
    EXPECT_EQ(i.speedMax, 20.0f);
    EXPECT_EQ(i.gravityMin, -5.0f);
    EXPECT_EQ(i.gravityMax, 5.0f);
    EXPECT_EQ(i.radialMin, 1.0f);
    EXPECT_EQ(i.radialMax, 2.0f);
    EXPECT_EQ(i.tangentialMin, 3.0f);
    EXPECT_EQ(i.tangentialMax, 4.0f);
    EXPECT_EQ(i.sizeStart, 1.5f);
    EXPECT_EQ(i.sizeEnd, 0.5f);
    EXPECT_EQ(i.sizeVariation, 0.1f);
    EXPECT_EQ(i.spinStart, 6.0f);
    EXPECT_EQ(i.spinEnd, 7.0f);
    EXPECT_EQ(i.spinVariation, 0.2f);
    // The four floats of a colour are stored in the order red, green, blue, alpha.
    EXPECT_EQ(i.colorStart.r, -1.0f);
    EXPECT_EQ(i.colorStart.g, 0.25f);
    EXPECT_EQ(i.colorStart.b, 0.5f);
    EXPECT_EQ(i.colorStart.a, 1.0f);
    EXPECT_EQ(i.colorEnd.r, 0.1f);
    EXPECT_EQ(i.colorEnd.g, 0.2f);
    EXPECT_EQ(i.colorEnd.b, 0.3f);
    EXPECT_EQ(i.colorEnd.a, 0.0f);
    EXPECT_EQ(i.colorVariation, 0.3f);
    EXPECT_EQ(i.alphaVariation, 0.4f);
}

TEST_F(ParticleFileRoundTrip, ShortOrMissingPsiIsAnEmptyRecord)
{
    particlewriters::PsiDescription d;
    // Emission and life are set to non-zero values so that a record accepted one byte short would
    // show in the checks below.
    d.emission = 100;
    d.lifetime = -1;
    d.lifeMin = d.lifeMax = 1;
    std::vector<uint8_t> bytes = particlewriters::EncodePsi(d);
    bytes.pop_back();
    folder.Write("short.psi", bytes);
    for (const char* name : {"short.psi", "missing.psi"})
    {
        SCOPED_TRACE(name);
        vornParticleSystem s(name, nullptr);
        EXPECT_EQ(s.info.emission, 0);
        EXPECT_EQ(s.info.lifeMax, 0.0f);
        s.Fire();
        s.Update(1.0f);
        EXPECT_EQ(s.GetCount(), 0);
    }
}

namespace
{
// The spline a spline-path system builds from the file given as its path.
const vornSpline* SplineOf(const System& s)
{
    // Gives null when the system has no motion or one of another kind, which callers assert
    // against before using the result. The pointer leads into the motion object and must not
    // outlive it.
    auto motion = dynamic_cast<const vornSplinePathMotion*>(s.GetMotion());
    return motion ? &motion->GetSpline() : nullptr;
}
} // namespace

TEST_F(ParticleFileRoundTrip, SplinePathFileGivesItsPointsLessTheOffset)
{
    particlewriters::SplinePathDescription path;
    path.samplesPerSegment = 12;
    path.closed = true;
    // The first point shows the cut: 10 - 10 and -2 - (-2) give the origin, while the uncut
    // offsets would give (-0.75, 0.5).
    path.offsetX = 10.75f; // cut to 10
    path.offsetY = -2.5f;  // cut to -2
    path.points = {{10, -2}, {110, -2}, {110, 98}, {10, 98}};
    std::vector<uint8_t> bytes = particlewriters::EncodeSplinePath(path);
    // The file is now 13 + 4 x 8 + 1 = 46 bytes, so one byte is left over after the fourth point.
    bytes.push_back(7); // a point cut short by the end is not added
    folder.Write("square.path", bytes);

    PsfvDescription d;
    d.motion = EMITTER_SPLINEPATH;
    d.pathName = "square.path";
    auto s = Load(particlewriters::EncodePsfv(d));
    const vornSpline* spline = SplineOf(*s);
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetPointCount(), 4u);
    EXPECT_TRUE(spline->closed);
    EXPECT_EQ(spline->samplesPerSegment, 12u);
    // The path is closed, so the way from the last point back to the first counts as a segment
    // too.
    EXPECT_EQ(spline->GetSegmentCount(), 4u);
    vornSplinePoint start = spline->GetPoint(0);
    EXPECT_NEAR(start.x, 0, 1e-4);
    EXPECT_NEAR(start.y, 0, 1e-4);
}

TEST_F(ParticleFileRoundTrip, SplinePathFilesThatGiveNoCurve)
{
    particlewriters::SplinePathDescription header;
    std::vector<uint8_t> noPoints = particlewriters::EncodeSplinePath(header);
    // 12 bytes, one less than a header needs.
    std::vector<uint8_t> shortHeader(noPoints.begin(), noPoints.end() - 1);
    particlewriters::SplinePathDescription greedy;
    // The three points are well formed; it is the huge sample count that must make the reader give
    // up the curve, leaving no points at all.
    greedy.samplesPerSegment = 0xFFFFFFFF;
    greedy.points = {{0, 0}, {10, 0}, {20, 0}};
    const std::vector<uint8_t> files[] = {noPoints, shortHeader, particlewriters::EncodeSplinePath(greedy)};
    for (const auto& file : files)
    {
        folder.Write("p.path", file);
        PsfvDescription d;
        d.motion = EMITTER_SPLINEPATH;
        d.pathName = "p.path";
        auto s = Load(particlewriters::EncodePsfv(d));
        // The motion object exists even when its file gives no curve, so the system has an empty
        // spline of length 0 and not a null one.
        ASSERT_NE(SplineOf(*s), nullptr);
        EXPECT_EQ(SplineOf(*s)->GetPointCount(), 0u);
        EXPECT_EQ(SplineOf(*s)->GetTotalLength(), 0.0f);
    }
}
