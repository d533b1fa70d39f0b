// Ogg Vorbis decoding from memory with stb_vorbis.
#include "SoundOggDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <climits>
#include <cstring>
#include <vector>

namespace
{
constexpr int kMaxOutputChannels = 2;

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
} // namespace

SoundOggDecoder::~SoundOggDecoder()
{
    if (decoder)
        stb_vorbis_close(decoder);
}

bool SoundOggDecoder::Open(const uint8_t* data, size_t size)
{
    if (decoder)
    {
        stb_vorbis_close(decoder);
        decoder = nullptr;
    }
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX) || !commentHeaderFits(data, size))
        return false;
    int error = 0;
    stb_vorbis* opened = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
    if (!opened)
        return false;
    stb_vorbis_info info = stb_vorbis_get_info(opened);
    if (info.channels < 1 || info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(INT_MAX))
    {
        stb_vorbis_close(opened);
        return false;
    }
    decoder = opened;
    channels = info.channels < kMaxOutputChannels ? info.channels : kMaxOutputChannels;
    rate = static_cast<int>(info.sample_rate);
    return true;
}

int SoundOggDecoder::Read(int16_t* out, int maxValues)
{
    if (!decoder || maxValues < channels)
        return 0;
    return stb_vorbis_get_samples_short_interleaved(decoder, channels, out, maxValues);
}

void SoundOggDecoder::Rewind()
{
    if (decoder)
        stb_vorbis_seek_start(decoder);
}
