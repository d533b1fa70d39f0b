// Decode time of 1024 x 768 PNG and JPEG images through platform::DecodeImage
// against libpng's and libjpeg's own decode of the same bytes into the same
// BGRA layout with nothing around it. The difference is what our wrapper
// (signature dispatch, size checks, error handling, damage checks) costs.
// Also the cost of refusing small hostile files that claim huge pictures
// (run one alone under /usr/bin/time -v to see its peak memory).
#include "../tests/platform/ImageDecoderFixtures.h"
#include "ImageDecoder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace
{
// Both library decoders size their buffers and row offsets from these two constants rather than
// from the file's header, so they may only be given pictures of exactly this size.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kJpegQuality = 90;
using fixtures::Bytes;

// Three kinds of picture a game ships: smooth gradients, textured noise
// and flat shapes with soft alpha edges. RGBA, top row first.
Bytes makePicture(int kind)
{
    Bytes rgba(size_t(kWidth) * kHeight * 4);
    // Seeding from the kind alone makes each picture the same in every run, so timings compare the
    // same bytes.
    uint32_t noise = 12345u + uint32_t(kind);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            uint8_t* p = &rgba[(size_t(y) * kWidth + x) * 4];
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give a jitter of 0 to 15.
            const int jitter = int(noise >> 28);
            switch (kind)
            {
            case 0:
                // The divisors keep each gradient within a byte at this size: 1023 / 4 = 255, 767
                // / 3 = 255 and (1023 + 767) / 8 = 223.
                p[0] = uint8_t(x / 4), p[1] = uint8_t(y / 3), p[2] = uint8_t((x + y) / 8), p[3] = 255;
                break;
            case 1:
                // Amplitude plus jitter stays within a byte: red and green run from 28 to 128 +
                // 100 + 15 = 243, so nothing wraps round.
                p[0] = uint8_t(128 + 100 * std::sin(x * 0.05) + jitter);
                p[1] = uint8_t(128 + 100 * std::cos(y * 0.07) + jitter);
                p[2] = uint8_t(128 + 60 * std::sin((x + y) * 0.03) + jitter);
                p[3] = 255;
                break;
            default:
            {
                // Distance from the centre of a 256-pixel tile. Alpha is full inside 100, falls by
                // 25 per pixel up to 110 and is zero beyond: d = 104 gives 255 - 100 = 155.
                const double d = std::hypot(x % 256 - 128.0, y % 256 - 128.0);
                p[0] = uint8_t((x / 256) * 60), p[1] = uint8_t((y / 256) * 80), p[2] = 200;
                p[3] = uint8_t(d < 100 ? 255 : d < 110 ? 255 - (d - 100) * 25 : 0);
            }
            }
        }
    return rgba;
}

Bytes encodePng(const Bytes& rgba)
{
    fixtures::PngLayout layout;
    layout.width = kWidth;
    layout.height = kHeight;
    layout.colorType = PNG_COLOR_TYPE_RGBA;
    layout.rows = rgba;
    return fixtures::encodePng(layout);
}

// The colour channels alone (libjpeg ignores alpha), at the library's
// default chroma subsampling.
Bytes encodeJpeg(const Bytes& rgba)
{
    fixtures::JpegLayout layout;
    layout.width = kWidth;
    layout.height = kHeight;
    layout.components = 3;
    layout.quality = kJpegQuality;
    layout.fullChroma = false;
    layout.samples.reserve(rgba.size() / 4 * 3);
    // Steps over four bytes and copies three, so the fourth, alpha, is dropped from each pixel.
    for (size_t i = 0; i < rgba.size(); i += 4)
        layout.samples.insert(layout.samples.end(), rgba.begin() + i, rgba.begin() + i + 3);
    return fixtures::encodeJpeg(layout);
}

const std::vector<Bytes>& pngSet()
{
    // Built on the first call and kept. The callers fetch the set before their timed loop starts,
    // so encoding is not measured, and a run filtered to the refusal benchmarks does not build it.
    static const std::vector<Bytes> set = {encodePng(makePicture(0)), encodePng(makePicture(1)),
                                           encodePng(makePicture(2))};
    return set;
}

const std::vector<Bytes>& jpegSet()
{
    static const std::vector<Bytes> set = {encodeJpeg(makePicture(0)), encodeJpeg(makePicture(1)),
                                           encodeJpeg(makePicture(2))};
    return set;
}

// ---- the libraries alone ---------------------------------------------------
struct PngInput
{
    // Not owned: the file's bytes must outlive the decode.
    const Bytes* bytes;
    size_t pos;
};

std::unique_ptr<uint8_t[]> libpngDecode(const Bytes& file)
{
    PngInput input{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(kWidth) * kHeight * 4]);
    std::vector<png_bytep> rows(kHeight);
    // With no error handler given, libpng reports a fatal error by jumping back here. Aborting
    // ends the run, so a failed decode is never timed as a good one.
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_set_read_fn(png, &input,
                    [](png_structp p, png_bytep dest, png_size_t n)
                    {
                        auto* in = static_cast<PngInput*>(png_get_io_ptr(p));
                        std::memcpy(dest, in->bytes->data() + in->pos, n);
                        // libpng asks for the file in consecutive pieces, so the position must
                        // move on by each piece read.
                        in->pos += n;
                    });
    png_read_info(png, info);
    // The transforms must be set between reading the header and png_read_update_info. On 8-bit
    // RGBA input only the BGR swap changes pixels; the filler adds alpha only where a file has
    // none.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // The row pointers lead into one contiguous buffer, so libpng writes the final layout
    // directly, row y starting at byte y * 4096.
    for (int y = 0; y < kHeight; ++y)
        rows[y] = pixels.get() + size_t(y) * kWidth * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

std::unique_ptr<uint8_t[]> libjpegDecode(const Bytes& file)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    // The standard handler must be in place before the decompressor is created. It exits the
    // process on a fatal error, so no jump target is needed here.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header is read, which fills in the default output format, and before
    // decompression starts, which fixes it. This libjpeg-turbo extension writes BGRA directly,
    // with opaque alpha.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(kWidth) * kHeight * 4]);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        // jpeg_read_scanlines advances output_scanline, so the target row is worked out afresh on
        // each pass.
        JSAMPROW row = pixels.get() + size_t(cinfo.output_scanline) * kWidth * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

// ---- benchmarks --------------------------------------------------------------
void decodeSetWithDecodeImage(benchmark::State& state, const std::vector<Bytes>& set)
{
    for (auto _ : state)
        for (const Bytes& file : set)
        {
            // A fresh image for each file keeps the allocation and release of its pixels inside
            // the timing, as the library decoders' own buffers are.
            platform::DecodedImage image;
            if (!platform::DecodeImage(file.data(), file.size(), image))
                state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(image.pixels.data());
        }
    // One iteration decodes the whole set, so the reported time covers three images while the
    // items rate counts single ones.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(set.size()));
}

template <typename Decode>
void decodeSetWithLibrary(benchmark::State& state, const std::vector<Bytes>& set, Decode decode)
{
    for (auto _ : state)
        for (const Bytes& file : set)
        {
            auto pixels = decode(file);
            benchmark::DoNotOptimize(pixels.get());
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(set.size()));
}

void BM_PngDecodeImage(benchmark::State& state)
{
    decodeSetWithDecodeImage(state, pngSet());
}
void BM_PngLibpngAlone(benchmark::State& state)
{
    decodeSetWithLibrary(state, pngSet(), libpngDecode);
}
void BM_JpegDecodeImage(benchmark::State& state)
{
    decodeSetWithDecodeImage(state, jpegSet());
}
void BM_JpegLibjpegAlone(benchmark::State& state)
{
    decodeSetWithLibrary(state, jpegSet(), libjpegDecode);
}

// ---- hostile files --------------------------------------------------------
// A progressive JPEG of 16 x 16 whose header claims 16384 x 16384, and a
// one-bit PNG of 16384 x 16384 zeros (33 KB).
Bytes hostileProgressiveJpeg()
{
    fixtures::JpegLayout layout;
    layout.progressive = true;
    layout.quality = 80;
    layout.fullChroma = false;
    for (int i = 0; i < 16 * 16 * 3; ++i)
        layout.samples.push_back(uint8_t((i * 13) ^ (i >> 3)));
    // Only the claimed size is changed, not the 768 samples' worth of coded data. At four bytes a
    // pixel, 16384 x 16384 would need 1 GiB.
    return fixtures::jpegClaiming(fixtures::encodeJpeg(layout), 0xC2, 16384);
}

void refuseEachTime(benchmark::State& state, const Bytes& file)
{
    for (auto _ : state)
    {
        platform::DecodedImage image;
        // Here a successful decode is the error: the benchmark is valid only while the file is
        // refused.
        if (platform::DecodeImage(file.data(), file.size(), image))
            state.SkipWithError("hostile file decoded");
    }
    state.counters["file_bytes"] = double(file.size());
}

void BM_RefuseProgressiveJpegClaiming16384(benchmark::State& state)
{
    static const Bytes file = hostileProgressiveJpeg();
    refuseEachTime(state, file);
}
void BM_RefuseOneBitPng16384(benchmark::State& state)
{
    // Unpacked, the rows alone would take 2048 bytes x 16384, about 33.5 MB, before any widening
    // to four bytes a pixel.
    static const Bytes file = fixtures::oneBitBlackPng(16384, 16384);
    refuseEachTime(state, file);
}
} // namespace

BENCHMARK(BM_RefuseProgressiveJpegClaiming16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefuseOneBitPng16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngDecodeImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpngAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLibjpegAlone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
