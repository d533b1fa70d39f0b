// The undersea scene per frame: the update and the drawing of the busiest
// block of the game's own scene script (the one with the most objects),
// with the game's own pictures, on a virtual clock.
#include "AquaScript.h"
#include "Clock.h"
#include "GameFolders.h"
#include "cAquarium.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kSeed = 5;
// Frames run before measuring, so the vents are bursting and rays flashing.
constexpr int kWarmUpFrames = 600;

struct Setup
{
    Setup()
    {
        platform::UseVirtualClock(1000, 0);
        core = OpenGameCore(kSeed, withDevice);
        resources = std::make_unique<vornResMgr>("nerilla.vrc");
        g_resManager = resources.get();
        block = BusiestBlock();
        scene = std::make_unique<cAquarium>();
        scene->Load(block.c_str());
        for (int i = 0; i < kWarmUpFrames; ++i)
            Step();
    }
    ~Setup()
    {
        scene.reset();
        g_resManager = nullptr;
        resources.reset();
        if (withDevice)
            core->Shutdown();
        core->Release();
    }

    std::string BusiestBlock()
    {
        uint32 size = 0;
        char* text = static_cast<char*>(core->LoadFile(AquaScript::FILE_NAME, &size));
        std::string best;
        if (!text)
            return best;
        AquaScript script(text, static_cast<int>(size));
        int most = -1;
        while (script.NextBlock(nullptr))
        {
            const std::string name = script.BlockName();
            int entries = 0;
            AquaEntry e;
            while (script.NextEntry(e))
                ++entries;
            if (entries > most)
            {
                most = entries;
                best = name;
            }
        }
        core->FreeFile(text);
        return best;
    }

    void Step()
    {
        platform::AdvanceVirtualClock(kFrameMs);
        scene->Update(kFrameTime);
    }

    c_VORN* core = nullptr;
    bool withDevice = false;
    std::unique_ptr<vornResMgr> resources;
    std::unique_ptr<cAquarium> scene;
    std::string block;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void Report(benchmark::State& state, Setup& setup)
{
    state.SetLabel(setup.block);
    state.counters["objects"] = setup.scene->GetObjects()->Count();
}

void SceneUpdate(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state)
        setup.Step();
    Report(state, setup);
}
BENCHMARK(SceneUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SceneUpdateAndDraw(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state)
    {
        setup.Step();
        if (setup.core->BeginScene(nullptr))
        {
            setup.core->ClearBuffers(0xFF000000, true, true, false);
            setup.scene->Render();
            setup.core->EndScene();
        }
    }
    Report(state, setup);
}
BENCHMARK(SceneUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
