// A round trip to the display server: when it returns, every event the
// server sent before now has arrived and waits in the window's queue. Kept
// apart because the display's own headers define names that clash with ours.
#pragma once

namespace platform
{
// `window` is the SDL_Window* of NativeWindow(); nothing happens without one,
// or on a display that needs no round trip.
void SyncWithDisplay(void* window);
} // namespace platform
