// The sounds of the scene's characters and prizes: the crab's squeaky
// gibberish and claw scratch, the heroine's swooshes and chimes as she
// fetches a pearl, and the shimmer, sparkle and creak of pearls, keys and
// chests. Voices are sung syllables; everything keeps to D major.
#include "Sounds.h"
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kScratchSeed = 401;
constexpr uint64_t kChatterSeed = 402;
constexpr uint64_t kDartSeed = 411;
constexpr uint64_t kPickUpSeed = 412;
constexpr uint64_t kCarrySeed = 413;
constexpr uint64_t kReleaseSeed = 421;
constexpr uint64_t kSparkleSeed = 422;
constexpr uint64_t kChestSeed = 423;

// The small under-water room every sound is heard in.
constexpr double kRoomSize = 0.55, kRoomDamping = 0.5;

// The crab is small: its voice sits high and its vowels are squeezed up.
constexpr double kCrabFormantScale = 1.35;

struct Vowel
{
    double f1, f2;
};
constexpr Vowel kA{800, 1200}, kO{500, 900}, kI{320, 2300}, kU{350, 800}, kE{480, 1900};

Samples at(double seconds) { return Samples(synth::samplesFor(seconds)); }

// A consonant: a short tick of filtered noise before a syllable.
Samples tick(Random& random, double hz)
{
    Samples s = synth::noise(0.018, random);
    synth::bandSweep(s, hz, hz * 0.7, 1.5);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(1.0 - static_cast<double>(i) / s.size());
    return s;
}

// One squeaky crab syllable at `at` seconds.
void crabSyllable(Samples& s, Random& random, double at, double hz0, double hz1, double seconds, Vowel v,
                  float gain, bool consonant = true)
{
    const size_t start = synth::samplesFor(at);
    if (consonant)
        synth::mixInto(s, tick(random, 3500), start, gain * 0.5f);
    synth::mixInto(s,
                   synth::vowel(hz0, hz1, seconds, v.f1 * kCrabFormantScale, v.f2 * kCrabFormantScale, 1.0),
                   start + synth::samplesFor(consonant ? 0.012 : 0.0), gain);
}

// A scatter of bubble blips: pitch, length, onset and gain each drawn from
// its range, one draw a statement so every compiler draws them in one order.
struct Blips
{
    int count;
    double hzLo, hzHi;
    double secondsLo, secondsHi;
    double rise;
    double atLo, atHi;
    double gainLo, gainHi;
};

void scatterBlips(Samples& s, Random& random, const Blips& b)
{
    for (int i = 0; i < b.count; ++i)
    {
        const double hz = random.range(b.hzLo, b.hzHi);
        const double seconds = random.range(b.secondsLo, b.secondsHi);
        const double at = random.range(b.atLo, b.atHi);
        const double gain = random.range(b.gainLo, b.gainHi);
        synth::mixInto(s, synth::bubbleBlip(hz, seconds, b.rise), synth::samplesFor(at), static_cast<float>(gain));
    }
}

Sound finish(Samples s, double wet)
{
    monoRoom(s, kRoomSize, kRoomDamping, wet);
    synth::fadeOut(s, 0.12);
    return monoSound(std::move(s));
}

// --- the crab ------------------------------------------------------------------

// The chatter: a bubbly "bi-da-bo-di-bu?" that rises at the end, then a
// couple of bubbles.
Sound crabChatter()
{
    Random random(kChatterSeed);
    Samples s = at(1.15);
    const struct
    {
        double at, hz0, hz1, len;
        Vowel v;
    } syllables[] = {{0.00, 620, 700, 0.09, kI}, {0.12, 560, 520, 0.10, kA}, {0.25, 660, 600, 0.09, kO},
                     {0.37, 700, 760, 0.08, kI}, {0.49, 600, 880, 0.16, kU}};
    for (const auto& y : syllables)
        crabSyllable(s, random, y.at, y.hz0, y.hz1, y.len, y.v, 0.8f);
    for (int b = 0; b < 3; ++b)
    {
        const double hz = random.range(500, 900);
        synth::mixInto(s, synth::bubbleBlip(hz, 0.08, 1.2), synth::samplesFor(0.72 + 0.1 * b), 0.35f);
    }
    return finish(std::move(s), 0.25);
}

// Opening a chest: a pleased "mm-HM!".
Sound crabPleased()
{
    Random random(kChatterSeed + 1);
    Samples s = at(0.75);
    crabSyllable(s, random, 0.00, 520, 500, 0.16, kU, 0.7f, false);
    crabSyllable(s, random, 0.22, 640, 780, 0.22, kU, 0.9f, false);
    crabSyllable(s, random, 0.26, 780, 760, 0.16, kA, 0.5f, false);
    return finish(std::move(s), 0.25);
}

// A key reaches it: an amazed "oo-ooh! ya-ay!".
Sound crabDelighted()
{
    Random random(kChatterSeed + 2);
    Samples s = at(0.95);
    crabSyllable(s, random, 0.00, 520, 820, 0.26, kO, 0.85f, false);
    crabSyllable(s, random, 0.36, 760, 700, 0.10, kE, 0.8f);
    crabSyllable(s, random, 0.50, 760, 980, 0.22, kA, 0.9f);
    return finish(std::move(s), 0.3);
}

// A claw rubbing the shell: strokes of dry scraping, back and forth.
Sound crabScratch()
{
    constexpr int kStrokes = 7;
    Random random(kScratchSeed);
    Samples s = at(0.95);
    for (int k = 0; k < kStrokes; ++k)
    {
        Samples stroke = synth::noise(0.07, random);
        const double centre = k % 2 ? 2600 : 3400;
        synth::bandSweep(stroke, centre, centre * 1.3, 2.5);
        // Gritty: the stroke crackles as it goes.
        for (size_t i = 0; i < stroke.size(); ++i)
        {
            const double t = static_cast<double>(i) / stroke.size();
            const double grit = random.unit() < 0.08 ? 1.3 : 1.0;
            stroke[i] *= static_cast<float>(std::sin(3.14159265 * t) * grit);
        }
        synth::mixInto(s, stroke, synth::samplesFor(0.04 + k * 0.11), 0.8f);
        synth::mixInto(s, tick(random, 5000), synth::samplesFor(0.04 + k * 0.11), 0.2f);
    }
    synth::highpass(s, 900);
    return finish(std::move(s), 0.15);
}

// --- the heroine ----------------------------------------------------------------

// A swoosh through the water, rising or falling.
Samples swoosh(Random& random, double seconds, double f0, double f1)
{
    Samples s = synth::noise(seconds, random);
    synth::bandSweep(s, f0, f1, 1.2);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / s.size();
        s[i] *= static_cast<float>(std::sin(3.14159265 * t) * std::sin(3.14159265 * t));
    }
    return s;
}

// She darts in: a swoosh, a trail of bubbles and a bright run up the chord.
Sound heroineDart()
{
    Random random(kDartSeed);
    Samples s = at(1.3);
    synth::mixInto(s, swoosh(random, 0.7, 300, 2200), 0, 0.7f);
    scatterBlips(s, random, {10, 500, 1300, 0.05, 0.1, 1.0, 0.05, 0.6, 0.15, 0.3});
    const int notes[] = {74, 78, 81, 86, 90};
    for (int i = 0; i < 5; ++i)
        synth::mixInto(s, synth::kalimba(synth::midiHz(notes[i]), 0.6), synth::samplesFor(0.35 + 0.07 * i), 0.45f);
    return finish(std::move(s), 0.35);
}

// She picks the pearl up: a round bloop and two bells.
Sound heroinePickUp()
{
    Random random(kPickUpSeed);
    Samples s = at(1.0);
    synth::mixInto(s, synth::bubbleBlip(260, 0.14, 1.6), 0, 0.7f);
    synth::mixInto(s, synth::bell(synth::midiHz(86), 0.8, 0.6), synth::samplesFor(0.08), 0.45f);
    synth::mixInto(s, synth::bell(synth::midiHz(93), 0.8, 0.6), synth::samplesFor(0.2), 0.4f);
    scatterBlips(s, random, {6, 1800, 3600, 0.04, 0.04, 0.3, 0.1, 0.5, 0.05, 0.12});
    return finish(std::move(s), 0.35);
}

// She swims off with it: a cascade of chimes climbing away with a swoosh.
Sound heroineCarry()
{
    Random random(kCarrySeed);
    Samples s = at(1.6);
    synth::mixInto(s, swoosh(random, 1.1, 600, 2600), synth::samplesFor(0.1), 0.5f);
    const int notes[] = {81, 83, 86, 88, 90, 93, 98};
    for (int i = 0; i < 7; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(notes[i]), 0.7, 0.5), synth::samplesFor(0.06 * i),
                       0.3f + 0.02f * i);
    return finish(std::move(s), 0.4);
}

// --- the prizes --------------------------------------------------------------------

// A hidden pearl comes free: a shimmering rise with glitter.
Sound pearlRelease()
{
    Random random(kReleaseSeed);
    Samples s = at(1.5);
    const int notes[] = {74, 81, 86, 90, 93};
    for (int i = 0; i < 5; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(notes[i]), 1.1, 0.55), synth::samplesFor(0.09 * i), 0.35f);
    Samples shimmer = synth::noise(1.0, random);
    synth::bandSweep(shimmer, 2000, 7000, 6.0);
    for (size_t i = 0; i < shimmer.size(); ++i)
        shimmer[i] *= static_cast<float>(std::sin(3.14159265 * i / shimmer.size()));
    synth::mixInto(s, shimmer, 0, 0.3f);
    scatterBlips(s, random, {16, 2400, 4800, 0.04, 0.04, 0.4, 0.05, 0.9, 0.05, 0.14});
    return finish(std::move(s), 0.4);
}

// A chest or a key appears: three quick bells and a glitter.
Sound appearSparkle()
{
    Random random(kSparkleSeed);
    Samples s = at(0.95);
    const int notes[] = {90, 93, 98};
    for (int i = 0; i < 3; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(notes[i]), 0.7, 0.6), synth::samplesFor(0.06 * i), 0.4f);
    scatterBlips(s, random, {10, 3000, 5200, 0.035, 0.035, 0.3, 0.05, 0.5, 0.05, 0.12});
    return finish(std::move(s), 0.35);
}

// A chest opens: the lid creaks, coins jingle and the treasure rings out.
Sound chestOpen()
{
    Random random(kChestSeed);
    Samples s = at(1.8);
    Samples creak = synth::noise(0.35, random);
    // A creak is a quick train of rubbing pulses whose rate slides.
    for (size_t i = 0; i < creak.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        const double rate = 60 + 90 * t / 0.35;
        creak[i] *= static_cast<float>(std::pow(0.5 + 0.5 * std::sin(2 * 3.14159265 * rate * t), 6.0));
    }
    synth::bandSweep(creak, 700, 1100, 3.0);
    synth::mixInto(s, creak, 0, 1.2f);
    // Coins jingling as the lid goes up.
    for (int c = 0; c < 9; ++c)
    {
        const double hz = random.range(2800, 4200);
        const double at = 0.32 + random.range(0.0, 0.35);
        const double gain = random.range(0.1, 0.2);
        synth::mixInto(s, synth::bell(hz, 0.25, 0.4), synth::samplesFor(at), static_cast<float>(gain));
    }
    const int chord[] = {62, 69, 74, 78, 81};
    for (int i = 0; i < 5; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(chord[i] + 12), 1.2, 0.55), synth::samplesFor(0.36 + 0.03 * i),
                       0.3f);
    return finish(std::move(s), 0.4);
}
} // namespace

void synthCrabSounds(DataTree& tree)
{
    addStreamedOgg(tree, "sound/crab_scratch.ogg", crabScratch(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/crab_voice_1.ogg", crabDelighted(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/crab_voice_2.ogg", crabPleased(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/crab_voice_3.ogg", crabChatter(), style::kOggQualityEffect);
}

void synthHeroineSounds(DataTree& tree)
{
    addStreamedOgg(tree, "sound/4.ogg", heroineDart(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/3.ogg", heroinePickUp(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/5.ogg", heroineCarry(), style::kOggQualityEffect);
}

void synthPrizeSounds(DataTree& tree)
{
    addStreamedOgg(tree, "sound/0.ogg", pearlRelease(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/7.ogg", appearSparkle(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/6.ogg", chestOpen(), style::kOggQualityEffect);
}
