// scenepreview GAME_FOLDER BLOCK FRAMES OUT.png [--paper] [--seed N]
//   Loads the block from the game folder's data as the game does, runs the
//   scene for FRAMES frames of 1/60 s on a virtual clock with a fixed seed,
//   drawing every frame as the game does (over a stand-in paper page with
//   --paper, as the comic pages lie under "AquaIntro"), and writes the last
//   frame as a PNG. The device's first frame is not the game's look: until
//   a blend with depth writing has been drawn once, 2D drawing writes depth,
//   which hides the 3D fish.
#include "Clock.h"
#include "PngWriter.h"
#include "VORN_Impl.h"
#include "Window.h"
#include "cAquarium.h"
#include "vornResMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint32_t kFrameMs = 16;
const char* const kSearchFolders[] = {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"};

// A cream page with faint ruled lines and a few dark panels, standing in
// for the comic pages the intro scene is drawn over.
void drawPaper(c_VORN* core)
{
    auto rect = [&](float x1, float y1, float x2, float y2, uint32 colour)
    {
        vornQuad q{};
        q.v[0] = {x1, y1, 0.5f, colour, 0, 0};
        q.v[1] = {x2, y1, 0.5f, colour, 0, 0};
        q.v[2] = {x2, y2, 0.5f, colour, 0, 0};
        q.v[3] = {x1, y2, 0.5f, colour, 0, 0};
        q.blend = BLEND_DEFAULT;
        core->DrawQuad(&q);
    };
    rect(0, 0, kScreenW, kScreenH, 0xFFEFE3C8);
    rect(60, 60, 480, 360, 0xFF5A6E80);
    rect(540, 60, 964, 360, 0xFF8A5A4A);
    rect(60, 420, 964, 700, 0xFF4F7A6A);
    for (int y = 380; y < 410; y += 8)
        rect(60, static_cast<float>(y), 964, static_cast<float>(y + 2), 0xFF9A8C70);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf(stderr, "usage: scenepreview GAME_FOLDER BLOCK FRAMES OUT.png [--paper] [--seed N]\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::absolute(argv[1]);
    const char* block = argv[2];
    const int frames = std::atoi(argv[3]);
    const char* out = argv[4];
    bool paper = false;
    uint32_t seed = 1;
    for (int i = 5; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--paper") == 0)
            paper = true;
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    }

    platform::IgnoreDeviceInput(true);
    platform::UseVirtualClock(1000, 0);
    auto* core = static_cast<VORN_Impl*>(vornCreate(1));
    core->SetState(STATE_FULLSCREEN, 0);
    core->SetState(STATE_SCREEN_WIDTH, kScreenW);
    core->SetState(STATE_SCREEN_HEIGHT, kScreenH);
    core->SetState(STATE_ZBUFFER, 1);
    core->SetState(STATE_DONT_SUSPEND, 1);
    if (!core->Initialize())
    {
        std::fprintf(stderr, "scenepreview: no window (run under xvfb-run)\n");
        return 1;
    }
    core->SeedRandom(seed);
    core->AttachFileSystem(root.c_str(), 0);
    for (const char* folder : kSearchFolders)
        if (std::filesystem::exists(root / folder))
            core->AttachFileSystem((root / folder).c_str(), 0);

    int status = 0;
    {
        vornResMgr resources;
        if (!resources.LoadScript("nerilla.vrc"))
            std::fprintf(stderr, "scenepreview: no nerilla.vrc in %s\n", root.c_str());
        g_resManager = &resources;
        cAquarium scene;
        scene.Load(block);
        std::printf("%s: %d objects, background %s\n", block, scene.GetObjects()->Count(),
                    scene.GetBackground() ? "yes" : "no");
        auto draw = [&]
        {
            core->BeginScene(nullptr);
            core->ClearBuffers(0xFF000000, true, true, false);
            if (paper)
                drawPaper(core);
            scene.Render();
            core->EndScene();
        };
        for (int f = 0; f < frames; ++f)
        {
            platform::AdvanceVirtualClock(kFrameMs);
            scene.Update(kFrameTime);
            if (f + 1 < frames)
                draw();
        }
        draw();

        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        if (!core->ReadBackPixels(nullptr, pixels, w, h))
        {
            std::fprintf(stderr, "scenepreview: cannot read the frame back\n");
            status = 1;
        }
        else
        {
            std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
            for (size_t i = 0; i < pixels.size(); ++i)
            {
                rgba[i * 4 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
                rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
                rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
                rgba[i * 4 + 3] = 0xFF;
            }
            std::vector<uint8_t> png;
            std::string error;
            if (!fontbake::EncodePng(rgba, w, h, png, error))
            {
                std::fprintf(stderr, "scenepreview: %s\n", error.c_str());
                status = 1;
            }
            else
                std::ofstream(out, std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()),
                           static_cast<std::streamsize>(png.size()));
        }
        scene.Clear();
        g_resManager = nullptr;
    }
    core->Shutdown();
    core->Release();
    return status;
}
