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

// jpeglib.h needs <cstdio> before it, and jerror.h needs jpeglib.h.
#include <jpeglib.h>

#include <jerror.h>

namespace platform::imagecodec
{
namespace
{
// Row pointers handed to libjpeg per read: more than the tallest MCU row it
// gives back at once.
constexpr JDIMENSION kRowsPerRead = 16;
constexpr int kBgraComponents = 4;
constexpr uint64_t kBitsPerByte = 8;
// libjpeg's own tables, pools and buffers for a picture of any size, beyond
// its image-sized arrays; the budget always leaves it this much.
constexpr uint64_t kJpegFixedWorkingBytes = 1ull << 20;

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

// Whether the first scan, whose header jpeg_read_header has just read, can
// be in the file at all. Huffman codes are at least one bit long and a scan
// codes every block of its components with at least one, so the file must
// hold a bit for each of those blocks; a header claiming more is forged and
// would otherwise have libjpeg allocate (and, for a progressive file, clear)
// arrays for the whole claimed picture first. A progressive file must begin
// with a first pass over the DC coefficients (anything else is a broken
// progression, refused anyway). Arithmetic coding can spend less than a bit
// on a block, so there only the memory budget bounds the cost.
bool firstScanFitsFile(const jpeg_decompress_struct& cinfo, size_t size)
{
    if (cinfo.comps_in_scan < 1)
        return false;
    if (cinfo.progressive_mode && (cinfo.Ss != 0 || cinfo.Ah != 0))
        return false;
    if (cinfo.arith_code)
        return true;
    uint64_t blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan; ++i)
        blocks += uint64_t(cinfo.cur_comp_info[i]->width_in_blocks) * cinfo.cur_comp_info[i]->height_in_blocks;
    return blocks <= kBitsPerByte * uint64_t(size);
}

// Everything libjpeg's jump may leave behind lives here, outside the frame
// that calls setjmp, so the jump skips no destructor and no local changes.
struct JpegSession
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    std::array<JSAMPROW, kRowsPerRead> rows{};

    // Safe on a struct whose creation failed: libjpeg checks its own state.
    ~JpegSession() { jpeg_destroy_decompress(&cinfo); }
};

bool readJpeg(JpegSession& s, const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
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
    const uint64_t width = s.cinfo.image_width;
    const uint64_t height = s.cinfo.image_height;
    if (!AcceptableImageSize(width, height, limits, kJpegFixedWorkingBytes) || !firstScanFitsFile(s.cinfo, size))
        return false;
    // What is left of the budget bounds libjpeg's image-sized arrays (the
    // coefficients of a progressive file); past it libjpeg fails, as it has
    // no backing store.
    s.cinfo.mem->max_memory_to_use = static_cast<long>(limits.memoryBytes - width * height * kOutputBytesPerPixel);
    s.cinfo.out_color_space = JCS_EXT_BGRA; // CMYK files cannot convert and fail here
    jpeg_start_decompress(&s.cinfo);
    if (s.errors.damaged || s.cinfo.output_components != kBgraComponents ||
        s.cinfo.output_width != s.cinfo.image_width || s.cinfo.output_height != s.cinfo.image_height)
        return false;

    // Rows go straight into the picture.
    out.pixels.resize(static_cast<size_t>(width * height));
    while (s.cinfo.output_scanline < height)
    {
        const JDIMENSION first = s.cinfo.output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(kRowsPerRead, s.cinfo.output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i)
            s.rows[i] = reinterpret_cast<JSAMPROW>(out.pixels.data() + (first + i) * width);
        if (jpeg_read_scanlines(&s.cinfo, s.rows.data(), wanted) == 0 || s.errors.damaged)
            return false;
    }
    jpeg_finish_decompress(&s.cinfo);
    if (s.errors.damaged)
        return false;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}
} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    JpegSession session;
    return readJpeg(session, data, size, limits, out);
}
} // namespace platform::imagecodec
