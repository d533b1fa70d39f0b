// The window icon. Linux executables carry no icon resources, so the data
// generator draws it in the game's style and the build compiles its pixels
// into the program (the icon is set before any data folder is attached).
#pragma once

void RegisterAppIcon(int iconId);
