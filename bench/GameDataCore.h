// The core the benchmarks that run with the game's own data stand on: a
// windowed core without sound on a virtual clock with a fixed seed, the
// build's game folder and its search folders attached as the application
// attaches them (the last attached is searched first), and a resource
// manager over "nerilla.vrc" installed as g_resManager. Undone by the
// destructor; the benchmark's own objects go before it.
#pragma once
#include "Clock.h"
#include "c_VORN.h"
#include "vornResMgr.h"

#include <filesystem>
#include <memory>

class GameDataCore
{
  public:
    GameDataCore(uint32 seed, bool zbuffer)
    {
        static const char* const kSearchFolders[] = {"data",  "sound", "script", "levels",
                                                     "image", "lang",  "font",   "fsdata"};
        platform::UseVirtualClock(1000, 0);
        core = vornCreate(1);
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_USE_SOUND, 0);
        if (zbuffer)
            core->SetState(STATE_ZBUFFER, 1);
        withDevice = core->Initialize();
        core->SeedRandom(seed);
        const std::filesystem::path root = TIDEWANDER_GAME_DIR;
        core->AttachFileSystem(root.c_str(), 0);
        for (const char* folder : kSearchFolders)
            if (std::filesystem::exists(root / folder))
                core->AttachFileSystem((root / folder).c_str(), 0);
        resources = std::make_unique<vornResMgr>("nerilla.vrc");
        g_resManager = resources.get();
    }
    ~GameDataCore()
    {
        g_resManager = nullptr;
        resources.reset();
        if (withDevice)
            core->Shutdown();
        core->Release();
    }
    GameDataCore(const GameDataCore&) = delete;
    GameDataCore& operator=(const GameDataCore&) = delete;

    c_VORN* core = nullptr;
    bool withDevice = false;
    std::unique_ptr<vornResMgr> resources;
};
