// Chooses the reader for an image file from its first bytes and keeps the
// promise of DecodeImage: on any failure the caller's image is left empty.
#include "ImageDecoder.h"
#include "ImageDecoderFormats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform
{
namespace
{
static_assert(std::endian::native == std::endian::little,
              "pixels are written as B, G, R, A bytes and read back as ARGB words");

// No supported format can hold a picture in fewer bytes (the smallest, a
// binary PGM of one pixel, needs ten).
constexpr size_t kMinImageBytes = 8;

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr uint8_t kDdsSignature[] = {'D', 'D', 'S', ' '};
constexpr uint8_t kRadianceSignature[] = {'#', '?', 'R', 'A', 'D', 'I', 'A', 'N', 'C', 'E'};
constexpr uint8_t kRgbeSignature[] = {'#', '?', 'R', 'G', 'B', 'E'};

template <size_t N> bool startsWith(const uint8_t* data, size_t size, const uint8_t (&signature)[N])
{
    return size >= N && std::memcmp(data, signature, N) == 0;
}

// "P" and a type letter, then the whitespace every Netpbm header puts there.
bool isNetpbm(const uint8_t* data, const char* types)
{
    const bool spaced = data[2] == '\n' || data[2] == '\r' || data[2] == ' ' || data[2] == '\t';
    return data[0] == 'P' && data[1] != '\0' && std::strchr(types, data[1]) != nullptr && spaced;
}

bool decodeBySignature(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    if (!data || size < kMinImageBytes)
        return false;
    if (startsWith(data, size, kPngSignature))
        return imagecodec::DecodePng(data, size, limits, out);
    if (startsWith(data, size, kJpegSignature))
        return imagecodec::DecodeJpeg(data, size, limits, out);
    if (startsWith(data, size, kDdsSignature))
        return imagecodec::DecodeDds(data, size, limits, out);
    if (isNetpbm(data, "65"))
        return imagecodec::DecodePnm(data, size, limits, out);
    if (isNetpbm(data, "Ff"))
        return imagecodec::DecodePfm(data, size, limits, out);
    if (startsWith(data, size, kRadianceSignature) || startsWith(data, size, kRgbeSignature))
        return imagecodec::DecodeHdr(data, size, limits, out);
    // BMP/DIB ("BM") and TGA, which has no signature and is recognised by a
    // plausible header.
    return imagecodec::DecodeStbImage(data, size, limits, out);
}
} // namespace

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, const ImageLimits& limits)
{
    out = DecodedImage{};
    if (decodeBySignature(data, size, limits, out) &&
        out.pixels.size() == static_cast<size_t>(out.width) * out.height)
        return true;
    out = DecodedImage{};
    return false;
}

namespace imagecodec
{
bool AcceptableImageSize(uint64_t width, uint64_t height, const ImageLimits& limits, uint64_t workingBytes)
{
    const uint64_t side = static_cast<uint64_t>(std::clamp(limits.maxSide, 0, kMaxImageSide));
    if (width < 1 || height < 1 || width > side || height > side)
        return false;
    const uint64_t pixelBytes = width * height * kOutputBytesPerPixel; // both sides are small here
    return pixelBytes <= limits.memoryBytes && workingBytes <= limits.memoryBytes - pixelBytes;
}

uint8_t UnitFloatToByte(float value)
{
    if (!(value > 0.0f)) // also NaN
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(std::lround(value * 255.0f));
}
} // namespace imagecodec
} // namespace platform
