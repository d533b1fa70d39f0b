// The match-3 board per frame and its path finder. A busy board: the
// practice level with every kind of piece on it, a long chain held under a
// pressed button, a hundred effects alive; one frame is the board's update,
// its tick and its drawing. The path finder's worst case is a jump along a
// corridor that winds through the whole board.
#include "AnimAni.h"
#include "Clock.h"
#include "GWave.h"
#include "GameDataCore.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "Window.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cMatch3Snake.h"
#include "cjAnimMgr.h"
#include "vornAnimation.h"
#include "vornResMgr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kSeed = 9;
constexpr int kLiveEffects = 100;
constexpr int kWarmUpFrames = 120;

// A corridor that winds row by row through the board's inside (columns 1 to
// 14, rows 1 to 10): every other row open, joined at alternate ends.
bool InCorridor(int column, int row)
{
    if (column < 1 || column > 14 || row < 1 || row > 10)
        return false;
    if (row % 2 == 1)
        return true;
    return (row / 2) % 2 == 1 ? column == 14 : column == 1;
}

class BusyBoard : public cMatch3Snake
{
  public:
    // The chain held: every cell of the list in order.
    void Hold(const std::vector<int>& path)
    {
        chainLength = 0;
        for (int cell : path)
            chainLength = ExtendChain(cell, chainLength, chainCells.data(), chainDirs.data());
    }
};

struct Setup
{
    Setup() : game(kSeed, true), core(game.core)
    {
        g_playerProfile.SetDefaults();
        g_playerProfile.hintBits = 0x1FFFF;
        board = std::make_unique<BusyBoard>();
        board->LoadLevel("m3_practice");
        board->Start();
        for (int i = 0; i < kWarmUpFrames; ++i)
            board->UpdateTransition(kFrameTime);

        // Every kind on the board, a long snake of jellyfish held as the chain.
        std::vector<int> snake;
        int kind = PIECE_UNIVERSAL;
        for (int i = 0; i < MATCH3_CELLS; ++i)
        {
            if (board->GetCell(i).tile != MATCH3_TILE_FLOOR)
                continue;
            const int column = Match3Column(i), row = Match3Row(i);
            const bool inSnake = row >= 3 && row <= 7 && (row % 2 == 1 || column == (row == 4 ? 13 : 2));
            if (inSnake && column >= 2 && column <= 13)
                Paint(i, PIECE_MEDUZA);
            else
            {
                Paint(i, kind);
                kind = kind % (PIECE_TYPE_COUNT - 1) + 1;
                if (kind == PIECE_MEDUZA)
                    ++kind;
            }
        }
        for (int row = 3; row <= 7; ++row)
        {
            if (row % 2 == 1)
                for (int k = 2; k <= 13; ++k)
                    snake.push_back(row * MATCH3_COLUMNS + ((row / 2) % 2 == 1 ? k : 15 - k));
            else
                snake.push_back(row * MATCH3_COLUMNS + (row == 4 ? 13 : 2));
        }
        board->Hold(snake);
        chain = board->GetChainLength();
        shine = g_resManager->GetAnimation("aniSijanie");

        // The button held, as the tick reads it, so the chain stays.
        platform::Message down;
        down.type = platform::MessageType::ButtonDown;
        down.key = 1;
        platform::InjectMessage(down);
        platform::Message delivered;
        while (platform::PeekMessage(delivered))
        {
        }
    }
    ~Setup() { board.reset(); }

    void Paint(int cell, int type)
    {
        Match3Cell& c = board->GetCells()[cell];
        if (c.piece)
            board->GetPieces()->Remove(c.piece);
        c.piece = board->GetPieces()->CreatePiece(type);
        const vornVector at = board->CellPosition(cell);
        c.piece->SetPosition(at.x, at.y);
    }

    void Frame(bool draw)
    {
        platform::AdvanceVirtualClock(kFrameMs);
        for (int n = board->GetEffects()->GetCount(); n < kLiveEffects && shine; ++n)
        {
            const int cell = core->RandomInt(0, MATCH3_CELLS - 1);
            const vornVector at = board->CellPosition(cell);
            board->GetEffects()->Add(std::make_unique<AnimAni>(shine, at.x, at.y, 1.0f));
        }
        board->Update(kFrameTime, nullptr);
        board->Tick(kFrameTime);
        if (draw && core->BeginScene(nullptr))
        {
            core->ClearBuffers(0xFF000000, true, true, false);
            board->RenderShadow();
            board->Render();
            core->EndScene();
        }
    }

    GameDataCore game;
    c_VORN* core;
    std::unique_ptr<BusyBoard> board;
    const vornAnimation* shine = nullptr;
    int chain = 0;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void Report(benchmark::State& state, Setup& setup)
{
    state.counters["chain"] = setup.board->GetChainLength();
    state.counters["effects"] = setup.board->GetEffects()->GetCount();
}

void BoardFrameUpdate(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state)
        setup.Frame(false);
    Report(state, setup);
}
BENCHMARK(BoardFrameUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BoardFrameUpdateAndDraw(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state)
        setup.Frame(true);
    Report(state, setup);
}
BENCHMARK(BoardFrameUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One jump of the cursor at its worst: the wave is built over the board and
// spreads through the whole winding corridor to its far end.
void PathFinderWorstCase(benchmark::State& state)
{
    std::vector<GWaveMove> moves(GWave::MAX_STEPS);
    int length = 0;
    for (auto _ : state)
    {
        GWave wave(MATCH3_COLUMNS, MATCH3_ROWS);
        for (int row = 0; row < MATCH3_ROWS; ++row)
            for (int column = 0; column < MATCH3_COLUMNS; ++column)
                wave.Set(column, row, InCorridor(column, row) ? GWave::FREE : GWave::WALL);
        wave.SetBorderWalls();
        length = wave.FindPath(moves.data(), GWave::MAX_STEPS, 1, 1, 14, 9);
        benchmark::DoNotOptimize(length);
    }
    state.counters["moves"] = length;
}
BENCHMARK(PathFinderWorstCase)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
