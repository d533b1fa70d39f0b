/*
 * Renders short tones and noise into float buffers, then shapes and mixes them. A voice sizes its
 * buffer with samplesFor, steps a phase counted in cycles by the current frequency over kRate,
 * reads a Wavetable at that phase and multiplies by envelopes from Decay or attackRelease. Filters
 * and fades rewrite a buffer in place, while the mixers add one buffer into another without
 * limiting the sum, so the final level is left to the caller. The wavetables are function-local
 * statics reused between calls, and random input comes from the caller's Random, so call order
 * affects the result.
 */
#include "Synth.h"

#include "Style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr int kTableSize = 4096;
// bandSweep keeps its coefficients for this many samples, accepting a slightly stepped glide to
// save pow, sin and cos calls.
constexpr int kSweepBlock = 64;
constexpr double kRate = style::kSampleRate;

// One cycle of a tone made of a few harmonics, read by phase.
class Wavetable
{
  public:
    explicit Wavetable(std::initializer_list<double> harmonics)
    {
        for (int i = 0; i < kTableSize; ++i)
        {
            double v = 0;
            int k = 1;
            // Harmonic k makes k whole cycles over the table, so its ends meet. The amplitudes are
            // not normalised, so a sum of several can peak above 1.
            for (double a : harmonics)
                v += a * std::sin(kTwoPi * k++ * i / kTableSize);
            m_table[i] = static_cast<float>(v);
        }
        // A copy of the first entry past the end lets at() read m_table[i + 1] for the last i
        // without wrapping the index.
        m_table[kTableSize] = m_table[0];
    }
    // phase in cycles; any value.
    float at(double phase) const
    {
        // Subtracting the floor also wraps negative phases, which bell's modulation can produce:
        // -0.25 becomes 0.75, table position 3072.
        const double p = (phase - std::floor(phase)) * kTableSize;
        const int i = static_cast<int>(p);
        const double f = p - i;
        return static_cast<float>(m_table[i] + (m_table[i + 1] - m_table[i]) * f);
    }

  private:
    std::array<float, kTableSize + 1> m_table{};
};

const Wavetable& sineTable()
{
    static const Wavetable t({1.0});
    return t;
}

// exp(-t / tau), one sample at a time.
class Decay
{
  public:
    explicit Decay(double tau) : m_step(std::exp(-1.0 / (tau * kRate))) {}
    double next()
    {
        // The value is returned before it is stepped, so the first is exactly 1 and an onset
        // written as 1 - next() starts at exactly 0.
        const double v = m_value;
        m_value *= m_step;
        return v;
    }

  private:
    double m_step;
    double m_value = 1.0;
};

// A smooth start and end so no voice clicks.
double attackRelease(double t, double held, double attack, double release)
{
    // An attack of zero or less skips the ramp and with it the division.
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // Smoothstep flattens the slope at both ends of the ramp: 0.25 becomes 0.15625.
    a = a * a * (3 - 2 * a);
    // The release multiplies the attack curve instead of replacing it, so a note let go in
    // mid-attack fades from the level it had reached, without a jump.
    if (t > held)
        a *= std::exp(-(t - held) * 4.6 / release); // about -40 dB after the release time
    return a;
}
} // namespace

namespace synth
{
double midiHz(double note)
{
    // Note 69 gives kTuningA4 itself, and 12 notes more double it.
    return style::kTuningA4 * std::pow(2.0, (note - 69.0) / 12.0);
}

size_t samplesFor(double seconds)
{
    // Negative durations are clamped first, as a negative count would turn into a huge size_t.
    return static_cast<size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

Samples kalimba(double hz, double velocity)
{
    constexpr double kLength = 1.6;
    const Wavetable& sine = sineTable();
    Samples s(samplesFor(kLength));
    // The partial at 5.4 times the pitch uses tine, which dies ten times faster than body, so it
    // colours only the strike. It is scaled by velocity here and again in the output, so soft
    // notes are duller as well as quieter.
    Decay onset(0.002), body(0.45), tine(0.045), second(0.22);
    double p = 0;
    // The phase is left to grow unwrapped: wrapping p at 1 would make p * 5.4 jump, since 5.4 is
    // not a whole number.
    for (size_t i = 0; i < s.size(); ++i, p += hz / kRate)
    {
        const double v = sine.at(p) * body.next() + 0.22 * velocity * sine.at(p * 5.4) * tine.next() +
                         0.1 * sine.at(p * 2.0) * second.next();
        s[i] = static_cast<float>(velocity * (1 - onset.next()) * v);
    }
    return s;
}

Samples bell(double hz, double seconds, double velocity)
{
    constexpr double kModRatio = 3.5;
    const Wavetable& sine = sineTable();
    Samples s(samplesFor(seconds));
    Decay index(0.25), onset(0.003), ring(seconds * 0.3);
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i, p += hz / kRate)
    {
        // Phase modulation: the depth, 1.8 * velocity radians at the start, is divided by kTwoPi
        // because at() takes cycles. As index fades, the tone settles towards a plain sine.
        const double mod = 1.8 * velocity * index.next() * sine.at(p * kModRatio) / kTwoPi;
        s[i] = static_cast<float>(velocity * (1 - onset.next()) * ring.next() * sine.at(p + mod));
    }
    return s;
}

Samples pad(double hz, double seconds, double attack, double release)
{
    static const Wavetable tone({1.0, 0.45, 0.22, 0.12, 0.06});
    constexpr double kDetune = 0.0025;
    Samples s(samplesFor(seconds + release));
    // The two voices start apart in phase and are detuned by 0.25% up and down, so they beat
    // slowly: at 200 Hz, once a second.
    double p1 = 0, p2 = 0.37;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = i / kRate;
        p1 += hz * (1 + kDetune) / kRate;
        p2 += hz * (1 - kDetune) / kRate;
        s[i] = static_cast<float>(0.5 * (tone.at(p1) + tone.at(p2)) *
                                  attackRelease(t, seconds, attack, release));
    }
    lowpass(s, 1600);
    return s;
}

Samples bass(double hz, double seconds)
{
    static const Wavetable tone({1.0, 0.35, 0.1});
    constexpr double kRelease = 0.3;
    Samples s(samplesFor(seconds + kRelease));
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = i / kRate;
        p += hz / kRate;
        // Sags from full level towards 0.7 while the note is held; attackRelease does the actual
        // ending.
        const double decay = 0.7 + 0.3 * std::exp(-t / 0.35);
        s[i] = static_cast<float>(tone.at(p) * decay * attackRelease(t, seconds, 0.015, kRelease));
    }
    return s;
}

Samples flute(double hz, double seconds, Random& random)
{
    static const Wavetable tone({1.0, 0.18, 0.05});
    constexpr double kRelease = 0.25;
    constexpr double kVibratoHz = 5.0;
    constexpr double kVibratoDepth = 0.004;
    Samples breath = noise(seconds + kRelease, random);
    // Equal end frequencies make the sweep a fixed band, an octave above the note.
    bandSweep(breath, hz * 2, hz * 2, 2.0);
    Samples s(breath.size());
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = i / kRate;
        // Vibrato grows in over the first half second. It bends the frequency before it is summed
        // into the phase, so the wave stays continuous.
        const double vibrato = kVibratoDepth * std::min(1.0, t / 0.5) * std::sin(kTwoPi * kVibratoHz * t);
        p += hz * (1 + vibrato) / kRate;
        const double env = attackRelease(t, seconds, 0.08, kRelease);
        const double puff = 0.5 + 0.5 * std::exp(-t / 0.08);
        s[i] = static_cast<float>(env * (tone.at(p) + 0.35 * puff * breath[i]));
    }
    return s;
}

Samples bubbleBlip(double hz, double seconds, double rise)
{
    const Wavetable& sine = sineTable();
    Decay onset(0.002), ring(seconds * 0.3);
    Samples s(samplesFor(seconds));
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = i / kRate;
        // The pitch rises linearly: 320 Hz with a rise of 0.9 ends near 608 Hz.
        p += hz * (1 + rise * t / seconds) / kRate;
        s[i] = static_cast<float>((1 - onset.next()) * ring.next() * sine.at(p));
    }
    return s;
}

Samples vowel(double hz0, double hz1, double seconds, double f1, double f2, double velocity)
{
    constexpr int kHarmonics = 24;
    constexpr double kVibratoHz = 6.5, kVibratoDepth = 0.012;
    constexpr double kRelease = 0.05;
    const Wavetable& sine = sineTable();
    // How strongly a formant of this centre lets a frequency through.
    auto formant = [](double f, double centre)
    {
        // The width grows with the centre: at 500 Hz it is 150, so 650 Hz passes at half strength.
        const double width = centre * 0.18 + 60;
        const double d = (f - centre) / width;
        return 1.0 / (1.0 + d * d);
    };
    Samples s(samplesFor(seconds + kRelease));
    double p = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = i / kRate;
        // Clamped so that the pitch stays around hz1 during the release.
        const double u = std::min(1.0, t / seconds);
        // The glide is geometric, even in musical steps: halfway from 200 to 800 Hz is 400. Both
        // ends must be positive.
        const double hz = hz0 * std::pow(hz1 / hz0, u) * (1 + kVibratoDepth * std::sin(kTwoPi * kVibratoHz * t));
        p += hz / kRate;
        double v = 0;
        // Harmonics stop below half the sample rate, as higher ones would fold back as false
        // tones.
        for (int k = 1; k <= kHarmonics && k * hz < kRate * 0.45; ++k)
        {
            const double f = k * hz;
            const double gain = (formant(f, f1) + 0.7 * formant(f, f2) + 0.05) / k;
            v += gain * sine.at(p * k);
        }
        s[i] = static_cast<float>(velocity * v * attackRelease(t, seconds, 0.015, kRelease));
    }
    return s;
}

Samples noise(double seconds, Random& random)
{
    Samples s(samplesFor(seconds));
    for (float& v : s)
        v = static_cast<float>(random.range(-1.0, 1.0));
    return s;
}

void lowpass(Samples& s, double cutoffHz)
{
    // One-pole smoothing: each sample moves y by the share a of its distance to the input, and a
    // higher cutoff gives a larger share.
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    double y = 0;
    for (float& v : s)
    {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void highpass(Samples& s, double cutoffHz)
{
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    double low = 0;
    for (float& v : s)
    {
        low += a * (v - low);
        // What the low-pass follows is subtracted, leaving the fast changes.
        v = static_cast<float>(v - low);
    }
}

void bandSweep(Samples& s, double f0, double f1, double q)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (i % kSweepBlock == 0)
        {
            // A one-sample buffer would otherwise divide zero by zero.
            const double t = s.size() > 1 ? static_cast<double>(i) / (s.size() - 1) : 0;
            const double f = f0 * std::pow(f1 / f0, t);
            // The cap keeps w below pi, so alpha stays positive for a positive q and the filter
            // stable.
            const double w = kTwoPi * std::min(f, kRate * 0.45) / kRate;
            const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
            b0 = alpha / a0;
            b2 = -alpha / a0;
            a1 = -2 * std::cos(w) / a0;
            a2 = (1 - alpha) / a0;
        }
        const double x = s[i];
        // The middle input coefficient of this band-pass is zero, so x1 serves only to become x2.
        // The history carries over between blocks, which avoids a restart at each update.
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s[i] = static_cast<float>(y);
    }
}

void fadeOut(Samples& s, double seconds)
{
    // A fade longer than the buffer covers all of it. With n = 4 the gains are 1, 0.75, 0.5 and
    // 0.25, so the last sample is quiet but not zero.
    const size_t n = std::min(s.size(), samplesFor(seconds));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - n + i] *= static_cast<float>(n - i) / n;
}

void mixInto(Samples& dst, const Samples& src, size_t at, float gain, bool wrap)
{
    const size_t n = dst.size();
    // Also keeps the modulo below from dividing by zero.
    if (n == 0)
        return;
    for (size_t i = 0; i < src.size(); ++i)
    {
        size_t k = at + i;
        if (k >= n)
        {
            if (!wrap)
                break;
            // Modulo rather than one subtraction, so a source longer than dst can go round several
            // times. With n = 100, position 115 lands on 15.
            k %= n;
        }
        dst[k] += gain * src[i];
    }
}

void mixPanned(Samples& left, Samples& right, const Samples& src, size_t at, float gain, double pan,
               bool wrap)
{
    // Maps pan to an angle from 0 to pi/2, so the squared gains have a constant sum. The factor
    // sqrt(2) makes both sides equal gain at the centre; hard left gives about 1.41 times gain and
    // silence on the right.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    mixInto(left, src, at, static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0)), wrap);
    mixInto(right, src, at, static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0)), wrap);
}

Samples interleave(const Samples& left, const Samples& right)
{
    // The left buffer sets the length, so right must hold at least as many samples.
    Samples out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i)
    {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}
} // namespace synth
