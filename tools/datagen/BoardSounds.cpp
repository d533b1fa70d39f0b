// The match-3 board's one-shot sounds: the crab scuttling along the board
// and the storm's lightning, soft and under water like every sound here.
#include "Sounds.h"
#include "Style.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kScuttleSeed = 501;
constexpr uint64_t kThunderSeed = 502;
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
} // namespace

void synthBoardSounds(DataTree& tree)
{
    addStreamedOgg(tree, "sound/crab_walk.ogg", crabWalk(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/molnia.ogg", lightning(), style::kOggQualityEffect);
}
