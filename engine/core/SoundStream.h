// One Ogg Vorbis file played while it decodes: the whole file stays in
// memory and two small OpenAL buffers are refilled in turn as the source
// uses them up. Serves music (looping, fades, pause) and one-shot streams.
// The core's music table and stream slots own their streams.
#pragma once
#include "SoundFile.h"
#include "SoundOggDecoder.h"

#include <array>
#include <cstdint>

class SoundStream
{
  public:
    // 16-bit values decoded into one buffer per fill.
    static constexpr int kFillValues = 8192;
    static constexpr int kBufferCount = 2;
    // A fade moves the level by this much per step.
    static constexpr float kFadeStep = 0.01f;
    // Milliseconds between fade steps until a fade sets its own.
    static constexpr int kDefaultFadeStepMs = 10000;

    enum FadeState
    {
        FADE_NONE = 0,
        FADE_IN = 1,
        FADE_OUT = 2
    };

    // Opens a decoder over the file (a missing file or one that is not Ogg
    // Vorbis has none and plays nothing) and, with audio, generates the
    // source and both buffers. Without audio the stream never plays.
    SoundStream(bool audio, SoundFile file);
    // Stops the source and detaches its queue before deleting the source and
    // then the buffers, so nothing is left attached.
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Decodes the next values into buffer and uploads them; false when the
    // stream has nothing left.
    bool Fill(unsigned int buffer);
    // Starts from the beginning (or resumes when paused); fade > 0 fades in
    // with a step every `fade` milliseconds.
    void Play(bool loop, float fade);
    // Stops at once, or fades out with a step every `fade` milliseconds.
    void Stop(float fade);
    // Refills used buffers, rewinds when looping, and runs the fade.
    void Update();
    void Pause();
    bool IsPaused() const;
    void Resume();
    void SetVolume(float v);
    float GetVolume() const { return volume; }

    bool IsPlaying() const { return playing; }
    bool HasDecoder() const { return decoder.IsOpen(); }
    unsigned int Source() const { return source; }
    unsigned int Buffer(int i) const { return buffers[static_cast<size_t>(i)]; }
    int GetFadeState() const { return fadeState; }

  private:
    bool CanPlay() const;
    // Fill, and when looping rewind at the end and fill from the start.
    bool FillNext(unsigned int buffer);
    // Takes `count` used buffers off the front of the queue (all the
    // processed ones when count < 0), refills and queues them again; answers
    // how many were queued again.
    int RefillProcessed(int count);
    void ApplyGain(float gain);

    SoundFile data; // declared before the decoder, which reads it
    unsigned int source = 0;
    int format = 0;
    int rate = 0;
    std::array<unsigned int, kBufferCount> buffers{};
    int channels = 0;
    SoundOggDecoder decoder;
    bool loop = false;
    bool playing = false;
    float volume = 1.0f;
    int fadeState = FADE_NONE;
    float fadeLevel = 0.0f;
    uint32_t fadeTick = 0;
    int fadeStepMs = kDefaultFadeStepMs;
};
