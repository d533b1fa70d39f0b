// The level player's whole run over the level list: every level played to
// its end once, as the level tests play it, through the real program on its
// 16 ms frame clock. Reported: the frames the game logic runs per second of
// its own time (the frames' updates, the players' looks included), the
// same for the drawing, and for the whole run.
#include "LevelPlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{
constexpr uint32_t kSeed = 1;

void BM_PlayEveryLevel(benchmark::State& state)
{
    LevelPlayer player(TIDEWANDER_GAME_DIR);
    std::string error;
    if (!player.Load(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        double update = 0, render = 0;
        long frames = 0;
        int won = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < static_cast<int>(player.Levels().size()); ++i)
        {
            const LevelOutcome o = player.Play(i, kSeed);
            update += o.updateSeconds;
            render += o.renderSeconds;
            frames += o.frames;
            won += o.won;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["levels_won"] = won;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["logic_fps"] = update > 0 ? static_cast<double>(frames) / update : 0;
        state.counters["drawing_fps"] = render > 0 ? static_cast<double>(frames) / render : 0;
        state.counters["whole_fps"] = wall > 0 ? static_cast<double>(frames) / wall : 0;
    }
}
BENCHMARK(BM_PlayEveryLevel)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
