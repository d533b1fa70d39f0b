/*
 * Tells the listener first, even without a core, so a test hears the name when nothing can stream.
 */
#include "AquaSound.h"

#include "PlayerProfile.h"
#include "c_VORN.h"

#include <utility>

AquaSound::Listener AquaSound::s_listener;

void AquaSound::Play(c_VORN* core, const char* name)
{
    if (s_listener)
        s_listener(name);
    if (core)
        core->PlayStreamOnce(name, g_playerProfile.soundVolume);
}

void AquaSound::SetListener(Listener listener) { s_listener = std::move(listener); }
