// The instruments and sound-shaping moves the game's sounds are made of:
// soft bell and kalimba tones, pads, a round bass, a breathy flute, bubble
// blips and filtered noise, mixed into mono or stereo buffers.
#pragma once
#include "Random.h"

#include <cstddef>
#include <vector>

using Samples = std::vector<float>;

namespace synth
{
// Frequency of a MIDI note in the tuning of Style.h.
double midiHz(double note);
size_t samplesFor(double seconds);

// Note voices, each a mono buffer starting at its onset with its own tail.
// Velocity 0..1 scales loudness and brightness.
Samples kalimba(double hz, double velocity);
Samples bell(double hz, double seconds, double velocity);
Samples pad(double hz, double seconds, double attack, double release);
Samples bass(double hz, double seconds);
Samples flute(double hz, double seconds, Random& random);
// A bubble: a sine whose pitch rises as it rings out.
Samples bubbleBlip(double hz, double seconds, double rise);
Samples noise(double seconds, Random& random);
// A sung syllable: a voice gliding from hz0 to hz1 through two vowel
// formants (f1, f2 in Hz), built from its harmonics, with a little vibrato.
Samples vowel(double hz0, double hz1, double seconds, double f1, double f2, double velocity);

// In-place shaping of whole buffers.
void lowpass(Samples& s, double cutoffHz);
void highpass(Samples& s, double cutoffHz);
// A resonant band-pass whose centre glides from f0 to f1 over the buffer.
void bandSweep(Samples& s, double f0, double f1, double q);
void fadeOut(Samples& s, double seconds);

// Adds src into dst from sample `at`, times gain. With wrap, what runs past
// the end continues at the start (for loops).
void mixInto(Samples& dst, const Samples& src, size_t at, float gain, bool wrap = false);
// The same into a stereo pair, placed by pan (-1 left .. 1 right).
void mixPanned(Samples& left, Samples& right, const Samples& src, size_t at, float gain, double pan,
               bool wrap = false);
// Interleaves a stereo pair.
Samples interleave(const Samples& left, const Samples& right);
} // namespace synth
