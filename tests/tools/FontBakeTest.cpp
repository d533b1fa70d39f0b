/*
 * Checks that a TrueType font is turned into a table of glyph records and a PNG texture that agree
 * with each other, and that bad requests are refused. The tests bake a font, read single records
 * out of the binary table with recordOf and hold them against the reported sizes or the decoded
 * pixels. Smaller checks cover the mapping of bytes to code points, the colour given to clear
 * pixels and the two files written to disk. The bakes need DejaVu Sans at a fixed path.
 */
#include "Cp1251.h"
#include "FontBaker.h"
#include "PngWriter.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The table is a 12-byte header and 256 records of 24 bytes, 12 + 256 * 24 = 6156 in all. The
// record of 'A' (65) starts at 12 + 24 * 65 = 1572.
constexpr int HEADER = 12, RECORD = 24;

// Filled straight from the table's bytes, so the order and width of the fields must match the
// baked layout; six int32_t make exactly RECORD bytes. An x of -1 marks a code without a glyph,
// and pre + w + post is how far the pen moves.
struct Record
{
    int32_t x, y, w, h, pre, post;
};

// Nothing checks the range here: code must be 0 to 255 and the table complete.
Record recordOf(const fontbake::BakedFont& f, int code)
{
    Record r;
    std::memcpy(&r, f.vfnt.data() + HEADER + RECORD * code, sizeof r);
    return r;
}

// PNG stores its integers high byte first. The upper bytes are widened before the shift, since a
// byte promoted to a signed int could overflow at << 24. Bytes 00 00 02 00 give 512.
uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Uses EXPECT because the ASSERT macros return without a value and can't stand in a function that
// returns one. A failed bake is reported, and the caller still gets the font object.
fontbake::BakedFont bake(int size)
{
    fontbake::BakeOptions o;
    o.fontFile = DEJAVU;
    o.pixelSize = size;
    fontbake::BakedFont f;
    std::string error;
    EXPECT_TRUE(fontbake::BakeFont(o, f, error)) << error;
    return f;
}
} // namespace

// The letters from 0xC0 to 0xFF run in step with Unicode, 0x0410 + 0x3F = 0x044F, while 0xA8 and
// 0xB8 lie outside that run. 0x98 has no character in the encoding and gives 0, as byte 0 does.
TEST(Cp1251, MapsEachByteToItsCodePoint)
{
    struct Case
    {
        unsigned char byte;
        uint32_t unicode;
    } cases[] = {
        {'A', 'A'},     {'?', '?'},     {0x00, 0},      {0xC0, 0x0410}, {0xFF, 0x044F}, {0xA8, 0x0401},
        {0xB8, 0x0451}, {0x88, 0x20AC}, {0xB9, 0x2116}, {0xA0, 0x00A0}, {0x98, 0},      {0x80, 0x0402},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fontbake::Cp1251ToUnicode(c.byte), c.unicode) << int(c.byte);
    // "Нет хода!" as the game stores it.
    const unsigned char text[] = {0xCD, 0xE5, 0xF2, 0x20, 0xF5, 0xEE, 0xE4, 0xE0, 0x21};
    const uint32_t expected[] = {0x41D, 0x435, 0x442, 0x20, 0x445, 0x43E, 0x434, 0x430, 0x21};
    for (size_t i = 0; i < std::size(text); ++i)
        EXPECT_EQ(fontbake::Cp1251ToUnicode(text[i]), expected[i]);
}

TEST(FontBake, BakesEveryCharacterOfTheEncodingIntoAPackedTexture)
{
    fontbake::BakedFont f = bake(20);
    ASSERT_EQ(f.vfnt.size(), 6156u);
    EXPECT_EQ(std::memcmp(f.vfnt.data(), "VFNT", 4), 0);
    for (int i = 4; i < 12; ++i)
        EXPECT_EQ(f.vfnt[i], 0);

    // The texture is a PNG of the size reported.
    ASSERT_GT(f.png.size(), 24u);
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so width and
    // height stand at 16 and 20.
    EXPECT_EQ(std::memcmp(f.png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(bigEndian32(f.png, 16), uint32_t(f.textureWidth));
    EXPECT_EQ(bigEndian32(f.png, 20), uint32_t(f.textureHeight));

    int present = 0;
    std::vector<Record> cells;
    for (int code = 0; code < 256; ++code)
    {
        Record r = recordOf(f, code);
        // Control codes, 0x7F and the unassigned 0x98 have no glyph, which leaves 256 - 32 - 2 =
        // 222.
        bool wanted = code >= 0x20 && code != 0x7F && code != 0x98;
        EXPECT_EQ(r.x != -1, wanted) << code;
        if (r.x == -1)
            continue;
        ++present;
        EXPECT_EQ(r.h, f.lineHeight) << code;
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.w + 2, f.textureWidth) << code;
        EXPECT_LE(r.y + r.h + 2, f.textureHeight) << code;
        EXPECT_GT(r.pre + r.w + r.post, 0) << code; // every glyph moves the pen
        cells.push_back(r);
    }
    EXPECT_EQ(present, f.glyphCount);
    EXPECT_EQ(present, 256 - 32 - 2);

    // Cells never touch: at least the padding lies between any two.
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
        {
            const Record& a = cells[i];
            const Record& b = cells[j];
            // Two cells are apart if a gap of 2 lies between them on either axis: a cell at x 2,
            // 10 wide, allows the next one at x 14.
            bool apart =
                a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << i << " " << j;
        }

    // A bigger size gives bigger glyphs; "W" is wider than "i".
    fontbake::BakedFont big = bake(40);
    EXPECT_GT(big.lineHeight, f.lineHeight);
    Record w = recordOf(f, 'W'), i = recordOf(f, 'i');
    EXPECT_GT(w.pre + w.w + w.post, i.pre + i.w + i.post);
}

TEST(FontBake, SameInputGivesTheSameBytes)
{
    fontbake::BakedFont a = bake(16);
    fontbake::BakedFont b = bake(16);
    EXPECT_EQ(a.vfnt, b.vfnt);
    EXPECT_EQ(a.png, b.png);
}

TEST(FontBake, RefusesBadRequests)
{
    struct Case
    {
        const char* font;
        int size, padding, width;
    } cases[] = {
        {"/nonexistent/font.ttf", 20, 2, 512},
        {"/etc/hostname", 20, 2, 512}, // not a font
        {DEJAVU, 0, 2, 512},
        {DEJAVU, -3, 2, 512},
        {DEJAVU, 100000, 2, 512},
        {DEJAVU, 20, -1, 512},
        {DEJAVU, 20, 2, 0},
        {DEJAVU, 256, 16, 64}, // glyphs wider than the texture
    };
    for (const Case& c : cases)
    {
        fontbake::BakeOptions o;
        o.fontFile = c.font;
        o.pixelSize = c.size;
        o.padding = c.padding;
        o.textureWidth = c.width;
        // Fresh for each case, so that no text or bytes left by an earlier one can satisfy the
        // checks.
        fontbake::BakedFont f;
        std::string error;
        EXPECT_FALSE(fontbake::BakeFont(o, f, error)) << c.font << " " << c.size;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(f.vfnt.empty());
    }
}

TEST(FontBake, WritesTheFontAndItsTextureSideBySide)
{
    // The game's rule: everything from the whole name's last dot is cut.
    EXPECT_EQ(fontbake::TexturePathFor("font/a.vfnt"), "font/a.png");
    EXPECT_EQ(fontbake::TexturePathFor("a"), "a.png");
    EXPECT_EQ(fontbake::TexturePathFor("a.b.vfnt"), "a.b.png");
    EXPECT_EQ(fontbake::TexturePathFor("out.d/font"), "out.png");

    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("fontbake_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fontbake::BakedFont f = bake(12);
    std::string error;
    ASSERT_TRUE(fontbake::WriteBakedFont(f, (dir / "small.vfnt").string(), error)) << error;
    auto readAll = [](const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(readAll(dir / "small.vfnt"), f.vfnt);
    EXPECT_EQ(readAll(dir / "small.png"), f.png);
    EXPECT_FALSE(fontbake::WriteBakedFont(f, (dir / "missing" / "x.vfnt").string(), error));
    // Where the game would look elsewhere for the texture, nothing is written.
    fs::create_directories(dir / "out.d");
    // The last dot is in the folder's name, so the texture would land at out.png beside the
    // folder.
    EXPECT_FALSE(fontbake::WriteBakedFont(f, (dir / "out.d" / "font").string(), error));
    EXPECT_NE(error.find("out.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "out.d" / "font"));
    EXPECT_FALSE(fontbake::WriteBakedFont(fontbake::BakedFont{}, (dir / "y.vfnt").string(), error));
    fs::remove_all(dir);
}

TEST(PngWriter, TransparentPixelsTakeTheColourOfTheNearestVisibleOnes)
{
    // 5 x 3: a strong red pixel and a faint blue one on the left, a clear
    // rest; the faint one counts by its alpha.
    std::vector<uint8_t> rgba(5 * 3 * 4, 0);
    auto px = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * 5 + x) * 4]; };
    const uint8_t red[4] = {255, 0, 0, 255}, faintBlue[4] = {0, 0, 255, 1};
    std::copy(red, red + 4, px(0, 1));
    std::copy(faintBlue, faintBlue + 4, px(0, 2));
    // Weighted by alpha, the two pixels mix to about 254 red and 1 blue, inside the limits of 250
    // and 5 below.
    fontbake::BleedEdges(rgba, 5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const uint8_t* p = px(x, y);
            if ((x == 0 && y == 1) || (x == 0 && y == 2))
                continue;
            EXPECT_EQ(p[3], 0) << x << "," << y << " stays transparent";
            EXPECT_GE(p[0], 250) << x << "," << y;
            EXPECT_LE(p[2], 5) << x << "," << y;
        }
    EXPECT_EQ(px(0, 2)[2], 255) << "visible pixels keep their colour";

    // A picture with nothing visible stays black, and the same pixels
    // always encode to the same bytes.
    std::vector<uint8_t> clear(4 * 4 * 4, 0);
    fontbake::BleedEdges(clear, 4, 4);
    EXPECT_TRUE(std::all_of(clear.begin(), clear.end(), [](uint8_t v) { return v == 0; }));
    std::vector<uint8_t> a, b;
    std::string error;
    ASSERT_TRUE(fontbake::EncodePng(rgba, 5, 3, a, error)) << error;
    ASSERT_TRUE(fontbake::EncodePng(rgba, 5, 3, b, error)) << error;
    EXPECT_EQ(a, b);
}

TEST(FontBake, BakesAWhiteFillInsideADarkRingAndShadowWithEvenOrTabularAdvances)
{
    fontbake::BakeOptions plain;
    plain.fontFile = DEJAVU;
    plain.pixelSize = 32;
    plain.evenAdvances = false;
    fontbake::BakeOptions styled = plain;
    styled.outline = 2;
    styled.shadowX = 1;
    styled.shadowY = 2;
    styled.shadowStrength = 0.5;
    styled.outlineRgb = 0x102030;
    styled.evenAdvances = true;
    styled.tabularDigits = true;
    fontbake::BakedFont a, b;
    std::string error;
    ASSERT_TRUE(fontbake::BakeFont(plain, a, error)) << error;
    ASSERT_TRUE(fontbake::BakeFont(styled, b, error)) << error;

    auto advance = [](const Record& r) { return r.pre + r.w + r.post; };
    int odd = 0;
    for (int code = 0x20; code < 0x7F; ++code)
    {
        // Outside the digits the styled advance is the plain one plus 2, rounded up to even: 9 and
        // 10 both give 12. Digits share one advance, so they are held against '0' instead.
        const Record p = recordOf(a, code), s = recordOf(b, code);
        odd += advance(p) % 2;
        // The ring's room is added, then the advance made even.
        if (code < '0' || code > '9')
            EXPECT_EQ(advance(s), (advance(p) + 2 + 1) / 2 * 2) << code;
        else
            EXPECT_EQ(advance(s), advance(recordOf(b, '0'))) << code;
        EXPECT_EQ(advance(s) % 2, 0) << code;
    }
    EXPECT_GT(odd, 0) << "the plain bake keeps the face's own advances";

    // The texture: the middle of the "I" stem is white and opaque; beside
    // the stem lies the ring, in its colour.
    std::vector<uint8_t> rgba;
    unsigned w = 0, h = 0;
    {
        // The version must be set before the header is read, and the format before PNG_IMAGE_SIZE,
        // which works out the buffer size from it.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, b.png.data(), b.png.size()));
        image.format = PNG_FORMAT_RGBA;
        w = image.width;
        h = image.height;
        rgba.resize(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    }
    const Record stem = recordOf(b, 'I');
    auto px = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    const int midY = stem.y + stem.h / 2;
    int cx = stem.x + stem.w / 2;
    while (cx < stem.x + stem.w && px(cx, midY)[3] == 255 && px(cx, midY)[0] == 255)
        ++cx; // to the fill's right edge
    ASSERT_LT(cx, stem.x + stem.w);
    const uint8_t* middle = px(stem.x + stem.w / 2 - 1, midY);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(middle[0], 255);
    // One pixel past the edge, since the pixel at cx may still blend fill and ring.
    const uint8_t* ring = px(cx + 1, midY);
    EXPECT_GT(ring[3], 200);
    EXPECT_NEAR(ring[0], 0x10, 8);
    EXPECT_NEAR(ring[2], 0x30, 8);
    EXPECT_GT(h, 0u);
}
