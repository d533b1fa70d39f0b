// The per-format readers behind platform::DecodeImage and the small helpers
// they share. Only the decoder's own files include this; each reader fills
// the caller's DecodedImage and answers false on any fault in the data.
#pragma once
#include "ImageDecoder.h"

#include <cstddef>
#include <cstdint>

namespace platform::imagecodec
{
bool DecodePng(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);
bool DecodeJpeg(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);
// BMP/DIB and TGA, read by stb_image.
bool DecodeStbImage(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);
bool DecodeHdr(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);
bool DecodeDds(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);
// Binary PPM/PGM ("P6"/"P5") and PFM ("PF"/"Pf"); data holds at least
// the two signature bytes.
bool DecodePnm(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);
bool DecodePfm(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out);

constexpr uint64_t kOutputBytesPerPixel = 4;

// True when both sides are between 1 and the limits' largest side (and
// kMaxImageSide), and the decoded pixels plus workingBytes of the reader's
// own fit the limits' memory.
bool AcceptableImageSize(uint64_t width, uint64_t height, const ImageLimits& limits, uint64_t workingBytes = 0);

inline uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A linear 0..1 value as a byte: clamped, rounded; NaN gives 0.
uint8_t UnitFloatToByte(float value);

// Little-endian reads; the caller has checked that the bytes are there.
inline uint16_t ReadLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
} // namespace platform::imagecodec
