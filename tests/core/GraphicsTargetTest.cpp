// Render targets drawn into and sampled, the view transform and how long it
// lasts, the clip rectangle, and screenshots.
#include "GraphicsHarness.h"

#include "ImageDecoder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace graphics_test;

TEST(GraphicsTarget, ADrawnTargetSamplesBackPixelForPixel)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTarget* t = g.core->CreateRenderTarget(1024, 768, false);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(g.core->GetRenderTargetTexture(t), nullptr);

    // A one-pixel checkerboard: any misplaced texel under linear filtering
    // would blur it.
    ASSERT_TRUE(g.core->BeginScene(t));
    g.core->Clear(kBlack);
    for (int y = 0; y < 8; ++y)
        for (int x = y % 2; x < 8; x += 2)
        {
            vornQuad q = Quad(float(x), float(y), float(x + 1), float(y + 1), kWhite);
            g.core->DrawQuad(&q);
        }
    vornQuad big = Quad(100, 100, 300, 200, kRed);
    g.core->DrawQuad(&big);
    g.core->EndScene();
    g.Read(t);
    ASSERT_EQ(g.width, 1024);
    std::vector<uint32_t> target = g.pixels;
    EXPECT_EQ(g.At(0, 0), kWhite);
    EXPECT_EQ(g.At(1, 0), kBlack);
    EXPECT_EQ(g.At(150, 150), kRed);

    g.Frame(kBlue, [&] {
        vornQuad q = Quad(0, 0, 1024, 768, kWhite, g.core->GetRenderTargetTexture(t));
        g.core->DrawQuad(&q);
    });
    EXPECT_EQ(g.pixels, target);

    g.core->FreeRenderTarget(t);
    EXPECT_EQ(g.core->GetRenderTargetTexture(t), nullptr);
    EXPECT_FALSE(g.core->BeginScene(t));
}

TEST(GraphicsTarget, ViewTransformLastsOnItsTargetUntilTheTargetChanges)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTarget* t = g.core->CreateRenderTarget(1024, 768, false);
    ASSERT_NE(t, nullptr);
    auto drawSquare = [&](vornTarget* on) {
        ASSERT_TRUE(g.core->BeginScene(on));
        g.core->Clear(kBlack);
        vornQuad q = Quad(0, 0, 10, 10, kWhite);
        g.core->DrawQuad(&q);
        g.core->EndScene();
        g.Read(on);
    };
    drawSquare(t);
    g.core->SetViewTransform(0, 0, 100, 50, 0, 1, 1);
    drawSquare(t);
    EXPECT_EQ(g.At(105, 55), kWhite) << "the same target keeps the view";
    EXPECT_EQ(g.At(5, 5), kBlack);
    drawSquare(nullptr);
    drawSquare(t);
    EXPECT_EQ(g.At(5, 5), kWhite) << "another target in between resets it";

    // BeginSceneKeepTransforms switches the target but not the view.
    g.core->SetViewTransform(0, 0, 100, 50, 0, 1, 1);
    ASSERT_TRUE(g.core->BeginSceneKeepTransforms(nullptr));
    g.core->ClearBuffers(kBlack, true, true, false);
    vornQuad q = Quad(0, 0, 10, 10, kWhite);
    g.core->DrawQuad(&q);
    g.core->EndSceneNoBands();
    g.Read();
    EXPECT_EQ(g.At(105, 55), kWhite);
    g.core->FreeRenderTarget(t);
}

TEST(GraphicsTransform, ViewTurnsScalesAndMovesAroundThePivot)
{
    struct Case
    {
        float rotation, hscale, vscale;
        int x, y;           // a pixel the 10 x 10 square at (200, 100) ends on
        bool squareAtStart; // the square still covers its own place
    };
    const float halfTurn = 3.14159265f;
    const Case cases[] = {
        {0, 2, 2, 215, 115, true},          // scaled about the pivot (200, 100)
        {halfTurn, 1, 1, 195, 95, false},   // half a turn about the pivot
        {halfTurn / 2, 1, 1, 205, 95, false}, // a positive quarter turn is counter-clockwise on screen
        {1.0f, 5, 0, 205, 105, true},       // vscale 0: identity whatever the rest
    };
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    for (const Case& c : cases)
    {
        g.Frame(kBlack, [&] {
            g.core->SetViewTransform(200, 100, 0, 0, c.rotation, c.hscale, c.vscale);
            vornQuad q = Quad(200, 100, 210, 110, kWhite);
            g.core->DrawQuad(&q);
            g.core->SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        });
        EXPECT_EQ(g.At(c.x, c.y), kWhite) << c.rotation << " " << c.hscale << " " << c.vscale;
        EXPECT_EQ(g.At(205, 105) == kWhite, c.squareAtStart) << c.rotation;
    }
}

TEST(GraphicsTransform, ClipRectangleGivesAViewportWithPixelProjection)
{
    struct Case
    {
        int x, y, w, h;
        platform::GfxViewport expected;
    };
    const Case cases[] = {
        {-10, 0, 100, 50, {0, 0, 90, 50}},
        {1000, 700, 100, 100, {1000, 700, 24, 68}},
        {0, 0, 0, 0, {0, 0, 1024, 768}},
        {2000, 0, 100, 100, {1024, 0, 0, 100}}, // beyond the screen: empty, nothing drawn
    };
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    for (const Case& c : cases)
    {
        g.core->SetClipRect(0, 0, 0, 0); // the whole screen, so the frame clears all of it
        g.Frame(kBlack, [&] {
            // The pixel projection lasts into later scenes on the screen; only
            // the viewport is the frame's own.
            g.core->SetClipRect(c.x, c.y, c.w, c.h);
            const platform::GfxViewport& vp = g.core->device->GetViewport();
            EXPECT_EQ(vp.x, c.expected.x);
            EXPECT_EQ(vp.y, c.expected.y);
            EXPECT_EQ(vp.width, c.expected.width);
            EXPECT_EQ(vp.height, c.expected.height);
            // Target pixels from the top-left corner of the target.
            vornQuad q = Quad(0, 0, 2000, 2000, kWhite);
            g.core->DrawQuad(&q);
        });
        const platform::GfxViewport& e = c.expected;
        if (e.width == 0)
        {
            EXPECT_EQ(g.At(512, 50), kBlack);
            continue;
        }
        EXPECT_EQ(g.At(e.x, e.y), kWhite) << c.x;
        EXPECT_EQ(g.At(e.x + e.width - 1, e.y + e.height - 1), kWhite) << c.x;
        if (e.x + e.width < 1024)
        {
            EXPECT_EQ(g.At(e.x + e.width, e.y), kBlack) << c.x;
        }
        if (e.y + e.height < 768)
        {
            EXPECT_EQ(g.At(e.x, e.y + e.height), kBlack) << c.x;
        }
    }
}

TEST(GraphicsScreenshot, IsABottomUpTwentyFourBitBitmapOfTheBackBuffer)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    g.Frame(kBlue, [&] {
        vornQuad q = Quad(0, 0, 10, 5, 0xFF102030);
        g.core->DrawQuad(&q);
    });
    std::string path = (std::filesystem::temp_directory_path() / "tidewander-shot.bmp").string();
    std::remove(path.c_str());
    g.core->SaveScreenshot(path.c_str());
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    const size_t expectedSize = 54 + 1024 * 768 * 3;
    ASSERT_EQ(file.size(), expectedSize);
    auto u32 = [&](size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24; };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32(2), expectedSize);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 1024u);
    EXPECT_EQ(u32(22), 768u);
    EXPECT_EQ(file[28], 24);
    // The first stored row is the bottom one; the top-left pixel is in the last.
    const size_t lastRow = 54 + 767 * 1024 * 3;
    EXPECT_EQ(file[lastRow], 0x30);
    EXPECT_EQ(file[lastRow + 1], 0x20);
    EXPECT_EQ(file[lastRow + 2], 0x10);
    EXPECT_EQ(file[54], 0xFF) << "bottom-left is the blue clear colour";
    EXPECT_EQ(file[56], 0x00);

    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodeImage(file.data(), file.size(), image));
    EXPECT_EQ(image.pixels, g.pixels);
}
