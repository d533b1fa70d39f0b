// Resource lookups: screens ask the resource manager for texts, sprites and
// fonts by name every frame, and each lookup walks the item list comparing
// name hashes. Measures reading a script the size of the game's and looking
// up the first and the last of its items.
#include "c_VORN.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// About what the game's script holds: some hundred pictures and sounds and
// several hundred texts.
constexpr int kItems = 1000;

struct ScriptFolder
{
    std::filesystem::path root;
    ScriptFolder()
    {
        char pattern[] = "/tmp/tidewander-bench-res-XXXXXX";
        root = mkdtemp(pattern);
        std::ofstream out(root / "bench.vrc");
        for (int i = 0; i < kItems; ++i)
            out << "TEXT \"Key_" << i << "\" \"Text number " << i << "\"\n";
    }
    ~ScriptFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

ScriptFolder& folder()
{
    static ScriptFolder f;
    static bool attached = vornCreate(1)->AttachFileSystem(f.root.c_str(), 0);
    (void)attached;
    return f;
}

void ReadScript(benchmark::State& state)
{
    folder();
    for (auto _ : state)
    {
        vornResMgr m("bench.vrc");
        benchmark::DoNotOptimize(m.GetItemCount());
    }
}
BENCHMARK(ReadScript);

void LookUpText(benchmark::State& state)
{
    folder();
    vornResMgr m("bench.vrc");
    const std::string key = "Key_" + std::to_string(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.GetText(key.c_str()));
}
BENCHMARK(LookUpText)->Arg(0)->Arg(kItems - 1);
} // namespace

BENCHMARK_MAIN();
