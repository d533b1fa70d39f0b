/*
 * Rates how loud interleaved samples sound and scales them in place to a wanted level. Each
 * channel runs through two filters in series, the squared results are added up per frame, and
 * overlapping blocks of that energy are averaged in two gated passes. The levelling measures
 * first, then applies one gain to all samples, so the balance between channels stays.
 */
#include "Loudness.h"

#include "Style.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kBlockSeconds = 0.4;
constexpr int kBlockOverlap = 4; // a block starts every quarter block
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kOffset = -0.691;
// The K-weighting: a high shelf for the head's effect on what reaches the
// ear, then a high pass for the ear's weak response to the lowest notes.
constexpr double kShelfHz = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kHighPassHz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

// The coefficients are already divided by a0, and their order matters because the builders below
// fill them by position. The last two inputs and outputs carry over between calls, so one instance
// may serve only one continuous signal.
struct Biquad
{
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad shelf()
{
    const double k = std::tan(kPi * kShelfHz / style::kSampleRate);
    const double vh = std::pow(10.0, kShelfGainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / kShelfQ + k * k;
    return {(vh + vb * k / kShelfQ + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / kShelfQ + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / kShelfQ + k * k) / a0};
}

Biquad highPass()
{
    const double k = std::tan(kPi * kHighPassHz / style::kSampleRate);
    const double a0 = 1 + k / kHighPassQ + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / kHighPassQ + k * k) / a0};
}

double toLufs(double meanSquare)
{
    // Zero energy becomes minus infinity, which fails every gate.
    return meanSquare > 0 ? kOffset + 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}
} // namespace

namespace synth
{
double loudness(const Samples& interleaved, int channels)
{
    if (channels < 1 || interleaved.size() < static_cast<size_t>(channels))
        return -std::numeric_limits<double>::infinity();
    const size_t frames = interleaved.size() / channels;
    // The weighted energy of every frame, summed over the channels.
    std::vector<double> energy(frames, 0.0);
    for (int c = 0; c < channels; ++c)
    {
        // Fresh filters for each channel, or the history of one would leak into the next.
        Biquad a = shelf(), b = highPass();
        for (size_t f = 0; f < frames; ++f)
        {
            const double z = b.run(a.run(interleaved[f * channels + c]));
            energy[f] += z * z;
        }
    }
    const size_t block = std::min(frames, samplesFor(kBlockSeconds));
    // A block under four frames would give a step of 0 and the loop below would never end.
    const size_t step = std::max<size_t>(1, block / kBlockOverlap);
    std::vector<double> blocks;
    double sum = 0;
    for (size_t f = 0; f < block; ++f)
        sum += energy[f];
    for (size_t start = 0;; start += step)
    {
        blocks.push_back(sum / block);
        // With 13 frames, a block of 8 and a step of 2, blocks start at 0, 2 and 4; the last frame
        // is left out.
        if (start + step + block > frames)
            break;
        for (size_t f = start; f < start + step; ++f)
            sum += energy[f + block] - energy[f];
    }
    auto gatedMean = [&](double gate)
    {
        double total = 0;
        int counted = 0;
        for (double z : blocks)
            if (toLufs(z) > gate)
            {
                total += z;
                ++counted;
            }
        return counted ? total / counted : 0.0;
    };
    const double ungated = gatedMean(kAbsoluteGate);
    if (ungated <= 0)
        return -std::numeric_limits<double>::infinity();
    // Equal numbers of blocks at -20 and -50 average about -23, so the second gate is -33 and the
    // result -20.
    return toLufs(gatedMean(toLufs(ungated) + kRelativeGate));
}

double levelTo(Samples& interleaved, int channels, double targetLufs, double peakCeiling)
{
    const double now = loudness(interleaved, channels);
    // Silence stays untouched, and the division by the peak below never meets zero.
    if (!std::isfinite(now))
        return now;
    float peak = 0;
    for (float v : interleaved)
        peak = std::max(peak, std::fabs(v));
    // From -26 to -20 asks for a gain of about 2, but a peak of 0.8 under a ceiling of 0.9 allows
    // 1.125, reaching about -25.
    const double gain = std::min(std::pow(10.0, (targetLufs - now) / 20), peakCeiling / peak);
    for (float& v : interleaved)
        v = static_cast<float>(v * gain);
    return now + 20 * std::log10(gain);
}
} // namespace synth
