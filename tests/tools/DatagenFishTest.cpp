// The generated fish as the game meets them: written to a search folder,
// read by the game's model reader with their textures, posed round their
// swimming loop, and drawn with a fish's world transform on the real device.
#include "CoreHarness.h"
#include "DataTree.h"
#include "Fish.h"
#include "ImageFiles.h"
#include "ScratchData.h"
#include "vbmModel.h"
#include "vbmTransform.h"
#include "vornDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kBlack = 0xFF000000u;

// Starts inside out, so the first point sets both ends on each axis. Until then size gives a large
// negative number, so grow must come first.
struct Box
{
    float lo[3] = {1e9f, 1e9f, 1e9f};
    float hi[3] = {-1e9f, -1e9f, -1e9f};
    void grow(const float p[3])
    {
        for (int i = 0; i < 3; ++i)
        {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    float size(int i) const { return hi[i] - lo[i]; }
};

bool powerOfTwo(int n)
{
    // A power of two has a single bit set: 64 & 63 is 0, while 96 & 95 leaves 64. Zero would pass
    // the bit test, so it is ruled out first.
    return n > 0 && (n & (n - 1)) == 0;
}

// Every vertex in the model's current pose.
std::vector<std::array<float, 3>> posed(vbmModel& m, float time)
{
    // SkinVertex works on the pose set last, so this has to come first. The model stays in this
    // pose afterwards, and the result keeps the vertex order, so an index found in the model also
    // fits here.
    m.SetFrame(time);
    std::vector<std::array<float, 3>> out;
    for (int i = 0; i < m.vertices.Count(); ++i)
    {
        std::array<float, 3> p;
        m.SkinVertex(&m.vertices.At(i), p.data());
        out.push_back(p);
    }
    return out;
}

// The models are built once for the whole suite and kept in memory; each test then writes them to
// a scratch folder of its own and loads them from there.
class DatagenFish : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        tree = new DataTree("unused");
        buildFishModels(*tree);
    }
    static void TearDownTestSuite() { delete tree; }

    void SetUp() override
    {
        ASSERT_TRUE(window.ok) << "needs a display (run under xvfb-run)";
        // Only the file name is kept: "data/x.vbm" is written as "x.vbm", because the tests and
        // the materials ask for bare names.
        for (const auto& [path, bytes] : tree->files())
            folder.Write(std::filesystem::path(path).filename().string(), bytes);
        ASSERT_TRUE(folder.attached);
    }

    static DataTree* tree;
    testing_support::CoreWindow window;
    ScratchData folder;
};
// Stays null until SetUpTestSuite has run, so it must not be used while tests are being
// registered.
DataTree* DatagenFish::tree = nullptr;
} // namespace

TEST_F(DatagenFish, ModelsAndSkinsAreInTheDataFolderWithTheSameBytesEveryRun)
{
    DataTree again("unused");
    // A second build from nothing must match byte for byte, so the generator may not depend on the
    // clock, on unseeded random numbers or on anything left over from the first build.
    buildFishModels(again);
    ASSERT_GE(fishModelNames().size(), 2u);
    // One model and one skin for each name. With the checks below this also means that the tree
    // holds nothing else: 2 names, 4 files.
    EXPECT_EQ(tree->files().size(), 2 * fishModelNames().size());
    for (const std::string& name : fishModelNames())
    {
        for (const char* ext : {".vbm", ".png"})
        {
            const std::string path = "data/" + name + ext;
            ASSERT_TRUE(tree->has(path)) << path;
            EXPECT_EQ(*tree->find(path), *again.find(path)) << path;
        }
        Pixels skin;
        ASSERT_TRUE(decodePng(*tree->find("data/" + name + ".png"), skin)) << name;
        EXPECT_TRUE(powerOfTwo(skin.width) && powerOfTwo(skin.height)) << name;
    }
}

TEST_F(DatagenFish, EachLoadsWithItsTextureAndAThreeJointChain)
{
    for (const std::string& name : fishModelNames())
    {
        vbmModel m;
        ASSERT_TRUE(m.Load((name + ".vbm").c_str())) << name;
        EXPECT_EQ(m.materials.Count(), 1) << name;
        EXPECT_EQ(std::string(m.materials.At(0).name), name + ".png");
        ASSERT_NE(m.materials.At(0).texture, nullptr) << name << ": the skin loads by the material's name";
        EXPECT_TRUE(powerOfTwo(window.core->GetTextureWidth(m.materials.At(0).texture, true)));
        EXPECT_EQ(m.groups.Count(), 2) << name << ": body, then the see-through fins over it";
        EXPECT_GE(m.triangles.Count(), 100) << name;
        EXPECT_LE(m.triangles.Count(), 400) << name;
        int grouped = 0;
        for (int g = 0; g < m.groups.Count(); ++g)
        {
            EXPECT_EQ(m.groups.At(g).material, 0);
            // The group sizes must add up to the model's total, so a triangle left out of both
            // groups or put in both shifts the sum.
            grouped += m.groups.At(g).triangles->Count();
        }
        EXPECT_EQ(grouped, m.triangles.Count()) << name << ": every triangle is drawn once";
        ASSERT_EQ(m.joints.Count(), 3) << name;
        for (int j = 0; j < 3; ++j)
        {
            // Each joint hangs on the one before: the root has parent -1, joint 1 has 0 and joint
            // 2 has 1.
            EXPECT_EQ(m.joints.At(j).parent, j - 1) << name << " joint " << j;
            // One key for each frame, so no joint runs out of keys before the others.
            EXPECT_EQ(m.joints.At(j).keys->Count(), m.GetFrameCount()) << name << " joint " << j;
        }
        EXPECT_GT(m.GetFps(), 1.0f);
        EXPECT_GT(m.GetFrameCount(), 10);
        for (int i = 0; i < m.vertices.Count(); ++i)
        {
            int joints[4], weights[4];
            m.GetVertexWeights(&m.vertices.At(i), joints, weights);
            // Weights are whole percentages, for example 70 and 30 with two empty slots; they must
            // be exactly 100 together or the vertex would be pulled out of place.
            EXPECT_EQ(weights[0] + weights[1] + weights[2] + weights[3], 100) << name << " vertex " << i;
            EXPECT_GT(weights[0], 0);
            for (int k = 0; k < 4; ++k)
                if (weights[k] > 0)
                {
                    EXPECT_GE(joints[k], 0) << name << " vertex " << i;
                    EXPECT_LT(joints[k], 3) << name << " vertex " << i;
                }
        }
    }
}

TEST_F(DatagenFish, TheWagStaysInShapeAndLoopsSeamlessly)
{
    for (const std::string& name : fishModelNames())
    {
        vbmModel m;
        ASSERT_TRUE(m.Load((name + ".vbm").c_str())) << name;
        // Taken from the stored vertices, not the skinned ones, as the measure for the poses that
        // follow.
        Box bind;
        int tailTip = 0;
        for (int i = 0; i < m.vertices.Count(); ++i)
        {
            const vbmVertex& v = m.vertices.At(i);
            const float p[3] = {v.x, v.y, v.z};
            bind.grow(p);
            // The model looks towards negative x, so the vertex with the largest x is the end of
            // the tail.
            if (v.x > m.vertices.At(tailTip).x)
                tailTip = i;
        }
        const float length = bind.size(0);
        EXPECT_NEAR(bind.lo[0], -bind.hi[0], length * 0.05f) << name << ": centred on its root";
        // The loop closes on the last frame, which repeats the first, so this is its end and not
        // frameCount.
        const float last = static_cast<float>(m.GetFrameCount() - 1);
        float swing = 0;
        // Many of the times fall between two frames, so in-between poses are tested as well as the
        // stored ones.
        for (float t : {0.0f, 0.5f, 2.3f, 5.0f, 7.7f, 11.0f, 15.0f, 19.6f, 23.0f, 27.4f, last})
        {
            Box pose;
            for (const auto& p : posed(m, t))
            {
                for (float c : p)
                    ASSERT_TRUE(std::isfinite(c)) << name << " time " << t;
                pose.grow(p.data());
            }
            for (int i = 0; i < 3; ++i)
            {
                // The margin is a quarter of the body's length on all three axes, because a bend
                // along the long body also moves the thin ones. It stops a vertex from flying off,
                // not a normal wag.
                EXPECT_GE(pose.lo[i], bind.lo[i] - length * 0.25f) << name << " time " << t << " axis " << i;
                EXPECT_LE(pose.hi[i], bind.hi[i] + length * 0.25f) << name << " time " << t << " axis " << i;
            }
            EXPECT_NEAR(pose.size(0), length, length * 0.1f) << name << ": the body bends, it does not stretch";
            // Component 2 is z, the sideways axis. The largest swing to either side counts, since
            // a single time may catch the tail near the middle.
            swing = std::max(swing, std::fabs(posed(m, t)[tailTip][2]));
        }
        EXPECT_GT(swing, length * 0.08f) << name << ": the tail wags sideways";
        // The fish wrap at the last frame back to 0: both poses are the same,
        // and steps just before and after the wrap are small.
        const auto start = posed(m, 0), end = posed(m, last), before = posed(m, last - 0.25f);
        // Compared vertex by vertex, since two different poses could still fill the same box.
        for (size_t i = 0; i < start.size(); ++i)
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_NEAR(start[i][c], end[i][c], 1e-3f) << name << " vertex " << i;
                EXPECT_NEAR(before[i][c], end[i][c], length * 0.03f) << name << " vertex " << i;
            }
    }
}

TEST_F(DatagenFish, DrawnWithAFishTransformTheNoseLeadsAndTheSkinCoversIt)
{
    for (const std::string& name : fishModelNames())
        for (float vx : {1.0f, -1.0f})
        {
            vbmModel m;
            ASSERT_TRUE(m.Load((name + ".vbm").c_str())) << name;
            // As a fish swimming level along x draws itself.
            vbmTransform world;
            // With vx = 1 the first angle is 0, with vx = -1 it is -pi; the third is pi in both
            // cases, because the model's nose points to negative x.
            world.SetRotation(-std::atan2(0.0f, vx), 0.0f, std::atan(-0.0f) + kPi);
            world.SetScale(3, 3, 3);
            world.SetPosition(512, 384, 300);
            constexpr float kTime = 4.0f;
            // The prediction uses the same matrix that the device is given below, so a difference
            // between the two lies in the drawing.
            const platform::GfxMatrix matrix = platform::GfxMatrix::FromArray(world.GetMatrix());
            int nose = 0;
            for (int i = 0; i < m.vertices.Count(); ++i)
                if (m.vertices.At(i).x < m.vertices.At(nose).x)
                    nose = i;
            float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f}, noseAt[4] = {};
            const auto pose = posed(m, kTime);
            for (size_t i = 0; i < pose.size(); ++i)
            {
                float s[4];
                matrix.TransformPoint(pose[i][0], pose[i][1], pose[i][2], s);
                // Only x and y are collected, as world units are taken as screen pixels; depth
                // does not move a point on screen.
                for (int c = 0; c < 2; ++c)
                {
                    lo[c] = std::min(lo[c], s[c]);
                    hi[c] = std::max(hi[c], s[c]);
                }
                if (static_cast<int>(i) == nose)
                    std::copy(s, s + 4, noseAt);
            }
            // Multiplying by vx turns both directions into one test: a nose at 560 gives 48 when
            // swimming right, one at 460 gives -52 * -1 = 52 when swimming left.
            EXPECT_GT((noseAt[0] - 512) * vx, 0) << name << ": the nose leads the way it swims";

            ASSERT_TRUE(window.core->BeginScene(nullptr));
            window.core->ClearBuffers(kBlack, true, true, false);
            window.core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
            window.core->GetDevice()->SetTransform(DEVICE_WORLD, world.GetMatrix());
            // The fins lie over the body, so depth has to be tested while the model is drawn; it
            // is switched off again afterwards together with the world matrix, so that later
            // drawing starts from the plain state.
            window.core->SetZEnable(true);
            m.Render(kTime);
            window.core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
            const platform::GfxMatrix identity = platform::GfxMatrix::Identity();
            window.core->GetDevice()->SetTransform(DEVICE_WORLD, identity.Data());
            window.core->SetZEnable(false);
            window.core->EndScene();
            std::vector<uint32_t> screen;
            int w = 0, h = 0;
            ASSERT_TRUE(window.core->ReadBackPixels(nullptr, screen, w, h));

            int covered = 0, outside = 0, white = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const uint32_t c = screen[static_cast<size_t>(y) * w + x];
                    // Any pixel that differs from the clear colour counts as fish, which is why
                    // the scene is cleared to the same constant.
                    if (c == kBlack)
                        continue;
                    ++covered;
                    white += c == 0xFFFFFFFFu;
                    // Two pixels of margin take up the rounding between the computed points and
                    // the drawn edges.
                    if (x < lo[0] - 2 || x > hi[0] + 2 || y < lo[1] - 2 || y > hi[1] + 2)
                        ++outside;
                }
            const float area = (hi[0] - lo[0]) * (hi[1] - lo[1]);
            // The fish must fill a good part of its box: for 100 by 50 pixels, more than 2000.
            EXPECT_GT(covered, area * 0.4f) << name << " vx " << vx;
            EXPECT_EQ(outside, 0) << name << ": nothing drawn outside the posed model";
            // Fewer than one covered pixel in twenty may be pure white, so with 1000 covered at
            // most 49.
            EXPECT_LT(white, covered / 20) << name << ": drawn with its skin";
            // Just behind the nose the fish's head is on screen.
            const int hx = static_cast<int>(noseAt[0] - vx * (hi[0] - lo[0]) * 0.1f);
            const int hy = static_cast<int>(noseAt[1]);
            EXPECT_NE(screen[static_cast<size_t>(hy) * w + hx], kBlack) << name << " vx " << vx;
        }
}
