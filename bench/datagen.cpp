// How long the data generator takes to make the whole game data tree, from
// drawing and synthesis to the files on disk.
#include "Generator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

static void GenerateWholeTree(benchmark::State& state)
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
BENCHMARK(GenerateWholeTree)->Unit(benchmark::kSecond)->Iterations(3);

BENCHMARK_MAIN();
