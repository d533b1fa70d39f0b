// The data generator and its data: how long the generator takes to make the
// whole game data tree, from drawing and synthesis to the files on disk, and
// how long the game takes to precache everything the resource script names
// (the loading screen's work; it needs a display, as the game does). The
// precache is timed call by call, without reading the script or freeing
// the objects afterwards, and its time is split by item type.
#include "Generator.h"
#include "RES_Items.h"
#include "c_VORN.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const char* const kSearchFolders[] = {"data", "sound", "script", "levels", "image", "lang", "font", "fsdata"};

void GenerateWholeTree(benchmark::State& state)
{
    const fs::path root = fs::temp_directory_path() / ("datagen_bench_" + std::to_string(getpid()));
    for (auto _ : state)
    {
        fs::remove_all(root);
        DataTree tree(root);
        generateGameData(tree);
        benchmark::DoNotOptimize(tree.commit());
    }
    fs::remove_all(root);
}

void PrecacheWholeTree(benchmark::State& state)
{
    c_VORN* core = vornCreate(1);
    core->SetState(STATE_FULLSCREEN, 0);
    if (!core->Initialize())
    {
        state.SkipWithError("the core needs a display (run under xvfb-run)");
        core->Release();
        return;
    }
    const fs::path game = TIDEWANDER_GAME_DIR;
    core->AttachFileSystem(game.c_str(), 0);
    for (const char* folder : kSearchFolders)
        core->AttachFileSystem((game / folder).c_str(), 0);
    const std::map<int, const char*> typeNames = {
        {RESTYPE_TEXTURE, "texture_ms"}, {RESTYPE_SPRITE, "sprite_ms"}, {RESTYPE_ANIMATION, "animation_ms"},
        {RESTYPE_VAF, "vaf_ms"},         {RESTYPE_FONT, "font_ms"},     {RESTYPE_SOUND, "sound_ms"},
        {RESTYPE_MUSIC, "music_ms"},     {RESTYPE_TEXT, "text_ms"}};
    std::map<int, double> byType;
    int items = 0;
    for (auto _ : state)
    {
        auto manager = std::make_unique<vornResMgr>();
        manager->LoadScript("nerilla.vrc");
        items = manager->GetItemCount();
        std::vector<bool> had(static_cast<size_t>(items));
        for (int i = 0; i < items; ++i)
            had[i] = manager->GetItem(i)->HasObject();
        double seconds = 0;
        for (;;)
        {
            const auto start = std::chrono::steady_clock::now();
            const bool more = manager->PrecacheNext(-1);
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!more)
                break;
            seconds += took;
            // The item this call made: the first one that has its object now.
            for (int i = 0; i < items; ++i)
                if (!had[i] && manager->GetItem(i)->HasObject())
                {
                    had[i] = true;
                    byType[manager->GetItem(i)->type] += took;
                    break;
                }
        }
        state.SetIterationTime(seconds);
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    for (const auto& [type, seconds] : byType)
        state.counters[typeNames.count(type) ? typeNames.at(type) : "other_ms"] =
            benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    core->DetachAllFileSystems();
    core->Shutdown();
    core->Release();
}
} // namespace

BENCHMARK(GenerateWholeTree)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(PrecacheWholeTree)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
