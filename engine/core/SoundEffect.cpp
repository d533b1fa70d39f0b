// A sound effect: one buffer, its own source and a ring of overlapping copies.
#include "SoundEffect.h"

#include "SoundAL.h"
#include "SoundPcm.h"

#include <AL/al.h>

SoundEffect::SoundEffect(bool audio, const uint8_t* data, size_t size)
{
    if (!audio)
        return;
    buffer = soundal::GenBuffer();
    source = soundal::GenSource();
    // Whichever name was made is kept and freed by the destructor.
    if (!buffer || !source)
        return;

    SoundPcm pcm;
    if (!pcm.Decode(data, size))
        return;
    // Clears any older error, so the check below judges alBufferData alone.
    alGetError();
    alBufferData(buffer, pcm.format, pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()), pcm.rate);
    if (alGetError() != AL_NO_ERROR)
        return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    format = pcm.format;
    rate = pcm.rate;
    loaded = true;
}

SoundEffect::~SoundEffect()
{
    // Sources go first, because OpenAL refuses to delete a buffer that one still holds.
    for (unsigned int& copy : ring)
        soundal::DeleteSource(copy);
    soundal::DeleteSource(source);
    soundal::DeleteBuffer(buffer);
}

void SoundEffect::Play(bool loop)
{
    if (!source)
        return;
    soundal::SetGain(source, volume);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source); // restarts from the beginning when already playing
}

void SoundEffect::PlayOverlapped()
{
    // A silent effect has nothing to overlap, and its copies would never be
    // cleaned up.
    if (!loaded)
        return;
    unsigned int copy = soundal::GenSource();
    if (!copy)
        return;
    soundal::DeleteSource(ring[static_cast<size_t>(ringPos)]); // the 17th copy cuts off the oldest
    ring[static_cast<size_t>(ringPos)] = copy;
    // Wraps round, so once the ring is full the next slot is the one filled longest ago.
    ringPos = (ringPos + 1) % kRingSize;

    alSourcei(copy, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(copy, AL_PITCH, 1.0f);
    soundal::SetGain(copy, volume);
    alSourcei(copy, AL_LOOPING, AL_FALSE);
    alSourcePlay(copy);
}

// Acts on the effect's own source only; the overlapping copies play on.
void SoundEffect::Stop()
{
    if (source)
        alSourceStop(source);
}

void SoundEffect::Pause()
{
    if (source)
        alSourcePause(source);
}

void SoundEffect::Resume()
{
    // alSourcePlay would restart a source that is playing or stopped, so only a paused one is
    // passed on.
    if (soundal::IsPaused(source))
        alSourcePlay(source);
}

bool SoundEffect::IsPlaying() const
{
    return soundal::IsPlaying(source);
}
bool SoundEffect::IsPaused() const
{
    return soundal::IsPaused(source);
}

void SoundEffect::SetGain(float gain)
{
    // Kept for the next Play and for later copies; copies already made keep their gain.
    volume = soundal::SafeVolume(gain);
    soundal::SetGain(source, volume);
}

void SoundEffect::Update(float dt)
{
    ringTimer += dt;
    if (ringTimer < kRingCleanupPeriod)
        return;
    // Sweeping once a period spares a state query per copy on each update. Paused or playing
    // copies stay.
    ringTimer = 0.0f;
    for (unsigned int& copy : ring)
        if (copy && soundal::SourceState(copy) == AL_STOPPED)
            soundal::DeleteSource(copy);
}
