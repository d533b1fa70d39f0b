// The sounds of the undersea scene: the gurgle of a bubble vent letting a
// burst of bubbles go.
#include "Loudness.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint64_t kVentSeed = 311;
constexpr double kVentSeconds = 2.2;
constexpr int kVentBubbles = 70;
// How hard the burst's peaks are rounded off (tanh drive).
constexpr double kSoftClip = 3.0;

// A burst of bubbles: a soft gush of water and many blips, most early on,
// their pitch rising as they go up, spread a little across.
Sound ventBurst()
{
    Random random(kVentSeed);
    Samples left(synth::samplesFor(kVentSeconds)), right(synth::samplesFor(kVentSeconds));
    Samples gush = synth::noise(1.2, random);
    synth::bandSweep(gush, 250, 900, 1.5);
    for (size_t i = 0; i < gush.size(); ++i)
    {
        const double t = static_cast<double>(i) / gush.size();
        gush[i] *= static_cast<float>(std::min(1.0, t / 0.08) * std::exp(-t * 3.5));
    }
    synth::mixPanned(left, right, gush, 0, 0.3f, 0.0);
    for (int b = 0; b < kVentBubbles; ++b)
    {
        const double u = random.unit();
        const double t = 1.5 * u * u;
        const double hz = random.range(380, 1300);
        const double length = random.range(0.04, 0.1);
        const double rise = random.range(0.8, 1.6);
        const float gain = static_cast<float>(random.range(0.15, 0.45) * (1.0 - 0.5 * u));
        const double pan = random.range(-0.35, 0.35);
        synth::mixPanned(left, right, synth::bubbleBlip(hz, length, rise), synth::samplesFor(t), gain, pan);
    }
    Reverb(0.5, 0.55).process(left, right, 0.3, false);
    Samples s = synth::interleave(left, right);
    // The blips' sharp peaks are rounded off, so the burst can be as loud as
    // the other sounds without clipping.
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : s)
            v = static_cast<float>(std::tanh(kSoftClip * v / peak) / std::tanh(kSoftClip));
    synth::fadeOut(s, 0.4);
    synth::levelTo(s, 2, style::kLoudnessEffect, style::kPeakCeiling);
    Sound out;
    out.channels = 2;
    out.rate = style::kSampleRate;
    out.samples = std::move(s);
    return out;
}
} // namespace

void synthSceneSounds(DataTree& tree)
{
    addStreamedOgg(tree, "sound/bubbles.ogg", ventBurst(), style::kOggQualityEffect);
}
