/*
 * Gets the native display behind an SDL window and, under X11, waits in XSync until the server has
 * handled all requests sent.
 */
#include "DisplaySync.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform
{
void SyncWithDisplay(void* window)
{
    if (!window)
        return;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info))
        return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
#endif
}
} // namespace platform
