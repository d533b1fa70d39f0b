// How loud a sound is heard, and levelling sounds to one loudness: the
// integrated loudness of broadcast practice (K-weighted mean square over
// 400 ms blocks, gated so silence and quiet tails do not count), in LUFS.
// Every sound of the game is levelled by it, so a window chime and the
// bubble wave sound equally loud whatever their peaks and lengths.
#pragma once
#include "Synth.h"

namespace synth
{
// The integrated loudness of interleaved samples at the style's sample rate,
// in LUFS; -inf for silence. A sound shorter than one block is measured as
// one block of its own length.
double loudness(const Samples& interleaved, int channels);

// Scales the samples to the target loudness, but never past the peak
// ceiling (a sound whose peaks would clip stays quieter). Returns the
// loudness reached.
double levelTo(Samples& interleaved, int channels, double targetLufs, double peakCeiling);
} // namespace synth
