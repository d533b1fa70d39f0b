// The match-3 board's sounds, soft and under water like every sound here:
// the one-shot streams of the crab scuttling along the board, the storm's
// lightning and the bomb's blast, and the resource sounds of a hit: a lock
// snapping, a stone cracking, coins, gold and a piece popping off.
#include "Sounds.h"
#include "Style.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kScuttleSeed = 501;
constexpr uint64_t kThunderSeed = 502;
constexpr uint64_t kChainSeed = 503;
constexpr uint64_t kStoneSeed = 504;
constexpr uint64_t kCoinSeed = 505;
constexpr uint64_t kGoldSeed = 506;
constexpr uint64_t kBlastSeed = 507;
constexpr double kPi = 3.14159265358979323846;

// The crab walks: quick pairs of claw-tip clicks on sand, slightly uneven,
// with a faint wooden knock under them.
// Rounds off the peaks of a clicky sound, so it reaches the effects'
// loudness under the peak ceiling.
void soften(Samples& s, double drive)
{
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak <= 0.0f)
        return;
    for (float& v : s)
        v = static_cast<float>(std::tanh(drive * v / peak) / std::tanh(drive));
}

Sound crabWalk()
{
    constexpr double kLength = 0.9;
    constexpr int kSteps = 10;
    Random random(kScuttleSeed);
    Samples s(synth::samplesFor(kLength));
    for (int i = 0; i < kSteps; ++i)
    {
        const double jitter = random.range(-0.012, 0.012);
        const double t = 0.03 + i * 0.078 + jitter;
        for (int tap = 0; tap < 2; ++tap)
        {
            Samples click = synth::noise(0.018, random);
            const double centre = random.range(2600, 4200);
            synth::bandSweep(click, centre, centre * 0.7, 4.0);
            for (size_t k = 0; k < click.size(); ++k)
                click[k] *= static_cast<float>(std::exp(-static_cast<double>(k) / (click.size() * 0.18)));
            const float gain = static_cast<float>(random.range(0.5, 0.9));
            synth::mixInto(s, click, synth::samplesFor(t + tap * 0.022), gain);
        }
        const double knockHz = random.range(330, 420);
        synth::mixInto(s, synth::kalimba(knockHz, 0.25), synth::samplesFor(t), 0.12f);
    }
    monoRoom(s, 0.35, 0.6, 0.2);
    soften(s, 2.0);
    synth::fadeOut(s, 0.1);
    return monoSound(std::move(s));
}

// The lightning: a bright crackle that snaps and fizzes out, then a low,
// muffled roll of thunder through the water.
Sound lightning()
{
    constexpr double kLength = 1.8;
    Random random(kThunderSeed);
    Samples s(synth::samplesFor(kLength));
    // The crackle: bursts of bright noise, densest at the start.
    for (int i = 0; i < 26; ++i)
    {
        const double u = random.unit();
        const double t = 0.005 + 0.45 * u * u;
        const double len = random.range(0.006, 0.03);
        Samples burst = synth::noise(len, random);
        synth::highpass(burst, 2000);
        const float gain = static_cast<float>(0.5 * std::exp(-t * 5.0));
        synth::mixInto(s, burst, synth::samplesFor(t), gain);
    }
    // The roll: low noise swelling and ebbing, with a soft thump.
    Samples roll = synth::noise(kLength - 0.1, random);
    synth::lowpass(roll, 180);
    synth::lowpass(roll, 180);
    for (size_t i = 0; i < roll.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        const double env = std::min(1.0, t / 0.12) * std::exp(-t * 1.9) * (0.75 + 0.25 * std::sin(2 * kPi * 3.1 * t));
        roll[i] *= static_cast<float>(env);
    }
    // The roll at full scale before it is mixed in.
    float peak = 0.0f;
    for (float v : roll)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : roll)
            v /= peak;
    synth::mixInto(s, roll, synth::samplesFor(0.06), 0.8f);
    synth::mixInto(s, synth::bass(synth::midiHz(38), 0.5), synth::samplesFor(0.05), 0.5f);
    monoRoom(s, 0.7, 0.45, 0.3);
    soften(s, 3.0);
    synth::fadeOut(s, 0.4);
    return monoSound(std::move(s));
}
// A struck metal bit: a few inharmonic partials that ring out fast.
Samples clink(double hz, double seconds, double velocity)
{
    Samples s(synth::samplesFor(seconds));
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.28}, {8.93, 0.14}};
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::sin(2 * kPi * hz * p[0] * t) * std::exp(-t * (9.0 + 7.0 * p[0]));
        s[i] = static_cast<float>(v * velocity * std::min(1.0, t / 0.0015));
    }
    return s;
}

// A lock snaps open: a bright clink, then the loose links rattle apart.
Sound chainBreak()
{
    Random random(kChainSeed);
    Samples s(synth::samplesFor(0.6));
    synth::mixInto(s, clink(synth::midiHz(93), 0.4, 0.9), 0, 0.6f);
    synth::mixInto(s, clink(synth::midiHz(86), 0.4, 0.6), synth::samplesFor(0.012), 0.45f);
    for (int i = 0; i < 7; ++i)
    {
        const double at = 0.05 + i * 0.045 + random.range(-0.01, 0.01);
        const double hz = synth::midiHz(88 + random.below(10));
        const double velocity = 0.55 * std::exp(-i * 0.25);
        synth::mixInto(s, clink(hz, 0.2, velocity), synth::samplesFor(at), 0.5f);
    }
    monoRoom(s, 0.4, 0.55, 0.25);
    soften(s, 1.6);
    synth::fadeOut(s, 0.15);
    return monoSound(std::move(s));
}

// A stone cracks: a dull knock through the water and a crunch of grit.
Sound stoneCrack()
{
    Random random(kStoneSeed);
    Samples s(synth::samplesFor(0.55));
    Samples knock = synth::noise(0.09, random);
    synth::lowpass(knock, 900);
    for (size_t k = 0; k < knock.size(); ++k)
        knock[k] *= static_cast<float>(std::exp(-static_cast<double>(k) / (knock.size() * 0.25)));
    synth::mixInto(s, knock, 0, 0.9f);
    synth::mixInto(s, synth::bass(synth::midiHz(45), 0.2), 0, 0.35f);
    for (int i = 0; i < 14; ++i)
    {
        const double u = random.unit();
        const double at = 0.01 + 0.22 * u * u;
        Samples grit = synth::noise(random.range(0.004, 0.012), random);
        const double centre = random.range(900, 2200);
        synth::bandSweep(grit, centre, centre * 0.8, 3.0);
        synth::mixInto(s, grit, synth::samplesFor(at), static_cast<float>(0.5 * std::exp(-at * 6)));
    }
    monoRoom(s, 0.45, 0.6, 0.25);
    soften(s, 2.0);
    synth::fadeOut(s, 0.15);
    return monoSound(std::move(s));
}

// Coins spill: small bright clinks tumbling over one another.
Sound coins()
{
    Random random(kCoinSeed);
    Samples s(synth::samplesFor(0.8));
    for (int i = 0; i < 9; ++i)
    {
        const double u = random.unit();
        const double at = 0.5 * u * u;
        const int notes[] = {93, 97, 98, 100, 102};
        const double hz = synth::midiHz(notes[random.below(5)]) * random.range(0.99, 1.01);
        synth::mixInto(s, clink(hz, 0.3, random.range(0.4, 0.8)), synth::samplesFor(at), 0.45f);
    }
    monoRoom(s, 0.5, 0.5, 0.3);
    synth::fadeOut(s, 0.2);
    return monoSound(std::move(s));
}

// Gold comes free: a quick run of bells up the D major chord, glittering.
Sound goldFree()
{
    Random random(kGoldSeed);
    Samples s(synth::samplesFor(0.9));
    const int notes[] = {86, 90, 93, 98};
    for (int i = 0; i < 4; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(notes[i]), 0.55, 0.55 + 0.1 * i), synth::samplesFor(0.045 * i),
                       0.4f);
    for (int i = 0; i < 6; ++i)
    {
        const double at = 0.12 + random.range(0.0, 0.3);
        synth::mixInto(s, clink(synth::midiHz(102 + random.below(5)), 0.15, 0.3), synth::samplesFor(at), 0.3f);
    }
    monoRoom(s, 0.55, 0.45, 0.3);
    synth::fadeOut(s, 0.25);
    return monoSound(std::move(s));
}

// A piece pops off the board: a round bubble and a soft kalimba note.
Sound piecePop()
{
    Samples s(synth::samplesFor(0.32));
    synth::mixInto(s, synth::bubbleBlip(420, 0.09, 0.8), 0, 0.6f);
    synth::mixInto(s, synth::kalimba(synth::midiHz(81), 0.45), synth::samplesFor(0.01), 0.35f);
    monoRoom(s, 0.3, 0.6, 0.2);
    synth::fadeOut(s, 0.1);
    return monoSound(std::move(s));
}

// The bomb: a deep, muffled boom through the water, a rush, and the
// bubbles it leaves rising.
Sound blast()
{
    constexpr double kLength = 1.6;
    Random random(kBlastSeed);
    Samples s(synth::samplesFor(kLength));
    // The boom: a low tone falling away under a thump of noise.
    Samples boom(synth::samplesFor(0.9));
    double phase = 0;
    for (size_t i = 0; i < boom.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        phase += 2 * kPi * (38 + 60 * std::exp(-t * 9)) / style::kSampleRate;
        boom[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.004) * std::exp(-t * 4.5));
    }
    synth::mixInto(s, boom, 0, 0.9f);
    Samples rush = synth::noise(kLength - 0.2, random);
    synth::lowpass(rush, 420);
    synth::lowpass(rush, 420);
    for (size_t i = 0; i < rush.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        rush[i] *= static_cast<float>(std::min(1.0, t / 0.01) * std::exp(-t * 3.2));
    }
    float peak = 0.0f;
    for (float v : rush)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : rush)
            v /= peak;
    synth::mixInto(s, rush, 0, 0.6f);
    for (int i = 0; i < 12; ++i)
    {
        const double at = 0.25 + random.range(0.0, 0.9);
        const double hz = random.range(260, 640);
        synth::mixInto(s, synth::bubbleBlip(hz, 0.08, 0.9), synth::samplesFor(at), 0.18f);
    }
    monoRoom(s, 0.75, 0.5, 0.3);
    soften(s, 2.5);
    synth::fadeOut(s, 0.35);
    return monoSound(std::move(s));
}

// A resource sound: the WAV file and its SOUND item.
void addSound(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Sound& sound)
{
    tree.add(std::string("sound/") + file, encodeWav(sound));
    script.add(kAudioPart, kAudioHeading, ResourceItem::makeSound(name, file));
}
} // namespace

void synthBoardSounds(DataTree& tree, ResourceScript& script)
{
    addStreamedOgg(tree, "sound/crab_walk.ogg", crabWalk(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/molnia.ogg", lightning(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/09.ogg", blast(), style::kOggQualityEffect);
    addSound(tree, script, "sndChain", "snd_chain.wav", chainBreak());
    addSound(tree, script, "sndKamni", "snd_stone.wav", stoneCrack());
    addSound(tree, script, "sndCoins", "snd_coins.wav", coins());
    addSound(tree, script, "sndGold", "snd_gold.wav", goldFree());
    addSound(tree, script, "sndMove", "snd_pop.wav", piecePop());
}
