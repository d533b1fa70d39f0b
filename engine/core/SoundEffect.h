// One loaded sound effect: the decoded sound in one OpenAL buffer, its own
// source (one voice: playing again restarts it) and a ring of sources for
// copies that overlap. The core's effect table owns its effects.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class SoundEffect
{
  public:
    static constexpr int kRingSize = 16;
    // Seconds of summed frame time between clean-ups of finished ring copies.
    static constexpr float kRingCleanupPeriod = 0.5f;

    // With audio, generates the buffer and the own source and decodes the
    // file (WAV or Ogg Vorbis); a missing or undecodable file gives a silent
    // effect. Without audio, nothing is generated and the effect is silent.
    SoundEffect(bool audio, const uint8_t* data, size_t size);
    // Deletes the ring copies and the own source before the buffer they hold.
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    void Play(bool loop);
    void PlayOverlapped();
    void Stop();
    void Pause();
    // Plays the own source on when it is paused.
    void Resume();
    bool IsPlaying() const;
    bool IsPaused() const;

    // The gain given to the sources from now on, made safe for OpenAL.
    void SetGain(float gain);
    // Adds dt to the ring timer and deletes finished copies when it is due.
    void Update(float dt);

    bool IsLoaded() const { return loaded; }
    unsigned int Source() const { return source; }
    // The ring slot's source, 0 when the slot is empty.
    unsigned int RingSource(int slot) const { return ring[static_cast<size_t>(slot)]; }

    // The volume set by the game, before the master volume; kept by the core.
    float level = 1.0f;

  private:
    bool loaded = false;
    unsigned int source = 0;
    int format = 0;
    int rate = 0;
    unsigned int buffer = 0;
    float volume = 1.0f;
    int ringPos = 0;
    std::array<unsigned int, kRingSize> ring{};
    float ringTimer = 0.0f;
};
