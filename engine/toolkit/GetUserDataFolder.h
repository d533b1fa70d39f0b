// Finds (and creates) the folder for the save files under the user's data
// folder; the path ends with '/', so file names can be appended directly.
#pragma once
#include <cstddef>

bool GetUserDataFolder(const char* subfolder, char* out, size_t outSize);
