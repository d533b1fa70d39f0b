// Each image format decodes to the exact pixels its file holds: ARGB words,
// top row first, with the format's own rules for alpha, palettes, bit depths
// and row order.
#include "ImageDecoder.h"
#include "ImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fixtures;

namespace
{
// The picture a case must produce. Pixels run row by row from the top with no row padding, so the
// vector holds width * height words, and comparing it whole also checks the decoder's pixel count.
struct Expected
{
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

// One row of a test table: the encoded file goes in, the expected picture must come out, and the
// name appears in failure messages.
struct Case
{
    const char* name;
    Bytes file;
    Expected expected;
};

// Runs one case through the decoder and compares size and pixels. A failed ASSERT returns only
// from this helper, so a table loop still goes on to its next case.
void expectDecodes(const Case& c)
{
    // Cases share these assertions, so without the trace a failure would not tell which file was
    // being decoded.
    SCOPED_TRACE(c.name);
    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodeImage(c.file.data(), c.file.size(), image));
    EXPECT_EQ(image.width, c.expected.width);
    EXPECT_EQ(image.height, c.expected.height);
    EXPECT_EQ(image.pixels, c.expected.pixels);
}

// Lays out 16-bit samples as PNG stores them, high byte first: 0x12FF becomes 0x12, 0xFF.
Bytes be16(std::initializer_list<uint16_t> values)
{
    Bytes out;
    for (uint16_t v : values)
        append(out, {uint8_t(v >> 8), uint8_t(v)});
    return out;
}

// Fills the fields that PNG cases share; palette, transparency, gamma and interlacing keep their
// defaults until the caller sets them. encodePng divides the row data by the height, so every row
// must have the same packed length.
PngLayout png(uint32_t w, uint32_t h, int colorType, int bitDepth, Bytes rows)
{
    PngLayout s;
    s.width = w;
    s.height = h;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.rows = std::move(rows);
    return s;
}
} // namespace

TEST(ImageDecoderPng, EveryColourTypeAndDepthGivesStoredValues)
{
    // The leftmost pixel sits in the highest bits, so 0x1B reads as 00 01 10 11.
    PngLayout palette = png(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x1B}); // indices 0 1 2 3
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    palette.paletteAlpha = {255, 0, 128}; // the fourth entry stays opaque
    PngLayout greyKey = png(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0x40, 0x41, 0xFF});
    // The key makes only an exact match transparent: 0x40 becomes 0x00404040, with its grey kept
    // under zero alpha, while the neighbouring 0x41 stays opaque.
    greyKey.transparentGrey = 0x40;
    // Mid-range samples are needed here, because 0 and 255 would come through a gamma curve
    // unchanged and hide its use.
    PngLayout gamma = png(2, 1, PNG_COLOR_TYPE_RGB, 8, {0x40, 0x80, 0xC0, 0x10, 0x20, 0x30});
    gamma.fileGamma = 0.25; // must not be applied

    // Low bit depths spread over the full byte range: 0xB1 is 10110001, so a set bit gives white,
    // and 2-bit grey is multiplied by 85, giving 0x00, 0x55, 0xAA and 0xFF. In rgba8 the third
    // pixel has alpha 0 but keeps its blue, so colours are neither premultiplied nor cleared.
    const Case cases[] = {
        {"rgba8",
         encodePng(png(2, 2, PNG_COLOR_TYPE_RGBA, 8,
                       {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40})),
         {2, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x280A141E}}},
        {"rgb8",
         encodePng(png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252})),
         {2, 1, {0xFF010203, 0xFFFAFBFC}}},
        {"palette2 with tRNS", encodePng(palette), {4, 1, {0xFFFF0000, 0x0000FF00, 0x800000FF, 0xFF090909}}},
        {"grey1",
         encodePng(png(8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xB1})),
         {8,
          1,
          {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF}}},
        {"grey2",
         encodePng(png(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B})),
         {4, 1, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}}},
        {"grey8 with tRNS", encodePng(greyKey), {3, 1, {0x00404040, 0xFF414141, 0xFFFFFFFF}}},
        {"grey+alpha8",
         encodePng(png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x80, 0x10, 0x00, 0xFF})),
         {2, 1, {0x10808080, 0xFF000000}}},
        // 16-bit samples are scaled with rounding: 0x12FF is 19, not its high byte 18.
        {"rgba16",
         encodePng(png(1, 2, PNG_COLOR_TYPE_RGBA, 16,
                       be16({0x12FF, 0xFFFF, 0x0000, 0x8000, 0xABCD, 0x0000, 0xFFFF, 0xFFFF}))),
         {1, 2, {0x8013FF00, 0xFFAB00FF}}},
        {"grey16",
         encodePng(png(2, 1, PNG_COLOR_TYPE_GRAY, 16, be16({0x0000, 0xFFFF}))),
         {2, 1, {0xFF000000, 0xFFFFFFFF}}},
        {"gAMA chunk ignored", encodePng(gamma), {2, 1, {0xFF4080C0, 0xFF102030}}},
    };
    for (const Case& c : cases)
        expectDecodes(c);
}

// Rows are handed to libpng in normal order and spread over the Adam7 passes by it; the decoder
// has to put them back in the same order.
TEST(ImageDecoderPng, InterlacedImageIsReassembled)
{
    // Adam7 works on 8 x 8 tiles. A size of 11 x 9 leaves tiles three columns wide and one row
    // high at the edges, where the passes have uneven lengths.
    constexpr uint32_t w = 11, h = 9;
    PngLayout layout = png(w, h, PNG_COLOR_TYPE_RGB, 8, {});
    layout.interlaced = true;
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            // Red identifies the column and green the row, so a misplaced pixel shows where it
            // came from. The largest values are 230, 216 and 174, so nothing wraps in a byte.
            const uint8_t r = uint8_t(x * 23), g = uint8_t(y * 27), b = uint8_t(x * 7 + y * 13);
            append(layout.rows, {r, g, b});
            expected.push_back(0xFF000000u | r << 16 | g << 8 | b);
        }
    expectDecodes({"adam7", encodePng(layout), {int(w), int(h), expected}});
}

TEST(ImageDecoderJpeg, FlatGreyBlocksDecodeExactly)
{
    // Flat 8 x 8 blocks at quality 100 carry only a DC term, which survives
    // the round trip exactly, so the decoder's output can be compared as is.
    JpegLayout layout;
    // The other defaults matter too: 16 x 16 pixels make exactly four 8 x 8 blocks, and quality
    // 100 sets the quantiser steps to 1.
    layout.components = 1;
    // Each value fills one block. Its DC term is eight times the level-shifted sample, for example
    // (80 - 128) * 8 = -384, a whole number that a step of 1 leaves intact.
    const uint8_t quadrant[2][2] = {{0, 80}, {160, 255}};
    std::vector<uint32_t> expected;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t v = quadrant[y / 8][x / 8];
            layout.samples.push_back(v);
            expected.push_back(0xFF000000u | v << 16 | v << 8 | v);
        }
    expectDecodes({"grey", encodeJpeg(layout), {16, 16, expected}});
}

TEST(ImageDecoderJpeg, ColourBlocksKeepChannelsAndRowOrder)
{
    // Red, green / blue, white quadrants; lossy, so within a small margin.
    constexpr int kTolerance = 4;
    const uint32_t quadrant[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};
    // Progressive files spread the coefficients over several scans, baseline files do not; both
    // must give the same picture.
    for (bool progressive : {false, true})
    {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        // The default full chroma gives every quadrant its own block in each component, so no
        // colour edge falls inside a block and the small tolerance is enough.
        JpegLayout layout;
        layout.progressive = progressive;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const uint32_t c = quadrant[y / 8][x / 8];
                append(layout.samples, {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
        const Bytes file = encodeJpeg(layout);
        platform::DecodedImage image;
        ASSERT_TRUE(platform::DecodeImage(file.data(), file.size(), image));
        // The loops below index with a fixed width of 16, so the size has to be confirmed, and the
        // test left on a mismatch, before pixels are read.
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const uint32_t got = image.pixels[y * 16 + x], want = quadrant[y / 8][x / 8];
                // JPEG carries no alpha, so this byte is filled in by the decoder and gets no
                // tolerance.
                ASSERT_EQ(got >> 24, 0xFFu) << x << "," << y;
                // Channels are compared one at a time. A difference of the whole words would let a
                // small error in red outweigh everything below it.
                for (int shift : {16, 8, 0})
                    ASSERT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), kTolerance)
                        << x << "," << y << " shift " << shift;
            }
    }
}

TEST(ImageDecoderStb, BmpAndTgaGiveStoredPixels)
{
    // 24-bit BMP, bottom row first, rows padded to 4 bytes.
    const Bytes bmp24 = bmp(3, 2, 24, {}, {3, 2, 1,   6, 5,   4, 9,   8, 7, 0, 0, 0, //
                                           0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});
    // Stored as blue, green, red, alpha, so 30 20 10 80 becomes 0x80102030. With a single row the
    // flag checks that a negative height is accepted and reported as 1, not the row order.
    const Bytes bmp32TopDown = bmp(2, 1, 32, {}, {0x30, 0x20, 0x10, 0x80, 0x00, 0x00, 0xFF, 0xFF}, true);
    // Palette entries are blue, green, red and an unused byte: entry 0 is red, entry 1 blue, and
    // both decode as opaque although that byte is 0. The first stored row, indices 1 1, is the
    // bottom one.
    const Bytes bmp8 = bmp(2, 2, 8, {0, 0, 255, 0, 255, 0, 0, 0}, {1, 1, 0, 0, 0, 1, 0, 0});
    // TGA: bottom-left origin unless descriptor bit 5 is set.
    const Bytes tga24 = tga(2, 2, 2, 24, 0, {3, 2, 1, 6, 5, 4, 0, 0, 255, 0, 255, 0});
    // Packet 0x81 repeats the next pixel (0x81 & 0x7F) + 1 = 2 times; packet 0x00 is followed by
    // one literal pixel. Descriptor 0x28 combines the top-origin bit 0x20 with 8 alpha bits.
    const Bytes tgaRle32 = tga(10, 3, 1, 32, 0x28, {0x81, 1, 2, 3, 4, 0x00, 0xFF, 0, 0, 0x80});
    const Bytes tgaGrey = tga(3, 2, 1, 8, 0x20, {0x00, 0x7F});
    // In the two 24-bit bottom-up files the first stored pixel, 3 2 1, is expected as 0xFF010203
    // at the start of the last row, which checks the channel swap and the row flip together.
    const Case cases[] = {
        {"bmp 24-bit bottom-up",
         bmp24,
         {3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFF040506, 0xFF070809}}},
        {"bmp 32-bit top-down", bmp32TopDown, {2, 1, {0x80102030, 0xFFFF0000}}},
        {"bmp 8-bit palette", bmp8, {2, 2, {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}}},
        {"tga 24-bit", tga24, {2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF010203, 0xFF040506}}},
        {"tga rle 32-bit top", tgaRle32, {3, 1, {0x04030201, 0x04030201, 0x800000FF}}},
        {"tga grey top", tgaGrey, {2, 1, {0xFF000000, 0xFF7F7F7F}}},
    };
    for (const Case& c : cases)
        expectDecodes(c);
}

TEST(ImageDecoderHdr, RgbeIsClampedToBytes)
{
    // RGBE with exponent 129 scales the mantissa by 1/128.
    Bytes flat = text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n");
    // In the first pixel 128/128 = 1.0 gives 255 and 64/128 = 0.5 gives 0x80, so no gamma curve is
    // applied. Exponent 130 doubles the scale to 1/64, and 255/64, almost 4, is clamped to 255.
    append(flat, {128, 64, 0, 129, 255, 0, 0, 130});
    // Width 8 allows run-length scanlines: per channel, runs (128 + n) and literals (n).
    Bytes rle = text("#?RGBE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 8\n");
    // Two equal scanlines check that reading resumes at the right byte for the second one.
    for (int row = 0; row < 2; ++row)
    {
        // A run-length scanline starts with 2, 2 and the width, high byte first. The four channels
        // then follow one after another, not pixel by pixel.
        append(rle, {2, 2, 0, 8});
        // 0x88 is 128 + 8, a run of eight: red is 128 in the whole scanline.
        append(rle, {0x88, 128});
        // Count 8 announces eight literal greens. At a scale of 1/128 they give 0, 0.25, 0.5,
        // 0.75, 1.0 and then values above 1.
        append(rle, {8, 0, 32, 64, 96, 128, 160, 192, 224});
        append(rle, {0x88, 0});
        append(rle, {0x88, 129});
    }
    // Green 96 becomes 0.75 * 255 = 191.25, rounded to 0xBF; from 128 on it stays at 0xFF.
    const std::vector<uint32_t> rleRow = {0xFFFF0000, 0xFFFF4000, 0xFFFF8000, 0xFFFFBF00,
                                          0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00};
    std::vector<uint32_t> rleRows = rleRow;
    rleRows.insert(rleRows.end(), rleRow.begin(), rleRow.end());

    expectDecodes({"flat", flat, {2, 1, {0xFFFF8000, 0xFFFF0000}}});
    expectDecodes({"rle", rle, {8, 2, rleRows}});
}

TEST(ImageDecoderDds, MaskedFormatsScaleEachChannel)
{
    // One uncompressed layout: the header's flags, bits per pixel and channel masks, with the
    // bytes of a 2 x 1 image and the words they must give.
    struct MaskedCase
    {
        const char* name;
        uint32_t flags, bits, r, g, b, a;
        Bytes data; // two pixels
        std::vector<uint32_t> expected;
    };
    // Each channel is scaled from its own width to 0-255. In R5G6B5 the word 0x0841 holds 1, 2 and
    // 1, and both 1 * 255 / 31 and 2 * 255 / 63 round to 8. Without an alpha mask pixels are
    // opaque, so the 0x12 in X8R8G8B8 is dropped; luminance is copied to all three colours, and
    // alpha alone gives black.
    const MaskedCase cases[] = {
        {"A8R8G8B8",
         kDdsRgb | kDdsAlphaPixels,
         32,
         0xFF0000,
         0xFF00,
         0xFF,
         0xFF000000,
         {0x33, 0x22, 0x11, 0x80, 0xFF, 0xFF, 0xFF, 0x00},
         {0x80112233, 0x00FFFFFF}},
        {"X8R8G8B8",
         kDdsRgb,
         32,
         0xFF0000,
         0xFF00,
         0xFF,
         0,
         {0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0},
         {0xFF345678, 0xFF000000}},
        {"R8G8B8",
         kDdsRgb,
         24,
         0xFF0000,
         0xFF00,
         0xFF,
         0,
         {0x33, 0x22, 0x11, 0xFF, 0, 0},
         {0xFF112233, 0xFF0000FF}},
        {"R5G6B5",
         kDdsRgb,
         16,
         0xF800,
         0x07E0,
         0x001F,
         0,
         {0x00, 0xF8, 0x41, 0x08},
         {0xFFFF0000, 0xFF080808}},
        {"A1R5G5B5",
         kDdsRgb | kDdsAlphaPixels,
         16,
         0x7C00,
         0x03E0,
         0x001F,
         0x8000,
         {0x00, 0xFC, 0x1F, 0x00},
         {0xFFFF0000, 0x000000FF}},
        {"A4R4G4B4",
         kDdsRgb | kDdsAlphaPixels,
         16,
         0x0F00,
         0x00F0,
         0x000F,
         0xF000,
         {0x2F, 0xF1, 0x00, 0x00},
         {0xFF1122FF, 0x00000000}},
        {"L8", kDdsLuminance, 8, 0xFF, 0, 0, 0, {0x7F, 0x00}, {0xFF7F7F7F, 0xFF000000}},
        {"A8L8",
         kDdsLuminance | kDdsAlphaPixels,
         16,
         0xFF,
         0,
         0,
         0xFF00,
         {0xC0, 0x80, 0x10, 0xFF},
         {0x80C0C0C0, 0xFF101010}},
        {"A8", kDdsAlpha, 8, 0, 0, 0, 0xFF, {0x40, 0xFF}, {0x40000000, 0xFF000000}},
    };
    for (const MaskedCase& c : cases)
        expectDecodes(
            {c.name, dds(2, 1, c.flags, nullptr, c.bits, c.r, c.g, c.b, c.a, c.data), {2, 1, c.expected}});
}

TEST(ImageDecoderDds, DxtBlocksDecodeWithTheirModes)
{
    const uint32_t white = 0xFFFFFFFF, black = 0xFF000000;
    // Indices 0 1 2 3 in every row.
    const Bytes rowsOf0123 = {0xE4, 0xE4, 0xE4, 0xE4};
    auto repeatRow = [](std::vector<uint32_t> row)
    {
        std::vector<uint32_t> all;
        for (int y = 0; y < 4; ++y)
            all.insert(all.end(), row.begin(), row.end());
        return all;
    };

    // The two RGB565 end colours come first, low byte first. 0xFFFF is greater than 0x0000, which
    // selects four colours: white, black, and the mixes 170 (0xAA) and 85 (0x55).
    Bytes fourColour = {0xFF, 0xFF, 0x00, 0x00};
    append(fourColour, rowsOf0123);
    // Here the mean of 0 and 255 is 127.5 and is expected rounded up, to 0x80. Index 3 must give a
    // word of 0, with colour cleared as well as alpha.
    Bytes threeColour = {0x00, 0x00, 0x00, 0xF8}; // c0 <= c1: black, red, their mean, transparent
    append(threeColour, rowsOf0123);

    // DXT3: explicit alpha i * 17 for texel i; its colour block always has
    // four colours, so index 3 with c0 <= c1 is two thirds white, not clear.
    Bytes dxt3;
    // The even texel is in the low nibble and the odd one in the high nibble: i = 1 gives 0x32 for
    // texels 2 and 3.
    for (int i = 0; i < 8; ++i)
        dxt3.push_back(uint8_t((2 * i) | ((2 * i + 1) << 4)));
    append(dxt3, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    std::vector<uint32_t> dxt3Pixels;
    // The unsigned counter keeps the shift defined, since 15 * 17 = 255 moved up by 24 does not
    // fit a signed int.
    for (uint32_t i = 0; i < 16; ++i)
        dxt3Pixels.push_back((i * 17) << 24 | 0xAAAAAA);

    // DXT5: texel i takes alpha index i % 8, in the 8-value and 6-value modes.
    auto dxt5 = [](uint8_t a0, uint8_t a1)
    {
        Bytes block = {a0, a1};
        // Sixteen 3-bit indices fill 48 bits, written out as six bytes from the lowest. The last
        // shift is 45, so a 32-bit value would not do.
        uint64_t bits = 0;
        for (int i = 0; i < 16; ++i)
            bits |= uint64_t(i % 8) << (3 * i);
        for (int i = 0; i < 6; ++i)
            block.push_back(uint8_t(bits >> (8 * i)));
        // Both end colours are white and all colour indices are 0, so only alpha varies in this
        // block.
        append(block, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
        return block;
    };
    auto dxt5Pixels = [](std::vector<uint32_t> alphas)
    {
        std::vector<uint32_t> all;
        for (int i = 0; i < 16; ++i)
            all.push_back(alphas[i % 8] << 24 | 0xFFFFFF);
        return all;
    };

    // With 255 and 0 the alphas step by sevenths: index 2 is 6 * 255 / 7 = 218.6, rounded to 219.
    // With 0 and 255 they step by fifths, 51, 102, 153 and 204, and indices 6 and 7 mean fixed 0
    // and 255.
    const Case cases[] = {
        {"dxt1 four colours",
         dxtFile(4, 4, "DXT1", fourColour),
         {4, 4, repeatRow({white, black, 0xFFAAAAAA, 0xFF555555})}},
        {"dxt1 three colours",
         dxtFile(4, 4, "DXT1", threeColour),
         {4, 4, repeatRow({black, 0xFFFF0000, 0xFF800000, 0})}},
        {"dxt3", dxtFile(4, 4, "DXT3", dxt3), {4, 4, dxt3Pixels}},
        {"dxt5 eight alphas",
         dxtFile(4, 4, "DXT5", dxt5(255, 0)),
         {4, 4, dxt5Pixels({255, 0, 219, 182, 146, 109, 73, 36})}},
        {"dxt5 six alphas",
         dxtFile(4, 4, "DXT5", dxt5(0, 255)),
         {4, 4, dxt5Pixels({0, 255, 51, 102, 153, 204, 0, 255})}},
    };
    for (const Case& c : cases)
        expectDecodes(c);
}

TEST(ImageDecoderDds, PartialBlocksAtTheEdgesAreCut)
{
    // 5 x 5 needs 2 x 2 blocks, stored row by row: red, green / blue, white.
    const uint16_t colours[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const uint32_t argb[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    Bytes blocks;
    // The second colour and all indices are 0, so each block is filled with its first colour.
    for (uint16_t c : colours)
        append(blocks, {uint8_t(c), uint8_t(c >> 8), 0, 0, 0, 0, 0, 0});
    // Pixel (4, 1) takes entry 0 * 2 + 1, green. Only the pixel (4, 4) comes from the white block;
    // its other 15 texels lie outside the picture.
    std::vector<uint32_t> expected;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            expected.push_back(argb[(y / 4) * 2 + x / 4]);
    expectDecodes({"5x5", dxtFile(5, 5, "DXT1", blocks), {5, 5, expected}});
}

TEST(ImageDecoderNetpbm, PpmAndPgmScaleByTheirMaximum)
{
    Bytes ppm = text("P6\n# comment\n2 1\n255\n");
    append(ppm, {1, 2, 3, 4, 5, 6});
    Bytes pgm = text("P5 2 1 255\n");
    append(pgm, {0x10, 0xF0});
    // A maximum above 255 means two bytes per sample, high byte first: 0x1234 / 257 is about 18.1,
    // giving 0x12.
    Bytes ppm16 = text("P6\n1 1\n65535\n");
    append(ppm16, {0x12, 0x34, 0xFF, 0xFF, 0x00, 0x00});

    // Samples are scaled by the stated maximum, so 7 of 15 becomes 7 * 255 / 15 = 119, or 0x77.
    Bytes pgm15 = text("P5 3 1 15\n");
    append(pgm15, {0, 7, 15});

    const Case cases[] = {
        {"ppm", ppm, {2, 1, {0xFF010203, 0xFF040506}}},
        {"pgm", pgm, {2, 1, {0xFF101010, 0xFFF0F0F0}}},
        {"ppm 16-bit", ppm16, {1, 1, {0xFF12FF00}}},
        {"pgm maximum 15", pgm15, {3, 1, {0xFF000000, 0xFF777777, 0xFFFFFFFF}}},
    };
    for (const Case& c : cases)
        expectDecodes(c);
}

TEST(ImageDecoderNetpbm, PfmFloatsAreClampedAndRowsFlipped)
{
    // NaN compares false with every number, so it can slip through a clamp built from comparisons.
    // The expected result is black.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Bottom row first: (1,0,0) (0,1,0), then the top row (0,0,1) (0.5,2,-1).
    const Bytes colour = pfm("PF\n2 2\n-1.0\n", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5f, 2, -1}, true);
    // The sign of the scale line gives the byte order: 1.0 means big-endian, -1.0 above
    // little-endian. The value 0.25 becomes 63.75, rounded to 0x40.
    const Bytes grey = pfm("Pf\n2 1\n1.0\n", {0.25f, nan}, false);
    expectDecodes({"colour little-endian", colour, {2, 2, {0xFF0000FF, 0xFF80FF00, 0xFFFF0000, 0xFF00FF00}}});
    expectDecodes({"grey big-endian", grey, {2, 1, {0xFF404040, 0xFF000000}}});
}
