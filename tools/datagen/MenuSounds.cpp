// The sounds of the screens a run starts with: the oyster's splash as it
// opens on the main menu, and the loading screen's music, a slow, glassy
// loop in B minor that waits with the player while the game gets ready.
#include "Loudness.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr uint64_t kSplashSeed = 601;
constexpr uint64_t kLoadingSeed = 602;

// The loading music: four bars of one chord each, slower than the menu's.
constexpr double kLoadingBpm = 66.0;
constexpr int kBeatsPerBar = 4;
constexpr double kBeat = 60.0 / kLoadingBpm;
struct Chord
{
    int bass;
    int pad[3];
    int arp[4];
};
constexpr Chord kChords[] = {
    {35, {59, 62, 66}, {71, 74, 78, 83}}, // Bm
    {31, {55, 59, 62}, {71, 74, 79, 83}}, // G
    {38, {57, 62, 66}, {69, 74, 78, 81}}, // D
    {33, {57, 61, 64}, {69, 73, 76, 81}}, // A
};
constexpr float kPadGain = 0.2f, kBassGain = 0.3f, kBellGain = 0.16f, kBubbleGain = 0.05f;
constexpr int kBubbles = 10;

size_t when(int bar, double beat)
{
    return synth::samplesFor((bar * kBeatsPerBar + beat) * kBeat);
}

// The shell opens: water pushed aside, a soft knock of the lid, bubbles
// escaping and a glint of bells as the menu appears.
Sound splash()
{
    Random random(kSplashSeed);
    Samples s(synth::samplesFor(1.6));
    Samples rush = synth::noise(0.8, random);
    synth::bandSweep(rush, 180, 1100, 1.0);
    for (size_t i = 0; i < rush.size(); ++i)
    {
        const double t = static_cast<double>(i) / rush.size();
        rush[i] *= static_cast<float>(std::min(1.0, t / 0.12) * std::exp(-t * 3.5));
    }
    synth::mixInto(s, rush, 0, 0.55f);
    synth::mixInto(s, synth::bass(synth::midiHz(38), 0.25), 0, 0.35f);
    for (int b = 0; b < 12; ++b)
    {
        const double at = random.range(0.05, 0.6);
        const double hz = random.range(350, 1300);
        const double seconds = random.range(0.05, 0.11);
        const float gain = static_cast<float>(random.range(0.15, 0.35));
        synth::mixInto(s, synth::bubbleBlip(hz, seconds, 1.0), synth::samplesFor(at), gain);
    }
    const int glint[] = {78, 81, 86, 90};
    for (int i = 0; i < 4; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(glint[i]), 0.8, 0.45), synth::samplesFor(0.45 + 0.07 * i),
                       0.22f);
    monoRoom(s, 0.6, 0.5, 0.35);
    synth::fadeOut(s, 0.35);
    return monoSound(std::move(s));
}

Sound loadingMusic()
{
    Random random(kLoadingSeed);
    const int bars = static_cast<int>(std::size(kChords));
    const size_t length = when(bars, 0);
    Samples left(length), right(length);
    const double barSeconds = kBeatsPerBar * kBeat;
    for (int bar = 0; bar < bars; ++bar)
    {
        const Chord& c = kChords[bar];
        for (int v = 0; v < 3; ++v)
            synth::mixPanned(left, right, synth::pad(synth::midiHz(c.pad[v]), barSeconds, 1.2, 1.6),
                             when(bar, 0), kPadGain, -0.4 + 0.4 * v, true);
        synth::mixPanned(left, right, synth::bass(synth::midiHz(c.bass), 3.2 * kBeat), when(bar, 0),
                         kBassGain, 0, true);
        // A slow bell figure, up and back, one note a beat and a half.
        const int order[] = {0, 1, 2, 3, 2, 1};
        for (int n = 0; n < 3; ++n)
        {
            const int note = c.arp[order[(bar + n) % 6]];
            const double velocity = 0.45 + random.range(-0.05, 0.05);
            synth::mixPanned(left, right, synth::bell(synth::midiHz(note), 1.8, velocity),
                             when(bar, 0.5 + 1.25 * n), kBellGain, n % 2 == 0 ? -0.3 : 0.3, true);
        }
    }
    sprinkleBubbles(left, right, random, kBubbles, 600, 1500, kBubbleGain);
    return musicLoop(left, right, 0.85, 0.45, 0.45);
}
} // namespace

void synthMenuSounds(DataTree& tree, ResourceScript& script)
{
    addStreamedOgg(tree, "sound/ls_splash.ogg", splash(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/loading.ogg", loadingMusic(), style::kOggQualityMusic);
    script.add(kAudioPart, kAudioHeading, ResourceItem::makeMusic("loading", "loading.ogg"));
}
