// The build's generated game folder and its search folders, attached to the
// core as the application attaches them (the last attached is searched
// first), for the benchmarks that run with the game's own data; and the
// core such a benchmark opens.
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

// A windowed core without sound and with the z-buffer on, as the game runs,
// seeded and with the game folders attached; withDevice tells whether the
// window and its device came up. Released by the caller.
inline c_VORN* OpenGameCore(uint32 seed, bool& withDevice)
{
    c_VORN* core = vornCreate(1);
    core->SetState(STATE_FULLSCREEN, 0);
    core->SetState(STATE_USE_SOUND, 0);
    core->SetState(STATE_ZBUFFER, 1);
    withDevice = core->Initialize();
    core->SeedRandom(seed);
    AttachGameFolders(core);
    return core;
}
