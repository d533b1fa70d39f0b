// The story music "about" of the credits and the comics: a slow loop in F
// major for pad, bass, a kalimba walking the chords in quarters and a bell
// line, with bubbles drifting through. Like the menu music every voice and
// the room wrap around the loop's end.
#include "Loudness.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Style.h"

namespace
{
constexpr uint64_t kStorySeed = 433;
constexpr int kBeatsPerBar = 4;
constexpr int kProgressionBars = 8;
// The progression plays twice; the bells enter at bar 8, where the second pass starts.
constexpr int kBars = 2 * kProgressionBars;
constexpr double kBeat = 60.0 / style::kStoryBpm;

struct Chord
{
    int bass;
    int pad[4];
};
constexpr Chord kProgression[kProgressionBars] = {
    {41, {53, 57, 60, 64}}, // Fmaj7
    {38, {50, 57, 60, 65}}, // Dm7
    {46, {50, 53, 57, 62}}, // Bbmaj7
    {36, {48, 55, 60, 62}}, // Csus2
    {45, {52, 57, 60, 64}}, // Am7
    {38, {50, 53, 57, 62}}, // Dm
    {46, {50, 53, 58, 62}}, // Bb
    {36, {48, 52, 55, 58}}, // C7
};
// Indexes into a chord's pad notes: the first bar's 53, 57, 60, 64 are walked as 53, 60, 57, 64,
// then raised an octave when played.
constexpr int kWalk[4] = {0, 2, 1, 3};

struct Note
{
    int bar;
    double beat;
    double length;
    int midi;
};
// The bell line sings over the second pass.
constexpr Note kBells[] = {
    {8, 0, 2, 77},  {8, 2, 2, 76},  {9, 0, 3, 74},  {10, 0, 2, 74}, {10, 2, 2, 72}, {11, 0, 4, 72},
    {12, 0, 2, 76}, {12, 2, 2, 77}, {13, 0, 3, 74}, {14, 0, 2, 70}, {14, 2, 2, 74}, {15, 0, 4, 72},
};

constexpr float kPadGain = 0.18f;
constexpr float kBassGain = 0.3f;
constexpr float kKalimbaGain = 0.16f;
constexpr float kBellGain = 0.16f;
constexpr float kBubbleGain = 0.05f;
constexpr int kBubbles = 10;

// Counts from the loop's start, so rounding does not add up from note to note: bar 8, beat 2 is
// beat 34, about 32.9 seconds in at 62 beats a minute.
size_t when(int bar, double beat) { return synth::samplesFor((bar * kBeatsPerBar + beat) * kBeat); }
} // namespace

void synthStoryMusic(DataTree& tree, ResourceScript& script)
{
    // All random draws share this fixed-seed generator, so adding or removing a draw in the
    // kalimba part also changes every bubble after it.
    Random random(kStorySeed);
    const size_t length = when(kBars, 0);
    Samples left(length), right(length);
    const double barSeconds = kBeatsPerBar * kBeat;
    for (int bar = 0; bar < kBars; ++bar)
    {
        const Chord& chord = kProgression[bar % kProgressionBars];
        // The four voices are spread evenly across the stereo field, at -0.45, -0.15, 0.15 and
        // 0.45.
        for (int v = 0; v < 4; ++v)
            synth::mixPanned(left, right, synth::pad(synth::midiHz(chord.pad[v]), barSeconds, 0.8, 1.4),
                             when(bar, 0), kPadGain, -0.45 + 0.3 * v, true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(chord.bass), 3.0 * kBeat), when(bar, 0),
                         kBassGain, 0, true);
        for (int q = 0; q < 4; ++q)
        {
            // The first quarter is accented, at about 0.6 to 0.7 against 0.4 to 0.5 for the rest.
            const double velocity = (q == 0 ? 0.65 : 0.45) + random.range(-0.05, 0.05);
            synth::mixPanned(left, right, synth::kalimba(synth::midiHz(chord.pad[kWalk[q]] + 12), velocity),
                             when(bar, q), kKalimbaGain, q % 2 == 0 ? -0.3 : 0.3, true);
        }
    }
    // The extra second lets a bell ring past its written length; the last one runs over the loop's
    // end and relies on the wrap.
    for (const Note& n : kBells)
        synth::mixPanned(left, right, synth::bell(synth::midiHz(n.midi), n.length * kBeat + 1.0, 0.45),
                         when(n.bar, n.beat), kBellGain, 0.2, true);
    for (int b = 0; b < kBubbles; ++b)
    {
        // Drawn in separate statements because C++ does not fix the order in which call arguments
        // are evaluated.
        const double hz = random.range(700, 1500);
        const double seconds = random.range(0.05, 0.1);
        const size_t at = static_cast<size_t>(random.unit() * length);
        const double pan = random.range(-0.8, 0.8);
        synth::mixPanned(left, right, synth::bubbleBlip(hz, seconds, 1.0), at, kBubbleGain, pan, true);
    }
    Reverb(0.85, 0.5).process(left, right, 0.4, true);
    Sound music;
    music.channels = 2;
    music.rate = style::kSampleRate;
    music.samples = synth::interleave(left, right);
    // Levelling comes after the room, so the measured loudness includes the reverb.
    synth::levelTo(music.samples, 2, style::kLoudnessMusic, style::kPeakCeiling);
    addStreamedOgg(tree, "sound/about.ogg", music, style::kOggQualityMusic);
    script.add(kAudioPart, kAudioHeading, ResourceItem::makeMusic("about", "about.ogg"));
}
