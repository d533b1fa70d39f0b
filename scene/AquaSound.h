// The one-shot sounds of the scene objects: each is streamed once at the
// player's effect volume. A listener (set by tests) hears the name of every
// sound started; nothing is owned here.
#pragma once
#include <functional>

class c_VORN;

class AquaSound
{
public:
    using Listener = std::function<void(const char* name)>;

    // Streams the file once at PlayerProfile::soundVolume.
    static void Play(c_VORN* core, const char* name);
    // An empty listener removes it.
    static void SetListener(Listener listener);

private:
    static Listener s_listener;
};
