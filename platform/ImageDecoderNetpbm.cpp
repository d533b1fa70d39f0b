// Readers for the Netpbm family, which share one text header: binary PPM
// ("P6") and PGM ("P5") with any maximum value up to 65535, scaled to
// bytes; and the portable float map, "PF" (colour) and "Pf" (grey) files of
// 32-bit floats, little-endian when the scale is negative, big-endian
// otherwise, stored bottom row first and clamped to 0..1. Alpha is opaque.
#include "ImageDecoderFormats.h"

#include <bit>
#include <charconv>
#include <string_view>

namespace platform::imagecodec
{
namespace
{
constexpr size_t kSignatureBytes = 2;
// A longer field is cut at this length and its remainder would be read as the next token. No valid
// number is lost: 32 digits without leading zeros already overflow uint32_t.
constexpr size_t kMaxTokenBytes = 32;
constexpr uint32_t kMaxPnmValue = 65535;
constexpr uint32_t kMaxByteValue = 255;
constexpr size_t kFloatBytes = 4;
constexpr uint32_t kOpaque = 0xFF;

bool isSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The header's text fields, read without leaving [data, data + size).
// Comments run from '#' to the end of the line.
class HeaderCursor
{
  public:
    // Starts past the signature, so the buffer must hold at least two bytes; with fewer, pos_
    // would begin beyond size_ and bodySize() would wrap.
    HeaderCursor(const uint8_t* data, size_t size) : data_(data), size_(size), pos_(kSignatureBytes) {}

    // Skips any mix of whitespace and comments, then returns a view into the file's own bytes. At
    // the end of the data the view is empty, which parseWhole refuses. A '#' inside a field starts
    // no comment: "12#x" comes back whole and fails as a number.
    std::string_view token()
    {
        for (;;)
        {
            while (pos_ < size_ && isSpace(data_[pos_]))
                ++pos_;
            if (pos_ >= size_ || data_[pos_] != '#')
                break;
            // The newline itself stays for the whitespace loop of the next turn.
            while (pos_ < size_ && data_[pos_] != '\n')
                ++pos_;
        }
        const size_t start = pos_;
        while (pos_ < size_ && !isSpace(data_[pos_]) && pos_ - start < kMaxTokenBytes)
            ++pos_;
        return {reinterpret_cast<const char*>(data_ + start), pos_ - start};
    }
    // The one whitespace byte that ends the header.
    bool endOfHeader()
    {
        // Takes exactly one byte, because the first binary sample may itself have the value of a
        // space or a newline.
        if (pos_ >= size_ || !isSpace(data_[pos_]))
            return false;
        ++pos_;
        return true;
    }
    const uint8_t* body() const { return data_ + pos_; }
    size_t bodySize() const { return size_ - pos_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
};

// Succeeds only when the number uses up the whole field, so "12x" fails, as does a value too large
// for T.
template <typename T> bool parseWhole(std::string_view text, T& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool readSize(HeaderCursor& cursor, const ImageLimits& limits, uint32_t& width, uint32_t& height)
{
    // The && chain fixes the reading order, width then height, and stops at the first bad field.
    // The decoders allocate only after this has passed.
    return parseWhole(cursor.token(), width) && parseWhole(cursor.token(), height) &&
           AcceptableImageSize(width, height, limits);
}

float readFloat(const uint8_t* p, bool littleEndian)
{
    // Big-endian bytes are assembled by shifts, whatever the host's order: 3F 80 00 00 gives
    // 0x3F800000, which is 1.0f.
    const uint32_t bits = littleEndian
                              ? ReadLe32(p)
                              : (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                                    (static_cast<uint32_t>(p[2]) << 8) | p[3];
    return std::bit_cast<float>(bits);
}
} // namespace

bool DecodePnm(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    // Any second byte but '6' is taken as grey, so the caller must have matched the signature
    // already.
    const size_t channels = data[1] == '6' ? 3 : 1;
    HeaderCursor cursor(data, size);
    uint32_t width = 0, height = 0, maxValue = 0;
    // A maximum of zero is refused here because sample() divides by it.
    if (!readSize(cursor, limits, width, height) || !parseWhole(cursor.token(), maxValue) || maxValue == 0 ||
        maxValue > kMaxPnmValue || !cursor.endOfHeader())
        return false;
    const size_t sampleBytes = maxValue > kMaxByteValue ? 2 : 1;
    const size_t pixelBytes = channels * sampleBytes;
    // Checked in 64 bits before the picture is allocated; the pixel loop relies on it and tests no
    // bounds. A 2x2 colour file with maximum 255 needs 12 bytes, and bytes beyond that are
    // ignored.
    if (static_cast<uint64_t>(width) * height * pixelBytes > cursor.bodySize())
        return false;

    auto sample = [&](const uint8_t* p) -> uint32_t
    {
        const uint32_t v = sampleBytes == 2 ? (static_cast<uint32_t>(p[0]) << 8) | p[1] : p[0];
        // Adding half the maximum rounds to nearest: 512 of 1023 gives (130560 + 511) / 1023 =
        // 128. Samples above the maximum become 255, and the largest product still fits 32 bits.
        return v >= maxValue ? kMaxByteValue : (v * kMaxByteValue + maxValue / 2) / maxValue;
    };
    out.pixels.resize(static_cast<size_t>(width) * height);
    const uint8_t* p = cursor.body();
    for (uint32_t& pixel : out.pixels)
    {
        const uint32_t r = sample(p);
        const uint32_t g = channels == 3 ? sample(p + sampleBytes) : r;
        const uint32_t b = channels == 3 ? sample(p + 2 * sampleBytes) : r;
        pixel = PackArgb(kOpaque, r, g, b);
        p += pixelBytes;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

bool DecodePfm(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    const size_t channels = data[1] == 'F' ? 3 : 1;
    HeaderCursor cursor(data, size);
    uint32_t width = 0, height = 0;
    float scale = 0.0f;
    // The pair of comparisons refuses both zero and NaN, which from_chars can parse. Only the sign
    // of the scale is used later; its size does not change the samples.
    if (!readSize(cursor, limits, width, height) || !parseWhole(cursor.token(), scale) ||
        !(scale < 0.0f || scale > 0.0f) || !cursor.endOfHeader())
        return false;
    const bool littleEndian = scale < 0.0f;
    const size_t rowBytes = static_cast<size_t>(width) * channels * kFloatBytes;
    if (static_cast<uint64_t>(rowBytes) * height > cursor.bodySize())
        return false;

    out.pixels.resize(static_cast<size_t>(width) * height);
    for (uint32_t fileRow = 0; fileRow < height; ++fileRow)
    {
        const uint8_t* p = cursor.body() + fileRow * rowBytes;
        // Turns the picture the right way up: with height 3, file row 0 lands in row 2.
        uint32_t* row = out.pixels.data() + static_cast<size_t>(height - 1 - fileRow) * width;
        for (uint32_t x = 0; x < width; ++x, p += channels * kFloatBytes)
        {
            const uint32_t r = UnitFloatToByte(readFloat(p, littleEndian));
            const uint32_t g = channels == 3 ? UnitFloatToByte(readFloat(p + kFloatBytes, littleEndian)) : r;
            const uint32_t b =
                channels == 3 ? UnitFloatToByte(readFloat(p + 2 * kFloatBytes, littleEndian)) : r;
            row[x] = PackArgb(kOpaque, r, g, b);
        }
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}
} // namespace platform::imagecodec
