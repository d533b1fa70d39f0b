/*
 * Adds a room's echo to stereo samples in place. process() sums both channels into one signal and
 * sends it through run() once for each side; there eight damped combs in parallel build the tail
 * and four all-passes in series blur it. The delay lines keep their contents between calls, so an
 * object used for a second sound starts with the tail of the first.
 */
#include "Reverb.h"

namespace
{
// Delay lengths in samples at 44.1 kHz; the right channel is a little longer
// so the room spreads wide.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;
// Size 0 to 1 gives a feedback of 0.7 to 0.98; at 1 or more the tail would not die away.
constexpr float kMinFeedback = 0.7f;
constexpr float kFeedbackRange = 0.28f;
} // namespace

Reverb::Reverb(double size, double damping)
    : m_feedback(kMinFeedback + kFeedbackRange * static_cast<float>(size)),
      m_damping(0.4f * static_cast<float>(damping))
{
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < kCombs; ++i)
            m_comb[c][i].buffer.assign(kCombLengths[i] + c * kStereoSpread, 0.0f);
        for (int i = 0; i < kAllPasses; ++i)
            m_allPass[c][i].buffer.assign(kAllPassLengths[i] + c * kStereoSpread, 0.0f);
    }
}

float Reverb::run(int channel, float input)
{
    float out = 0;
    for (Line& comb : m_comb[channel])
    {
        const float delayed = comb.buffer[comb.at];
        // A low-pass inside the loop: each round takes away more treble, so the tail darkens as it
        // fades.
        comb.store = delayed * (1 - m_damping) + comb.store * m_damping;
        comb.buffer[comb.at] = input + comb.store * m_feedback;
        if (++comb.at == comb.buffer.size())
            comb.at = 0;
        out += delayed;
    }
    for (Line& pass : m_allPass[channel])
    {
        const float delayed = pass.buffer[pass.at];
        pass.buffer[pass.at] = out + delayed * kAllPassFeedback;
        if (++pass.at == pass.buffer.size())
            pass.at = 0;
        out = delayed - out;
    }
    return out;
}

// Both channels need the same length, as the left one's size drives the loops.
void Reverb::process(Samples& left, Samples& right, double wet, bool loop)
{
    const float w = static_cast<float>(wet), dry = 1.0f - w * 0.5f;
    if (loop)
        // A first pass fills the room with the loop's own sound, so its
        // start already carries the tail of its end.
        for (size_t i = 0; i < left.size(); ++i)
        {
            const float in = (left[i] + right[i]) * kInputGain;
            run(0, in);
            run(1, in);
        }
    for (size_t i = 0; i < left.size(); ++i)
    {
        const float in = (left[i] + right[i]) * kInputGain;
        const float l = run(0, in), r = run(1, in);
        left[i] = left[i] * dry + l * w;
        right[i] = right[i] * dry + r * w;
    }
}
