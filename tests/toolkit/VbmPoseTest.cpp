// Posing and skinning: key positions ease along Hermite curves and hold
// outside the keys, rotations slerp, tangents loop over the keys, joint
// matrices chain down the hierarchy, and vertices follow up to four weighted
// joints with the counting rules of the weights.
#include "VbmFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vbmfixtures;

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float EPS = 1e-4f;

// Loads the description into the model, ready to pose.
void LoadModel(ModelFolder& folder, vbmModel& m, const VbmDescription& d)
{
    ASSERT_TRUE(folder.Put(d));
    ASSERT_TRUE(m.Load("model.vbm"));
}

float PosedX(vbmModel& m, int joint)
{
    return m.joints.At(joint).finalPose[0][3];
}
} // namespace

TEST(VbmPose, PositionsEaseBetweenTwoKeysAndHoldOutsideThem)
{
    ModelFolder folder;
    vbmModel m;
    VbmDescription d;
    d.fps = 24;
    // Bind offset 1 on x; keys at frames 24 and 48 move by 0 and 8 on top.
    d.joints = {Joint(-1, 1, 0, 0, {Key(1, 0, 0, 0, 0, 0, 0), Key(2, 0, 0, 0, 8, 0, 0)}),
                Joint(-1, 0, 0, 0, {Key(0.5f, 0, 0, 0, 3, -2, 1)})};
    LoadModel(folder, m, d);
    struct Case
    {
        float frame;
        float x; // of the first joint
    } const cases[] = {
        {0, 1},          // before the first key: the first key
        {24, 1},         // on the first key
        {30, 1 + 1.25f}, // s = 0.25: 3s^2 - 2s^3 = 0.15625 of the way
        {36, 1 + 4},     // half way
        {47.9f, 1 + 8 * (3 * 0.9958333f * 0.9958333f - 2 * 0.9958333f * 0.9958333f * 0.9958333f)},
        {48, 1 + 8}, // on the last key: held
        {1000, 1 + 8},
    };
    for (const Case& c : cases)
    {
        m.SetFrame(c.frame);
        EXPECT_NEAR(PosedX(m, 0), c.x, EPS) << "frame " << c.frame;
        // One key holds at every time.
        EXPECT_NEAR(m.joints.At(1).finalPose[0][3], 3, EPS);
        EXPECT_NEAR(m.joints.At(1).finalPose[1][3], -2, EPS);
        EXPECT_NEAR(m.joints.At(1).finalPose[2][3], 1, EPS);
        EXPECT_EQ(m.time, c.frame);
    }
    m.SetFrame(-1);
    EXPECT_EQ(PosedX(m, 0), 1.0f) << "a negative time is the bind pose";
}

TEST(VbmPose, RotationsSlerpBetweenKeys)
{
    ModelFolder folder;
    vbmModel m;
    VbmDescription d;
    d.fps = 10;
    d.joints = {Joint(-1, 0, 0, 0, {Key(0, 0, 0, 0, 0, 0, 0), Key(1, 0, 0, PI / 2, 0, 0, 0)})};
    LoadModel(folder, m, d);
    for (float frame : {0.0f, 2.5f, 5.0f, 10.0f})
    {
        m.SetFrame(frame);
        float angle = PI / 2 * frame / 10;
        const vbmMatrix& f = m.joints.At(0).finalPose;
        EXPECT_NEAR(f[0][0], std::cos(angle), EPS) << "frame " << frame;
        EXPECT_NEAR(f[1][0], std::sin(angle), EPS) << "frame " << frame;
        EXPECT_NEAR(f[2][2], 1, EPS);
    }
}

TEST(VbmPose, TangentsLoopOverTheKeys)
{
    ModelFolder folder;
    vbmModel m;
    VbmDescription d;
    d.fps = 1;
    d.joints = {
        Joint(-1, 0, 0, 0, {Key(0, 0, 0, 0, 0, 0, 0), Key(1, 0, 0, 0, 4, 0, 0), Key(3, 0, 0, 0, 10, 0, 0)}),
        // Neighbours at one time give no direction: zero tangents.
        Joint(-1, 0, 0, 0, {Key(1, 0, 0, 0, 0, 0, 0), Key(1, 0, 0, 0, 5, 0, 0), Key(1, 0, 0, 0, 9, 0, 0)})};
    LoadModel(folder, m, d);
    // Key k looks at keys k-1 and k+1, the first key's previous being the
    // last and the last key's next the first.
    const float in[3] = {-6.0f * -3 / -2, 10.0f * 1 / 3, -4.0f * 2 / -1};
    const float out[3] = {-6.0f * 1 / -2, 10.0f * 2 / 3, -4.0f * -3 / -1};
    vornArray<vbmTangent>& tangents = *m.joints.At(0).tangents;
    ASSERT_EQ(tangents.Count(), 3);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(tangents.At(k).in[0], in[k], EPS) << "key " << k;
        EXPECT_NEAR(tangents.At(k).out[0], out[k], EPS) << "key " << k;
        EXPECT_EQ(tangents.At(k).in[1], 0.0f);
    }
    // Half way between keys 1 and 2 the tangents bend the curve.
    m.SetFrame(2);
    EXPECT_NEAR(PosedX(m, 0), 0.5f * 4 + 0.125f * out[1] + 0.5f * 10 - 0.125f * in[2], EPS);

    vornArray<vbmTangent>& flat = *m.joints.At(1).tangents;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(flat.At(k).in[0], 0.0f) << "key " << k;
    for (float frame : {0.0f, 1.0f, 2.0f})
    {
        m.SetFrame(frame);
        EXPECT_TRUE(std::isfinite(PosedX(m, 1))) << "frame " << frame;
    }
}

TEST(VbmPose, ChildJointsFollowTheirParents)
{
    ModelFolder folder;
    vbmModel m;
    VbmDescription d;
    d.fps = 1;
    // The root moves up by 5; the child, 10 along x from it, turns a
    // quarter about z. A vertex 2 past the child ends 2 above it.
    d.joints = {Joint(-1, 0, 0, 0, {Key(0, 0, 0, 0, 0, 5, 0)}),
                Joint(0, 10, 0, 0, {Key(0, 0, 0, PI / 2, 0, 0, 0)})};
    d.vertices = {Vertex(12, 0, 0, {100}, {1})};
    LoadModel(folder, m, d);
    m.SetFrame(0);
    float p[3];
    m.SkinVertex(&m.vertices.At(0), p);
    EXPECT_NEAR(p[0], 10, EPS);
    EXPECT_NEAR(p[1], 7, EPS);
    EXPECT_NEAR(p[2], 0, EPS);

    m.SetFrame(-1);
    m.SkinVertex(&m.vertices.At(0), p);
    EXPECT_EQ(p[0], 12.0f) << "the bind pose draws the stored position";
    EXPECT_EQ(p[1], 0.0f);
}

TEST(VbmPose, VerticesFollowTheirWeightedJoints)
{
    ModelFolder folder;
    vbmModel m;
    VbmDescription d;
    d.fps = 1;
    // Joint i moves by 10 i along x, so a result tells which joints took
    // part and how much.
    for (int i = 0; i < 8; ++i)
        d.joints.push_back(Joint(-1, 1, 2, 3, {Key(0, 0, 0, 0, 10.0f * i, 0, 0)}));
    const float x = 1;
    struct Case
    {
        VbmVertexDescription vertex;
        float wantX;
    } const cases[] = {
        {Vertex(x, 0, 0, {}, {3, 5, 6, 7}), x + 30}, // no weights: the first joint fully
        {Vertex(x, 0, 0, {100}, {4, -1, -1, -1}), x + 40},
        {Vertex(x, 0, 0, {60, 40}, {1, 2, -1, -1}), x + 6 + 8},
        {Vertex(x, 0, 0, {50, 30, 0}, {2, 5, 7, 1}),
         0.8f * x + 10 + 15}, // stops at the zero weight, not scaled back
        {Vertex(x, 0, 0, {20, 30, 40}, {1, 2, 3, 4}), x + 2 + 6 + 12 + 4}, // the fourth takes what is left
        {Vertex(x, 0, 0, {50, 50}, {1, 9, -1, -1}), 0.5f * x + 5},         // stops at a joint past the list
        {Vertex(x, 0, 0, {50, 50}, {-1, 1, -1, -1}), x},                   // no first joint: stays put
        {Vertex(x, 0, 0, {100}, {8, -1, -1, -1}), x},                      // first joint past the list
    };
    for (const Case& c : cases)
        d.vertices.push_back(c.vertex);
    LoadModel(folder, m, d);
    m.SetFrame(0);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        float p[3];
        m.SkinVertex(&m.vertices.At(static_cast<int>(i)), p);
        EXPECT_NEAR(p[0], cases[i].wantX, EPS) << "vertex " << i;
    }

    int joints[4], weights[4];
    m.GetVertexWeights(&m.vertices.At(4), joints, weights);
    EXPECT_EQ(weights[3], 10);
    EXPECT_EQ(joints[3], 4);
    m.GetVertexWeights(&m.vertices.At(0), joints, weights);
    EXPECT_EQ(weights[0], 100);
    EXPECT_EQ(weights[1] | weights[2] | weights[3], 0);
}
