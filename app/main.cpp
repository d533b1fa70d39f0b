// Program entry: refreshes the logo images, makes the save folder, runs the
// application, and afterwards starts the outside programs that are present.
#include "AppIcon.h"
#include "CApp.h"
#include "GetUserDataFolder.h"
#include "System.h"

#include <cstdio>
#include <string>

namespace
{
constexpr int kIconId = 1000;
constexpr int kExitNormal = 0;
constexpr int kExitStartFailed = 2;

// The "logo" folder belongs to the game's data: it is not made here, and a
// missing one leaves the logo screen its fallback picture.
void refreshLogoImages()
{
    for (const std::string& name : platform::ListFiles("logo", ".jpg"))
        platform::DeleteFileAt("logo/" + name);
    if (platform::CopyFileOver("fsdata/splash2.jpg", "logo/logo1.jpg"))
        platform::CopyFileOver("fsdata/splash1.jpg", "logo/logo2.jpg");
    else
        platform::CopyFileOver("fsdata/splash1.jpg", "logo/logo1.jpg");
}

void startOutsidePrograms()
{
    if (platform::FileExists("Play.url"))
        platform::SpawnDetached("data/game.dat", "");
    if (platform::FileExists("fscommand/wgame.exe"))
        platform::SpawnDetached("fscommand/wgame.exe", "fscommand");
}
} // namespace

int main()
{
    refreshLogoImages();
    char userFolder[260] = {};
    if (!GetUserDataFolder("Nerilla", userFolder, sizeof userFolder))
        fprintf(stderr, "tidewander: cannot create the save folder; progress will not be kept\n");
    RegisterAppIcon(kIconId);

    CApp* app = new CApp();
    bool started = app->Start(userFolder, "Tidewander");
    delete app;

    startOutsidePrograms();
    if (!started)
    {
        fprintf(stderr, "tidewander: the game could not start (no display or no OpenGL 3.3 driver)\n");
        return kExitStartFailed;
    }
    return kExitNormal;
}
