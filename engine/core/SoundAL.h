// Checked OpenAL calls shared by sound effects and streams. Object names are
// plain unsigned ints (0 is "none"), so a failed generation never leaves an
// uninitialised name behind, and every call on name 0 is skipped: objects of
// a layer without an audio device make no OpenAL call at all.
#pragma once

namespace soundal
{
// A new source with pitch 1.0 and gain 1.0, or 0 when none could be made.
unsigned int GenSource();
// A new buffer, or 0 when none could be made.
unsigned int GenBuffer();
// Stops the source, detaches its buffers and deletes it; the name becomes 0.
void DeleteSource(unsigned int& source);
// Deletes a buffer no source holds any more; the name becomes 0.
void DeleteBuffer(unsigned int& buffer);

// The source's state (AL_INITIAL for source 0).
int SourceState(unsigned int source);
bool IsPlaying(unsigned int source);
bool IsPaused(unsigned int source);

// A volume fit for OpenAL: NaN, infinities and negatives become 0.
float SafeVolume(float volume);
// Sets the source's gain to SafeVolume(gain).
void SetGain(unsigned int source, float gain);
} // namespace soundal
