// Sprites, animations and fonts drawn through the real device and read back.
#include "CoreHarness.h"
#include "ScratchData.h"
#include "vornAnimVAF.h"
#include "vornAnimation.h"
#include "vornFont.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32 BACKGROUND = 0xFF404040;
constexpr uint32 RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;
constexpr uint32 BLACK = 0xFF000000, CYAN = 0xFF00FFFF;

class DrawTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(window.ok); }

    // Opens a scene, clears it, runs the drawing and reads the frame back.
    void Draw(const std::function<void()>& draw)
    {
        c_VORN* core = window.core;
        ASSERT_TRUE(core->BeginScene(nullptr));
        core->Clear(BACKGROUND);
        draw();
        core->EndScene();
        int w = 0, h = 0;
        ASSERT_TRUE(window.core->ReadBackPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, 1024);
        ASSERT_EQ(h, 768);
    }
    uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * 1024 + x]; }
    bool Lit(int x, int y) const { return At(x, y) != BACKGROUND; }

    // A texture of 4 x 4 texels in quadrants of 2 x 2: red, green on top;
    // blue, white below.
    vornTexture Quadrants()
    {
        vornTexture t = window.core->CreateTexture(4, 4);
        uint32* p = window.core->LockTexture(t, false, 0, 0, 0, 0);
        if (p)
        {
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    p[y * 4 + x] = y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE);
            window.core->UnlockTexture(t);
        }
        return t;
    }

    testing_support::CoreWindow window;
    std::vector<uint32_t> pixels;
};

// Colours match when every channel is within one step.
::testing::AssertionResult Near(uint32 got, uint32 want)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(DrawTest, FlippedTintedRotatedSpritesLandOnTheExpectedPixels)
{
    vornTexture texture = Quadrants();
    ASSERT_NE(texture, nullptr);
    struct Case
    {
        const char* name;
        bool flipX, flipY;
        uint32 tint;
        float rotation;
        uint32 topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", false, false, WHITE, 0, RED, GREEN, BLUE, WHITE},
        {"flipped", true, false, WHITE, 0, GREEN, RED, WHITE, BLUE},
        {"upside down", false, true, WHITE, 0, BLUE, WHITE, RED, GREEN},
        {"tinted", false, false, CYAN, 0, BLACK, GREEN, BLUE, CYAN},
        // a positive quarter turn takes the top-left corner to the top-right
        {"turned", false, false, WHITE, float(M_PI / 2), BLUE, RED, WHITE, GREEN},
        {"all three", true, false, CYAN, float(M_PI / 2), CYAN, GREEN, BLUE, BLACK},
    };
    for (const Case& c : cases)
    {
        vornSprite sprite(texture, 0, 0, 4, 4);
        sprite.hotX = sprite.hotY = 2;
        sprite.SetFlip(c.flipX, c.flipY, false);
        sprite.SetColor(c.tint);
        // 64 x 64 pixels centred on (200, 300); 16 pixels from the middle
        // lie inside a quadrant, where filtering mixes only one colour.
        Draw([&] { sprite.RenderTransformed(200, 300, c.rotation, 16, 0); });
        EXPECT_TRUE(Near(At(184, 284), c.topLeft)) << c.name;
        EXPECT_TRUE(Near(At(215, 284), c.topRight)) << c.name;
        EXPECT_TRUE(Near(At(184, 315), c.bottomLeft)) << c.name;
        EXPECT_TRUE(Near(At(215, 315), c.bottomRight)) << c.name;
        EXPECT_FALSE(Lit(167, 300)) << c.name;
        EXPECT_FALSE(Lit(232, 300)) << c.name;
        EXPECT_FALSE(Lit(200, 267)) << c.name;
        EXPECT_FALSE(Lit(200, 332)) << c.name;
    }
    window.core->FreeTexture(texture);
}

TEST_F(DrawTest, HotSpotAndStretchPlaceTheSprite)
{
    vornTexture texture = Quadrants();
    vornSprite sprite(texture, 0, 0, 2, 2);
    sprite.hotX = sprite.hotY = 2; // the bottom-right corner of the red quadrant
    Draw(
        [&]
        {
            sprite.Render(100, 100); // covers (98, 98) to (100, 100)
            sprite.RenderStretched(300, 400, 340, 410);
        });
    EXPECT_TRUE(Lit(98, 98));
    EXPECT_TRUE(Lit(99, 99));
    EXPECT_FALSE(Lit(100, 100));
    EXPECT_FALSE(Lit(97, 98));
    EXPECT_TRUE(Lit(300, 400));
    EXPECT_TRUE(Lit(339, 409));
    EXPECT_FALSE(Lit(340, 405));
    EXPECT_FALSE(Lit(320, 410));
    window.core->FreeTexture(texture);
}

namespace
{
// Untextured glyphs (the font's texture file is missing): "A", "B" and "a"
// to "d" are boxes 10 wide and 12 high with one pixel before and after.
std::vector<uint8_t> boxFont()
{
    VfntBuilder b;
    for (int c : {'A', 'B', 'a', 'b', 'c', 'd'})
        b.Set(c, 0, 0, 10, 12, 1, 1);
    b.Set('x', 0, 0, 1, 4, 0, 0);
    return b.bytes;
}

// Lit columns of one pixel row, as runs [first, last].
std::vector<std::pair<int, int>> Runs(const std::vector<uint32_t>& pixels, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < 1024; ++x)
    {
        bool lit = pixels[static_cast<size_t>(y) * 1024 + x] != BACKGROUND;
        if (lit && (runs.empty() || runs.back().second != x - 1))
            runs.push_back({x, x});
        else if (lit)
            runs.back().second = x;
    }
    return runs;
}
using RunList = std::vector<std::pair<int, int>>;
} // namespace

TEST_F(DrawTest, TextAlignsEachLineByItself)
{
    ScratchData data;
    data.Write("box.vfnt", boxFont());
    vornFont font("box.vfnt");
    ASSERT_EQ(font.height, 12.0f);
    Draw(
        [&]
        {
            font.Render(512, 100, FONT_CENTER, "AB\nabcd");
            font.Render(900, 300, FONT_RIGHT, "AB\nabcd");
            font.Render(20, 500, 3, "AB\nabcd"); // both low bits: left
        });
    // Centred: "AB" is 24 wide from 500, "abcd" 48 wide from 488.
    EXPECT_EQ(Runs(pixels, 105), (RunList{{501, 510}, {513, 522}}));
    EXPECT_EQ(Runs(pixels, 118), (RunList{{489, 498}, {501, 510}, {513, 522}, {525, 534}}));
    // Right-aligned: both lines end one pixel before x.
    EXPECT_EQ(Runs(pixels, 305).back().second, 898);
    EXPECT_EQ(Runs(pixels, 318).back().second, 898);
    EXPECT_EQ(Runs(pixels, 318).front().first, 853);
    // Left: both lines start one pixel after x.
    EXPECT_EQ(Runs(pixels, 505).front().first, 21);
    EXPECT_EQ(Runs(pixels, 518).front().first, 21);
    EXPECT_TRUE(Runs(pixels, 124).empty());
}

TEST_F(DrawTest, ScaleProportionTrackingSpacingAndRotationShapeTheText)
{
    ScratchData data;
    data.Write("box.vfnt", boxFont());
    vornFont font("box.vfnt");
    font.scale = 2;
    font.proportion = 0.5f; // glyphs keep their width, twice as high
    font.tracking = 4;
    font.spacing = 1.5f;
    font.SetColor(0xFFFF0000);
    Draw([&] { font.Render(100, 100, FONT_LEFT, "AB\nA"); });
    // Advance (4 + 1 + 10 + 1) x 2 x 0.5 = 16; line distance 2 x 12 x 1.5 = 36.
    EXPECT_EQ(Runs(pixels, 110), (RunList{{101, 110}, {117, 126}}));
    EXPECT_TRUE(Near(At(101, 110), 0xFFFF0000));
    EXPECT_FALSE(Lit(105, 124));
    EXPECT_TRUE(Lit(105, 123));
    EXPECT_FALSE(Lit(105, 135));
    EXPECT_TRUE(Lit(105, 136));
    EXPECT_TRUE(Lit(105, 159));
    EXPECT_FALSE(Lit(105, 160));

    // A quarter turn stands each glyph on the left of its top-left corner.
    vornFont turned("box.vfnt");
    turned.rotation = float(M_PI / 2);
    Draw([&] { turned.Render(300, 300, FONT_LEFT, "A"); });
    // "A" from x 301 (after its pre) turns into x 289 to 301, y 300 to 310.
    EXPECT_TRUE(Lit(289, 300));
    EXPECT_TRUE(Lit(300, 309));
    EXPECT_FALSE(Lit(302, 305));
    EXPECT_FALSE(Lit(287, 305));
    EXPECT_FALSE(Lit(295, 312));
}

TEST_F(DrawTest, PrintfDrawsAtMostItsBufferOfCharacters)
{
    ScratchData data;
    data.Write("box.vfnt", boxFont());
    vornFont font("box.vfnt");
    std::string many(2000, 'x');
    Draw([&] { vornFont::Printf(&font, 0, 50, FONT_LEFT, "%s", many.c_str()); });
    // 1023 glyphs one pixel wide.
    EXPECT_EQ(Runs(pixels, 51), (RunList{{0, 1022}}));
    Draw([&] { vornFont::Printf(&font, 0, 50, FONT_LEFT, "%d%s", 7, "AB"); });
    EXPECT_EQ(Runs(pixels, 55).size(), 2u); // "7" has no glyph
}

namespace
{
// A binary PPM picture; the decoder reads it whatever the file is called.
std::vector<uint8_t> Ppm(int w, int h, const std::function<uint32(int, int)>& colourAt)
{
    std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint32 c = colourAt(x, y);
            bytes.push_back(uint8_t(c >> 16));
            bytes.push_back(uint8_t(c >> 8));
            bytes.push_back(uint8_t(c));
        }
    return bytes;
}

// Each 64 x 32 cell of the sheet has its own colour.
uint32 CellColour(int x, int y)
{
    return 0xFF000080u | uint32(20 + 50 * (x / 64)) << 16 | uint32(20 + 50 * (y / 32)) << 8;
}
} // namespace

TEST_F(DrawTest, SpriteTextureCoordinatesCoverItsSourceRectangle)
{
    vornTexture texture = window.core->CreateTexture(256, 128);
    ASSERT_NE(texture, nullptr);
    vornSprite sprite(texture, 64, 32, 32, 32);
    EXPECT_FLOAT_EQ(sprite.quad.v[0].tx, 0.25f);
    EXPECT_FLOAT_EQ(sprite.quad.v[0].ty, 0.25f);
    EXPECT_FLOAT_EQ(sprite.quad.v[2].tx, 0.375f);
    EXPECT_FLOAT_EQ(sprite.quad.v[2].ty, 0.5f);
    window.core->FreeTexture(texture);
}

TEST_F(DrawTest, ASpriteOwnsTheTextureItLoadedButItsCopiesDoNot)
{
    ScratchData data;
    data.Write("shell.png", Ppm(24, 10, [](int, int) { return GREEN; }));
    auto owner = std::make_unique<vornSprite>("shell.png", 4, 2);
    vornTexture texture = owner->quad.tex;
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(owner->ownsTexture);
    // Without a rectangle the sprite spans the image's own size from (x, y).
    EXPECT_EQ(owner->srcW, 24.0f);
    EXPECT_EQ(owner->srcH, 10.0f);
    EXPECT_FLOAT_EQ(owner->quad.v[0].tx, 4.0f / 24);

    auto copy = std::make_unique<vornSprite>(*owner);
    EXPECT_EQ(copy->quad.tex, texture);
    EXPECT_FALSE(copy->ownsTexture);
    copy.reset();
    EXPECT_EQ(window.core->GetTextureWidth(texture, true), 24); // still loaded
    Draw([&] { owner->Render(10, 10); });
    EXPECT_TRUE(Near(At(12, 12), GREEN));
    owner.reset();
    EXPECT_EQ(window.core->GetTextureWidth(texture, true), 0); // freed with its owner
}

TEST_F(DrawTest, AnimationFramesContinueOnTheRowsBelow)
{
    ScratchData data;
    data.Write("sheet.png", Ppm(256, 128, CellColour));
    vornTexture texture = window.core->LoadTexture("sheet.png", 0, false);
    ASSERT_NE(texture, nullptr);
    vornAnimation a(texture, 8, 10, 128, 0, 64, 32);
    EXPECT_EQ(a.imageWidth, 256);
    struct Case
    {
        int frame;
        float x, y;
    } cases[] = {{0, 128, 0}, {1, 192, 0}, {2, 0, 32}, {3, 64, 32}, {5, 192, 32}, {6, 0, 64}, {9, 192, 0}};
    for (const Case& c : cases)
    {
        a.SetFrame(c.frame);
        EXPECT_FLOAT_EQ(a.quad.v[0].tx, c.x / 256) << c.frame;
        EXPECT_FLOAT_EQ(a.quad.v[0].ty, c.y / 128) << c.frame;
        EXPECT_FLOAT_EQ(a.quad.v[2].tx, (c.x + 64) / 256) << c.frame;
        EXPECT_FLOAT_EQ(a.quad.v[2].ty, (c.y + 32) / 128) << c.frame;
    }
    // The source rectangle stays the first frame's.
    EXPECT_EQ(a.srcX, 128.0f);
    EXPECT_EQ(a.srcY, 0.0f);

    // Frame 6, mirrored, shows the cell at (0, 64).
    a.SetFlip(true, false, false);
    a.SetFrame(6);
    Draw([&] { a.Render(400, 400); });
    EXPECT_TRUE(Near(At(432, 416), CellColour(0, 64)));
    EXPECT_FALSE(Lit(399, 416));
    EXPECT_FALSE(Lit(464, 416));
    window.core->FreeTexture(texture);
}

TEST_F(DrawTest, VafFramesDrawFromTheirOwnTextures)
{
    ScratchData data;
    data.Write("fish_0.png", Ppm(16, 16, [](int, int) { return RED; }));
    data.Write("fish_1.png", Ppm(8, 8, [](int, int) { return BLUE; }));
    data.Write("fish.vaf", "ANIMATION { TEXTURE = \"fish_\" HOTSPOT = 4, 4 FRAMES = 3 FPS = 10\n"
                           "RECT = 0, 0, 0, 0, 0, 16, 16\n"
                           "RECT = 0, 0, 0, 8, 8, 8, 8\n"
                           "RECT = 1, 0, 0, 0, 0, 8, 8 }\n");
    vornAnimVAF a("fish.vaf");
    ASSERT_EQ(a.textures.Count(), 2);
    EXPECT_NE(a.textures.At(0), nullptr);
    EXPECT_NE(a.textures.At(1), nullptr);
    EXPECT_NE(a.textures.At(0), a.textures.At(1));
    a.SetFrame(2);
    EXPECT_EQ(a.quad.tex, a.textures.At(1));
    EXPECT_EQ(a.texW, 8.0f);
    Draw(
        [&]
        {
            a.SetFrame(0);
            a.Render(100, 100); // 16 x 16 red from (96, 96)
            a.SetFrame(2);
            a.Render(300, 100); // 8 x 8 blue from (296, 96)
        });
    EXPECT_TRUE(Near(At(96, 96), RED));
    EXPECT_TRUE(Near(At(111, 111), RED));
    EXPECT_FALSE(Lit(112, 100));
    EXPECT_TRUE(Near(At(296, 96), BLUE));
    EXPECT_TRUE(Near(At(303, 103), BLUE));
    EXPECT_FALSE(Lit(304, 100));
}
