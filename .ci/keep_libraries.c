/* Preloaded into the sanitizer test run only. Libraries a process loads at
 * run time (Mesa's driver, EGL, SDL's X11 helpers) then stay loaded until it
 * ends, so the leak check at exit still scans the memory their globals point
 * to, and names the library of each frame the suppressions are matched on. */
#include <stddef.h>

int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
