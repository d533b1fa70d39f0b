// Test harness: a real core on a real window with the build's generated data
// attached as the application attaches it (the game folder, then its search
// folders) and a resource manager over "nerilla.vrc" installed as the
// game's g_resManager. Undone by the destructor.
#pragma once
#include "CoreHarness.h"
#include "vornResMgr.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support
{
class GameDataRig
{
public:
    static constexpr const char* GAME_FOLDER = "game";

    GameDataRig()
    {
        namespace fs = std::filesystem;
        if (!window.ok)
            return;
        const fs::path root = fs::absolute(GAME_FOLDER);
        attach(root);
        for (const char* folder : {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"})
            if (fs::exists(root / folder))
                attach(root / folder);
        manager = new vornResMgr();
        ok = manager->LoadScript("nerilla.vrc");
        g_resManager = manager;
    }
    ~GameDataRig()
    {
        g_resManager = nullptr;
        delete manager;
        for (const std::string& p : attached)
            window.core->DetachFileSystem(p.c_str());
    }
    GameDataRig(const GameDataRig&) = delete;
    GameDataRig& operator=(const GameDataRig&) = delete;

    // Draws one frame: cleared to `colour`, then `draw`; the back buffer is
    // read into pixels (width x height, ARGB).
    template <typename F> bool Frame(uint32_t colour, F&& draw)
    {
        VORN_Impl* core = window.core;
        if (!core->BeginScene(nullptr))
            return false;
        core->ClearBuffers(colour, true, true, false);
        draw();
        core->EndScene();
        return core->ReadBackPixels(nullptr, pixels, width, height);
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    CoreWindow window;
    vornResMgr* manager = nullptr;
    bool ok = false;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;

private:
    void attach(const std::filesystem::path& p)
    {
        if (window.core->AttachFileSystem(p.c_str(), 0))
            attached.push_back(p.string());
    }
    std::vector<std::string> attached;
};
} // namespace testing_support
