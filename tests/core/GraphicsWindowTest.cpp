// The screen drawn straight into the window's framebuffer, or offscreen where
// the window does not have the back buffer's size: which one a frame takes,
// the same picture either way, and depths compared in 16 bits on both.
#include "GraphicsHarness.h"

#include "Window.h"

#include <cmath>

using namespace graphics_test;

namespace
{
// Gives the window another size than the back buffer's (or its own back):
// the frame in flight still goes where it was started, the next one where it
// fits.
void ResizeWindow(GraphicsCore& g, int w, int h)
{
    platform::SetWindowRect({0, 0, w, h});
    ASSERT_TRUE(g.core->BeginScene(nullptr));
    g.core->EndScene();
}

// A frame with what turns rows over: bands, a clip rectangle, a turned and
// scaled view, lines, a render target drawn and shown, filtered textures.
void DrawRichFrame(GraphicsCore& g, vornTexture texture, vornTarget* target)
{
    ASSERT_TRUE(g.core->BeginScene(target));
    g.core->Clear(0xFF203040);
    vornQuad corner = Quad(0, 0, 64, 32, kWhite, texture, BLEND_DEFAULT);
    g.core->DrawQuad(&corner);
    g.core->EndScene();

    g.Frame(0xFF102030, [&] {
        vornQuad shown = Quad(10, 20, 138, 84, kWhite, g.core->GetRenderTargetTexture(target), BLEND_DEFAULT);
        g.core->DrawQuad(&shown);
        vornQuad stretched = Quad(200, 30, 333, 97, 0xC0FFFFFF, texture, BLEND_DEFAULT);
        g.core->DrawQuad(&stretched);
        g.core->DrawLine(5, 700, 1000, 600, kGreen, 0.5f);
        g.core->SetViewTransform(512, 384, 10, -20, 0.4f, 1.3f, 0.8f);
        vornQuad turned = Quad(400, 300, 600, 450, 0xFFFF8040, texture, BLEND_ALPHABLEND | BLEND_COLORADD);
        g.core->DrawQuad(&turned);
        g.core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        g.core->SetClipRect(700, 100, 250, 180);
        vornQuad clipped = Quad(650, 50, 1000, 400, kRed);
        g.core->DrawQuad(&clipped);
        g.core->SetClipRect(0, 0, 0, 0);
        // Reaching into the letterbox bands, which the end of the scene clears.
        vornQuad tall = Quad(20, -50, 60, 818, kBlue);
        g.core->DrawQuad(&tall);
    });
}
} // namespace

TEST(GraphicsWindow, TheScreenIsTheWindowsFramebufferWhereverItHasTheBackBuffersSize)
{
    {
        GraphicsCore windowed;
        ASSERT_TRUE(windowed.ok);
        EXPECT_TRUE(windowed.core->device->BackBufferOnWindow());
        windowed.Frame(kRed, [] {});
        EXPECT_TRUE(windowed.core->device->BackBufferOnWindow());
        EXPECT_EQ(windowed.At(1023, 767), kRed);

        ResizeWindow(windowed, 800, 600);
        windowed.Frame(kGreen, [] {});
        EXPECT_FALSE(windowed.core->device->BackBufferOnWindow()) << "offscreen, blitted to the smaller window";
        EXPECT_EQ(windowed.width, 1024);
        EXPECT_EQ(windowed.At(1023, 767), kGreen);

        ResizeWindow(windowed, 1024, 768);
        windowed.Frame(kBlue, [] {});
        EXPECT_TRUE(windowed.core->device->BackBufferOnWindow()) << "back on the window once it fits again";
        EXPECT_EQ(windowed.At(0, 0), kBlue);
    }
    // The test display is 1280 x 1024: full screen covers it at its size.
    GraphicsCore fullscreen({1024, 768, true});
    ASSERT_TRUE(fullscreen.ok);
    fullscreen.Frame(kRed, [] {});
    EXPECT_TRUE(fullscreen.core->device->BackBufferOnWindow());
    EXPECT_EQ(fullscreen.width, 1280);
}

TEST(GraphicsWindow, TheWindowAndTheOffscreenBackBufferShowTheSamePicture)
{
    // 1280 x 1024: scaled by 1.25, with letterbox bands.
    GraphicsCore g({1280, 1024});
    ASSERT_TRUE(g.ok);
    vornTexture texture = FilledTexture(g.core, 16, 16, [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8 |
               static_cast<uint32_t>((x ^ y) * 16);
    });
    vornTarget* target = g.core->CreateRenderTarget(64, 32, false);
    ASSERT_TRUE(texture && target);

    ASSERT_TRUE(g.core->device->BackBufferOnWindow());
    DrawRichFrame(g, texture, target);
    std::vector<uint32_t> onWindow = g.pixels;

    ResizeWindow(g, 1000, 900);
    DrawRichFrame(g, texture, target);
    ASSERT_FALSE(g.core->device->BackBufferOnWindow());
    ASSERT_EQ(g.pixels.size(), onWindow.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < onWindow.size(); ++i)
        if (onWindow[i] != g.pixels[i] && differing++ == 0)
            first = i;
    EXPECT_EQ(differing, 0u) << "the first at " << first % 1280 << "," << first / 1280;
    // What the picture holds, so that an empty frame on both cannot pass.
    EXPECT_EQ(g.At(640, 10), kBlack) << "letterbox band";
    EXPECT_EQ(g.At(40, 600), kBlue);
    EXPECT_EQ(g.At(800, 200), kRed) << "inside the clip rectangle";
    EXPECT_EQ(g.At(800, 90), 0xFF102030) << "above it";
    g.core->FreeTexture(texture);
}

TEST(GraphicsWindow, DepthsThatMeetInSixteenBitsLetTheLaterSpriteWinOnBothPaths)
{
    // At 1024 x 768 a sprite's z lands in the depth buffer as z / 1000: 0.5
    // and 0.502 are 32.8 and 32.9 steps of a 16-bit buffer, the same value,
    // so the later one passes the less-or-equal test. With more bits the
    // nearer, earlier one would keep the pixel.
    constexpr float kNear = 0.5f, kFar = 0.502f;
    ASSERT_EQ(std::lround(kNear / 1000 * 65535), std::lround(kFar / 1000 * 65535));
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    for (bool onWindow : {true, false})
    {
        if (!onWindow)
            ResizeWindow(g, 900, 700);
        g.Frame(kBlack, [&] {
            vornQuad nearer = Quad(100, 100, 200, 200, kRed, nullptr, BLEND_DEFAULT | BLEND_ZWRITE, kNear);
            vornQuad farther = Quad(150, 150, 250, 250, kGreen, nullptr, BLEND_DEFAULT | BLEND_ZWRITE, kFar);
            vornQuad deeper = Quad(100, 300, 200, 400, kRed, nullptr, BLEND_DEFAULT | BLEND_ZWRITE, kNear);
            vornQuad behind = Quad(150, 350, 250, 450, kGreen, nullptr, BLEND_DEFAULT | BLEND_ZWRITE, 0.6f);
            g.core->DrawQuad(&nearer);
            g.core->DrawQuad(&farther);
            g.core->DrawQuad(&deeper);
            g.core->DrawQuad(&behind);
        });
        ASSERT_EQ(g.core->device->BackBufferOnWindow(), onWindow);
        EXPECT_EQ(g.At(175, 175), kGreen) << (onWindow ? "on the window" : "offscreen");
        EXPECT_EQ(g.At(175, 375), kRed) << "a depth 16 bits can tell apart still hides";
        EXPECT_EQ(g.At(225, 225), kGreen);
    }
}
