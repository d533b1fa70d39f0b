// Ogg Vorbis decoding from memory with stb_vorbis.
#include "SoundOggDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kMaxOutputChannels = 2;
// Growth of the working memory when a stream's tables do not fit it.
constexpr int kWorkingGrowth = 4;
constexpr float kSampleScale = 32768.0f;
// A centre channel goes to both sides at half the power; the low-frequency
// channel is left out, as in the usual down-mix.
constexpr float kCentreGain = 0.70710678f;

// Ogg page layout: capture pattern, then the segment count at byte 26 and
// the segment table right after it.
constexpr size_t kPageHeaderSize = 27;
constexpr size_t kSegmentCountAt = 26;
constexpr unsigned kLastLacing = 255; // a lacing value below this ends a packet
constexpr uint8_t kCommentPacketType = 3;
constexpr size_t kPacketTagSize = 7; // type byte and "vorbis"

uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The first `count` packets of the stream, or false when the pages holding
// them are cut short or broken.
bool firstPackets(const uint8_t* data, size_t size, size_t count, std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<uint8_t> current;
    size_t pos = 0;
    while (packets.size() < count)
    {
        if (size - pos < kPageHeaderSize || std::memcmp(data + pos, "OggS", 4) != 0)
            return false;
        size_t segments = data[pos + kSegmentCountAt];
        size_t body = pos + kPageHeaderSize + segments;
        if (body > size)
            return false;
        const uint8_t* lacing = data + pos + kPageHeaderSize;
        for (size_t i = 0; i < segments; ++i)
        {
            if (lacing[i] > size - body)
                return false;
            current.insert(current.end(), data + body, data + body + lacing[i]);
            body += lacing[i];
            if (lacing[i] < kLastLacing)
            {
                packets.push_back(std::move(current));
                current.clear();
                if (packets.size() == count)
                    return true;
            }
        }
        pos = body;
    }
    return true;
}

// The decoder trusts the lengths in the comment header: a count or a length
// past the end of the packet makes it allocate wildly and free pointers it
// never set. Such a file is refused before the decoder sees it.
bool commentHeaderFits(const uint8_t* data, size_t size)
{
    std::vector<std::vector<uint8_t>> packets;
    if (!firstPackets(data, size, 2, packets))
        return false;
    const std::vector<uint8_t>& comment = packets[1];
    if (comment.size() < kPacketTagSize || comment[0] != kCommentPacketType ||
        std::memcmp(comment.data() + 1, "vorbis", 6) != 0)
        return false;
    size_t at = kPacketTagSize;
    auto takeLength = [&](uint64_t& value)
    {
        if (comment.size() - at < 4)
            return false;
        value = le32(comment.data() + at);
        at += 4;
        return true;
    };
    uint64_t vendor = 0, entries = 0;
    if (!takeLength(vendor) || vendor > comment.size() - at)
        return false;
    at += static_cast<size_t>(vendor);
    if (!takeLength(entries) || entries > (comment.size() - at) / 4)
        return false;
    for (uint64_t i = 0; i < entries; ++i)
    {
        uint64_t length = 0;
        if (!takeLength(length) || length > comment.size() - at)
            return false;
        at += static_cast<size_t>(length);
    }
    return true;
}
// Where each channel of a stream sounds, in the channel order Vorbis fixes
// for one to eight channels; a stream of more has no fixed order and is
// heard alike on both sides.
enum class Place
{
    Left,
    Right,
    Centre,
    LowFrequency
};

Place placeOf(int channel, int count)
{
    using P = Place;
    static const P three[] = {P::Left, P::Centre, P::Right};
    static const P four[] = {P::Left, P::Right, P::Left, P::Right};
    static const P five[] = {P::Left, P::Centre, P::Right, P::Left, P::Right};
    static const P six[] = {P::Left, P::Centre, P::Right, P::Left, P::Right, P::LowFrequency};
    static const P seven[] = {P::Left, P::Centre, P::Right, P::Left, P::Right, P::Centre, P::LowFrequency};
    static const P eight[] = {P::Left, P::Centre, P::Right, P::Left, P::Right, P::Left, P::Right, P::LowFrequency};
    static const P* const layouts[] = {three, four, five, six, seven, eight};
    return count >= 3 && count <= 8 ? layouts[count - 3][channel] : P::Centre;
}

// As stb_vorbis converts the samples it gives out itself: scaled by 2^15,
// rounded and held to 16 bits.
int16_t toSample(float v)
{
    const float scaled = std::nearbyint(v * kSampleScale);
    if (std::isnan(scaled))
        return 0;
    return static_cast<int16_t>(std::clamp(scaled, float(INT16_MIN), float(INT16_MAX)));
}
} // namespace

SoundOggDecoder::~SoundOggDecoder()
{
    close();
}

void SoundOggDecoder::close()
{
    if (decoder)
        stb_vorbis_close(decoder); // frees nothing: all it took is in working
    decoder = nullptr;
    working.reset();
}

bool SoundOggDecoder::Open(const uint8_t* data, size_t size)
{
    close();
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX) || !commentHeaderFits(data, size))
        return false;
    // Every table and buffer of the stream comes out of the working memory,
    // so whatever fails, dropping it frees everything; tables too large for
    // it fail the moment they are asked for, however many entries a header
    // declares. Streams whose tables need more get more, up to the bound.
    stb_vorbis* opened = nullptr;
    for (int bytes = kFirstWorkingBytes;; bytes = std::min(bytes * kWorkingGrowth, kMaxWorkingBytes))
    {
        working.reset(new char[static_cast<size_t>(bytes)]);
        const stb_vorbis_alloc memory{working.get(), bytes};
        int error = 0;
        opened = stb_vorbis_open_memory(data, static_cast<int>(size), &error, &memory);
        if (opened || error != VORBIS_outofmem || bytes == kMaxWorkingBytes)
            break;
    }
    if (!opened)
    {
        working.reset();
        return false;
    }
    decoder = opened;
    stb_vorbis_info info = stb_vorbis_get_info(opened);
    if (info.channels < 1 || info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(INT_MAX))
    {
        close();
        return false;
    }
    streamChannels = info.channels;
    channels = std::min(streamChannels, kMaxOutputChannels);
    rate = static_cast<int>(info.sample_rate);

    // More than two channels are mixed down with shares that add up to one
    // on each side, so the mix is never louder than its loudest channel and
    // never clips.
    leftShare.assign(static_cast<size_t>(streamChannels), 0.0f);
    rightShare.assign(static_cast<size_t>(streamChannels), 0.0f);
    if (streamChannels > kMaxOutputChannels)
    {
        float leftSum = 0, rightSum = 0;
        for (int c = 0; c < streamChannels; ++c)
        {
            const Place place = placeOf(c, streamChannels);
            const float left = place == Place::Left ? 1.0f : place == Place::Centre ? kCentreGain : 0.0f;
            const float right = place == Place::Right ? 1.0f : place == Place::Centre ? kCentreGain : 0.0f;
            leftShare[static_cast<size_t>(c)] = left;
            rightShare[static_cast<size_t>(c)] = right;
            leftSum += left;
            rightSum += right;
        }
        for (int c = 0; c < streamChannels; ++c)
        {
            leftShare[static_cast<size_t>(c)] /= leftSum;
            rightShare[static_cast<size_t>(c)] /= rightSum;
        }
        mixChannels.resize(static_cast<size_t>(streamChannels));
    }
    return true;
}

int SoundOggDecoder::Read(int16_t* out, int maxValues)
{
    if (!decoder || maxValues < channels)
        return 0;
    if (streamChannels <= kMaxOutputChannels)
        return stb_vorbis_get_samples_short_interleaved(decoder, channels, out, maxValues);
    return readMixed(out, maxValues / kMaxOutputChannels);
}

int SoundOggDecoder::readMixed(int16_t* out, int frames)
{
    const size_t count = static_cast<size_t>(streamChannels);
    mixInput.resize(count * static_cast<size_t>(frames));
    for (size_t c = 0; c < count; ++c)
        mixChannels[c] = mixInput.data() + c * static_cast<size_t>(frames);
    const int got = stb_vorbis_get_samples_float(decoder, streamChannels, mixChannels.data(), frames);
    for (int f = 0; f < got; ++f)
    {
        float left = 0, right = 0;
        for (size_t c = 0; c < count; ++c)
        {
            left += leftShare[c] * mixChannels[c][f];
            right += rightShare[c] * mixChannels[c][f];
        }
        out[2 * f] = toSample(left);
        out[2 * f + 1] = toSample(right);
    }
    return got;
}

void SoundOggDecoder::Rewind()
{
    if (decoder)
        stb_vorbis_seek_start(decoder);
}
