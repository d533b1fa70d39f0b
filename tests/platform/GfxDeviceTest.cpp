// The graphics device stand-in on its own: vertex-format sizes, facing and
// culling as the original screen judges it, clears that the target cannot
// take, draws that would read past a buffer, and objects that outlive the
// device; on a back buffer that is the window's framebuffer and on one that
// is not.
#include "GfxBuffer.h"
#include "GfxDevice.h"
#include "GfxSurface.h"
#include "GfxTexture.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;

namespace
{
constexpr uint32_t kBatchFormat = GFX_FVF_XYZ | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;
constexpr uint32_t kRed = 0xFFFF0000u, kBlack = 0xFF000000u;
constexpr uint32_t kXyzb2 = 0x008; // a position and two blend weights

struct Vertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// A 64 x 64 window and a device on it with a back buffer of the window's
// size (drawn straight into the window) or a smaller one (offscreen), whose
// projection maps pixels one to one (the original's pixel centres on whole
// numbers).
class DeviceOnWindow : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitVideo());
        ASSERT_TRUE(CreateAppWindow("gfx", {0, 0, kWindowSize, kWindowSize}, false, false));
        GfxPresentParams p;
        p.backBufferWidth = p.backBufferHeight = kSize;
        p.backBufferFormat = GFX_FMT_X8R8G8B8;
        p.windowed = true;
        p.deviceWindow = NativeWindow();
        device = GfxDevice::Create(NativeWindow(), p);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->BackBufferOnWindow(), kSize == kWindowSize);
        GfxMatrix pixels = GfxMatrix::Scaling(1, -1, 1) * GfxMatrix::Translation(-0.5f, 0.5f, 0) *
                           GfxMatrix::OrthoOffCenterLH(0, kSize, -kSize, 0, 0, 1);
        device->SetTransform(GfxTransform::Projection, pixels);
        device->SetRenderState(GfxRenderState::Lighting, 0);
        device->SetFVF(kBatchFormat);
    }
    void TearDown() override
    {
        device.reset();
        DestroyAppWindow();
        QuitVideo();
    }

    std::unique_ptr<GfxBuffer> vertices(const std::vector<Vertex>& v)
    {
        auto b = device->CreateVertexBuffer(v.size() * sizeof(Vertex), false);
        std::memcpy(b->Lock(), v.data(), v.size() * sizeof(Vertex));
        b->Unlock();
        return b;
    }
    uint32_t pixel(int x, int y)
    {
        std::vector<uint32_t> px;
        int w, h;
        EXPECT_TRUE(device->ReadPixels(device->GetBackBuffer(), px, w, h));
        return px[static_cast<size_t>(y) * w + x];
    }

    static constexpr int kWindowSize = 64;
    const int kSize = GetParam();
    std::unique_ptr<GfxDevice> device;
};
} // namespace

TEST(GfxVertexFormat, SizesFollowTheFormatBits)
{
    const std::pair<uint32_t, int> cases[] = {
        {kBatchFormat, 24},
        {GFX_FVF_XYZ, 12},
        {GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE, 20},
        {GFX_FVF_XYZ | GFX_FVF_NORMAL | GFX_FVF_TEX1, 32},
        {kXyzb2 | GFX_FVF_NORMAL, 32},
        {GFX_FVF_XYZ | GFX_FVF_PSIZE | GFX_FVF_DIFFUSE | GFX_FVF_SPECULAR, 24},
        // Two sets: the first of three floats, the second of one.
        {GFX_FVF_XYZ | 0x200 | (1u << GFX_FVF_TEXCOORDSIZE_SHIFT) | (3u << (GFX_FVF_TEXCOORDSIZE_SHIFT + 2)), 28},
        {GFX_FVF_DIFFUSE | GFX_FVF_TEX1, 0},
        {0, 0},
    };
    for (auto [fvf, size] : cases)
        EXPECT_EQ(GfxDevice::VertexSize(fvf), size) << std::hex << fvf;
}

TEST_P(DeviceOnWindow, CullingJudgesFacingAsTheOriginalScreenDoes)
{
    // (0,0) -> (40,0) -> (0,40) turns clockwise on a screen whose y points
    // down; the default culls counter-clockwise faces.
    auto vb = vertices({{0, 0, 0, kRed, 0, 0}, {40, 0, 0, kRed, 0, 0}, {0, 40, 0, kRed, 0, 0}});
    device->SetStreamSource(vb.get(), sizeof(Vertex));
    const std::pair<uint32_t, bool> cases[] = {
        {GFX_CULL_CCW, true}, {GFX_CULL_CW, false}, {GFX_CULL_NONE, true}};
    for (auto [mode, drawn] : cases)
    {
        ASSERT_TRUE(device->Clear(0, nullptr, GFX_CLEAR_TARGET, kBlack, 1, 0));
        device->SetRenderState(GfxRenderState::CullMode, mode);
        ASSERT_TRUE(device->DrawPrimitive(GfxPrimitive::TriangleList, 0, 1));
        EXPECT_EQ(pixel(5, 5), drawn ? kRed : kBlack) << mode;
    }
}

TEST_P(DeviceOnWindow, ClearsOnlyWhatTheTargetHasWithinTheViewport)
{
    ASSERT_TRUE(device->Clear(0, nullptr, GFX_CLEAR_TARGET, kBlack, 1, 0));
    // No depth buffer: a clear that asks for depth clears nothing at all.
    EXPECT_FALSE(device->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, kRed, 1, 0));
    EXPECT_FALSE(device->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_STENCIL, kRed, 1, 0));
    EXPECT_EQ(pixel(5, 5), kBlack);

    GfxViewport vp;
    vp.x = 10;
    vp.y = 10;
    vp.width = 20;
    vp.height = 20;
    device->SetViewport(vp);
    GfxRect rect{0, 0, 15, 64};
    ASSERT_TRUE(device->Clear(1, &rect, GFX_CLEAR_TARGET, kRed, 1, 0));
    EXPECT_EQ(pixel(12, 12), kRed);
    EXPECT_EQ(pixel(5, 12), kBlack) << "outside the viewport";
    EXPECT_EQ(pixel(16, 12), kBlack) << "outside the rectangle";
    EXPECT_EQ(pixel(12, 31), kBlack);
}

TEST_P(DeviceOnWindow, DrawsThatWouldReadPastTheirBuffersAreRefused)
{
    auto vb = vertices(std::vector<Vertex>(6, Vertex{0, 0, 0, kRed, 0, 0}));
    auto ib = device->CreateIndexBuffer(6, false);
    ASSERT_NE(ib, nullptr);
    std::memset(ib->Lock(), 0, 12);
    ib->Unlock();
    device->SetStreamSource(vb.get(), sizeof(Vertex));
    device->SetIndices(ib.get());
    EXPECT_TRUE(device->DrawPrimitive(GfxPrimitive::TriangleList, 0, 2));
    EXPECT_FALSE(device->DrawPrimitive(GfxPrimitive::TriangleList, 1, 2));
    EXPECT_FALSE(device->DrawPrimitive(GfxPrimitive::TriangleList, 0, 3));
    EXPECT_TRUE(device->DrawIndexedPrimitive(GfxPrimitive::TriangleList, 0, 0, 6, 0, 2));
    EXPECT_FALSE(device->DrawIndexedPrimitive(GfxPrimitive::TriangleList, 0, 0, 6, 3, 2));
    EXPECT_FALSE(device->DrawIndexedPrimitive(GfxPrimitive::TriangleList, 4, 0, 6, 0, 1));
    // A stride too short for the format draws nothing.
    device->SetStreamSource(vb.get(), 12);
    EXPECT_FALSE(device->DrawPrimitive(GfxPrimitive::TriangleList, 0, 1));
}

TEST_P(DeviceOnWindow, ObjectsOutlivingTheDeviceStayEmptyAndSafe)
{
    auto texture = device->CreateTexture(8, 8, 1, GFX_FMT_A8R8G8B8);
    auto target = device->CreateRenderTargetTexture(8, 8, GFX_FMT_X8R8G8B8);
    auto buffer = device->CreateVertexBuffer(64, true);
    ASSERT_TRUE(texture && target && buffer);
    device.reset();
    EXPECT_FALSE(texture->Valid());
    EXPECT_FALSE(texture->Alive());
    EXPECT_EQ(texture->Lock(false, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(buffer->Lock(), nullptr);
    EXPECT_EQ(target->Surface()->Valid(), false);
}

INSTANTIATE_TEST_SUITE_P(BackBuffers, DeviceOnWindow, testing::Values(64, 48),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 64 ? std::string("OnTheWindow") : std::string("Offscreen");
                         });
