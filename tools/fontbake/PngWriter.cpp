/*
 * Encodes RGBA pixels as PNG bytes in memory, first spreading the colour of visible shapes into
 * the transparent pixels around them. EncodePng takes its pixels by value, so the bleed changes
 * its own copy and not the caller's. libpng then reads that copy through row pointers and hands
 * finished pieces to a callback that appends them to the output vector. A libpng error jumps back
 * to a single recovery point in EncodePng, so what needs a destructor is built before that point.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>

namespace fontbake
{
namespace
{
constexpr int BYTES_PER_PIXEL = 4;
constexpr int COMPRESSION_LEVEL = 9;

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the output vector that EncodePng registers with png_set_write_fn; both must
    // name the same type, since the cast checks nothing.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flush, but with a null here libpng would use its default, which takes the io
// pointer for a FILE.
void flushNothing(png_structp) {}

constexpr int ALPHA = 3;
// The weight a pixel coloured by the bleed gives its own colour when the
// next ring is mixed; visible pixels weigh their alpha (1..255).
constexpr uint32_t BLED_WEIGHT = 1;
} // namespace

void BleedEdges(std::vector<uint8_t>& rgba, int width, int height)
{
    const size_t count = static_cast<size_t>(width) * height;
    if (width <= 0 || height <= 0 || rgba.size() != count * BYTES_PER_PIXEL)
        return;
    // Weight 0: not coloured yet. Each ring is coloured only from the rings
    // before it, so the result does not hang on the order of the pixels.
    std::vector<uint32_t> weight(count, 0);
    for (size_t i = 0; i < count; ++i)
        weight[i] = rgba[i * BYTES_PER_PIXEL + ALPHA];
    // Visits up to eight neighbours, diagonals included, and leaves out those beyond the border: a
    // corner pixel of a larger picture has three.
    auto forNeighbours = [&](size_t i, auto&& visit)
    {
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width && ny < height)
                    visit(static_cast<size_t>(ny) * width + nx);
            }
    };
    // Marks pixels already put in a ring, so one with several coloured neighbours is entered once.
    std::vector<uint8_t> queued(count, 0);
    std::vector<size_t> ring;
    for (size_t i = 0; i < count; ++i)
        if (weight[i] == 0)
            forNeighbours(i,
                          [&](size_t n)
                          {
                              if (weight[n] != 0 && !queued[i])
                              {
                                  queued[i] = 1;
                                  ring.push_back(i);
                              }
                          });
    std::vector<uint8_t> colour;
    while (!ring.empty())
    {
        // The new colours wait here until the whole ring is mixed; written at once, they would
        // feed into later pixels of the same ring.
        colour.assign(ring.size() * 3, 0);
        for (size_t k = 0; k < ring.size(); ++k)
        {
            uint64_t sum[3] = {0, 0, 0}, total = 0;
            forNeighbours(ring[k],
                          [&](size_t n)
                          {
                              if (weight[n] == 0)
                                  return;
                              for (int c = 0; c < 3; ++c)
                                  sum[c] += uint64_t(rgba[n * BYTES_PER_PIXEL + c]) * weight[n];
                              total += weight[n];
                          });
            // Adding half the total rounds to nearest: reds 10 and 11 of weight 1 give (21 + 1) /
            // 2 = 11. The total is not 0, because a pixel enters a ring only beside a coloured
            // one.
            for (int c = 0; c < 3; ++c)
                colour[k * 3 + c] = static_cast<uint8_t>((sum[c] + total / 2) / total);
        }
        std::vector<size_t> next;
        for (size_t k = 0; k < ring.size(); ++k)
        {
            const size_t i = ring[k];
            for (int c = 0; c < 3; ++c)
                rgba[i * BYTES_PER_PIXEL + c] = colour[k * 3 + c];
            weight[i] = BLED_WEIGHT;
        }
        for (size_t i : ring)
            forNeighbours(i,
                          [&](size_t n)
                          {
                              if (weight[n] == 0 && !queued[n])
                              {
                                  queued[n] = 1;
                                  next.push_back(n);
                              }
                          });
        ring.swap(next);
    }
}

bool EncodePng(std::vector<uint8_t> rgba, int width, int height, std::vector<uint8_t>& out,
               std::string& error)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * BYTES_PER_PIXEL)
    {
        error = "the picture has no pixels or the wrong number of them";
        return false;
    }
    BleedEdges(rgba, width, height);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    // Built before setjmp, because a longjmp over a vector's construction would leave its
    // destructor out.
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = rgba.data() + static_cast<size_t>(y) * width * BYTES_PER_PIXEL;
    out.clear();
    // Returns 0 when first called and non-zero when libpng reports an error below. By then out may
    // already hold part of a file, so it is of use only after a true result.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to encode the picture";
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_compression_level(png, COMPRESSION_LEVEL);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace fontbake
