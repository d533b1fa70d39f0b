// The game screen per frame, in the real program: the busiest frame of each
// game, with its scene, its board or items, its effects and the in-game
// bar, updated and drawn on a virtual clock. Match-3: a chain released
// whenever the board is still, so pieces flow and effects and letters play
// all the time; hidden objects: the sail with its names over the scene and
// its items; memory: a pair of oysters always opening or closing. Beside the
// whole frame, its update alone and its drawing alone.
#include "CApp.h"
#include "Clock.h"
#include "HOGObj.h"
#include "Match3Cell.h"
#include "OysterMiniObj.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "cAquarium.h"
#include "cGameObj.h"
#include "cHOG.h"
#include "cMatch3Snake.h"
#include "cMemoryGame.h"
#include "cjGame.h"
#include "vornInputEvent.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kSeed = 7;
// Frames before measuring: the level in play and its first effects running.
constexpr int kMaxWarmUpFrames = 2000;
constexpr int kSettledFrames = 120;

// The application started as the program starts it, without its main loop:
// each frame is run by the benchmark.
class BenchApp : public CApp
{
public:
    bool Boot()
    {
        m_vorn->SetState(STATE_TITLE, reinterpret_cast<vornStateValue>("Tidewander"));
        m_vorn->SetState(STATE_SCREEN_BPP, 32);
        m_vorn->SetState(STATE_TEXTURE_FILTER, 1);
        m_vorn->SetState(STATE_USE_SOUND, 0);
        if (!PreInit() || !m_vorn->Initialize())
            return false;
        m_vorn->SeedRandom(kSeed);
        m_resMgr = vornNewResMgr();
        m_input = new vornInputEvent();
        if (!Init())
            return false;
        // A window of the virtual screen's own size, as a windowed player has.
        m_vorn->SetState(STATE_FULLSCREEN, 0);
        return true;
    }

    void Update()
    {
        platform::AdvanceVirtualClock(kFrameMs);
        Frame(kFrameTime);
    }
    void Draw() { Render(); }
    void Step()
    {
        Update();
        Draw();
    }

    cjGame* Game() { return dynamic_cast<cjGame*>(FindWidget(SCREEN_GAME)); }

    // The level as the map starts it, run until it is in play.
    bool Show(LevelKind kind, const char* stem)
    {
        cjGame* game = Game();
        if (!game)
            return false;
        if (game->IsShown())
            HideWidget(SCREEN_GAME);
        HideWidget(SCREEN_LOGO);
        game->SetLevel(kind, stem, stem);
        ShowWidget(SCREEN_GAME, true);
        for (int i = 0; i < kMaxWarmUpFrames && game->GetState() != cjGame::PLAY; ++i)
            Step();
        for (int i = 0; i < kSettledFrames; ++i)
            Step();
        return game->GetState() == cjGame::PLAY;
    }
};

struct Setup
{
    Setup()
    {
        // No save files are read or written.
        scratch = std::filesystem::temp_directory_path() / "tidewander-bench-game-screen";
        std::filesystem::create_directories(scratch);
        setenv("XDG_DATA_HOME", scratch.c_str(), 1);
        std::filesystem::current_path(TIDEWANDER_GAME_DIR);
        platform::UseVirtualClock(1000, 1);
        app = std::make_unique<BenchApp>();
        ok = app->Boot();
        g_playerProfile.hintBits = ~0;
        g_playerProfile.memoryHintShown = 1;
        g_playerProfile.hogTutorialStep = 9;
    }
    ~Setup()
    {
        app.reset();
        std::filesystem::remove_all(scratch);
    }

    std::filesystem::path scratch;
    std::unique_ptr<BenchApp> app;
    bool ok = false;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

// Three like pieces in a row or a column, none on or beside gold, so the
// level goes on for ever; empty when the board has none.
std::vector<int> ChainAwayFromGold(const cMatch3Snake& board)
{
    auto free = [&](int cell) {
        if (!Match3InBoard(cell))
            return false;
        const Match3Cell& c = board.GetCell(cell);
        if (!c.piece || c.tile != MATCH3_TILE_FLOOR || c.gold || c.stones || c.chain ||
            !IsChainablePiece(c.piece->GetType()))
            return false;
        for (int side = 0; side < SIDE_COUNT; ++side)
        {
            const int n = Match3Neighbour(cell, side);
            if (n >= 0 && board.GetCell(n).gold)
                return false;
        }
        return true;
    };
    for (int cell = 0; cell < MATCH3_CELLS; ++cell)
        for (int side : {SIDE_RIGHT, SIDE_DOWN})
        {
            const int b = Match3Neighbour(cell, side), c = Match3Neighbour(b, side);
            if (b < 0 || c < 0 || !free(cell) || !free(b) || !free(c))
                continue;
            const int t = board.GetCell(cell).piece->GetType();
            if (board.GetCell(b).piece->GetType() == t && board.GetCell(c).piece->GetType() == t)
                return {cell, b, c};
        }
    return {};
}

// One frame, timed by the caller's loop; the slowest frame is kept.
template <typename F> void Frames(benchmark::State& state, F&& between)
{
    Setup& setup = Shared();
    double slowest = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        setup.app->Step();
        const auto t1 = std::chrono::steady_clock::now();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(t1 - t0).count());
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}

void Match3Frame(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ok || !setup.app->Show(LEVEL_MATH3, "test"))
    {
        state.SkipWithError("the match-3 level did not start");
        return;
    }
    cMatch3Snake& board = *setup.app->Game()->GetMatch3();
    int chains = 0;
    Frames(state, [&] {
        if (board.IsBusy())
            return;
        const std::vector<int> chain = ChainAwayFromGold(board);
        if (!chain.empty() && board.ReleaseChain(chain.data(), static_cast<int>(chain.size())))
            ++chains;
    });
    state.counters["chains"] = chains;
}
BENCHMARK(Match3Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void HiddenObjectFrame(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ok || !setup.app->Show(LEVEL_HOG, "hog_01"))
    {
        state.SkipWithError("the hidden-object level did not start");
        return;
    }
    Frames(state, [] {});
    state.counters["items"] = static_cast<double>(setup.app->Game()->GetHOG()->GetItems().size());
}
BENCHMARK(HiddenObjectFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void MemoryFrame(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ok || !setup.app->Show(LEVEL_MEMORY, "mem_01"))
    {
        state.SkipWithError("the memory level did not start");
        return;
    }
    Frames(state, [] {
        // Two oysters of different pictures open, are compared and close.
        std::vector<OysterMiniObj*> closed;
        bool moving = false;
        PtrArray* objects = g_aquarium->GetObjects();
        for (int i = 0; i < objects->Count(); ++i)
        {
            AquaObj* o = static_cast<AquaObj*>(objects->At(i));
            if (o->GetKind() != AQUA_MINIOYSTER)
                continue;
            auto* oyster = static_cast<OysterMiniObj*>(o);
            if (oyster->GetState() == MINIOYSTER_CLOSED)
                closed.push_back(oyster);
            else
                moving = true;
        }
        if (moving)
            return;
        for (size_t a = 0; a < closed.size(); ++a)
            for (size_t b = a + 1; b < closed.size(); ++b)
                if (closed[a]->GetPicture() != closed[b]->GetPicture())
                {
                    closed[a]->SetState(MINIOYSTER_OPEN_REQUESTED);
                    closed[b]->SetState(MINIOYSTER_OPEN_REQUESTED);
                    return;
                }
    });
}
BENCHMARK(MemoryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The match-3 frame split: the update alone (the scene, the board's flow,
// effects and messages, the bar) and the drawing alone.
void Match3UpdateOnly(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ok || !setup.app->Show(LEVEL_MATH3, "test"))
    {
        state.SkipWithError("the match-3 level did not start");
        return;
    }
    cMatch3Snake& board = *setup.app->Game()->GetMatch3();
    for (auto _ : state)
    {
        setup.app->Update();
        state.PauseTiming();
        setup.app->Draw();
        if (!board.IsBusy())
        {
            const std::vector<int> chain = ChainAwayFromGold(board);
            if (!chain.empty())
                board.ReleaseChain(chain.data(), static_cast<int>(chain.size()));
        }
        state.ResumeTiming();
    }
}
BENCHMARK(Match3UpdateOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void Match3DrawOnly(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ok || !setup.app->Show(LEVEL_MATH3, "test"))
    {
        state.SkipWithError("the match-3 level did not start");
        return;
    }
    cMatch3Snake& board = *setup.app->Game()->GetMatch3();
    for (auto _ : state)
    {
        state.PauseTiming();
        setup.app->Update();
        if (!board.IsBusy())
        {
            const std::vector<int> chain = ChainAwayFromGold(board);
            if (!chain.empty())
                board.ReleaseChain(chain.data(), static_cast<int>(chain.size()));
        }
        state.ResumeTiming();
        setup.app->Draw();
    }
}
BENCHMARK(Match3DrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
} // namespace

BENCHMARK_MAIN();
