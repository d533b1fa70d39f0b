// An Ogg Vorbis decoder over a file held in memory, giving interleaved 16-bit
// samples. Streams with more than two channels are mixed down to stereo, so
// the output is always mono or stereo. Owned by the effect loader or the
// stream that decodes; the file's bytes must outlive it.
#pragma once
#include <cstddef>
#include <cstdint>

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

  private:
    stb_vorbis* decoder = nullptr;
    int channels = 0;
    int rate = 0;
};
