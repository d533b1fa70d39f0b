// The map music: a lilting travelling tune in D major in three-four time,
// kalimba arpeggios over a warm pad and bass, a flute that rises as if
// setting out, and bubbles drifting through. Every voice and the room wrap
// around the loop's end, so it plays on without a seam.
#include "MapData.h"
#include "Sounds.h"
#include "Style.h"

namespace
{
constexpr uint64_t kMusicSeed = 505;
constexpr double kBpm = 96.0;
constexpr int kBeatsPerBar = 3;
constexpr int kProgressionBars = 8;
constexpr int kBars = 2 * kProgressionBars;
constexpr double kBeat = 60.0 / kBpm;

struct Chord
{
    int bass;
    int pad[3];
};
constexpr Chord kProgression[kProgressionBars] = {
    {38, {50, 54, 57}}, // D
    {43, {55, 59, 62}}, // G
    {35, {47, 54, 59}}, // Bm
    {33, {57, 61, 64}}, // A
    {38, {50, 54, 57}}, // D
    {40, {52, 55, 59}}, // Em
    {43, {55, 59, 62}}, // G
    {33, {57, 61, 64}}, // A
};
// The kalimba climbs the chord in eighths, six to a bar.
constexpr int kArp[6] = {0, 1, 2, 1, 2, 1};

struct Note
{
    int bar;
    double beat;
    double length;
    int midi;
};
constexpr Note kTune[] = {
    {8, 0, 1, 69},   {8, 1, 1, 74},   {8, 2, 1, 76},  {9, 0, 2, 78},  {9, 2, 1, 76},
    {10, 0, 1.5, 74}, {10, 1.5, 0.5, 73}, {10, 2, 1, 71}, {11, 0, 3, 73}, {12, 0, 1, 74},
    {12, 1, 1, 78},  {12, 2, 1, 81},  {13, 0, 2, 83}, {13, 2, 1, 81}, {14, 0, 1.5, 79},
    {14, 1.5, 0.5, 78}, {14, 2, 1, 76}, {15, 0, 3, 74},
};
constexpr Note kBells[] = {{0, 0, 2, 78}, {2, 0, 2, 81}, {4, 0, 2, 78}, {6, 0, 3, 76}};

constexpr float kPadGain = 0.15f;
constexpr float kBassGain = 0.32f;
constexpr float kKalimbaGain = 0.2f;
constexpr float kFluteGain = 0.24f;
constexpr float kBellGain = 0.13f;
constexpr float kBubbleGain = 0.05f;
constexpr int kBubbles = 12;

size_t when(int bar, double beat)
{
    return synth::samplesFor((bar * kBeatsPerBar + beat) * kBeat);
}
} // namespace

void synthMapMusic(DataTree& tree, ResourceScript& script)
{
    Random random(kMusicSeed);
    const size_t length = when(kBars, 0);
    Samples left(length), right(length);
    const double barSeconds = kBeatsPerBar * kBeat;
    for (int bar = 0; bar < kBars; ++bar)
    {
        const Chord& chord = kProgression[bar % kProgressionBars];
        for (int v = 0; v < 3; ++v)
            synth::mixPanned(left, right, synth::pad(synth::midiHz(chord.pad[v]), barSeconds, 0.5, 1.2),
                             when(bar, 0), kPadGain, -0.4 + 0.4 * v, true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(chord.bass), 1.8 * kBeat), when(bar, 0), kBassGain,
                         0, true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(chord.bass + 7), 0.8 * kBeat), when(bar, 2),
                         kBassGain * 0.6f, 0, true);
        for (int e = 0; e < 6; ++e)
        {
            const double velocity = (e % 2 == 0 ? 0.7 : 0.5) + random.range(-0.05, 0.05);
            synth::mixPanned(left, right, synth::kalimba(synth::midiHz(chord.pad[kArp[e]] + 12), velocity),
                             when(bar, e * 0.5), kKalimbaGain, e % 2 == 0 ? -0.3 : 0.3, true);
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
    addStreamedOgg(tree, "sound/map.ogg", music, style::kOggQualityMusic);
    script.add(kAudioPart, kAudioHeading, ResourceItem::makeMusic("map", "map.ogg"));
}
