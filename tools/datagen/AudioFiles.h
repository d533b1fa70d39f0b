// Writing synthesised sound as the files the game plays: WAV with the
// canonical 44-byte header (16-bit PCM) and Ogg Vorbis from libvorbisenc
// with a fixed stream serial, so the same samples give the same bytes.
#pragma once
#include "DataTree.h"

#include <vector>

// Interleaved samples in -1..1.
struct Sound
{
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

Bytes encodeWav(const Sound& sound);
Bytes encodeOgg(const Sound& sound, float quality);

// Decodes an Ogg Vorbis file (for the generator's checks and its tests);
// false on bad data.
bool decodeOgg(const Bytes& file, Sound& out);
