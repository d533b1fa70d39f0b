// Decodes image files held in memory into 32-bit ARGB pixels, choosing the
// format by the file's signature, never by its name: PNG, JPEG, BMP/DIB,
// TGA, PPM/PGM, HDR, DDS (uncompressed, DXT1/3/5) and PFM. The caller owns
// the decoded pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{
struct DecodedImage
{
    int width = 0;
    int height = 0;
    // width * height pixels, row 0 at the top; each uint32 is ARGB with
    // alpha in the top byte (the byte order in memory is B, G, R, A).
    // Colour values are as stored: no gamma correction is applied, and
    // floating-point images (HDR, PFM) are clamped to 0..1 before scaling.
    std::vector<uint32_t> pixels;
};

// Largest side accepted, so a forged header cannot ask for gigabytes.
constexpr int kMaxImageSide = 16384;
// Bytes one decode may take, the decoded pixels and the decoder's own
// working memory together: room for a 4096 x 4096 picture, sixteen times
// the largest the game draws.
constexpr uint64_t kImageMemoryBudget = 64ull << 20;

// What one decode may cost.
struct ImageLimits
{
    int maxSide = kMaxImageSide; // the device's largest texture, at most kMaxImageSide
    uint64_t memoryBytes = kImageMemoryBudget;
};

// False (and out left empty) for data that is not a complete, valid image of
// a supported format; never reads outside [data, data + size). A header that
// claims more pixels than its file could hold, a side beyond limits.maxSide,
// or pixels and working memory beyond limits.memoryBytes are refused before
// any large allocation.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, const ImageLimits& limits = {});
} // namespace platform
