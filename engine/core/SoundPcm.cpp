// Whole-file decoding of sound effects: canonical WAV and Ogg Vorbis.
#include "SoundPcm.h"

#include "SoundOggDecoder.h"

#include <AL/al.h>

#include <climits>
#include <cstring>

namespace
{
// The canonical WAV layout: the only one accepted.
constexpr size_t kWavHeaderSize = 44;
// Byte offsets from the start of the file. They hold only for a 16-byte fmt chunk: 12 + 8 + 16
// puts the data tag at 36, its length at 40 and the samples at 44.
constexpr size_t kRiffTag = 0, kWaveTag = 8, kFmtTag = 12, kDataTag = 36;
constexpr size_t kChannelsAt = 22, kRateAt = 24, kBitsAt = 34, kDataLengthAt = 40;
constexpr size_t kMagicSize = 4;
// Values decoded per Ogg read while decoding a whole effect.
constexpr int kOggChunkValues = 8192;

// Does no bounds check: the caller must know that at + 4 bytes are present.
bool tagAt(const uint8_t* data, size_t at, const char* tag)
{
    return std::memcmp(data + at, tag, 4) == 0;
}

uint32_t le16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

// Put together byte by byte, so neither alignment nor the machine's byte order matters: 44 AC 00
// 00 gives 44100.
uint32_t le32(const uint8_t* p)
{
    return le16(p) | le16(p + 2) << 16;
}
} // namespace

bool SoundPcm::Decode(const uint8_t* data, size_t size)
{
    if (!data || size < kMagicSize)
        return false;
    if (tagAt(data, 0, "RIFF"))
        return DecodeWav(data, size);
    if (tagAt(data, 0, "OggS"))
        return DecodeOgg(data, size);
    return false;
}

bool SoundPcm::DecodeWav(const uint8_t* data, size_t size)
{
    // Cleared before any check, so a refused file leaves no samples of an earlier decode behind.
    // format and rate change only on success.
    bytes.clear();
    if (!data || size < kWavHeaderSize)
        return false;
    if (!tagAt(data, kRiffTag, "RIFF") || !tagAt(data, kWaveTag, "WAVE") || !tagAt(data, kFmtTag, "fmt ") ||
        !tagAt(data, kDataTag, "data"))
        return false;
    uint32_t channels = le16(data + kChannelsAt);
    uint32_t bits = le16(data + kBitsAt);
    uint32_t sampleRate = le32(data + kRateAt);
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return false;
    if (sampleRate == 0 || sampleRate > static_cast<uint32_t>(INT_MAX))
        return false;

    // OpenAL takes whole sample frames only, so the length is cut to what the
    // file holds and then to a whole number of frames.
    size_t length = le32(data + kDataLengthAt);
    // Cannot wrap below zero, because files shorter than the header were refused above.
    size_t present = size - kWavHeaderSize;
    if (length > present)
        length = present;
    size_t frameBytes = channels * (bits / 8);
    // For 16-bit stereo a frame is 4 bytes, so a length of 1003 becomes 1000.
    length -= length % frameBytes;
    if (length == 0)
        return false;

    if (channels == 1)
        format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    else
        format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    rate = static_cast<int>(sampleRate);
    bytes.assign(data + kWavHeaderSize, data + kWavHeaderSize + length);
    return true;
}

bool SoundPcm::DecodeOgg(const uint8_t* data, size_t size)
{
    bytes.clear();
    SoundOggDecoder decoder;
    if (!decoder.Open(data, size))
        return false;
    const int channels = decoder.Channels();
    const size_t frameBytes = static_cast<size_t>(channels) * sizeof(int16_t);
    std::vector<int16_t> chunk(kOggChunkValues);
    size_t frames = 0;
    while (frames < kMaxFrames)
    {
        // Room is counted in values, not frames: with 100 stereo frames left to the limit, the
        // last read asks for 200 values.
        size_t room = (kMaxFrames - frames) * channels;
        int want = room < chunk.size() ? static_cast<int>(room) : kOggChunkValues;
        // Read answers frames, though it is asked for values. A full stereo read of 8192 values
        // gives at most 4096 frames, which frameBytes turns into 16384 bytes.
        int got = decoder.Read(chunk.data(), want);
        if (got <= 0)
            break;
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(chunk.data());
        bytes.insert(bytes.end(), raw, raw + static_cast<size_t>(got) * frameBytes);
        frames += static_cast<size_t>(got);
    }
    // A stream that opens but yields no samples counts as a failure, as an empty WAV does.
    if (bytes.empty())
        return false;
    format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate = decoder.Rate();
    return true;
}
