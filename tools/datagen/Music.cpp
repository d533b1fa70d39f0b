// The main-menu music: a calm loop in D major for pad, kalimba, bass and a
// breathy flute, with bubbles drifting through. Every voice and the room
// wrap around the loop's end, so it plays on without a seam.
#include "Loudness.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Style.h"

namespace
{
constexpr uint64_t kMusicSeed = 401;
constexpr int kBeatsPerBar = 4;
constexpr int kProgressionBars = 8;
constexpr int kBars = 2 * kProgressionBars;
constexpr double kBeat = 60.0 / style::kMenuBpm;

// The chord of each bar: bass note and four pad voices (MIDI notes).
struct Chord
{
    int bass;
    int pad[4];
};
constexpr Chord kProgression[kProgressionBars] = {
    {38, {50, 57, 61, 66}}, // Dmaj7
    {35, {47, 54, 57, 62}}, // Bm7
    {31, {55, 59, 62, 66}}, // Gmaj7
    {33, {57, 61, 64, 71}}, // A add9
    {42, {50, 57, 62, 66}}, // D over F#
    {40, {55, 59, 62, 64}}, // Em7
    {31, {55, 59, 62, 66}}, // Gmaj7
    {33, {57, 62, 64, 69}}, // Asus4, resolving to A in its second half
};
constexpr int kAsusResolution = 61; // C#4 replaces the D of the suspension

// The kalimba walks the chord in eighths; the second time round it turns.
constexpr int kArpFirst[8] = {0, 1, 2, 3, 2, 1, 3, 1};
constexpr int kArpSecond[8] = {3, 2, 1, 2, 0, 1, 2, 3};

// A note of the flute tune or the bell line: bar, beat, length in beats.
struct Note
{
    int bar;
    double beat;
    double length;
    int midi;
};
// The tune, over the second pass of the progression.
constexpr Note kTune[] = {
    {8, 0, 1.5, 78},   {8, 1.5, 0.5, 76},  {8, 2, 1, 74},  {8, 3, 1, 69},  {9, 0, 1.5, 71},
    {9, 1.5, 0.5, 74}, {9, 2, 2, 78},      {10, 0, 1, 76}, {10, 1, 1, 78}, {10, 2, 2, 81},
    {11, 0, 1.5, 81},  {11, 1.5, 0.5, 78}, {11, 2, 2, 76}, {12, 0, 1, 74}, {12, 1, 1, 76},
    {12, 2, 1, 78},    {12, 3, 1, 81},     {13, 0, 2, 83}, {13, 2, 1, 81}, {13, 3, 1, 79},
    {14, 0, 1.5, 78},  {14, 1.5, 0.5, 76}, {14, 2, 2, 74}, {15, 0, 2, 76}, {15, 2, 1, 73},
    {15, 3, 1, 69},
};
// A few bell notes answer the kalimba during the first pass.
constexpr Note kBells[] = {
    {0, 2, 2, 81}, {2, 2, 2, 83}, {4, 2, 2, 81}, {6, 2, 1, 78}, {7, 2, 2, 76},
};

constexpr float kPadGain = 0.16f;
constexpr float kBassGain = 0.34f;
constexpr float kKalimbaGain = 0.2f;
constexpr float kFluteGain = 0.24f;
constexpr float kBellGain = 0.14f;
constexpr float kBubbleGain = 0.05f;
constexpr int kBubbles = 14;

size_t when(int bar, double beat)
{
    return synth::samplesFor((bar * kBeatsPerBar + beat) * kBeat);
}
} // namespace

void sprinkleBubbles(Samples& left, Samples& right, Random& random, int count, double lowHz, double highHz,
                     float gain)
{
    const size_t length = left.size();
    for (int b = 0; b < count; ++b)
    {
        const double hz = random.range(lowHz, highHz);
        const double seconds = random.range(0.05, 0.1);
        const size_t at = static_cast<size_t>(random.unit() * length);
        const double pan = random.range(-0.8, 0.8);
        synth::mixPanned(left, right, synth::bubbleBlip(hz, seconds, 1.0), at, gain, pan, true);
    }
}

Sound musicLoop(Samples& left, Samples& right, double roomSize, double damping, double wet)
{
    Reverb(roomSize, damping).process(left, right, wet, true);
    Sound music;
    music.channels = 2;
    music.rate = style::kSampleRate;
    music.samples = synth::interleave(left, right);
    synth::levelTo(music.samples, 2, style::kLoudnessMusic, style::kPeakCeiling);
    return music;
}

void synthMusic(DataTree& tree, ResourceScript& script)
{
    Random random(kMusicSeed);
    const size_t length = when(kBars, 0);
    Samples left(length), right(length);
    const double barSeconds = kBeatsPerBar * kBeat;

    for (int bar = 0; bar < kBars; ++bar)
    {
        const Chord& chord = kProgression[bar % kProgressionBars];
        const bool suspended = bar % kProgressionBars == kProgressionBars - 1;
        for (int v = 0; v < 4; ++v)
        {
            const double pan = -0.45 + 0.3 * v;
            if (suspended && chord.pad[v] == 62)
            {
                // The suspended fourth falls to the third halfway through the bar.
                synth::mixPanned(left, right, synth::pad(synth::midiHz(62), barSeconds / 2, 0.6, 0.5),
                                 when(bar, 0), kPadGain, pan, true);
                synth::mixPanned(left, right,
                                 synth::pad(synth::midiHz(kAsusResolution), barSeconds / 2, 0.3, 1.2),
                                 when(bar, 2), kPadGain, pan, true);
                continue;
            }
            synth::mixPanned(left, right, synth::pad(synth::midiHz(chord.pad[v]), barSeconds, 0.6, 1.2),
                             when(bar, 0), kPadGain, pan, true);
        }
        synth::mixPanned(left, right, synth::bass(synth::midiHz(chord.bass), 2.5 * kBeat), when(bar, 0),
                         kBassGain, 0, true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(chord.bass + 7), 0.9 * kBeat), when(bar, 3),
                         kBassGain * 0.7f, 0, true);

        const int* pattern = bar < kProgressionBars ? kArpFirst : kArpSecond;
        for (int e = 0; e < 8; ++e)
        {
            int note = chord.pad[pattern[e]] + 12;
            if (suspended && e >= 4 && note == 74)
                note = kAsusResolution + 12;
            const double velocity = (e % 2 == 0 ? 0.7 : 0.5) + random.range(-0.05, 0.05);
            synth::mixPanned(left, right, synth::kalimba(synth::midiHz(note), velocity), when(bar, e * 0.5),
                             kKalimbaGain, e % 2 == 0 ? -0.35 : 0.35, true);
        }
    }
    for (const Note& n : kTune)
        synth::mixPanned(left, right, synth::flute(synth::midiHz(n.midi), n.length * kBeat * 0.95, random),
                         when(n.bar, n.beat), kFluteGain, 0.1, true);
    for (const Note& n : kBells)
        synth::mixPanned(left, right, synth::bell(synth::midiHz(n.midi), n.length * kBeat + 1.0, 0.45),
                         when(n.bar, n.beat), kBellGain, 0.25, true);
    sprinkleBubbles(left, right, random, kBubbles, 700, 1600, kBubbleGain);
    const Sound music = musicLoop(left, right, 0.8, 0.5, 0.35);
    addStreamedOgg(tree, "sound/menu.ogg", music, style::kOggQualityMusic);
    script.add(kAudioPart, kAudioHeading, ResourceItem::makeMusic("menu", "menu.ogg"));
}
