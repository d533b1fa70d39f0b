// PNG reader on libpng: every colour type and bit depth (palette, grey,
// grey + alpha, 16-bit, tRNS, interlaced) comes out as 8-bit BGRA rows with
// the stored values; no gamma correction is ever asked of libpng. libpng's
// errors return here through its jump buffer instead of ending the program.
#include "ImageDecoderFormats.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace platform::imagecodec
{
namespace
{
// A zlib stream expands at most 1032-fold, so a PNG can never carry more
// pixel bytes than this many times its own size; a header that claims more
// is forged and is refused before the pixels are allocated.
constexpr uint64_t kDeflateMaxRatio = 1032;
constexpr uint8_t kOpaqueFiller = 0xFF;
constexpr size_t kBytesPerPixel = 4;

struct MemoryReader
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

void readFromMemory(png_structp png, png_bytep dest, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->pos)
        png_error(png, "truncated file");
    std::memcpy(dest, reader->data + reader->pos, length);
    reader->pos += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Everything libpng's jump may leave behind lives here, outside the frame
// that calls setjmp, so the jump skips no destructor and no local changes.
struct PngSession
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader;
    std::vector<png_bytep> rows;

    ~PngSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool readPng(PngSession& s, const ImageLimits& limits, DecodedImage& out)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;

    png_set_read_fn(s.png, &s.reader, readFromMemory);
    png_set_user_limits(s.png, kMaxImageSide, kMaxImageSide);
    png_read_info(s.png, s.info);

    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    const uint64_t storedRowBits = static_cast<uint64_t>(width) * png_get_bit_depth(s.png, s.info) *
                                   png_get_channels(s.png, s.info);
    // libpng keeps the row being filtered and the one before it (each with
    // its filter byte); the rows are then expanded straight into the picture.
    const uint64_t workingBytes = 2 * (storedRowBits / 8 + 2) + uint64_t(height) * sizeof(png_bytep);
    if (!AcceptableImageSize(width, height, limits, workingBytes))
        return false;
    if (storedRowBits * height / 8 > kDeflateMaxRatio * s.reader.size)
        return false;

    png_set_expand(s.png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_bgr(s.png);
    png_set_filler(s.png, kOpaqueFiller, PNG_FILLER_AFTER); // only where there is no alpha
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(width) * kBytesPerPixel)
        return false;

    out.pixels.resize(static_cast<size_t>(width) * height);
    s.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        s.rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + static_cast<size_t>(y) * width);
    png_read_image(s.png, s.rows.data());
    png_read_end(s.png, nullptr); // a file cut short after the pixels is still refused

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}
} // namespace

bool DecodePng(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    PngSession session;
    session.reader = MemoryReader{data, size, 0};
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!session.png)
        return false;
    session.info = png_create_info_struct(session.png);
    if (!session.info)
        return false;
    return readPng(session, limits, out);
}
} // namespace platform::imagecodec
