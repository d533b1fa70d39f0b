// An Ogg Vorbis decoder over a file held in memory, giving interleaved 16-bit
// samples. Streams with more than two channels are mixed down to stereo, so
// the output is always mono or stereo. The decoder works in memory of its
// own, of a bounded size. Owned by the effect loader or the stream that
// decodes; the file's bytes must outlive it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

class SoundOggDecoder
{
  public:
    SoundOggDecoder() = default;
    ~SoundOggDecoder();
    SoundOggDecoder(const SoundOggDecoder&) = delete;
    SoundOggDecoder& operator=(const SoundOggDecoder&) = delete;

    // False when the bytes are not a usable Ogg Vorbis stream.
    bool Open(const uint8_t* data, size_t size);
    bool IsOpen() const { return decoder != nullptr; }

    // Output channels, 1 or 2, and samples per second.
    int Channels() const { return channels; }
    int Rate() const { return rate; }

    // Decodes up to maxValues interleaved values into out; answers the sample
    // frames written, 0 at the end of the stream.
    int Read(int16_t* out, int maxValues);
    void Rewind();

    // The working memory an open starts with, and the most it may have:
    // stb_vorbis takes every table and buffer of a stream from it, so what
    // a set-up header declares is bounded by it. The game's streams need
    // about 200 KiB; the encoder's richest (six channels at its highest
    // quality) about 800 KiB.
    static constexpr int kFirstWorkingBytes = 512 * 1024;
    static constexpr int kMaxWorkingBytes = 2 * 1024 * 1024;

  private:
    void close();
    int readMixed(int16_t* out, int frames);

    stb_vorbis* decoder = nullptr; // lives inside working
    std::unique_ptr<char[]> working;
    int channels = 0;       // given out: 1 or 2
    int streamChannels = 0; // in the stream
    int rate = 0;
    // Down-mix of more than two channels: each one's share of the left and
    // of the right output, and the decoded channels of one read.
    std::vector<float> leftShare, rightShare;
    std::vector<float> mixInput;
    std::vector<float*> mixChannels;
};
