// Sound test data made by the tests: canonical WAV files, Ogg Vorbis encoded
// with libvorbisenc, a core reading them from a scratch folder, and a reader
// for the WAV file OpenAL Soft's wave output writes.
#pragma once
#include "FileTestTree.h"
#include "VORN_Impl.h"

#include <AL/al.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace soundtest
{
constexpr int kRate = 44100;
constexpr double kToneHz = 441.0; // 100 samples a period at kRate
constexpr double kPi = 3.14159265358979323846;

inline void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A canonical 44-byte-header WAV around the given sample bytes.
inline std::vector<uint8_t> MakeWav(int channels, int bits, int rate, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size());
    auto tag = [&](const char* t)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    putLe(out, static_cast<uint32_t>(36 + samples.size()), 4);
    tag("WAVE");
    tag("fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<uint32_t>(channels), 2);
    putLe(out, static_cast<uint32_t>(rate), 4);
    putLe(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    putLe(out, static_cast<uint32_t>(channels * bits / 8), 2);
    putLe(out, static_cast<uint32_t>(bits), 2);
    tag("data");
    putLe(out, static_cast<uint32_t>(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// A sine of the given peak (0..1), `frames` long, the same in every channel.
inline std::vector<float> Sine(int channels, int frames, double peak, double hz = kToneHz)
{
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * channels + c] =
                static_cast<float>(peak * std::sin(2.0 * kPi * hz * f / kRate));
    return out;
}

inline std::vector<uint8_t> Pcm16(const std::vector<float>& values)
{
    std::vector<uint8_t> out;
    for (float v : values)
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))), 2);
    return out;
}

// A 16-bit WAV of a sine.
inline std::vector<uint8_t> SineWav(int channels, int frames, double peak)
{
    return MakeWav(channels, 16, kRate, Pcm16(Sine(channels, frames, peak)));
}

// Interleaved float samples encoded as Ogg Vorbis (the same bytes every run).
// A given setupPacket stands in for the encoder's own set-up header.
inline std::vector<uint8_t> EncodeOgg(int channels, int rate, const std::vector<float>& interleaved,
                                      const std::vector<uint8_t>* setupPacket = nullptr)
{
    std::vector<uint8_t> out;
    ogg_page page;
    auto putPage = [&]()
    {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    if (setupPacket)
    {
        headerCode.packet = const_cast<unsigned char*>(setupPacket->data());
        headerCode.bytes = static_cast<long>(setupPacket->size());
    }
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page))
        putPage();

    auto drain = [&]()
    {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    putPage();
            }
        }
    };
    const int frames = static_cast<int>(interleaved.size() / channels);
    constexpr int kChunk = 1024;
    for (int at = 0; at < frames; at += kChunk)
    {
        int n = frames - at < kChunk ? frames - at : kChunk;
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c)
                buffer[c][f] = interleaved[static_cast<size_t>(at + f) * channels + c];
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        putPage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// An Ogg Vorbis sine.
inline std::vector<uint8_t> SineOgg(int channels, int frames, double peak)
{
    return EncodeOgg(channels, kRate, Sine(channels, frames, peak));
}

// A sine in one channel only (all channels when `channel` is -1), the others
// silent.
inline std::vector<float> SineIn(int channels, int channel, int frames, double peak)
{
    std::vector<float> out = Sine(channels, frames, peak);
    for (size_t i = 0; i < out.size(); ++i)
        if (channel >= 0 && static_cast<int>(i % static_cast<size_t>(channels)) != channel)
            out[i] = 0.0f;
    return out;
}

// Vorbis packs header fields least significant bit first.
struct VorbisBits
{
    std::vector<uint8_t> bytes;
    int used = 8;
    void Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (used == 8)
            {
                bytes.push_back(0);
                used = 0;
            }
            bytes.back() |= static_cast<uint8_t>(((value >> i) & 1u) << used++);
        }
    }
};

// A real stream of a second of sine (about 6 KB) whose set-up header
// declares one codebook of `entries` entries of dimension 32772 and then
// ends. Ordered, the header gives every entry the same length (the shortest
// that has room for them all) in about 100 bits, a complete description a
// decoder that believes it builds and sorts tables of hundreds of megabytes
// for; unordered, the lengths the packet lacks read as zeros.
inline std::vector<uint8_t> HostileCodebookOgg(uint32_t entries = 11365210, bool ordered = true)
{
    VorbisBits setup;
    setup.Put(5, 8);
    for (const char* c = "vorbis"; *c; ++c)
        setup.Put(static_cast<uint8_t>(*c), 8);
    setup.Put(0, 8);         // one codebook
    setup.Put(0x564342, 24); // its sync pattern
    setup.Put(32772, 16);    // dimensions
    setup.Put(entries, 24);
    setup.Put(ordered, 1);
    if (ordered)
    {
        uint32_t length = 1;
        while ((uint64_t{1} << length) < entries)
            ++length;
        setup.Put(length - 1, 5); // the first length
        setup.Put(entries, 24);   // entries of that length: all of them
    }
    else
        setup.Put(0, 1); // not sparse
    return EncodeOgg(1, kRate, Sine(1, kRate, 0.5), &setup.bytes);
}

// Waits on real time, whatever clock the core runs on, until `done` answers
// true; false when it did not within the limit. `step` runs between checks.
template <typename Done, typename Step> bool WaitUntil(Done done, Step step, int limitMs = 5000)
{
    auto start = std::chrono::steady_clock::now();
    while (!done())
    {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs))
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

template <typename Done> bool WaitUntil(Done done, int limitMs = 5000)
{
    return WaitUntil(
        done, [] {}, limitMs);
}

// Runs `step` for the given real time.
template <typename Step> void RunFor(int ms, Step step)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline float Gain(unsigned int source)
{
    ALfloat gain = -1.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

inline int SampleOffset(unsigned int source)
{
    ALint offset = -1;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

inline bool SourcePlays(unsigned int source)
{
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return source && state == AL_PLAYING;
}

// A core reading its files from a scratch folder attached as its one file
// system; it counts the files handed out and not yet given back.
class FolderCore : public VORN_Impl
{
  public:
    FolderCore() { AttachFileSystem(tree.Root().c_str(), 0); }

    void AddFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        tree.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    void AddFiles(const std::map<std::string, std::vector<uint8_t>>& files)
    {
        for (const auto& [name, bytes] : files)
            AddFile(name, bytes);
    }

    void* LoadFile(const char* name, uint32* size) override
    {
        void* data = VORN_Impl::LoadFile(name, size);
        filesOut += data != nullptr;
        return data;
    }
    void FreeFile(void* data) override
    {
        filesOut -= data != nullptr;
        VORN_Impl::FreeFile(data);
    }

    int filesOut = 0;

  private:
    FileTestTree tree;
};

// The mix written by OpenAL Soft's wave output (16-bit samples, interleaved).
struct WaveOutput
{
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
};

inline WaveOutput ReadWaveOutput(const std::string& path)
{
    WaveOutput wave;
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        uint8_t chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(file);
    }
    auto le = [&](size_t at, int count)
    {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        return v;
    };
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        size_t length = le(at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size())
        {
            wave.channels = static_cast<int>(le(body + 2, 2));
            wave.rate = static_cast<int>(le(body + 4, 4));
        }
        if (id == "data")
        {
            size_t end = body + length <= bytes.size() ? body + length : bytes.size();
            for (size_t i = body; i + 1 < end; i += 2)
                wave.samples.push_back(static_cast<int16_t>(le(i, 2)));
            break;
        }
        at = body + length + (length & 1);
    }
    return wave;
}
} // namespace soundtest
