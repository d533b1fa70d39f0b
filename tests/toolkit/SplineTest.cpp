// The spline: points by distance along open and closed curves, the solved
// slopes, and the fallbacks of curves without segments.
#include "vornSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kTolerance = 1e-3;

void ExpectPoint(const vornSplinePoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kTolerance);
    EXPECT_NEAR(p.y, y, kTolerance);
}

// Three points 100 apart on the x axis, so distance and x agree on the open curve. closed is set
// before the points go in; a setting changed afterwards, like samplesPerSegment further down,
// needs a Rebuild().
vornSpline Line(bool closed)
{
    vornSpline s;
    s.closed = closed;
    s.AddPoint(0, 0);
    s.AddPoint(100, 0);
    s.AddPoint(200, 0);
    return s;
}
} // namespace

TEST(Spline, OpenLineIsWalkedByDistance)
{
    vornSpline s = Line(false);
    ASSERT_EQ(s.GetSegmentCount(), 2u);
    EXPECT_NEAR(s.GetSegmentLength(0), 100.0, kTolerance);
    EXPECT_NEAR(s.GetSegmentLength(1), 100.0, kTolerance);
    EXPECT_NEAR(s.GetTotalLength(), 200.0, kTolerance);
    // Distances outside the curve are clamped to its ends: -5 answers the first point and 250 the
    // last.
    struct Case
    {
        float distance;
        double x;
    } cases[] = {{-5, 0}, {0, 0}, {50, 50}, {150, 150}, {200, 200}, {250, 200}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        ExpectPoint(s.GetPoint(c.distance), c.x, 0);
    }
}

TEST(Spline, ClosedLineRunsBackToTheStart)
{
    vornSpline s = Line(true);
    ASSERT_EQ(s.GetSegmentCount(), 3u);
    // The distance to the third point is measured, not taken as 200. Smooth closing gives the
    // curve a slope of -100 at the first point, so it first dips to about x = -9 and the segment
    // is longer than 100.
    float first = s.GetSegmentLength(0) + s.GetSegmentLength(1);
    ExpectPoint(s.GetPoint(first), 200, 0);
    // The third segment ends on the first point.
    vornSplinePoint end = s.GetPoint(s.GetTotalLength() - 0.01f);
    EXPECT_NEAR(end.x, 0, 0.1);
    EXPECT_NEAR(end.y, 0, 0.1);
    // The way back from 200 to 0 never turns around, so its length is just the span.
    EXPECT_NEAR(s.GetSegmentLength(2), 200.0, 1.0);
}

TEST(Spline, CurvesWithoutSegmentsAnswerTheirEndPoints)
{
    vornSpline empty;
    ExpectPoint(empty.GetPoint(10), 0, 0);

    vornSpline two;
    two.AddPoint(5, 6);
    two.AddPoint(30, 40);
    EXPECT_EQ(two.GetSegmentCount(), 0u);
    // With a total length of 0, any distance from 0 up counts as past the end and answers the last
    // point; only a negative one answers the first.
    for (float d : {0.0f, 10.0f, 1e6f})
        ExpectPoint(two.GetPoint(d), 30, 40);
    ExpectPoint(two.GetPoint(-1), 5, 6);

    vornSpline noSamples = Line(false);
    noSamples.samplesPerSegment = 0;
    // Without samples the segments get no length, so even distance 0 answers the last point.
    noSamples.Rebuild();
    EXPECT_EQ(noSamples.GetTotalLength(), 0.0f);
    ExpectPoint(noSamples.GetPoint(0), 200, 0);
}

TEST(Spline, ClearEmptiesTheCurve)
{
    vornSpline s = Line(false);
    s.Clear();
    EXPECT_EQ(s.GetTotalLength(), 0.0f);
    EXPECT_EQ(s.GetPointCount(), 0u);
    ExpectPoint(s.GetPoint(50), 0, 0);
}

TEST(Spline, AddingPointsAtOnceMatchesAddingThemOneByOne)
{
    const int32_t xy[] = {0, 0, 40, 90, 130, 20, 200, 160, 260, 60};
    for (bool closed : {false, true})
    {
        vornSpline single, bulk;
        single.closed = bulk.closed = closed;
        for (int i = 0; i < 5; ++i)
            single.AddPoint(xy[2 * i], xy[2 * i + 1]);
        // The count is in points, not numbers: 5 pairs from an array of 10.
        bulk.AddPoints(xy, 5);
        // The comparison is exact, so both ways have to lead to the same calculation, not just to
        // a similar curve.
        EXPECT_EQ(single.GetTotalLength(), bulk.GetTotalLength());
        for (float d = 0; d < single.GetTotalLength(); d += 17)
        {
            EXPECT_EQ(single.GetPoint(d).x, bulk.GetPoint(d).x);
            EXPECT_EQ(single.GetPoint(d).y, bulk.GetPoint(d).y);
        }
    }
}

// The slopes solve the natural spline: the curve passes through every point
// with matching first and second derivatives where segments meet, and (open)
// without curvature at both ends.
TEST(Spline, SolvedSegmentsJoinSmoothly)
{
    // One coordinate only; the solver treats each list of values on its own.
    const std::vector<float> list = {0, 40, 130, 90, 260, 10};
    const double tol = 1e-2;
    // First and second derivative at the end of a segment, t = 1. At the start, t = 0, the same
    // derivatives are b and 2 * c, which is what the next segment is compared with.
    auto slopeEnd = [](const vornSpline::Cubic& c) { return c.b + 2 * c.c + 3 * c.d; };
    auto bendEnd = [](const vornSpline::Cubic& c) { return 2 * c.c + 6 * c.d; };

    std::vector<vornSpline::Cubic> open;
    vornSpline::SolveOpen(list, open);
    ASSERT_EQ(open.size(), list.size() - 1);
    for (size_t i = 0; i < open.size(); ++i)
    {
        EXPECT_NEAR(open[i].At(0), list[i], tol);
        EXPECT_NEAR(open[i].At(1), list[i + 1], tol);
        if (i + 1 < open.size())
        {
            EXPECT_NEAR(slopeEnd(open[i]), open[i + 1].b, tol);
            EXPECT_NEAR(bendEnd(open[i]), 2 * open[i + 1].c, tol);
        }
    }
    EXPECT_NEAR(open.front().c, 0, tol);
    EXPECT_NEAR(bendEnd(open.back()), 0, tol);

    std::vector<vornSpline::Cubic> closed;
    vornSpline::SolveClosed(list, closed);
    ASSERT_EQ(closed.size(), list.size());
    for (size_t i = 0; i < closed.size(); ++i)
    {
        // The modulo pairs the last segment with the first, so the closing joint is tested like
        // the others. That is also why a closed curve has as many segments as points, and an open
        // one has one fewer.
        const vornSpline::Cubic& next = closed[(i + 1) % closed.size()];
        EXPECT_NEAR(closed[i].At(1), next.a, tol);
        EXPECT_NEAR(slopeEnd(closed[i]), next.b, tol);
        EXPECT_NEAR(bendEnd(closed[i]), 2 * next.c, tol);
    }
}
