/*
 * Registers the compiled-in icon pixels with the platform under the caller's id.
 */
#include "AppIcon.h"

#include "AppIconPixels.h"
#include "Window.h"

void RegisterAppIcon(int iconId)
{
    platform::RegisterIcon({iconId, kAppIconWidth, kAppIconHeight, kAppIconPixels});
}
