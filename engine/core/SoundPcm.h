// A sound effect decoded whole into PCM ready for one OpenAL buffer, from a
// WAV file with the canonical 44-byte header or from an Ogg Vorbis file.
// A value type, held by the effect loader only while it uploads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class SoundPcm
{
  public:
    // Picks the reader by the first four bytes ("RIFF" or "OggS"); false for
    // anything else and for files the reader refuses.
    bool Decode(const uint8_t* data, size_t size);
    // The WAV reader: accepts only the canonical 44-byte header with 1 or 2
    // channels of 8 or 16 bits. Samples past the end of the file are cut off
    // and a trailing partial sample frame is dropped.
    bool DecodeWav(const uint8_t* data, size_t size);
    // The Ogg Vorbis reader: decodes the whole stream to 16-bit samples (mono
    // or stereo), stopping at kMaxFrames.
    bool DecodeOgg(const uint8_t* data, size_t size);

    // OpenAL format (AL_FORMAT_MONO8, MONO16, STEREO8 or STEREO16), samples
    // per second and the sample bytes.
    int format = 0;
    int rate = 0;
    std::vector<uint8_t> bytes;

    // The longest Ogg effect decoded: ten minutes at 48 kHz, so a damaged
    // stream cannot make the decode grow without end.
    static constexpr size_t kMaxFrames = 48000u * 600u;
};
