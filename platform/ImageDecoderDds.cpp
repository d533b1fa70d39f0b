// DirectDraw surface reader: the top mip level of the first surface, in an
// uncompressed layout described by channel masks (A8R8G8B8, X8R8G8B8,
// R8G8B8, R5G6B5, A1R5G5B5, A4R4G4B4, L8, A8L8, A8 and the like) or
// compressed as DXT1, DXT3 or DXT5. Files with the extended header and
// other compressed formats are refused.
#include "ImageDecoderFormats.h"

#include <bit>

namespace platform::imagecodec
{
namespace
{
// The "DDS " magic and the 124-byte header; pixels follow at once.
constexpr size_t kHeaderEnd = 128;
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
// Offsets count from the start of the file, so they include the four magic bytes.
constexpr size_t kHeaderSizeAt = 4;
constexpr size_t kHeightAt = 12;
constexpr size_t kWidthAt = 16;
constexpr size_t kPixelFormatAt = 76;
constexpr size_t kFormatFlagsAt = 80;
constexpr size_t kFourCcAt = 84;
constexpr size_t kBitCountAt = 88;
constexpr size_t kRedMaskAt = 92;
constexpr size_t kGreenMaskAt = 96;
constexpr size_t kBlueMaskAt = 100;
constexpr size_t kAlphaMaskAt = 104;

constexpr uint32_t kHasAlphaMask = 0x1;
constexpr uint32_t kAlphaOnly = 0x2;
constexpr uint32_t kHasFourCc = 0x4;
constexpr uint32_t kRgb = 0x40;
constexpr uint32_t kLuminance = 0x20000;

// Puts the first letter in the lowest byte, matching what ReadLe32 gives for the same four bytes
// in a file: "DXT1" becomes 0x31545844. The array of five is four letters and the terminator.
constexpr uint32_t fourCc(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24);
}
constexpr uint32_t kDxt1 = fourCc("DXT1");
constexpr uint32_t kDxt3 = fourCc("DXT3");
constexpr uint32_t kDxt5 = fourCc("DXT5");

constexpr int kBlockSide = 4;
constexpr size_t kDxt1BlockBytes = 8;
constexpr size_t kDxt35BlockBytes = 16;
constexpr uint32_t kOpaque = 0xFF;

// One channel of a mask-described pixel, scaled from its own bit width to
// 0..255 with rounding. A zero mask is a channel the format lacks.
struct Channel
{
    // The shift brings the channel down to bit 0 and max is its largest value there: mask 0x07E0
    // gives shift 5 and max 63.
    uint32_t mask = 0;
    uint32_t shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m)
    {
        // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
        if (mask != 0)
        {
            shift = static_cast<uint32_t>(std::countr_zero(mask));
            max = mask >> shift;
        }
    }
    uint32_t valueOf(uint32_t pixel, uint32_t absent) const
    {
        // Also keeps the division below from dividing by zero, as max is 0 for a zero mask.
        if (mask == 0)
            return absent;
        // The product needs 64 bits because a mask may be up to 32 bits wide. Adding max / 2
        // rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The masked value cannot exceed
        // max, so the result stays within 255.
        const uint64_t v = (pixel & mask) >> shift;
        return static_cast<uint32_t>((v * 255 + max / 2) / max);
    }
};

// Turns each pixel into one integer and lets four Channel objects pick it apart, so one loop
// serves all the mask layouts. Relies on DecodeDds having checked the header's length and the
// image's sides.
bool decodeMasked(const uint8_t* data, size_t size, uint32_t width, uint32_t height, DecodedImage& out)
{
    const uint32_t flags = ReadLe32(data + kFormatFlagsAt);
    const uint32_t bitCount = ReadLe32(data + kBitCountAt);
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    const uint32_t masks[] = {ReadLe32(data + kRedMaskAt), ReadLe32(data + kGreenMaskAt),
                              ReadLe32(data + kBlueMaskAt), ReadLe32(data + kAlphaMaskAt)};
    // A mask may not reach past the pixel's own bits. The test for 32 comes first because shifting
    // by 32 would be undefined.
    for (uint32_t m : masks)
        if (bitCount < 32 && (m >> bitCount) != 0)
            return false;

    // The alpha mask counts only when a flag announces it; otherwise the channel is treated as
    // absent and pixels come out opaque.
    const bool alpha = (flags & (kHasAlphaMask | kAlphaOnly)) != 0;
    // These zero masks remain for an alpha-only image, which therefore decodes to black with
    // varying alpha. Luminance copies its single mask to all three, giving grey.
    Channel r(0), g(0), b(0);
    if (flags & kRgb)
        r = Channel(masks[0]), g = Channel(masks[1]), b = Channel(masks[2]);
    else if (flags & kLuminance)
        r = g = b = Channel(masks[0]);
    else if (!(flags & kAlphaOnly))
        return false;
    const Channel a(alpha ? masks[3] : 0);

    const size_t bytesPerPixel = bitCount / 8;
    // Rows are taken as packed without padding. The size is known to be at least kHeaderEnd here,
    // so the subtraction cannot wrap, and the check precedes the allocation.
    if (static_cast<uint64_t>(width) * height * bytesPerPixel > size - kHeaderEnd)
        return false;
    out.pixels.resize(static_cast<size_t>(width) * height);
    const uint8_t* p = data + kHeaderEnd;
    for (uint32_t& pixelOut : out.pixels)
    {
        uint32_t pixel = 0;
        // Assembles the pixel with its lowest byte first, the order the masks refer to.
        for (size_t i = 0; i < bytesPerPixel; ++i)
            pixel |= static_cast<uint32_t>(p[i]) << (8 * i);
        p += bytesPerPixel;
        pixelOut = PackArgb(a.valueOf(pixel, kOpaque), r.valueOf(pixel, 0), g.valueOf(pixel, 0),
                            b.valueOf(pixel, 0));
    }
    return true;
}

struct Rgb
{
    uint32_t r, g, b;
};

// Repeats each channel's top bits in the empty low ones, so the full range is reached: for five
// bits, 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132.
Rgb expand565(uint16_t c)
{
    const uint32_t r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Weighted average rounded to nearest: 255 and 0 weighted 2 to 1 give (510 + 1) / 3 = 170. Weights
// 1 and 0 just pack the first colour. The weights must not both be zero.
uint32_t mix(const Rgb& x, uint32_t wx, const Rgb& y, uint32_t wy, uint32_t alpha)
{
    const uint32_t total = wx + wy;
    return PackArgb(alpha, (x.r * wx + y.r * wy + total / 2) / total,
                    (x.g * wx + y.g * wy + total / 2) / total, (x.b * wx + y.b * wy + total / 2) / total);
}

// The colour half of a block. DXT1 with c0 <= c1 has three colours and
// transparent black; DXT3 and DXT5 always use four colours.
void decodeColourBlock(const uint8_t* block, bool threeColourMode, uint32_t texels[16])
{
    const uint16_t c0 = ReadLe16(block), c1 = ReadLe16(block + 2);
    const Rgb p0 = expand565(c0), p1 = expand565(c1);
    uint32_t palette[4] = {mix(p0, 1, p1, 0, kOpaque), mix(p0, 0, p1, 1, kOpaque), 0, 0};
    // The stored 16-bit values are compared, not the expanded colours. In the other branch entry 3
    // keeps its initial 0, which is the transparent black.
    if (c0 > c1 || !threeColourMode)
    {
        palette[2] = mix(p0, 2, p1, 1, kOpaque);
        palette[3] = mix(p0, 1, p1, 2, kOpaque);
    }
    else
        palette[2] = mix(p0, 1, p1, 1, kOpaque);
    // Two bits per texel, the first texel in the lowest bits, row by row from the top left.
    const uint32_t indices = ReadLe32(block + 4);
    for (int i = 0; i < 16; ++i)
        texels[i] = palette[(indices >> (2 * i)) & 3];
}

// Replaces only the top byte, so the alpha decoders must run after decodeColourBlock, which writes
// whole texels.
void setAlpha(uint32_t& texel, uint32_t alpha)
{
    texel = (texel & 0x00FFFFFF) | (alpha << 24);
}

void decodeDxt3Alpha(const uint8_t* block, uint32_t texels[16])
{
    for (int i = 0; i < 16; ++i)
    {
        // Each byte holds two texels, the low half first. Multiplying by 17 spreads 0..15 evenly
        // over 0..255: 8 gives 136 and 15 gives 255.
        const uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xF;
        setAlpha(texels[i], nibble * 17);
    }
}

void decodeDxt5Alpha(const uint8_t* block, uint32_t texels[16])
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t alphas[8] = {a0, a1};
    // The order of the end values selects the table. With a0 255 and a1 0 there are six steps
    // between them, the first (6 * 255 + 3) / 7 = 219; otherwise there are four steps, and the
    // last two entries are fixed at 0 and 255.
    if (a0 > a1)
        for (uint32_t i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
    else
    {
        for (uint32_t i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Sixteen 3-bit indices fill six bytes and some straddle a byte boundary, so all 48 bits are
    // gathered before any is extracted.
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i)
        indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        setAlpha(texels[i], alphas[(indices >> (3 * i)) & 7]);
}

bool decodeCompressed(const uint8_t* data, size_t size, uint32_t width, uint32_t height, uint32_t code,
                      DecodedImage& out)
{
    if (code != kDxt1 && code != kDxt3 && code != kDxt5)
        return false;
    const size_t blockBytes = code == kDxt1 ? kDxt1BlockBytes : kDxt35BlockBytes;
    // Rounds up, since a partly covered block is still stored whole: a width of 5 takes two
    // blocks. The sides were limited by DecodeDds, so the addition cannot wrap.
    const uint32_t blocksWide = (width + kBlockSide - 1) / kBlockSide;
    const uint32_t blocksHigh = (height + kBlockSide - 1) / kBlockSide;
    if (static_cast<uint64_t>(blocksWide) * blocksHigh * blockBytes > size - kHeaderEnd)
        return false;

    out.pixels.resize(static_cast<size_t>(width) * height);
    const uint8_t* block = data + kHeaderEnd;
    uint32_t texels[16];
    for (uint32_t by = 0; by < blocksHigh; ++by)
        for (uint32_t bx = 0; bx < blocksWide; ++bx, block += blockBytes)
        {
            if (code == kDxt1)
                decodeColourBlock(block, true, texels);
            else
            {
                // The 16-byte formats store alpha in the first eight bytes and colour in the last
                // eight. Colour goes first because it overwrites the alpha byte.
                decodeColourBlock(block + 8, false, texels);
                (code == kDxt3 ? decodeDxt3Alpha : decodeDxt5Alpha)(block, texels);
            }
            for (int ty = 0; ty < kBlockSide; ++ty)
                for (int tx = 0; tx < kBlockSide; ++tx)
                {
                    const uint32_t x = bx * kBlockSide + tx, y = by * kBlockSide + ty;
                    // Texels beyond the right or bottom edge are dropped: at width 5 the second
                    // block supplies only column 4.
                    if (x < width && y < height)
                        out.pixels[static_cast<size_t>(y) * width + x] = texels[ty * kBlockSide + tx];
                }
        }
    return true;
}
} // namespace

// Checks the header, then hands the pixels to one of two decoders. The length test must stay
// first, as it covers the fixed-offset reads here and in decodeMasked. The magic itself is not
// tested here; DecodeImage has matched it already.
bool DecodeDds(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    if (size < kHeaderEnd || ReadLe32(data + kHeaderSizeAt) != kHeaderSize ||
        ReadLe32(data + kPixelFormatAt) != kPixelFormatSize)
        return false;
    const uint32_t width = ReadLe32(data + kWidthAt);
    const uint32_t height = ReadLe32(data + kHeightAt);
    if (!AcceptableImageSize(width, height, limits))
        return false;
    const uint32_t flags = ReadLe32(data + kFormatFlagsAt);
    // A four-character code takes precedence, and the channel masks are then not read.
    const bool decoded = (flags & kHasFourCc)
                             ? decodeCompressed(data, size, width, height, ReadLe32(data + kFourCcAt), out)
                             : decodeMasked(data, size, width, height, out);
    if (!decoded)
        return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}
} // namespace platform::imagecodec
