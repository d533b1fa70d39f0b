// Textures: empty ones locked and written, images loaded from memory and
// from files, image size against surface size, damaged data, and the
// object form.
#include "FileTestTree.h"
#include "GraphicsHarness.h"

#include <array>
#include <string>

using namespace graphics_test;

namespace
{
// A binary PPM of w x h pixels whose colour is `rgb(x, y)` (0xRRGGBB).
template <typename F> std::string Ppm(int w, int h, F&& rgb)
{
    // The binary PPM header: magic number, width and height, highest channel value. Exactly one
    // whitespace character may follow the 255, as the pixel bytes begin right after it.
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Pixels go row by row from the top, each as red, green and blue. The casts keep the
            // low byte, so 0x3080C0 is written as 30 80 C0.
            uint32_t c = rgb(x, y);
            s += static_cast<char>(c >> 16);
            s += static_cast<char>(c >> 8);
            s += static_cast<char>(c);
        }
    return s;
}

// Gives each pixel of the small test images its own colour, so swapped axes, rows or channels show
// up: (2, 1) becomes 0x502880. A channel stays within its byte up to a coordinate of 6, as 6 * 40
// = 240.
uint32_t Pattern(int x, int y) { return static_cast<uint32_t>((x * 40) << 16 | (y * 40) << 8 | 0x80); }

// The size decides how LoadTexture takes its pointer: with a size it is image data, with 0 it is a
// file name.
vornTexture FromMemory(c_VORN* core, const std::string& bytes, bool mipmap = false)
{
    return core->LoadTexture(bytes.data(), static_cast<uint32>(bytes.size()), mipmap);
}
} // namespace

TEST(Texture, LocksWholeOrARectangleWithRowsOfExactlyTheSurfaceWidth)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    vornTexture t = g.core->CreateTexture(5, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g.core->GetTextureWidth(t, false), 5);
    EXPECT_EQ(g.core->GetTextureHeight(t, false), 3);
    EXPECT_EQ(g.core->GetTextureWidth(t, true), 0) << "a made texture has no image size";

    // The flag picks the size asked for: true is the size of the loaded image, false that of the
    // surface.
    uint32_t* whole = g.core->LockTexture(t, false, 0, 0, 0, 0);
    ASSERT_NE(whole, nullptr);
    // Pixels are addressed as y * 5 + x, so index 7 is pixel (2, 1), the corner of the rectangle
    // locked further down.
    EXPECT_EQ(whole[7], 0u) << "made empty";
    EXPECT_EQ(g.core->LockTexture(t, true, 0, 0, 0, 0), nullptr) << "already locked";
    // Each of the 5 * 3 pixels gets its own index as colour, with full alpha so that it draws
    // opaque.
    for (int i = 0; i < 15; ++i)
        whole[i] = 0xFF000000u | static_cast<uint32_t>(i);
    g.core->UnlockTexture(t);

    // The rectangle from (2, 1) with size 3 x 2 ends exactly on the last pixel (4, 2), the largest
    // that fits from there.
    uint32_t* rect = g.core->LockTexture(t, false, 2, 1, 3, 2);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect[0], 0xFF000007u);
    // One row down from index 7 is 7 + 5 = 12 = 0x0C. Rows are spaced by the surface width and not
    // by the rectangle's width of 3.
    EXPECT_EQ(rect[5], 0xFF00000Cu) << "the next row is one surface width on";
    rect[1] = kGreen; // (3, 1)
    g.core->UnlockTexture(t);

    // Read-only changes stay in memory: nothing goes to the device.
    uint32_t* ro = g.core->LockTexture(t, true, 0, 0, 0, 0);
    ASSERT_NE(ro, nullptr);
    // (3, 1) is index 1 * 5 + 3 = 8, so the write through the rectangle is seen in the whole
    // surface.
    EXPECT_EQ(ro[8], kGreen);
    ro[0] = kRed;
    g.core->UnlockTexture(t);

    // One rectangle too wide (4 + 2 > 5), one too tall (2 + 2 > 3) and one starting left of the
    // surface. Such requests are refused and not cut to fit.
    for (auto [x, y, w, h] : {std::array{4, 0, 2, 1}, std::array{0, 2, 1, 2}, std::array{-1, 0, 2, 2}})
        EXPECT_EQ(g.core->LockTexture(t, false, x, y, w, h), nullptr) << "leaves the surface at " << x << "," << y;

    // Drawn 1:1 with point sampling, the quad shows exactly what was unlocked.
    g.core->SetState(STATE_TEXTURE_FILTER, 0);
    g.Frame(kBlack, [&] {
        vornQuad q = Quad(0, 0, 5, 3, kWhite, t);
        g.core->DrawQuad(&q);
    });
    EXPECT_EQ(g.At(3, 1), kGreen);
    // (4, 2) is index 2 * 5 + 4 = 14 = 0x0E.
    EXPECT_EQ(g.At(4, 2), 0xFF00000Eu);
    EXPECT_EQ(g.At(0, 0), kBlack) << "the change under the read-only lock never reached the device";
    g.core->FreeTexture(t);
    g.core->FreeTexture(nullptr);
    EXPECT_EQ(g.core->LockTexture(nullptr, false, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(g.core->GetTextureWidth(nullptr, false), 0);
}

TEST(Texture, AnImageFromMemoryDrawsAsAQuadPixelForPixel)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    std::string image = Ppm(6, 4, Pattern);
    vornTexture t = FromMemory(g.core, image);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g.core->GetTextureWidth(t, true), 6);
    EXPECT_EQ(g.core->GetTextureHeight(t, true), 4);
    EXPECT_EQ(image.substr(0, 2), "P6") << "data in memory are the caller's";

    // Linear filtering is on: texel centres on pixel centres keep it exact.
    g.Frame(kBlack, [&] {
        // The last two coordinates are the right and bottom edges: 16 - 10 = 6 and 24 - 20 = 4,
        // the image's own size, so one texel falls on one pixel.
        vornQuad q = Quad(10, 20, 16, 24, kWhite, t);
        g.core->DrawQuad(&q);
    });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(g.At(10 + x, 20 + y), 0xFF000000u | Pattern(x, y)) << x << "," << y;
    g.core->FreeTexture(t);
    // The core keeps image sizes in a table of its own; freeing the texture has to take its entry
    // out as well.
    EXPECT_TRUE(g.core->textureSizes.empty());
}

TEST(Texture, ImageSizeAndSurfaceSizeDifferOnADeviceThatRoundsToPowersOfTwo)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    // Set before loading, because the surface size is settled when the texture is made. 100 x 60
    // then becomes 128 x 64.
    g.core->device->SetRequirePow2Textures(true);
    vornTexture t = FromMemory(g.core, Ppm(100, 60, [](int, int) { return 0xFFFFFFu; }), true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g.core->GetTextureWidth(t, false), 128);
    EXPECT_EQ(g.core->GetTextureHeight(t, false), 64);
    EXPECT_EQ(g.core->GetTextureWidth(t, true), 100);
    EXPECT_EQ(g.core->GetTextureHeight(t, true), 60);
    EXPECT_GT(t->texture->Levels(), 1) << "mipmaps asked for";
    uint32_t* p = g.core->LockTexture(t, true, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    // Rows are 128 pixels apart. p[99] is the last image pixel of the first row, p[100] the first
    // one of the padding, and p[60 * 128] the first pixel below the image.
    EXPECT_EQ(p[99], kWhite) << "the image sits in the top-left corner, unscaled";
    EXPECT_EQ(p[100], 0u);
    EXPECT_EQ(p[60 * 128], 0u);
    g.core->UnlockTexture(t);
    g.core->FreeTexture(t);
}

TEST(Texture, AMipmappedImageKeepsItsColoursOnEveryLevel)
{
    // The image fills level 0 in one upload and the smaller levels are built
    // from it: drawn at an eighth of its size it shows its own colour, on
    // a device of any size rule.
    for (bool pow2 : {false, true})
    {
        SCOPED_TRACE(pow2 ? "power-of-two surface" : "surface of the image's size");
        GraphicsCore g;
        ASSERT_TRUE(g.ok);
        g.core->device->SetRequirePow2Textures(pow2);
        vornTexture t = FromMemory(g.core, Ppm(64, 64, [](int, int) { return 0x3080C0u; }), true);
        ASSERT_NE(t, nullptr);
        // 64, 32, 16, 8, 4, 2 and 1 make seven levels.
        EXPECT_EQ(t->texture->Levels(), 7);
        g.Frame(kBlack, [&] {
            // Drawing 64 texels over 8 pixels calls for level 3, as 64 / 2^3 = 8.
            vornQuad q = Quad(0, 0, 8, 8, kWhite, t);
            g.core->DrawQuad(&q);
        });
        // Averaging a single colour leaves it unchanged, so any other value here means that the
        // smaller level was not filled from the image.
        EXPECT_EQ(g.At(3, 4), 0xFF3080C0u);
        g.core->FreeTexture(t);
    }
}

TEST(Texture, LoadsByNameThroughTheFileSystems)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    FileTestTree tree;
    // The name on disk differs in case from the one asked for below, so the lookup has to ignore
    // case.
    tree.Write("pics/Tile.PPM", Ppm(2, 2, Pattern));
    ASSERT_TRUE(g.core->AttachFileSystem(tree.Path("pics").c_str(), 0));
    vornTexture t = g.core->LoadTexture("tile.ppm", 0, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(g.core->GetTextureWidth(t, true), 2);
    EXPECT_EQ(g.core->LoadTexture("missing.ppm", 0, false), nullptr);
    g.core->FreeTexture(t);
    // The tree is destroyed before the core, being declared after it, so the core lets go of the
    // folder first.
    g.core->DetachFileSystem(tree.Path("pics").c_str());
}

TEST(Texture, DamagedImagesAnswerNoTextureAndLeaveNoTrace)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    std::string good = Ppm(4, 4, Pattern);
    // Headers that break off, unknown data, pixels 5 bytes short, an image without area, and a PNG
    // signature followed by junk. 99999 x 99999 pixels would need about 30 GB, more than 32 bits
    // can count, while only 32 bytes follow.
    const std::string cases[] = {
        "P", "P6\n", "DDS", std::string(64, '\xAB'), good.substr(0, good.size() - 5), "P6\n0 0\n255\n",
        "P6\n99999 99999\n255\n" + std::string(32, '\0'), "\x89PNG\r\n\x1a\n" + std::string(40, '\x01'),
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(FromMemory(g.core, bytes), nullptr) << bytes.size() << " bytes";
    EXPECT_TRUE(g.core->textureSizes.empty());
    EXPECT_EQ(g.core->LoadTexture(nullptr, 10, false), nullptr);
}

TEST(Texture, ObjectsAnswerBothSizesAndAreFreedOnlyOnce)
{
    GraphicsCore g;
    ASSERT_TRUE(g.ok);
    VORN_TEX* made = g.core->CreateTextureObject(3, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetWidth(false), 3);
    // Without a loaded image an object answers its surface size for both flags, unlike the handle
    // form, which answers 0.
    EXPECT_EQ(made->GetHeight(true), 2);
    uint32_t* p = made->Lock(false, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    made->Unlock();

    // Switched on only now, so the object made above keeps its 3 x 2 surface while the loaded one
    // is rounded up from 5 to 8.
    g.core->device->SetRequirePow2Textures(true);
    std::string image = Ppm(5, 3, Pattern);
    VORN_TEX* loaded = g.core->LoadTextureObject(image.data(), static_cast<uint32>(image.size()), false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(false), 8);
    EXPECT_EQ(loaded->GetWidth(true), 5);
    EXPECT_EQ(loaded->GetHeight(true), 3);
    EXPECT_TRUE(g.core->textureSizes.empty()) << "objects keep their own image size";
    EXPECT_EQ(g.core->LoadTextureObject("\x01\x02", 2, false), nullptr);

    g.core->FreeTextureObject(loaded);
    g.core->FreeTextureObject(made);
    // The core links its live objects in a list, and each free has to unhook its own entry until
    // nothing is left.
    EXPECT_EQ(g.core->textureObjects, nullptr);
}
