// The undersea scene per frame: the update and the drawing of the busiest
// block of the game's own scene script (the one with the most entries),
// and of the block with the largest school of fish, with the game's own
// pictures and models, on a virtual clock. The school's block is also
// loaded whole, as every scene load loads the model once for each fish.
#include "AquaScript.h"
#include "Clock.h"
#include "GameDataCore.h"
#include "SmallFishObj.h"
#include "cAquarium.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kSeed = 5;
// Frames run before measuring, so the vents are bursting and rays flashing.
constexpr int kWarmUpFrames = 600;

// What a block of the script holds, as far as choosing one goes.
struct BlockSize
{
    std::string name;
    int entries = 0;
    int largestSchool = 0;
    std::string schoolModel; // the model name of the largest school
};

// The core on the game's data, with its resource manager.
struct Setup
{
    Setup() : game(kSeed, true), core(game.core) { blocks = ScanBlocks(); }

    std::vector<BlockSize> ScanBlocks()
    {
        std::vector<BlockSize> found;
        uint32 size = 0;
        char* text = static_cast<char*>(core->LoadFile(AquaScript::FILE_NAME, &size));
        if (!text)
            return found;
        AquaScript script(text, static_cast<int>(size));
        while (script.NextBlock(nullptr))
        {
            BlockSize b;
            b.name = script.BlockName();
            AquaEntry e;
            while (script.NextEntry(e))
            {
                ++b.entries;
                if (e.keyword == TK_FISH && e.I(1) > b.largestSchool)
                {
                    b.largestSchool = e.I(1);
                    b.schoolModel = e.S(0);
                }
            }
            found.push_back(b);
        }
        core->FreeFile(text);
        return found;
    }

    // The block with the most of what `size` counts (the first of equals).
    template <class F> std::string Largest(F size) const
    {
        std::string best;
        int most = -1;
        for (const BlockSize& b : blocks)
            if (size(b) > most)
            {
                most = size(b);
                best = b.name;
            }
        return best;
    }

    GameDataCore game;
    c_VORN* core;
    std::vector<BlockSize> blocks;
};

Setup& Core()
{
    static Setup setup;
    return setup;
}

// One block loaded, or only the largest school of one, and run for a
// while.
struct Stage
{
    explicit Stage(std::string name) : block(std::move(name))
    {
        scene.Load(block.c_str());
        WarmUp();
    }
    explicit Stage(const BlockSize& school) : block(school.name + " school alone")
    {
        AddSchool(scene, school);
        WarmUp();
    }
    ~Stage() { scene.Clear(); }

    static void AddSchool(cAquarium& scene, const BlockSize& school)
    {
        const std::string file = AquaScript::ModelFile(school.schoolModel.c_str());
        for (int i = 0; i < school.largestSchool; ++i)
            scene.Add(new SmallFishObj(file.c_str()));
    }
    void WarmUp()
    {
        for (int i = 0; i < kWarmUpFrames; ++i)
            Step();
    }
    void Step()
    {
        platform::AdvanceVirtualClock(kFrameMs);
        scene.Update(kFrameTime);
    }

    std::string block;
    cAquarium scene;
};

Stage& Busiest()
{
    static Stage stage(Core().Largest([](const BlockSize& b) { return b.entries; }));
    return stage;
}

const BlockSize& SchoolBlock()
{
    const std::string name = Core().Largest([](const BlockSize& b) { return b.largestSchool; });
    for (const BlockSize& b : Core().blocks)
        if (b.name == name)
            return b;
    static const BlockSize none;
    return none;
}

Stage& School()
{
    static Stage stage(SchoolBlock().name);
    return stage;
}

Stage& SchoolAlone()
{
    static Stage stage(SchoolBlock());
    return stage;
}

int FishIn(cAquarium& scene)
{
    int n = 0;
    PtrArray* list = scene.GetObjects();
    for (int i = 0; i < list->Count(); ++i)
        n += static_cast<AquaObj*>(list->At(i))->GetKind() == AQUA_FISH;
    return n;
}

void Report(benchmark::State& state, Stage& stage)
{
    state.SetLabel(stage.block);
    state.counters["objects"] = stage.scene.GetObjects()->Count();
    state.counters["fish"] = FishIn(stage.scene);
}

void Update(benchmark::State& state, Stage& stage)
{
    for (auto _ : state)
        stage.Step();
    Report(state, stage);
}

void UpdateAndDraw(benchmark::State& state, Stage& stage)
{
    c_VORN* core = Core().core;
    for (auto _ : state)
    {
        stage.Step();
        if (core->BeginScene(nullptr))
        {
            core->ClearBuffers(0xFF000000, true, true, false);
            stage.scene.Render();
            core->EndScene();
        }
    }
    Report(state, stage);
}

void SceneUpdate(benchmark::State& state)
{
    Update(state, Busiest());
}
BENCHMARK(SceneUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SceneUpdateAndDraw(benchmark::State& state)
{
    UpdateAndDraw(state, Busiest());
}
BENCHMARK(SceneUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Loading the block with the largest school: every fish reads its model
// and its skin again.
void SchoolSceneLoad(benchmark::State& state)
{
    const std::string block = SchoolBlock().name;
    cAquarium scene;
    for (auto _ : state)
        scene.Load(block.c_str());
    state.SetLabel(block);
    state.counters["fish"] = FishIn(scene);
    scene.Clear();
}
BENCHMARK(SchoolSceneLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The school's share of that: its fish made and freed again.
void SchoolAloneLoad(benchmark::State& state)
{
    const BlockSize& school = SchoolBlock();
    cAquarium scene;
    for (auto _ : state)
    {
        scene.Clear();
        Stage::AddSchool(scene, school);
    }
    state.SetLabel(school.name + " school alone");
    state.counters["fish"] = FishIn(scene);
    scene.Clear();
}
BENCHMARK(SchoolAloneLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void SchoolSceneUpdate(benchmark::State& state)
{
    Update(state, School());
}
BENCHMARK(SchoolSceneUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SchoolSceneUpdateAndDraw(benchmark::State& state)
{
    UpdateAndDraw(state, School());
}
BENCHMARK(SchoolSceneUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SchoolAloneUpdateAndDraw(benchmark::State& state)
{
    UpdateAndDraw(state, SchoolAlone());
}
BENCHMARK(SchoolAloneUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
