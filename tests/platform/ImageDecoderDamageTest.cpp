// Damaged, forged and truncated image files are refused cleanly: the
// decoder answers false, leaves the image empty, and (under the sanitizers)
// reads nothing outside the buffer, whatever the bytes say.
#include "ImageDecoder.h"
#include "ImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace fixtures;

namespace
{
// The first side beyond the limit, and below it the last one allowed. The text headers further
// down spell out 16384 and 16385 by hand, so they have to be changed along with the limit.
constexpr uint32_t kTooWide = platform::kMaxImageSide + 1;
constexpr uint32_t kLargest = platform::kMaxImageSide;

struct Sample
{
    const char* name;
    Bytes file;
};

// Builds the raw bytes of a PNG with 8-bit RGB pixels, as they are before deflating: one filter
// byte, then three bytes a pixel, for each row. A 2 x 2 picture gives 2 * (1 + 6) = 14 bytes. The
// values wrap at 256.
Bytes rgbRows(uint32_t width, uint32_t height)
{
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y)
    {
        raw.push_back(0); // filter: none
        for (uint32_t x = 0; x < width * 3; ++x)
            raw.push_back(uint8_t(x * 31 + y * 17));
    }
    return raw;
}

// At 6 x 5 the picture is more than four pixels each way, so when interlaced each of PNG's seven
// passes holds at least one pixel. The rows take four bytes a pixel, 120 in all.
Bytes gradientPng(bool interlaced)
{
    PngLayout layout;
    layout.width = 6;
    layout.height = 5;
    layout.interlaced = interlaced;
    for (int i = 0; i < 6 * 5 * 4; ++i)
        layout.rows.push_back(uint8_t(i * 37));
    return encodePng(layout);
}

// The size is not set here: 16 * 16 * components samples have to match the size JpegLayout starts
// with. The colour is stored at reduced resolution, so the decoder's upsampling is exercised as
// well.
Bytes colourJpeg(bool progressive, int components = 3)
{
    JpegLayout layout;
    layout.components = components;
    layout.progressive = progressive;
    layout.quality = 80;
    layout.fullChroma = false;
    for (int i = 0; i < 16 * 16 * components; ++i)
        layout.samples.push_back(uint8_t((i * 13) ^ (i >> 3)));
    return encodeJpeg(layout);
}

Bytes hdrFile(const std::string& header, const Bytes& data)
{
    Bytes out = text(header);
    append(out, data);
    return out;
}

// One run-length coded row 8 pixels wide. The bytes 2, 2 mark the coding and 0, 8 give the width,
// high byte first. Then come four planes, red, green, blue and exponent: 0x88 is 128 + 8, a run of
// eight equal bytes, while a plain 8 is followed by eight separate ones.
Bytes rleHdrRow()
{
    Bytes row = {2, 2, 0, 8};
    append(row, {0x88, 128, 8, 0, 32, 64, 96, 128, 160, 192, 224, 0x88, 0, 0x88, 129});
    return row;
}

// One valid file of every format and layout the decoder reads.
std::vector<Sample> validSamples()
{
    // A sample must end with the last byte its picture needs, since EveryShortenedFileIsRefused
    // cuts off as little as one byte and expects a refusal. Here that is 2 * 2 pixels of 3 bytes,
    // 12 in all.
    Bytes ppm = text("P6\n2 2\n255\n");
    append(ppm, Bytes(12, 0x55));
    // A maximum above 255 makes each sample two bytes, high byte first: 0x0100 is 256 and 0x03E8
    // is 1000, the maximum itself.
    Bytes pgm16 = text("P5 2 1 1000\n");
    append(pgm16, {0x01, 0x00, 0x03, 0xE8});
    Bytes rle = rleHdrRow();
    append(rle, rleHdrRow());
    return {
        {"png", gradientPng(false)},
        {"png interlaced", gradientPng(true)},
        {"jpeg", colourJpeg(false)},
        {"jpeg progressive", colourJpeg(true)},
        {"jpeg grey", colourJpeg(false, 1)},
        // 32 bits a pixel: rows need no padding, so every byte is pixel data.
        {"bmp", bmp(2, 2, 32, {}, Bytes(16, 0x40))},
        {"bmp palette", bmp(4, 1, 8, {0, 0, 255, 0, 255, 0, 0, 0}, {0, 1, 1, 0})},
        {"tga", tga(2, 2, 2, 24, 0, Bytes(12, 0x20))},
        {"tga rle", tga(10, 3, 1, 32, 0x28, {0x81, 1, 2, 3, 4, 0x00, 0xFF, 0, 0, 0x80})},
        {"ppm", ppm},
        {"pgm 16-bit", pgm16},
        {"hdr",
         hdrFile("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n", {128, 64, 0, 129, 1, 2, 3, 130})},
        {"hdr rle", hdrFile("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 8\n", rle)},
        {"dds",
         dds(2, 2, kDdsRgb | kDdsAlphaPixels, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, Bytes(16, 7))},
        {"dds dxt1", dxtFile(8, 4, "DXT1", Bytes(16, 0x3C))},
        {"dds dxt5", dxtFile(4, 4, "DXT5", Bytes(16, 0xA5))},
        {"pfm", pfm("PF\n1 2\n-1.0\n", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, true)},
        {"pfm grey", pfm("Pf\n2 1\n1.0\n", {0.1f, 0.2f}, false)},
    };
}

// Passes only if the decoder answers false and also clears the image. The image goes in with a
// width and five pixels already set, so a decoder that returned early and left it untouched would
// fail the checks.
void expectRefused(const Bytes& file, const std::string& what)
{
    SCOPED_TRACE(what);
    platform::DecodedImage image;
    image.width = 3;
    image.pixels.assign(5, 0xDEADBEEF);
    // An exact-size heap copy, so any read past the end is caught.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[file.size() ? file.size() : 1]);
    // For an empty file one byte is allocated but a size of 0 is passed, so the decoder gets a
    // real pointer that it must not read from.
    std::copy(file.begin(), file.end(), copy.get());
    EXPECT_FALSE(platform::DecodeImage(copy.get(), file.size(), image));
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.pixels.empty());
}

// The first byte after a JPEG marker's length field.
size_t jpegSegmentBody(const Bytes& jpeg, uint8_t marker)
{
    return findJpegMarker(jpeg, marker) + 2;
}

// Takes the file by value and returns the changed copy, so the good file stays intact for the next
// case and calls can be nested to change two fields. An offset past the end throws from at()
// instead of writing outside.
Bytes withByte(Bytes file, size_t at, uint8_t value)
{
    file.at(at) = value;
    return file;
}

// JPEG stores its numbers high byte first: 0x1234 is written as 0x12 and then 0x34.
Bytes withBe16(Bytes file, size_t at, uint16_t value)
{
    file.at(at) = uint8_t(value >> 8);
    file.at(at + 1) = uint8_t(value);
    return file;
}

// For the BMP and DDS fields, which are stored low byte first.
Bytes withLe32(Bytes file, size_t at, uint32_t value)
{
    setLe32(file, at, value);
    return file;
}
} // namespace

TEST(ImageDecoderDamage, EveryShortenedFileIsRefused)
{
    for (const Sample& s : validSamples())
    {
        SCOPED_TRACE(s.name);
        platform::DecodedImage whole;
        // The whole file has to decode first; otherwise the refusal of its shortened forms would
        // prove nothing.
        ASSERT_TRUE(platform::DecodeImage(s.file.data(), s.file.size(), whole));
        // Starts at 0, so the empty file is tried too, and stops one byte short of the whole.
        for (size_t length = 0; length < s.file.size(); ++length)
            expectRefused(Bytes(s.file.begin(), s.file.begin() + length),
                          "first " + std::to_string(length) + " bytes");
    }
}

TEST(ImageDecoderDamage, BrokenHeadersAndDataAreRefused)
{
    const Bytes png = handmadePng(2, 2, deflateBytes(rgbRows(2, 2)));
    Bytes badZlibHeader = deflateBytes(rgbRows(2, 2));
    // The low four bits of the first zlib byte name the compression method, which must be 8 for
    // deflate; 0 names none that PNG allows.
    badZlibHeader[0] = 0x00;
    Bytes badBlockType = deflateBytes(rgbRows(2, 2));
    // Index 2 is the first deflate byte, after the two bytes of the zlib header.
    badBlockType[2] = 0x07; // final block of the reserved type
    const Bytes jpeg = colourJpeg(false);
    // The frame header's body starts with a one-byte sample precision, so the height is at sof + 1
    // and the width at sof + 3, two bytes each.
    const size_t sof = jpegSegmentBody(jpeg, 0xC0);
    // The ten bytes are one for the component count, two for each of the three components and
    // three for the spectral and approximation settings.
    const size_t scan = jpegSegmentBody(jpeg, 0xDA) + 10; // past the 3-component scan header
    Bytes markerInScan = jpeg;
    const uint8_t eoi[] = {0xFF, 0xD9};
    // The end-of-image marker lands four bytes into the coded data, so the picture breaks off
    // while blocks are still due.
    markerInScan.insert(markerInScan.begin() + scan + 4, eoi, eoi + 2);
    // The body's first byte is the table's class and number, and the sixteen code counts follow.
    // Writing 0xFF at dht + 1 claims 255 codes of one bit, where two at most can exist.
    const size_t dht = jpegSegmentBody(jpeg, 0xC4);

    // A row of two 24-bit pixels is 6 bytes, padded to 8, hence 16 for two rows. The cases below
    // patch the header by file offset: 10 is where the pixels start, 18 the width, 22 the height,
    // 28 the bits a pixel and 30 the compression.
    const Bytes bmp24 = bmp(2, 2, 24, {}, Bytes(16, 0x11));
    const Bytes tga24 = tga(2, 2, 2, 24, 0, Bytes(12, 0x20));
    const std::string hdrHead = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";
    // The row header is good for a width of 8, but the first count is 0, which would never move
    // the decoder along the row.
    Bytes badRun = {2, 2, 0, 8, 0x00, 1};
    const Bytes dds32 = dds(2, 2, kDdsRgb, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0, Bytes(16, 7));
    // Offsets from the start of the file, so they include the four bytes of the "DDS " mark; the
    // header's own size field is therefore at 4.
    constexpr size_t kDdsHeight = 12, kDdsWidth = 16, kDdsFormatSize = 76, kDdsFlags = 80, kDdsBits = 88,
                     kDdsRed = 92;

    Bytes cmyk;
    {
        // This file is whole and undamaged; it is expected to be refused for its four components
        // alone.
        JpegLayout layout;
        layout.components = 4;
        layout.samples.assign(16 * 16 * 4, 0x80);
        cmyk = encodeJpeg(layout);
    }

    // Where it can, a case spoils one thing in a file that is otherwise good, so that the refusal
    // has one cause. The PNG wider than the limit, for example, carries all its pixel data. The
    // forged sizes do the opposite: they keep to the allowed side but bring only a few bytes, so
    // the size has to be weighed against the data.
    const Sample cases[] = {
        // PNG
        {"png zero width", handmadePng(0, 2, deflateBytes(rgbRows(2, 2)))},
        {"png wider than the limit", handmadePng(kTooWide, 1, deflateBytes(rgbRows(kTooWide, 1)))},
        {"png forged largest size", handmadePng(kLargest, kLargest, deflateBytes(rgbRows(2, 2)))},
        {"png too little image data", handmadePng(2, 3, deflateBytes(rgbRows(2, 2)))},
        {"png bad zlib header", handmadePng(2, 2, badZlibHeader)},
        {"png bad deflate block", handmadePng(2, 2, badBlockType)},
        {"png chunk checksum", withByte(png, 16, 0x7F)},
        // JPEG
        {"jpeg zero height", withBe16(jpeg, sof + 1, 0)},
        {"jpeg wider than the limit", withBe16(jpeg, sof + 3, uint16_t(kTooWide))},
        {"jpeg forged largest size",
         withBe16(withBe16(jpeg, sof + 1, uint16_t(kLargest)), sof + 3, uint16_t(kLargest))},
        {"jpeg marker inside the scan", markerInScan},
        {"jpeg bad huffman table", withByte(jpeg, dht + 1, 0xFF)},
        {"jpeg cmyk", cmyk},
        {"jpeg garbage after SOI", Bytes{0xFF, 0xD8, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}},
        // BMP
        {"bmp zero width", withLe32(bmp24, 18, 0)},
        {"bmp zero height", withLe32(bmp24, 22, 0)},
        {"bmp wider than the limit", withLe32(bmp24, 18, kTooWide)},
        {"bmp forged largest size", withLe32(withLe32(bmp24, 18, kLargest), 22, kLargest)},
        {"bmp 7 bits a pixel", withByte(bmp24, 28, 7)},
        {"bmp pixels past the end", withLe32(bmp24, 10, 100000)},
        {"bmp run-length", withLe32(bmp(2, 2, 8, Bytes(8, 0), Bytes(8, 0)), 30, 1)},
        // TGA
        {"tga zero width", tga(2, 0, 2, 24, 0, Bytes(12, 0))},
        {"tga unknown type", tga(4, 2, 2, 24, 0, Bytes(12, 0))},
        {"tga forged largest size", tga(10, kLargest, kLargest, 8 * 3, 0, {0xFF, 1, 2, 3})},
        {"tga 24-bit too few pixels", tga(2, 4, 4, 24, 0, Bytes(12, 0))},
        // HDR
        {"hdr other format", hdrFile("#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 1 +X 2\n", Bytes(8, 1))},
        {"hdr no blank line", hdrFile("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n-Y 1 +X 2\n", Bytes(8, 1))},
        {"hdr run longer than the row", hdrFile(hdrHead + "-Y 1 +X 8\n", {2, 2, 0, 8, 0x89, 1})},
        {"hdr scanline width differs",
         hdrFile(hdrHead + "-Y 1 +X 8\n", {2, 2, 0, 9, 0x88, 1, 0x88, 1, 0x88, 1, 0x88, 1})},
        {"hdr zero height", hdrFile(hdrHead + "-Y 0 +X 2\n", Bytes(8, 1))},
        {"hdr sideways", hdrFile(hdrHead + "+X 2 -Y 1\n", Bytes(8, 1))},
        {"hdr empty run", hdrFile(hdrHead + "-Y 1 +X 8\n", badRun)},
        {"hdr forged largest size", hdrFile(hdrHead + "-Y 16384 +X 16384\n", Bytes(8, 1))},
        // PPM / PGM
        {"ppm maximum 0", text("P6\n1 1\n0\nabc")},
        {"ppm maximum too large", text("P6\n1 1\n70000\nabcdef")},
        {"ppm zero width", text("P6\n0 1\n255\nabc")},
        {"ppm negative width", text("P6\n-1 1\n255\nabc")},
        {"ppm wider than the limit", text("P5\n16385 1\n255\nabc")},
        {"ppm forged largest size", text("P5\n16384 16384\n255\nabc")},
        {"ppm number too long", text("P5\n0000000000000000000000000000000000001 1\n255\na")},
        {"ppm no space after header", text("P5\n1 1\n255")},
        // DDS
        {"dds header size", withLe32(dds32, 4, 0)},
        {"dds pixel format size", withLe32(dds32, kDdsFormatSize, 0)},
        {"dds zero width", withLe32(dds32, kDdsWidth, 0)},
        {"dds wider than the limit", withLe32(dds32, kDdsWidth, kTooWide)},
        {"dds forged largest size", withLe32(withLe32(dds32, kDdsWidth, kLargest), kDdsHeight, kLargest)},
        {"dds dxt forged largest size", dxtFile(kLargest, kLargest, "DXT1", Bytes(8, 0))},
        {"dds dxt1 short", dxtFile(8, 4, "DXT1", Bytes(15, 0))},
        {"dds unknown compression", dxtFile(4, 4, "ATI2", Bytes(16, 0))},
        {"dds extended header", dxtFile(4, 4, "DX10", Bytes(64, 0))},
        {"dds 12 bits a pixel", withLe32(dds32, kDdsBits, 12)},
        {"dds mask wider than the pixel", withLe32(withLe32(dds32, kDdsBits, 16), kDdsRed, 0xFF0000)},
        {"dds no format flags", withLe32(dds32, kDdsFlags, 0)},
        // PFM
        {"pfm scale 0", pfm("PF\n1 1\n0\n", {1, 1, 1}, true)},
        {"pfm scale not a number", pfm("PF\n1 1\nabc\n", {1, 1, 1}, true)},
        {"pfm negative width", pfm("PF\n-1 1\n-1\n", {1, 1, 1}, true)},
        {"pfm too few floats", pfm("PF\n2 1\n-1\n", {1, 1, 1}, true)},
        {"pfm forged largest size", pfm("Pf\n16384 16384\n-1\n", {1}, true)},
        // Nothing we know
        {"gif", text("GIF89a\x01\x00\x01\x00")},
        {"riff", text("RIFF\x10\x00\x00\x00WAVEfmt ")},
        {"zeros", Bytes(32, 0)},
    };
    for (const Sample& c : cases)
        expectRefused(c.file, c.name);

    // A null pointer must be refused even when the size given with it is not 0.
    platform::DecodedImage image;
    EXPECT_FALSE(platform::DecodeImage(nullptr, 100, image));
}

// Small files whose headers claim huge pictures: each is refused from its
// header, before the picture or the decoder's arrays for it are allocated.
TEST(ImageDecoderDamage, SmallFilesClaimingHugePicturesAreRefused)
{
    const Bytes progressive = colourJpeg(true);
    const Bytes baseline = colourJpeg(false);
    // Keeps the point of the test true: under 1024 bytes is under 8192 bits, while 2048 x 2048
    // pixels make 256 * 256 = 65536 blocks for the brightness alone.
    ASSERT_LT(progressive.size(), 1024u);

    // The marker passed to jpegClaiming has to suit the file: 0xC2 starts a progressive frame and
    // 0xC0 a baseline one. The size check below picks the PNG by its place, cases[1], so the order
    // matters. Its 16384 x 16384 bits are 32 MiB before deflating, which at best shrinks data
    // about a thousandfold, hence a bound of 40 KiB and not a smaller one.
    const Sample cases[] = {
        // Beyond the memory budget: a gigabyte of pixels, and as much again
        // of coefficients for a progressive file.
        {"progressive jpeg claiming 16384 x 16384", jpegClaiming(progressive, 0xC2, 16384)},
        {"one-bit png of 16384 x 16384", oneBitBlackPng(16384, 16384)},
        // Within the budget, but far more blocks than the file has bits.
        {"progressive jpeg claiming 2048 x 2048", jpegClaiming(progressive, 0xC2, 2048)},
        {"baseline jpeg claiming 2048 x 2048", jpegClaiming(baseline, 0xC0, 2048)},
    };
    // The PNG is a real one-bit picture of zeros: small because it deflates
    // well, not because it is cut short.
    EXPECT_LT(cases[1].file.size(), 40u * 1024);
    for (const Sample& c : cases)
        expectRefused(c.file, c.name);
}

// The limits a caller gives bound the side (the device's largest texture)
// and the memory of a decode; pictures within them decode in full.
TEST(ImageDecoderLimits, SideAndMemoryBoundsRefuseOnlyWhatExceedsThem)
{
    // All four bytes of a pixel are 0x7F, so the colour expected below is 0x7F7F7F7F whatever the
    // order of the channels.
    PngLayout layout;
    layout.width = 300;
    layout.height = 2;
    layout.rows.assign(300 * 2 * 4, 0x7F);
    const Bytes wide = encodePng(layout);
    const Bytes large = oneBitBlackPng(2048, 2048); // 16 MiB of pixels

    // The first two cases differ by one pixel around the picture's width of 300. The last budget,
    // 16 << 20, is exactly the 16 MiB that the pixels of the large picture take, and a refusal is
    // expected: room for the pixels alone is not enough.
    struct Case
    {
        const char* name;
        // Points at one of the two files above, which must outlive the table. The address also
        // tells the colour check below which picture it has.
        const Bytes* file;
        int maxSide;
        uint64_t memoryBytes;
        bool decodes;
    } cases[] = {
        {"side within the largest texture", &wide, 300, platform::kImageMemoryBudget, true},
        {"side beyond the largest texture", &wide, 299, platform::kImageMemoryBudget, false},
        {"honest large picture within the default budget", &large, platform::kMaxImageSide,
         platform::kImageMemoryBudget, true},
        {"honest large picture beyond a smaller budget", &large, platform::kMaxImageSide, 16ull << 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        platform::ImageLimits limits;
        limits.maxSide = c.maxSide;
        limits.memoryBytes = c.memoryBytes;
        platform::DecodedImage image;
        EXPECT_EQ(platform::DecodeImage(c.file->data(), c.file->size(), image, limits), c.decodes);
        // The pixels are looked at only where a decode is expected; front() on the empty image of
        // a refused file would be undefined.
        if (c.decodes)
        {
            EXPECT_EQ(size_t(image.width) * image.height, image.pixels.size());
            EXPECT_EQ(image.pixels.front(), c.file == &large ? 0xFF000000u : 0x7F7F7F7Fu);
        }
    }
}

TEST(ImageDecoderDamage, RandomlyCorruptedFilesNeverBreakTheDecoder)
{
    // Decoding may succeed or fail; what matters is that it stays inside the
    // buffer (checked by the sanitizers) and that a success is consistent.
    constexpr int kMutationsPerSample = 300;
    // A fixed seed, so a failure comes back on the next run. One generator serves all the samples
    // in turn, so adding or changing a sample alters the damage done to those after it.
    std::mt19937 random(20240611);
    for (const Sample& s : validSamples())
    {
        SCOPED_TRACE(s.name);
        for (int m = 0; m < kMutationsPerSample; ++m)
        {
            Bytes file = s.file;
            // One to four bytes are overwritten. The same place may be hit twice, or a byte may
            // get the value it already had, so a file can come through unchanged.
            const int changes = 1 + int(random() % 4);
            for (int i = 0; i < changes; ++i)
                file[random() % file.size()] = uint8_t(random());
            // About one file in four is cut as well, to a length from 0 to one less than before.
            // The cut comes after the overwriting, which divides by the file's size and so needs
            // it to be above 0.
            if (random() % 4 == 0)
                file.resize(random() % file.size());
            // Copied to a block of the exact size because a vector that was cut keeps its old
            // capacity, and a read past the new end could go unnoticed there.
            std::unique_ptr<uint8_t[]> copy(new uint8_t[file.size() ? file.size() : 1]);
            std::copy(file.begin(), file.end(), copy.get());
            platform::DecodedImage image;
            if (platform::DecodeImage(copy.get(), file.size(), image))
            {
                ASSERT_GE(image.width, 1);
                ASSERT_GE(image.height, 1);
                ASSERT_LE(image.width, platform::kMaxImageSide);
                ASSERT_LE(image.height, platform::kMaxImageSide);
                // Both sides are widened before they are multiplied, so the product is not worked
                // out in int.
                ASSERT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
            }
            else
                ASSERT_TRUE(image.pixels.empty());
        }
    }
}
