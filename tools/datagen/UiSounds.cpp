// The interface sounds: short, gentle and bubbly, so that opening windows
// and panels feels like things surfacing through water.
#include "Loudness.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
constexpr uint64_t kDialogSeed = 301;
constexpr uint64_t kWaveSeed = 302;
constexpr uint64_t kSparkleSeed = 303;
constexpr int kStreamBufferValues = 8192;

// Adds a small under-water room to a mono sound.
void room(Samples& s, double wet)
{
    monoRoom(s, 0.55, 0.5, wet);
}

Samples at(double seconds)
{
    return Samples(synth::samplesFor(seconds));
}

// A window opens: a bubble rises and a kalimba runs up the D major chord.
Sound windowOpen()
{
    Samples s = at(1.0);
    synth::mixInto(s, synth::bubbleBlip(320, 0.12, 0.9), 0, 0.45f);
    const int notes[] = {74, 78, 81, 86};
    for (int i = 0; i < 4; ++i)
        synth::mixInto(s, synth::kalimba(synth::midiHz(notes[i]), 0.7 + 0.07 * i),
                       synth::samplesFor(0.03 + 0.06 * i), 0.5f);
    room(s, 0.3);
    synth::fadeOut(s, 0.35);
    return monoSound(std::move(s));
}

// A dialog appears: a soft swell of water and two bell notes.
Sound dialogChime()
{
    Random random(kDialogSeed);
    Samples s = at(0.9);
    Samples swell = synth::noise(0.5, random);
    synth::bandSweep(swell, 400, 2400, 1.2);
    for (size_t i = 0; i < swell.size(); ++i)
        swell[i] *= static_cast<float>(std::sin(3.14159265 * i / swell.size()));
    synth::mixInto(s, swell, 0, 0.5f);
    synth::mixInto(s, synth::bell(synth::midiHz(81), 0.7, 0.5), synth::samplesFor(0.05), 0.45f);
    synth::mixInto(s, synth::bell(synth::midiHz(86), 0.7, 0.5), synth::samplesFor(0.16), 0.4f);
    room(s, 0.35);
    synth::fadeOut(s, 0.3);
    return monoSound(std::move(s));
}

// The bubble wave: a rush of water with a crowd of bubbles across the field.
Sound bubbleWave()
{
    constexpr double kLength = 1.7;
    constexpr int kBubbles = 48;
    Random random(kWaveSeed);
    Samples left = at(kLength), right = at(kLength);
    Samples rush = synth::noise(kLength - 0.1, random);
    synth::bandSweep(rush, 300, 1800, 0.8);
    for (size_t i = 0; i < rush.size(); ++i)
    {
        const double t = static_cast<double>(i) / rush.size();
        rush[i] *= static_cast<float>(std::min(1.0, t / 0.3) * std::exp(-std::max(0.0, t - 0.3) * 3.0));
    }
    synth::mixPanned(left, right, rush, 0, 0.35f, 0.0);
    for (int b = 0; b < kBubbles; ++b)
    {
        // Most bubbles burst while the wave passes the middle of the screen.
        double spread = random.unit();
        spread += random.unit();
        spread += random.unit();
        const double t = std::clamp(0.5 + 0.22 * (spread - 1.5), 0.02, 1.3);
        const double hz = random.range(300, 1400);
        const double seconds = random.range(0.05, 0.12);
        const double rise = random.range(0.6, 1.4);
        const float gain = static_cast<float>(random.range(0.2, 0.5));
        const double pan = random.range(-0.9, 0.9);
        synth::mixPanned(left, right, synth::bubbleBlip(hz, seconds, rise), synth::samplesFor(t), gain, pan);
    }
    Reverb(0.6, 0.5).process(left, right, 0.3, false);
    Samples s = synth::interleave(left, right);
    synth::fadeOut(s, 0.3);
    synth::levelTo(s, 2, style::kLoudnessEffect, style::kPeakCeiling);
    Sound out;
    out.channels = 2;
    out.rate = style::kSampleRate;
    out.samples = std::move(s);
    return out;
}

// A results panel opens: a cascade of small bells with a glitter of blips.
Sound sparkle()
{
    Random random(kSparkleSeed);
    Samples s = at(1.1);
    const int notes[] = {86, 93, 90, 98};
    for (int i = 0; i < 4; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(notes[i]), 0.9, 0.6), synth::samplesFor(0.07 * i), 0.35f);
    for (int i = 0; i < 14; ++i)
    {
        const double hz = random.range(2200, 4200);
        const double at = random.range(0.02, 0.6);
        const float gain = static_cast<float>(random.range(0.05, 0.15));
        synth::mixInto(s, synth::bubbleBlip(hz, 0.04, 0.3), synth::samplesFor(at), gain);
    }
    room(s, 0.3);
    synth::fadeOut(s, 0.3);
    return monoSound(std::move(s));
}
} // namespace

Sound monoSound(Samples s)
{
    synth::levelTo(s, 1, style::kLoudnessEffect, style::kPeakCeiling);
    Sound out;
    out.channels = 1;
    out.rate = style::kSampleRate;
    out.samples = std::move(s);
    return out;
}

void monoRoom(Samples& s, double size, double damping, double wet)
{
    Samples l = s, r = s;
    Reverb(size, damping).process(l, r, wet, false);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * (l[i] + r[i]);
}

void addStreamedOgg(DataTree& tree, const std::string& path, const Sound& sound, float quality)
{
    // The game starts a stream only when its first two buffers fill; a sound
    // that fills both completely starts whatever way the fill is counted.
    if (sound.seconds() < style::kMinStreamSeconds || sound.samples.size() <= 2 * kStreamBufferValues)
        throw std::runtime_error(path + " is too short to stream");
    tree.add(path, encodeOgg(sound, quality));
}

void synthUiSounds(DataTree& tree)
{
    addStreamedOgg(tree, "sound/options.ogg", windowOpen(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/dialog.ogg", dialogChime(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/bubbles2.ogg", bubbleWave(), style::kOggQualityEffect);
    tree.add("sound/statistic.wav", encodeWav(sparkle()));
}
