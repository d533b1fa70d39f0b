// Radiance HDR reader: RGBE pixels, each scanline either run-length coded
// (the "2 2 width" form, one channel after the other) or flat, in the usual
// top-down, left-to-right orientation. The linear values are clamped to
// 0..1 before scaling to bytes; alpha is opaque.
#include "ImageDecoderFormats.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace platform::imagecodec
{
namespace
{
constexpr std::string_view kRadianceMagic = "#?RADIANCE";
constexpr std::string_view kRgbeMagic = "#?RGBE";
constexpr std::string_view kFormatKey = "FORMAT=";
constexpr std::string_view kRgbeFormat = "32-bit_rle_rgbe";
constexpr size_t kRgbeBytes = 4;
// Run-length scanlines exist only for these widths.
constexpr uint32_t kMinRunWidth = 8;
constexpr uint32_t kMaxRunWidth = 0x7FFF;
constexpr uint8_t kRunMarker = 2;
constexpr uint32_t kRunFlag = 128;
// A run packet (2 bytes) covers at most 127 values of one of four channels,
// so a file holds fewer than 16 pixels per byte; a header claiming more is
// forged and is refused before the pixels are allocated.
constexpr uint64_t kMaxPixelsPerByte = 16;
constexpr int kExponentBias = 128 + 8;
constexpr uint32_t kOpaque = 0xFF;

class Reader
{
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The next line without its '\n'; false at the end of the data.
    bool line(std::string_view& out)
    {
        for (size_t end = pos_; end < size_; ++end)
            if (data_[end] == '\n')
            {
                out = {reinterpret_cast<const char*>(data_ + pos_), end - pos_};
                pos_ = end + 1;
                return true;
            }
        return false;
    }
    bool has(size_t n) const { return size_ - pos_ >= n; }
    const uint8_t* here() const { return data_ + pos_; }
    const uint8_t* take(size_t n)
    {
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    size_t size() const { return size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool parseNumber(std::string_view& text, std::string_view label, uint32_t& value)
{
    if (text.substr(0, label.size()) != label)
        return false;
    text.remove_prefix(label.size());
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

// "-Y height +X width": rows top first, pixels left to right.
bool parseResolution(std::string_view text, uint32_t& width, uint32_t& height)
{
    return parseNumber(text, "-Y ", height) && parseNumber(text, " +X ", width) && text.empty();
}

uint32_t rgbeToArgb(const uint8_t* rgbe)
{
    if (rgbe[3] == 0)
        return PackArgb(kOpaque, 0, 0, 0);
    const float scale = std::ldexp(1.0f, rgbe[3] - kExponentBias);
    return PackArgb(kOpaque, UnitFloatToByte(rgbe[0] * scale), UnitFloatToByte(rgbe[1] * scale),
                    UnitFloatToByte(rgbe[2] * scale));
}

bool readRunScanline(Reader& in, uint32_t width, std::vector<uint8_t>& rgbe)
{
    for (size_t channel = 0; channel < kRgbeBytes; ++channel)
        for (uint32_t x = 0; x < width;)
        {
            if (!in.has(1))
                return false;
            uint32_t count = *in.take(1);
            const bool run = count > kRunFlag;
            if (run)
                count -= kRunFlag;
            if (count == 0 || count > width - x || !in.has(run ? 1 : count))
                return false;
            const uint8_t* values = in.take(run ? 1 : count);
            for (uint32_t i = 0; i < count; ++i, ++x)
                rgbe[x * kRgbeBytes + channel] = run ? values[0] : values[i];
        }
    return true;
}
} // namespace

bool DecodeHdr(const uint8_t* data, size_t size, const ImageLimits& limits, DecodedImage& out)
{
    Reader in(data, size);
    std::string_view text;
    if (!in.line(text) || (text != kRadianceMagic && text != kRgbeMagic))
        return false;
    // Variables up to an empty line; a missing FORMAT means RGBE.
    while (in.line(text) && !text.empty())
        if (text.substr(0, kFormatKey.size()) == kFormatKey && text.substr(kFormatKey.size()) != kRgbeFormat)
            return false;
    uint32_t width = 0, height = 0;
    if (!text.empty() || !in.line(text) || !parseResolution(text, width, height) ||
        !AcceptableImageSize(width, height, limits, uint64_t(width) * kRgbeBytes) ||
        static_cast<uint64_t>(width) * height > kMaxPixelsPerByte * in.size())
        return false;

    out.pixels.resize(static_cast<size_t>(width) * height);
    std::vector<uint8_t> rgbe(static_cast<size_t>(width) * kRgbeBytes);
    for (uint32_t y = 0; y < height; ++y)
    {
        if (!in.has(kRgbeBytes))
            return false;
        const uint8_t* head = in.here();
        const bool runCoded = width >= kMinRunWidth && width <= kMaxRunWidth && head[0] == kRunMarker &&
                              head[1] == kRunMarker && (head[2] & 0x80) == 0;
        if (runCoded)
        {
            in.take(kRgbeBytes);
            if (((static_cast<uint32_t>(head[2]) << 8) | head[3]) != width ||
                !readRunScanline(in, width, rgbe))
                return false;
        }
        else
        {
            if (!in.has(rgbe.size()))
                return false;
            const uint8_t* flat = in.take(rgbe.size());
            rgbe.assign(flat, flat + rgbe.size());
        }
        for (uint32_t x = 0; x < width; ++x)
            out.pixels[static_cast<size_t>(y) * width + x] = rgbeToArgb(&rgbe[x * kRgbeBytes]);
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}
} // namespace platform::imagecodec
