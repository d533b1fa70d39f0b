// Drawing skinned models on the real device (Xvfb): a posed model covers the
// pixels its world matrix puts it on, turning the world transform moves them
// as the maths says, the depth test lets the nearer model win, a group longer
// than one batch is drawn whole, and material textures are found by the
// material's exact name and freed with the model.
#include "VORN_Impl.h"
#include "VbmFixtures.h"
#include "vbmTransform.h"
#include "vornDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>

using namespace vbmfixtures;

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t RED = 0xFFFF0000u;
constexpr uint32_t GREEN = 0xFF00FF00u;

// A core with a window and a depth buffer, and a scratch folder for models.
class ModelScreen
{
  public:
    ModelScreen() : core(static_cast<VORN_Impl*>(vornCreate(1)))
    {
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_SCREEN_WIDTH, 1024);
        core->SetState(STATE_SCREEN_HEIGHT, 768);
        core->SetState(STATE_ZBUFFER, 1);
        ok = core->Initialize();
    }
    ~ModelScreen()
    {
        core->Shutdown();
        core->Release();
    }
    ModelScreen(const ModelScreen&) = delete;
    ModelScreen& operator=(const ModelScreen&) = delete;

    // One frame: cleared to black, `draw` runs, then the frame is read back.
    template <class F> void Frame(F&& draw)
    {
        ASSERT_TRUE(core->BeginScene(nullptr));
        core->ClearBuffers(BLACK, true, true, false);
        draw();
        core->EndScene();
        ASSERT_TRUE(core->ReadBackPixels(nullptr, pixels, width, height));
    }

    // Draws the model as the fish do: world matrix and depth test on, then
    // (after the batch is flushed) both back to their 2D values.
    void Draw(vbmModel& model, vbmTransform& world, float time, bool depth = true)
    {
        core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        core->GetDevice()->SetTransform(DEVICE_WORLD, world.GetMatrix());
        core->SetZEnable(depth);
        model.Render(time);
        core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        const platform::GfxMatrix identity = platform::GfxMatrix::Identity();
        core->GetDevice()->SetTransform(DEVICE_WORLD, identity.Data());
        core->SetZEnable(false);
    }

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // The centre of the pixels of one colour, and how many there are.
    int Centroid(uint32_t colour, float& cx, float& cy) const
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) == colour)
                {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        cx = n ? static_cast<float>(sx / n) : -1;
        cy = n ? static_cast<float>(sy / n) : -1;
        return n;
    }

    VORN_Impl* core;
    bool ok = false;
    ModelFolder folder;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

// A unit square in the x-y plane around (cx, cy), bound wholly to joint 0,
// whose one key moves it by `keyMove` along x at every time from 0 on.
VbmDescription Square(float cx, float cy, float keyMove, int8_t material = -1)
{
    VbmDescription d;
    d.fps = 1;
    d.vertices = {Vertex(cx - 0.5f, cy - 0.5f, 0, {100}, {0}), Vertex(cx + 0.5f, cy - 0.5f, 0, {100}, {0}),
                  Vertex(cx + 0.5f, cy + 0.5f, 0, {100}, {0}), Vertex(cx - 0.5f, cy + 0.5f, 0, {100}, {0})};
    VbmTriangleDescription a, b;
    const uint16_t first[3] = {0, 1, 2}, second[3] = {2, 3, 0};
    for (int c = 0; c < 3; ++c)
    {
        a.vertices[c] = first[c];
        b.vertices[c] = second[c];
        a.s[c] = b.s[c] = 0.5f;
        a.t[c] = b.t[c] = 0.5f;
    }
    d.triangles = {a, b};
    d.groups = {{material, {0, 1}}};
    d.joints = {Joint(-1, 0, 0, 0, {Key(0, 0, 0, 0, keyMove, 0, 0)})};
    return d;
}

bool LoadInto(ModelScreen& s, vbmModel& m, const VbmDescription& d, const char* name = "model.vbm")
{
    return s.folder.Put(d, name) && m.Load(name);
}
} // namespace

TEST(VbmRender, PosedModelCoversWhereItsWorldMatrixPutsIt)
{
    ModelScreen s;
    ASSERT_TRUE(s.ok);
    vbmModel m;
    // Bind pose around (3, 0); from time 0 on the key moves it 2 further.
    ASSERT_TRUE(LoadInto(s, m, Square(3, 0, 2)));
    m.color = RED;
    struct Case
    {
        float time;
        float yaw, pitch, roll;
        float modelX; // the square's centre along x in the pose at `time`
    } const cases[] = {
        {-1, 0, 0, 0, 3}, {0, 0, 0, 0, 5}, {4, 0, 0, PI / 2, 5}, {0, PI, 0, 0, 5}, {-1, 0.5f, 0.3f, 1.0f, 3},
    };
    for (const Case& c : cases)
    {
        vbmTransform world;
        world.SetScale(40, 40, 40);
        world.SetRotation(c.yaw, c.pitch, c.roll);
        world.SetPosition(500, 380, 100);
        s.Frame([&] { s.Draw(m, world, c.time); });
        float want[4];
        platform::GfxMatrix::FromArray(world.GetMatrix()).TransformPoint(c.modelX, 0, 0, want);
        float cx, cy;
        int covered = s.Centroid(RED, cx, cy);
        EXPECT_GT(covered, 200) << "time " << c.time << " roll " << c.roll;
        EXPECT_NEAR(cx, want[0], 1.0f) << "time " << c.time << " yaw " << c.yaw << " roll " << c.roll;
        EXPECT_NEAR(cy, want[1], 1.0f) << "time " << c.time << " yaw " << c.yaw << " roll " << c.roll;
        EXPECT_EQ(s.At(500, 380), BLACK) << "the model's origin itself stays empty";
    }
    // Unturned, the square spans 40 pixels around (500 + 40 x 5, 380).
    vbmTransform plain;
    plain.SetScale(40, 40, 40);
    plain.SetPosition(500, 380, 100);
    s.Frame([&] { s.Draw(m, plain, 0); });
    EXPECT_EQ(s.At(700, 380), RED);
    EXPECT_EQ(s.At(682, 363), RED);
    EXPECT_EQ(s.At(717, 397), RED);
    EXPECT_EQ(s.At(677, 380), BLACK);
    EXPECT_EQ(s.At(723, 380), BLACK);
    EXPECT_EQ(s.At(700, 357), BLACK);
}

TEST(VbmRender, TheNearerModelWinsWithTheDepthTest)
{
    ModelScreen s;
    ASSERT_TRUE(s.ok);
    vbmModel nearModel, farModel;
    ASSERT_TRUE(LoadInto(s, nearModel, Square(0, 0, 0), "near.vbm"));
    ASSERT_TRUE(LoadInto(s, farModel, Square(0, 0, 0), "far.vbm"));
    nearModel.color = GREEN;
    farModel.color = RED;
    vbmTransform nearWorld, farWorld;
    nearWorld.SetScale(100, 100, 100);
    nearWorld.SetPosition(400, 300, 50);
    farWorld.SetScale(100, 100, 100);
    farWorld.SetPosition(450, 300, 200);
    for (bool depth : {true, false})
    {
        // The nearer model is drawn first; only the depth test keeps it in front.
        s.Frame(
            [&]
            {
                s.Draw(nearModel, nearWorld, 0, depth);
                s.Draw(farModel, farWorld, 0, depth);
            });
        EXPECT_EQ(s.At(425, 300), depth ? GREEN : RED) << "overlap, depth test " << depth;
        EXPECT_EQ(s.At(370, 300), GREEN);
        EXPECT_EQ(s.At(480, 300), RED);
    }
}

TEST(VbmRender, GroupLongerThanOneBatchIsDrawnWhole)
{
    ModelScreen s;
    ASSERT_TRUE(s.ok);
    // 3999 empty triangles, then the square's two: only a group drawn past
    // the batch's 3333 triangles shows the square.
    VbmDescription d = Square(0, 0, 0);
    VbmTriangleDescription empty;
    d.triangles.insert(d.triangles.begin(), empty);
    d.groups[0].triangles.assign(3999, 0);
    d.groups[0].triangles.push_back(1);
    d.groups[0].triangles.push_back(2);
    vbmModel m;
    ASSERT_TRUE(LoadInto(s, m, d));
    m.color = RED;
    vbmTransform world;
    world.SetScale(60, 60, 60);
    world.SetPosition(300, 300, 10);
    uint64_t callsBefore = s.core->device->DrawCallCount();
    s.Frame([&] { s.Draw(m, world, 0); });
    EXPECT_EQ(s.core->device->DrawCallCount() - callsBefore, 2u) << "two batches: 3333 and 668 triangles";
    float cx, cy;
    EXPECT_GT(s.Centroid(RED, cx, cy), 3000);
    EXPECT_NEAR(cx, 300, 1);
    EXPECT_NEAR(cy, 300, 1);
}

TEST(VbmRender, MaterialTexturesAreFoundByTheirExactNameAndFreedWithTheModel)
{
    ModelScreen s;
    ASSERT_TRUE(s.ok);
    // A 2 x 2 all-green picture; the vertex colour is white.
    std::string ppm = "P6 2 2 255\n";
    for (int i = 0; i < 4; ++i)
        ppm += std::string("\x00\xFF\x00", 3);
    s.folder.Write("skin.ppm", ppm);
    struct Case
    {
        const char* material;
        int8_t index;
        uint32_t colour;
    } const cases[] = {
        {"skin.ppm", 0, GREEN},        // the name with its extension
        {"skin", 0, 0xFFFFFFFFu},      // no such file: drawn untextured
        {"skin.ppm", -1, 0xFFFFFFFFu}, // no material
        {"skin.ppm", 5, 0xFFFFFFFFu},  // a material past the list
    };
    for (const Case& c : cases)
    {
        VbmDescription d = Square(0, 0, 0, c.index);
        VbmMaterialDescription material;
        material.name = c.material;
        d.materials = {material};
        size_t before = std::distance(s.core->textureSizes.begin(), s.core->textureSizes.end());
        {
            vbmModel m;
            ASSERT_TRUE(LoadInto(s, m, d));
            EXPECT_EQ(m.materials.At(0).texture != nullptr, std::string(c.material) == "skin.ppm");
            // Reading the model again frees the textures it held.
            ASSERT_TRUE(m.Load("model.vbm"));
            size_t held = std::distance(s.core->textureSizes.begin(), s.core->textureSizes.end());
            EXPECT_EQ(held - before, m.materials.At(0).texture ? 1u : 0u) << c.material;
            vbmTransform world;
            world.SetScale(50, 50, 50);
            world.SetPosition(200, 200, 10);
            s.Frame([&] { s.Draw(m, world, 0); });
            EXPECT_EQ(s.At(200, 200), c.colour) << c.material << " index " << int(c.index);
        }
        EXPECT_EQ(std::distance(s.core->textureSizes.begin(), s.core->textureSizes.end()),
                  static_cast<std::ptrdiff_t>(before))
            << "the model frees its textures";
    }
}

TEST(VbmRender, NothingIsDrawnOutsideAScene)
{
    ModelScreen s;
    ASSERT_TRUE(s.ok);
    vbmModel m;
    ASSERT_TRUE(LoadInto(s, m, Square(0, 0, 0)));
    m.Render(0); // no scene open: the batch gives no memory
    EXPECT_EQ(m.time, 0.0f) << "the pose is still taken";
}
