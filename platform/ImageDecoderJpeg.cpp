// JPEG reader on libjpeg: baseline, progressive and greyscale files come out
// as BGRA rows with alpha 0xFF. libjpeg's fatal errors jump back here and
// answer failure instead of ending the process, and its warnings about
// damaged or missing data (a file cut short, a broken entropy stream) fail
// the decode rather than answering a picture padded with grey.
#include "ImageDecoderFormats.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs <cstdio> before it, and jerror.h needs jpeglib.h.
#include <jpeglib.h>

#include <jerror.h>

namespace platform::imagecodec
{
namespace
{
// Rows are decoded into a band of this many (the tallest MCU row libjpeg
// produces) and appended to the image, which never needs filling first.
constexpr JDIMENSION kRowsPerRead = 16;
// Huffman-coded data spend at least one bit on every 8 x 8 block of the
// first component, so such a file holds at most 512 pixels per byte; room
// for that many is reserved at once, anything beyond grows as rows arrive,
// so a forged header in a short file never gets its claimed size.
constexpr uint64_t kMaxHuffmanPixelsPerByte = 512;
constexpr int kBgraComponents = 4;

struct ErrorManager
{
    jpeg_error_mgr base; // first, so libjpeg's pointer to it is one to us
    std::jmp_buf jump;
    bool damaged = false;
};

ErrorManager& errorsOf(j_common_ptr cinfo)
{
    return *reinterpret_cast<ErrorManager*>(cinfo->err);
}

[[noreturn]] void onErrorExit(j_common_ptr cinfo)
{
    std::longjmp(errorsOf(cinfo).jump, 1);
}

bool isDamageWarning(int code)
{
    switch (code)
    {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

void onEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && isDamageWarning(cinfo->err->msg_code))
        errorsOf(cinfo).damaged = true;
}

void onOutputMessage(j_common_ptr) {}

// Everything libjpeg's jump may leave behind lives here, outside the frame
// that calls setjmp, so the jump skips no destructor and no local changes.
struct JpegSession
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    std::array<JSAMPROW, kRowsPerRead> rows{};
    std::vector<uint32_t> band;

    // Safe on a struct whose creation failed: libjpeg checks its own state.
    ~JpegSession() { jpeg_destroy_decompress(&cinfo); }
};

bool readJpeg(JpegSession& s, const uint8_t* data, size_t size, DecodedImage& out)
{
    s.cinfo.err = jpeg_std_error(&s.errors.base);
    s.errors.base.error_exit = onErrorExit;
    s.errors.base.emit_message = onEmitMessage;
    s.errors.base.output_message = onOutputMessage;
    if (setjmp(s.errors.jump))
        return false;

    jpeg_create_decompress(&s.cinfo);
    jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s.cinfo, TRUE);
    if (!AcceptableImageSize(s.cinfo.image_width, s.cinfo.image_height))
        return false;
    s.cinfo.out_color_space = JCS_EXT_BGRA; // CMYK files cannot convert and fail here
    jpeg_start_decompress(&s.cinfo);
    if (s.errors.damaged || s.cinfo.output_components != kBgraComponents ||
        s.cinfo.output_width != s.cinfo.image_width || s.cinfo.output_height != s.cinfo.image_height)
        return false;

    const size_t width = s.cinfo.output_width;
    const size_t height = s.cinfo.output_height;
    out.pixels.reserve(
        std::min<uint64_t>(static_cast<uint64_t>(width) * height, kMaxHuffmanPixelsPerByte * size));
    s.band.resize(kRowsPerRead * width);
    for (JDIMENSION i = 0; i < kRowsPerRead; ++i)
        s.rows[i] = reinterpret_cast<JSAMPROW>(s.band.data() + i * width);
    while (s.cinfo.output_scanline < height)
    {
        const JDIMENSION wanted =
            std::min<JDIMENSION>(kRowsPerRead, s.cinfo.output_height - s.cinfo.output_scanline);
        const JDIMENSION got = jpeg_read_scanlines(&s.cinfo, s.rows.data(), wanted);
        if (got == 0 || s.errors.damaged)
            return false;
        out.pixels.insert(out.pixels.end(), s.band.begin(), s.band.begin() + got * width);
    }
    jpeg_finish_decompress(&s.cinfo);
    if (s.errors.damaged)
        return false;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}
} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out)
{
    JpegSession session;
    return readJpeg(session, data, size, out);
}
} // namespace platform::imagecodec
