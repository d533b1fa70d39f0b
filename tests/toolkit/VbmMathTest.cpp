// The joint maths against independent facts: each Euler angle turns its axis
// the right way and in the right order, the matrix and quaternion forms
// agree, concatenation composes, the inverses undo, slerp turns at an even
// rate; the world-matrix helpers rotate in the device's order, and
// vbmTransform scales, turns and moves in that order.
#include "vbmMath.h"
#include "vbmTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float EPS = 1e-5f;

void expectNear(const float* got, const float* want, int n, const char* what)
{
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(got[i], want[i], EPS) << what << ", component " << i;
}

// Angles that touch every term of the formulas.
constexpr float SAMPLE_ANGLES[][3] = {
    {0.3f, -1.1f, 2.0f}, {-2.5f, 0.7f, -0.4f}, {1.2f, 1.4f, 0.9f}, {0, 0, 0}, {PI, 0, -PI / 2}};

void sampleMatrix(vbmMatrix m, const float angles[3], float tx, float ty, float tz)
{
    EulerToMatrix(angles, m);
    m[0][3] = tx;
    m[1][3] = ty;
    m[2][3] = tz;
}
} // namespace

TEST(VbmMath, EulerAnglesTurnAboutXThenYThenZ)
{
    struct Case
    {
        float angles[3];
        float in[3];
        float out[3];
    } const cases[] = {
        {{PI / 2, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, PI / 2, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, PI / 2}, {1, 0, 0}, {0, 1, 0}},
        // x first keeps (1, 0, 0), z then takes it to y; the other order
        // would end on z.
        {{PI / 2, 0, PI / 2}, {1, 0, 0}, {0, 1, 0}},
        // y first takes x to -z, z then keeps it.
        {{0, PI / 2, PI / 2}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases)
    {
        vbmMatrix m;
        EulerToMatrix(c.angles, m);
        float got[3];
        TransformPoint(c.in, m, got);
        expectNear(got, c.out, 3, "turned point");
        EXPECT_EQ(m[0][3], 0.0f);
        EXPECT_EQ(m[1][3], 0.0f);
        EXPECT_EQ(m[2][3], 0.0f);
    }
}

TEST(VbmMath, QuaternionOfEulerAnglesGivesTheSameMatrix)
{
    for (const auto& angles : SAMPLE_ANGLES)
    {
        vbmMatrix direct, viaQuaternion;
        EulerToMatrix(angles, direct);
        vbmQuaternion q;
        EulerToQuaternion(angles, q);
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, EPS);
        for (auto& row : viaQuaternion)
            row[3] = 42.0f;
        QuaternionToMatrix(q, viaQuaternion);
        for (int r = 0; r < 3; ++r)
        {
            expectNear(viaQuaternion[r], direct[r], 3, "rotation row");
            EXPECT_EQ(viaQuaternion[r][3], 42.0f) << "the translation column is left alone";
        }
    }
}

TEST(VbmMath, ConcatAppliesTheRightMatrixFirstAndInversesUndo)
{
    vbmMatrix a, b, ab;
    sampleMatrix(a, SAMPLE_ANGLES[0], 3, -4, 5);
    sampleMatrix(b, SAMPLE_ANGLES[1], -1, 2, 0.5f);
    MatrixConcat(a, b, ab);
    const float v[3] = {0.25f, -7, 2};
    float viaB[3], twice[3], once[3];
    TransformPoint(v, b, viaB);
    TransformPoint(viaB, a, twice);
    TransformPoint(v, ab, once);
    expectNear(once, twice, 3, "a x b = b, then a");

    float back[3];
    InverseTransformPoint(once, ab, back);
    expectNear(back, v, 3, "inverse transform");

    float turned[3], unturned[3];
    TransformPoint(v, a, turned);
    const float moved[3] = {turned[0] - 3, turned[1] + 4, turned[2] - 5};
    InverseRotate(moved, a, unturned);
    expectNear(unturned, v, 3, "inverse rotation");

    MatrixConcat(a, b, a); // the output may be an input
    for (int r = 0; r < 3; ++r)
        expectNear(a[r], ab[r], 4, "in place");
}

TEST(VbmMath, SlerpTurnsEvenlyTheShorterWay)
{
    const vbmQuaternion identity = {0, 0, 0, 1};
    const vbmQuaternion halfTurnZ = {0, 0, 1, 0};
    const float s = std::sqrt(0.5f);
    struct Case
    {
        vbmQuaternion p, q;
        float t;
        vbmQuaternion want;
    } const cases[] = {
        {{0.1f, 0.2f, 0.3f, 0.927362f}, {0.1f, 0.2f, 0.3f, 0.927362f}, 0.7f, {0.1f, 0.2f, 0.3f, 0.927362f}},
        {{0, 0, 0, 1}, {0, 0, 1, 0}, 0.5f, {0, 0, s, s}}, // a quarter turn about z
        {{0, 0, 0, 1}, {0, 0, 1, 0}, 0.0f, {0, 0, 0, 1}},
        {{0, 0, 0, 1}, {0, 0, 1, 0}, 1.0f, {0, 0, 1, 0}},
        {{0, 0, 0, 1}, {0, 0, -s, -s}, 0.5f, {0, 0, 0.382683f, 0.923880f}}, // -q is the same quarter turn
    };
    for (const Case& c : cases)
    {
        vbmQuaternion got;
        QuaternionSlerp(c.p, c.q, c.t, got);
        expectNear(got, c.want, 4, "slerp");
    }
    // A third of the way to the half turn is a sixth of a turn.
    vbmQuaternion third;
    QuaternionSlerp(identity, halfTurnZ, 1.0f / 3.0f, third);
    EXPECT_NEAR(2.0f * std::atan2(third[2], third[3]), PI / 3, EPS);
}

TEST(VbmMath, YawPitchRollRollsFirstThenPitchesThenYaws)
{
    struct Case
    {
        float yaw, pitch, roll;
        float in[3];
        float out[3];
    } const cases[] = {
        {PI / 2, 0, 0, {1, 0, 0}, {0, 0, -1}}, // yaw about y
        {0, PI / 2, 0, {0, 1, 0}, {0, 0, 1}},  // pitch about x
        {0, 0, PI / 2, {1, 0, 0}, {0, 1, 0}},  // roll about z
        // roll takes x to y, which yaw then keeps; yaw first would end on -z.
        {PI / 2, 0, PI / 2, {1, 0, 0}, {0, 1, 0}},
        // roll takes x to y, pitch then takes y to z, yaw then z to x.
        {PI / 2, PI / 2, PI / 2, {1, 0, 0}, {1, 0, 0}},
        {0, 0, 0, {3, -2, 5}, {3, -2, 5}},
    };
    for (const Case& c : cases)
    {
        platform::GfxMatrix m = MatrixRotationYawPitchRoll(c.yaw, c.pitch, c.roll);
        float got[4];
        m.TransformPoint(c.in[0], c.in[1], c.in[2], got);
        expectNear(got, c.out, 3, "turned point");
        EXPECT_NEAR(got[3], 1.0f, EPS);
    }
}

TEST(VbmMath, TransformScalesThenTurnsThenMoves)
{
    struct Case
    {
        float scale, yaw, pitch, roll;
        float position[3];
        float in[3];
        float out[3];
    } const cases[] = {
        {2, 0, 0, 0, {10, 0, 0}, {1, 0, 0}, {12, 0, 0}},
        {3, 0, 0, PI / 2, {0, 5, 0}, {1, 0, 0}, {0, 8, 0}},
        {0.5f, PI / 2, 0, 0, {1, 2, 3}, {2, 4, 0}, {1, 4, 2}},
    };
    for (const Case& c : cases)
    {
        vbmTransform t;
        t.SetScale(c.scale, c.scale, c.scale);
        t.SetRotation(c.yaw, c.pitch, c.roll);
        t.SetPosition(c.position[0], c.position[1], c.position[2]);
        EXPECT_EQ(t.yaw, c.yaw);
        EXPECT_EQ(t.roll, c.roll);
        platform::GfxMatrix world = platform::GfxMatrix::FromArray(t.GetMatrix());
        float got[4];
        world.TransformPoint(c.in[0], c.in[1], c.in[2], got);
        expectNear(got, c.out, 3, "world point");
    }
    vbmTransform fresh;
    const float* identity = fresh.GetMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(identity[i], i % 5 == 0 ? 1.0f : 0.0f);
}
