// Sound: effects, music and one-shot streams. Without an audio device every
// call does nothing and every query answers "not playing".
#include "VORN_Impl.h"

void VORN_Impl::InitSound() {}
void VORN_Impl::DoneSound() {}
void VORN_Impl::UpdateSound(float) {}
int VORN_Impl::LoadSound(const char*) { return 0; }
void VORN_Impl::FreeSound(int) {}
void VORN_Impl::FreeAllSounds() {}
void VORN_Impl::PlaySound(int, bool) {}
void VORN_Impl::PlaySoundOverlapped(int) {}
void VORN_Impl::StopSound(int) {}
void VORN_Impl::PauseAllAudio(bool) {}
void VORN_Impl::PauseSound(int) {}
bool VORN_Impl::IsSoundPaused(int) { return false; }
bool VORN_Impl::IsSoundPlaying(int) { return false; }
void VORN_Impl::SetSoundVolume(int, float) {}
float VORN_Impl::GetSoundVolume(int) { return 0.0f; }
void VORN_Impl::SetSoundMasterVolume(float volume) { soundMasterVolume = volume; }
float VORN_Impl::GetSoundMasterVolume() { return soundMasterVolume; }
void VORN_Impl::PlayStreamOnce(const char*, float) {}
int VORN_Impl::LoadMusic(const char*) { return 0; }
void VORN_Impl::FreeMusic(int) {}
void VORN_Impl::FreeAllMusic() {}
void VORN_Impl::PlayMusic(int, bool, float) {}
void VORN_Impl::StopMusic(int, float) {}
void VORN_Impl::PauseMusic(int) {}
void VORN_Impl::SetMusicVolume(int, float) {}
float VORN_Impl::GetMusicVolume(int) { return 0.0f; }
bool VORN_Impl::IsMusicPaused(int) { return false; }
bool VORN_Impl::IsMusicPlaying(int) { return false; }
bool VORN_Impl::IsMusicLoaded(int) { return false; }
void VORN_Impl::SetMusicMasterVolume(float volume) { musicMasterVolume = volume; }
float VORN_Impl::GetMusicMasterVolume() { return musicMasterVolume; }
VORN_SOUND2* VORN_Impl::LoadSoundObject(const char*) { return nullptr; }
void VORN_Impl::FreeSoundObject(VORN_SOUND2*) {}
