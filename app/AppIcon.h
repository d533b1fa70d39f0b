// The window icon, drawn by the program itself (Linux executables carry no
// icon resources): a pearl in an open shell on deep water.
#pragma once

void RegisterAppIcon(int iconId);
