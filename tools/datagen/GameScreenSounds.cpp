// The game screen's sounds and music, in the soft under-water voice of every
// sound here: a rising call as a level starts, a sinking sigh when it is
// lost, a bright run of bells when it is won; a steady level tune in D
// major, and the heartbeat over a dark B minor drone that takes its place
// when time runs short.
#include "GameScreen.h"

#include "Loudness.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kStartSeed = 601;
constexpr uint64_t kLoseSeed = 602;
constexpr uint64_t kWinSeed = 603;
constexpr uint64_t kTuneSeed = 604;
constexpr uint64_t kHeartSeed = 605;
constexpr double kPi = 3.14159265358979323846;

// The level tune: eight bars in D major at a walking pace, played twice
// (the second time with a marimba-like bell answer).
constexpr double kTuneBpm = 96.0;
constexpr int kTuneBars = 16;
// The heartbeat: a calm but pressing pulse, thirty-two beats to a loop.
constexpr double kHeartBpm = 84.0;
constexpr int kHeartBeats = 32;

Samples at(double seconds)
{
    return Samples(synth::samplesFor(seconds));
}

void room(Samples& s, double wet)
{
    monoRoom(s, 0.55, 0.5, wet);
}

// A low, rounded thump: a sine that drops in pitch as it dies away, the
// body of a heartbeat felt through water.
Samples thump(double hz, double seconds, double drop)
{
    Samples s = at(seconds);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        const double f = hz * (1.0 + drop * std::exp(-t / 0.03));
        phase += 2 * kPi * f / style::kSampleRate;
        const double attack = std::min(1.0, t / 0.004);
        s[i] = static_cast<float>(attack * std::exp(-t / (seconds * 0.28)) * std::sin(phase));
    }
    return s;
}

// The start banner rises: bubbles climb and a kalimba calls up the D major
// chord to a held bell.
Sound levelStart()
{
    Random random(kStartSeed);
    Samples s = at(1.6);
    for (int i = 0; i < 9; ++i)
    {
        const double hz = 300 + 90 * i + random.range(-20, 20);
        const double when = 0.02 + 0.05 * i;
        synth::mixInto(s, synth::bubbleBlip(hz, 0.09, 1.1), synth::samplesFor(when), 0.3f);
    }
    const int notes[] = {62, 66, 69, 74, 78};
    for (int i = 0; i < 5; ++i)
        synth::mixInto(s, synth::kalimba(synth::midiHz(notes[i]), 0.6 + 0.06 * i),
                       synth::samplesFor(0.08 + 0.1 * i), 0.5f);
    synth::mixInto(s, synth::bell(synth::midiHz(81), 1.0, 0.55), synth::samplesFor(0.6), 0.4f);
    room(s, 0.35);
    synth::fadeOut(s, 0.4);
    return monoSound(std::move(s));
}

// A level is lost: the kalimba sinks through B minor and a slow bubble
// gurgles away below it.
Sound levelLose()
{
    Random random(kLoseSeed);
    Samples s = at(2.2);
    const int notes[] = {78, 74, 71, 66, 59};
    for (int i = 0; i < 5; ++i)
        synth::mixInto(s, synth::kalimba(synth::midiHz(notes[i]), 0.75 - 0.08 * i),
                       synth::samplesFor(0.05 + 0.2 * i), 0.55f);
    synth::mixInto(s, synth::pad(synth::midiHz(47), 1.0, 0.3, 0.8), synth::samplesFor(0.3), 0.25f);
    for (int i = 0; i < 6; ++i)
    {
        const double hz = 420 - 45 * i + random.range(-15, 15);
        const double when = 0.6 + 0.16 * i + random.range(0.0, 0.04);
        synth::mixInto(s, synth::bubbleBlip(hz, 0.12, -0.3), synth::samplesFor(when), 0.22f);
    }
    room(s, 0.4);
    synth::fadeOut(s, 0.5);
    return monoSound(std::move(s));
}

// A level is won: bells run up two octaves of D major and a chord rings
// out under a glitter of small bubbles.
Sound levelWin()
{
    Random random(kWinSeed);
    Samples s = at(2.4);
    const int run[] = {74, 78, 81, 86, 90, 93, 98};
    for (int i = 0; i < 7; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(run[i]), 0.8, 0.5 + 0.05 * i),
                       synth::samplesFor(0.06 * i), 0.4f);
    for (int note : {62, 66, 69, 74})
        synth::mixInto(s, synth::kalimba(synth::midiHz(note), 0.7), synth::samplesFor(0.45), 0.35f);
    synth::mixInto(s, synth::pad(synth::midiHz(50), 1.2, 0.05, 0.9), synth::samplesFor(0.45), 0.2f);
    for (int i = 0; i < 16; ++i)
    {
        const double hz = random.range(2000, 4000);
        const double when = random.range(0.4, 1.6);
        const float gain = static_cast<float>(random.range(0.05, 0.12));
        synth::mixInto(s, synth::bubbleBlip(hz, 0.05, 0.4), synth::samplesFor(when), gain);
    }
    room(s, 0.35);
    synth::fadeOut(s, 0.6);
    return monoSound(std::move(s));
}

// Stereo music levelled to the music's loudness.
Sound stereoMusic(Samples& left, Samples& right, double roomSize, double wet)
{
    Reverb(roomSize, 0.5).process(left, right, wet, true);
    Sound music;
    music.channels = 2;
    music.rate = style::kSampleRate;
    music.samples = synth::interleave(left, right);
    synth::levelTo(music.samples, 2, style::kLoudnessMusic, style::kPeakCeiling);
    return music;
}

// The level tune: bass and pad walk I-vi-IV-V twice, a kalimba plays
// offbeat chords, and the second time round a bell line answers.
Sound levelTune()
{
    Random random(kTuneSeed);
    const double beat = 60.0 / kTuneBpm;
    const auto when = [beat](int bar, double b) { return synth::samplesFor((bar * 4 + b) * beat); };
    const size_t length = when(kTuneBars, 0);
    Samples left(length), right(length);
    struct Chord
    {
        int bass;
        int pad[3];
    };
    constexpr Chord kChords[8] = {
        {38, {62, 66, 69}}, {35, {62, 66, 71}}, {43, {62, 67, 71}}, {45, {61, 64, 69}},
        {38, {62, 66, 69}}, {40, {62, 67, 71}}, {43, {62, 67, 71}}, {45, {61, 64, 67}},
    };
    constexpr int kBellLine[8] = {78, 81, 83, 76, 78, 83, 86, 81};
    for (int bar = 0; bar < kTuneBars; ++bar)
    {
        const Chord& c = kChords[bar % 8];
        for (int v = 0; v < 3; ++v)
            synth::mixPanned(left, right, synth::pad(synth::midiHz(c.pad[v]), 4 * beat, 0.4, 1.0),
                             when(bar, 0), 0.12f, -0.4 + 0.4 * v, true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(c.bass), 1.6 * beat), when(bar, 0), 0.32f, 0,
                         true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(c.bass + 12), 0.8 * beat), when(bar, 2.5),
                         0.2f, 0, true);
        for (int e = 1; e < 8; e += 2)
            for (int v = 0; v < 3; ++v)
            {
                const double velocity = 0.45 + random.range(-0.05, 0.05);
                synth::mixPanned(left, right, synth::kalimba(synth::midiHz(c.pad[v] + 12), velocity),
                                 when(bar, e * 0.5), 0.12f, 0.3, true);
            }
        if (bar >= 8)
            synth::mixPanned(left, right, synth::bell(synth::midiHz(kBellLine[bar % 8]), 2.5 * beat, 0.5),
                             when(bar, 0.5), 0.18f, -0.2, true);
    }
    for (int b = 0; b < 10; ++b)
    {
        const double hz = random.range(800, 1700);
        const size_t t = static_cast<size_t>(random.unit() * static_cast<double>(length));
        const double pan = random.range(-0.8, 0.8);
        synth::mixPanned(left, right, synth::bubbleBlip(hz, 0.08, 1.0), t, 0.05f, pan, true);
    }
    return stereoMusic(left, right, 0.7, 0.3);
}

// The heartbeat: a lub and a softer dub on every beat over a low drone of
// B minor that swells and sinks.
Sound heartbeat()
{
    Random random(kHeartSeed);
    const double beat = 60.0 / kHeartBpm;
    const size_t length = synth::samplesFor(kHeartBeats * beat);
    Samples left(length), right(length);
    for (int b = 0; b < kHeartBeats; ++b)
    {
        const double t = b * beat;
        synth::mixPanned(left, right, thump(52, 0.35, 0.8), synth::samplesFor(t), 0.9f, 0, true);
        synth::mixPanned(left, right, thump(46, 0.3, 0.6), synth::samplesFor(t + 0.19), 0.55f, 0, true);
    }
    const double loop = kHeartBeats * beat;
    for (int note : {35, 42, 47})
        synth::mixPanned(left, right, synth::pad(synth::midiHz(note), loop / 2, 1.5, 1.5), 0, 0.1f,
                         note == 42 ? 0.3 : -0.3, true);
    for (int note : {35, 42, 50})
        synth::mixPanned(left, right, synth::pad(synth::midiHz(note), loop / 2, 1.5, 1.5),
                         synth::samplesFor(loop / 2), 0.1f, note == 42 ? -0.3 : 0.3, true);
    for (int i = 0; i < 6; ++i)
    {
        const double hz = random.range(500, 900);
        const size_t t = static_cast<size_t>(random.unit() * static_cast<double>(length));
        synth::mixPanned(left, right, synth::bubbleBlip(hz, 0.1, 0.8), t, 0.04f, 0.5, true);
    }
    return stereoMusic(left, right, 0.5, 0.25);
}
} // namespace

void synthLevelSounds(DataTree& tree)
{
    tree.add("sound/levelstart.wav", encodeWav(levelStart()));
    tree.add("sound/levellose.wav", encodeWav(levelLose()));
    tree.add("sound/levelwin.wav", encodeWav(levelWin()));
}

void synthLevelMusic(DataTree& tree)
{
    addStreamedOgg(tree, "sound/test.ogg", levelTune(), style::kOggQualityMusic);
    addStreamedOgg(tree, "sound/heart.ogg", heartbeat(), style::kOggQualityMusic);
}
