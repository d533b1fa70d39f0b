// BMP/DIB and TGA through stb_image. stb_image answers success for a file
// that ends early (padding it with zeros, or leaving pixels unwritten), so
// it reads through callbacks that note any read the file cannot satisfy:
// such a file is refused. The header's size is checked before anything is
// decoded.
#include "ImageDecoderFormats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_MAX_DIMENSIONS (platform::kMaxImageSide)
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform::imagecodec
{
namespace
{
// The densest of these formats is run-length TGA: one 2-byte packet can
// stand for 128 pixels. A header claiming more pixels per byte of file is
// forged and is refused before stb_image allocates them.
constexpr uint64_t kMaxPixelsPerByte = 64;
constexpr int kRgbaComponents = 4;

// stb_image reads in two ways: it refills its own small buffer (the first
// read of every decode goes there; a refill near the end is short by
// nature) and it reads pixel runs straight into their destination, where
// any short read means the file was cut. A read at the very end is a cut
// file either way.
struct CallbackReader
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    const char* stbBuffer = nullptr;
    bool overran = false;
};

int readBytes(void* user, char* dest, int count)
{
    auto& r = *static_cast<CallbackReader*>(user);
    if (count <= 0)
        return 0;
    if (!r.stbBuffer)
        r.stbBuffer = dest;
    const size_t n = std::min(static_cast<size_t>(count), r.size - r.pos);
    if (n == 0 || (n < static_cast<size_t>(count) && dest != r.stbBuffer))
        r.overran = true;
    std::memcpy(dest, r.data + r.pos, n);
    r.pos += n;
    return static_cast<int>(n);
}

// Skipping past the end reads nothing (a last row without its padding);
// a read after it is what counts as running over.
void skipBytes(void* user, int count)
{
    auto& r = *static_cast<CallbackReader*>(user);
    if (count < 0)
        r.pos -= std::min(r.pos, static_cast<size_t>(-static_cast<int64_t>(count)));
    else
        r.pos = std::min(r.size, r.pos + static_cast<size_t>(count));
}

int atEnd(void* user)
{
    const auto& r = *static_cast<CallbackReader*>(user);
    return r.pos >= r.size;
}

constexpr stbi_io_callbacks kCallbacks = {readBytes, skipBytes, atEnd};

struct StbFree
{
    void operator()(void* p) const { stbi_image_free(p); }
};
} // namespace

bool DecodeStbImage(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    CallbackReader reader{data, size};
    int infoWidth = 0, infoHeight = 0, components = 0;
    if (!stbi_info_from_callbacks(&kCallbacks, &reader, &infoWidth, &infoHeight, &components))
        return false;
    // A top-down BMP reports its height negative here.
    const int64_t width = std::abs(static_cast<int64_t>(infoWidth));
    const int64_t height = std::abs(static_cast<int64_t>(infoHeight));
    // stb_image decodes into a picture of its own before we repack it.
    if (!AcceptableImageSize(width, height, limits, uint64_t(width) * uint64_t(height) * kRgbaComponents) ||
        static_cast<uint64_t>(width * height) > kMaxPixelsPerByte * size)
        return false;

    reader = CallbackReader{data, size};
    int loadedWidth = 0, loadedHeight = 0;
    const size_t count = static_cast<size_t>(width) * height;
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_callbacks(
        &kCallbacks, &reader, &loadedWidth, &loadedHeight, &components, kRgbaComponents));
    if (!pixels || reader.overran || loadedWidth != width || loadedHeight != height)
        return false;
    out.pixels.resize(count);
    const stbi_uc* p = pixels.get();
    for (size_t i = 0; i < count; ++i, p += kRgbaComponents)
        out.pixels[i] = PackArgb(p[3], p[0], p[1], p[2]);
    out.width = loadedWidth;
    out.height = loadedHeight;
    return true;
}
} // namespace platform::imagecodec
