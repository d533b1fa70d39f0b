// Checked OpenAL calls shared by sound effects and streams.
#include "SoundAL.h"

#include <AL/al.h>

#include <cmath>

namespace soundal
{
unsigned int GenSource()
{
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    return source;
}

unsigned int GenBuffer()
{
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    return buffer;
}

void DeleteSource(unsigned int& source)
{
    if (!source)
        return;
    // A stopped source has every queued buffer processed, so detaching them
    // all is allowed; only then can the buffers themselves be deleted.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    source = 0;
}

void DeleteBuffer(unsigned int& buffer)
{
    if (!buffer)
        return;
    alDeleteBuffers(1, &buffer);
    buffer = 0;
}

int SourceState(unsigned int source)
{
    ALint state = AL_INITIAL;
    if (source)
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool IsPlaying(unsigned int source)
{
    return SourceState(source) == AL_PLAYING;
}
bool IsPaused(unsigned int source)
{
    return SourceState(source) == AL_PAUSED;
}

float SafeVolume(float volume)
{
    return std::isfinite(volume) && volume > 0.0f ? volume : 0.0f;
}

void SetGain(unsigned int source, float gain)
{
    if (source)
        alSourcef(source, AL_GAIN, SafeVolume(gain));
}
} // namespace soundal
