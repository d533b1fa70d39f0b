// One move on a full match-3 board, with the game's own data: a long chain
// (56 cells winding through four rows of the 14 x 10 playing field) resolved
// on its own, resolved with the animated flow that follows until the board
// rests (frames of 1/60 s), and resolved and settled at once as a save does.
#include "GameDataCore.h"
#include "PlayerProfile.h"
#include "cAquarium.h"
#include "cMatch3Snake.h"
#include "cjAnimMgr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint32_t kSeed = 9;
constexpr int kFirstColumn = 1, kLastColumn = 14, kFirstRow = 1, kLastRow = 10;
constexpr int kChainRows = 4;
constexpr int kMaxFrames = 5000;
constexpr const char* kStem = "bench_full_board";

// Every playing cell holds a star; new pieces are stars too.
std::string fullBoard()
{
    std::string text = "LEVEL 1 {\n TIME 300\n POSITIONS 32 32\n BALL 1 { 9 192 }\n CELL {\n";
    for (int r = 0; r < MATCH3_ROWS; ++r)
        for (int c = 0; c < MATCH3_COLUMNS; ++c)
        {
            const bool play = c >= kFirstColumn && c <= kLastColumn && r >= kFirstRow && r <= kLastRow;
            text +=
                std::to_string(c) + " " + std::to_string(r) + (play ? " 47 0 1 0 0 0\n" : " 1 0 0 0 0 0\n");
        }
    return text + " }\n}\n";
}

// Right along the first row, back along the second, and so on.
std::vector<int> longChain()
{
    std::vector<int> chain;
    for (int k = 0; k < kChainRows; ++k)
        for (int i = 0; i <= kLastColumn - kFirstColumn; ++i)
        {
            const int c = k % 2 == 0 ? kFirstColumn + i : kLastColumn - i;
            chain.push_back((kFirstRow + k) * MATCH3_COLUMNS + c);
        }
    return chain;
}

struct Setup
{
    Setup() : game(kSeed, false), core(game.core)
    {
        char pattern[] = "/tmp/tidewander-bench-XXXXXX";
        if (mkdtemp(pattern))
        {
            levels = pattern;
            std::ofstream(levels / (std::string(kStem) + ".lvl")) << fullBoard();
            core->AttachFileSystem(levels.c_str(), 0);
        }
        g_playerProfile.SetDefaults();
        scene = std::make_unique<cAquarium>();
        g_aquarium = scene.get();
        board = std::make_unique<cMatch3Snake>();
        chain = longChain();
    }
    ~Setup()
    {
        board.reset();
        g_aquarium = nullptr;
        scene.reset();
        if (!levels.empty())
        {
            core->DetachFileSystem(levels.c_str());
            std::error_code ec;
            std::filesystem::remove_all(levels, ec);
        }
    }

    // A fresh full board, the effects and prizes of the last move gone.
    void Reset()
    {
        for (int i = 0; i < 3; ++i)
            board->GetEffects()->UpdateAll(10.0f);
        scene->Clear();
        g_playerProfile.specialMeter = 0;
        g_playerProfile.hasResume = 0;
        board->LoadLevel(kStem);
        board->Start();
    }

    bool Release() { return board->ReleaseChain(chain.data(), static_cast<int>(chain.size())); }

    // Frames until nothing moves.
    int Flow()
    {
        int frames = 0;
        do
        {
            board->Update(kFrameTime, nullptr);
            board->Tick(kFrameTime);
            ++frames;
        } while (board->IsBusy() && frames < kMaxFrames);
        return frames;
    }

    GameDataCore game;
    c_VORN* core;
    std::filesystem::path levels;
    std::unique_ptr<cAquarium> scene;
    std::unique_ptr<cMatch3Snake> board;
    std::vector<int> chain;
};

Setup& setup()
{
    static Setup s;
    return s;
}

void BM_ResolveLongChain(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
        if (!s.Release())
            state.SkipWithError("the chain was refused");
    }
    state.counters["cells"] = static_cast<double>(s.chain.size());
}
BENCHMARK(BM_ResolveLongChain)->Unit(benchmark::kMicrosecond);

void BM_MoveWithAnimatedFlow(benchmark::State& state)
{
    Setup& s = setup();
    int frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
        s.Release();
        frames = s.Flow();
    }
    if (frames >= kMaxFrames)
        state.SkipWithError("the flow did not come to rest");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MoveWithAnimatedFlow)->Unit(benchmark::kMillisecond);

void BM_MoveSettledAtOnce(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
    {
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
        s.Release();
        s.board->SaveState();
    }
}
BENCHMARK(BM_MoveSettledAtOnce)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
