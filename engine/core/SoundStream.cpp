// An Ogg Vorbis stream on one source with two buffers refilled in turn.
#include "SoundStream.h"

#include "Clock.h"
#include "SoundAL.h"

#include <AL/al.h>

#include <climits>
#include <utility>

namespace
{
// Milliseconds per fade step from the caller's value, within int range.
int fadeStepFrom(float fade)
{
    if (fade >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(fade);
}
} // namespace

SoundStream::SoundStream(bool audio, SoundFile file) : data(std::move(file))
{
    fadeTick = platform::NowMs();
    if (decoder.Open(data.Data(), data.Size()))
    {
        rate = decoder.Rate();
        channels = decoder.Channels();
    }
    format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    if (!audio)
        return;
    source = soundal::GenSource();
    for (unsigned int& buffer : buffers)
        buffer = soundal::GenBuffer();
}

SoundStream::~SoundStream()
{
    soundal::DeleteSource(source);
    for (unsigned int& buffer : buffers)
        soundal::DeleteBuffer(buffer);
}

bool SoundStream::CanPlay() const
{
    return source && buffers[0] && buffers[1] && decoder.IsOpen();
}

bool SoundStream::Fill(unsigned int buffer)
{
    if (!buffer || !decoder.IsOpen())
        return false;
    std::array<int16_t, kFillValues> values;
    int frames = decoder.Read(values.data(), kFillValues);
    if (frames <= 0)
        return false;
    alGetError();
    alBufferData(buffer, format, values.data(), frames * channels * static_cast<int>(sizeof(int16_t)), rate);
    return alGetError() == AL_NO_ERROR;
}

bool SoundStream::FillNext(unsigned int buffer)
{
    if (Fill(buffer))
        return true;
    if (!loop)
        return false;
    decoder.Rewind();
    return Fill(buffer);
}

void SoundStream::ApplyGain(float gain)
{
    soundal::SetGain(source, gain);
}

void SoundStream::Play(bool loopIt, float fade)
{
    loop = loopIt;
    if (!CanPlay())
        return;
    if (soundal::IsPaused(source))
    {
        alSourcePlay(source);
        return;
    }

    if (fade > 0.0f)
    {
        // A fade already running goes on from the level it reached.
        if (fadeState == FADE_NONE)
        {
            ApplyGain(0.0f);
            fadeLevel = 0.0f;
        }
        fadeState = FADE_IN;
        fadeStepMs = fadeStepFrom(fade);
        fadeTick = platform::NowMs();
    }
    else
    {
        fadeState = FADE_NONE;
        ApplyGain(volume);
    }
    if (playing)
        return;

    decoder.Rewind();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    // A sound shorter than one fill plays from the one buffer it filled.
    int queued = 0;
    for (unsigned int buffer : buffers)
    {
        if (!FillNext(buffer))
            break;
        alSourceQueueBuffers(source, 1, &buffer);
        ++queued;
    }
    if (queued == 0)
    {
        fadeState = FADE_NONE;
        return;
    }
    playing = true;
    alSourcePlay(source);
}

void SoundStream::Stop(float fade)
{
    if (!playing)
        return;
    if (fade > 0.0f)
    {
        if (fadeState == FADE_NONE)
            fadeLevel = 1.0f;
        fadeState = FADE_OUT;
        fadeStepMs = fadeStepFrom(fade);
        fadeTick = platform::NowMs();
        return;
    }
    fadeState = FADE_NONE;
    playing = false;
    alSourceStop(source);
}

int SoundStream::RefillProcessed(int count)
{
    if (count < 0)
    {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        count = processed;
    }
    int refilled = 0;
    for (; count > 0; --count)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // At the end of a stream that does not loop the buffer stays out and
        // the rest of the queue drains, so nothing plays twice.
        if (buffer && FillNext(buffer))
        {
            alSourceQueueBuffers(source, 1, &buffer);
            ++refilled;
        }
    }
    return refilled;
}

void SoundStream::Update()
{
    if (!playing || !source || soundal::IsPaused(source))
        return;

    // The mixer runs on its own thread, so the source may run dry at any
    // moment while the queue is looked at. Buffers refilled here are counted,
    // so that after a stop only the ones that really played are taken out.
    int refilled = RefillProcessed(-1);
    if (soundal::SourceState(source) == AL_STOPPED)
    {
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        RefillProcessed(queued - refilled);
        queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0)
        {
            // Played to the end: the stream has finished.
            fadeState = FADE_NONE;
            playing = false;
            return;
        }
        alSourcePlay(source); // the refills came too late: play on
    }

    const uint32_t now = platform::NowMs();
    const bool stepDue = now - fadeTick > static_cast<uint32_t>(fadeStepMs);
    switch (fadeState)
    {
    case FADE_NONE:
        playing = soundal::IsPlaying(source);
        break;
    case FADE_IN:
        if (!stepDue)
            break;
        fadeTick = now;
        fadeLevel += kFadeStep;
        if (fadeLevel >= 1.0f)
        {
            ApplyGain(volume);
            fadeState = FADE_NONE;
        }
        else
            ApplyGain(fadeLevel * volume);
        break;
    case FADE_OUT:
        if (!stepDue)
            break;
        fadeTick = now;
        fadeLevel -= kFadeStep;
        if (fadeLevel <= 0.0f)
            Stop(0.0f);
        else
            ApplyGain(fadeLevel * volume);
        break;
    }
}

void SoundStream::Pause()
{
    if (source)
        alSourcePause(source);
}

bool SoundStream::IsPaused() const
{
    return soundal::IsPaused(source);
}

void SoundStream::Resume()
{
    if (soundal::IsPaused(source))
        alSourcePlay(source);
}

void SoundStream::SetVolume(float v)
{
    volume = soundal::SafeVolume(v);
    if (fadeState == FADE_NONE)
        ApplyGain(volume);
}
