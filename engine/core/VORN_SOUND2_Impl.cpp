// The sound object: an effect id behind an interface whose operations are
// inert by design; the game plays its effects through the core by id.
#include "VORN_SOUND2_Impl.h"

void VORN_SOUND2_Impl::Play(intptr_t) {}
void VORN_SOUND2_Impl::Stop() {}
void VORN_SOUND2_Impl::Pause() {}
void VORN_SOUND2_Impl::Resume() {}
bool VORN_SOUND2_Impl::IsPlaying()
{
    return false;
}
bool VORN_SOUND2_Impl::IsPaused()
{
    return false;
}
void VORN_SOUND2_Impl::SetVolume(intptr_t) {}
float VORN_SOUND2_Impl::GetVolume()
{
    return 0.0f;
}
