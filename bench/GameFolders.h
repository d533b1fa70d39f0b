// The build's generated game folder and its search folders, attached to the
// core as the application attaches them (the last attached is searched
// first), for the benchmarks that run with the game's own data.
#pragma once
#include "c_VORN.h"

#include <filesystem>

inline void AttachGameFolders(c_VORN* core)
{
    static const char* const kSearchFolders[] = {"data",  "sound", "script", "levels",
                                                 "image", "lang",  "font",   "fsdata"};
    const std::filesystem::path root = TIDEWANDER_GAME_DIR;
    core->AttachFileSystem(root.c_str(), 0);
    for (const char* folder : kSearchFolders)
        if (std::filesystem::exists(root / folder))
            core->AttachFileSystem((root / folder).c_str(), 0);
}
