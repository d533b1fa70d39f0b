// The sound object handed out by LoadSoundObject: it holds one effect id and
// its operations do nothing (the queries answer false and 0). Made by the
// core and deleted by FreeSoundObject.
#pragma once
#include "c_VORN.h"

class VORN_SOUND2_Impl : public VORN_SOUND2
{
  public:
    explicit VORN_SOUND2_Impl(int effectId) : id(effectId) {}
    ~VORN_SOUND2_Impl() override = default;

    void Play(intptr_t arg) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() override;
    bool IsPaused() override;
    void SetVolume(intptr_t arg) override;
    float GetVolume() override;

    int GetId() const { return id; }

  private:
    int id;
};
