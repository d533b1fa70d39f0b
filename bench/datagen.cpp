// The data generator and its data: how long the generator takes to make the
// whole game data tree, from drawing and synthesis to the files on disk, and
// how long the game takes to precache everything the resource script names
// (the loading screen's work; it needs a display, as the game does).
#include "Generator.h"
#include "c_VORN.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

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
    int items = 0;
    for (auto _ : state)
    {
        vornResMgr manager;
        manager.LoadScript("nerilla.vrc");
        while (manager.PrecacheNext(-1))
            ;
        items = manager.GetItemCount();
    }
    state.counters["items"] = items;
    core->DetachAllFileSystems();
    core->Shutdown();
    core->Release();
}
} // namespace

BENCHMARK(GenerateWholeTree)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(PrecacheWholeTree)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
