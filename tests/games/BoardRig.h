// The match-3 board played on a real window over the generated game data: a
// small host of its own (the lagoon scene, the board on the practice level,
// started), run one frame per step on the virtual clock with a fixed seed:
// the step's mouse messages arrive as a person's would, then the scene
// updates, the board ticks, and the frame is drawn. The board can be painted
// with known pieces, and frames saved as PNG pictures to TIDEWANDER_SHOTS.
#pragma once
#include "../toolkit/GUITestRig.h"
#include "GameDataRig.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "SaveShot.h"
#include "cAquarium.h"
#include "cGameObj.h"
#include "cGameObjMgr.h"
#include "cMatch3Snake.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boardtest
{
using guitest::Down;
using guitest::Move;
using guitest::Step;
using guitest::Up;

constexpr float kDt = 1.0f / 64;
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kClockStart = 5000;
constexpr uint32_t kSeed = 11;
constexpr const char* kLevel = "m3_practice";
constexpr int kAllTips = 0x1FFFF;

// The board with its protected state in reach of the tests.
class TestBoard : public cMatch3Snake
{
  public:
    IntervalTimer& Idle() { return idleTimer; }
    IntervalTimer& Tips() { return tipTimer; }
    const int* Pattern() const { return wipePattern; }
    int& NoMove() { return noMoveState; }
};

// Sets the virtual clock going before the window opens, so every timer
// made afterwards runs on it.
struct VirtualClock
{
    VirtualClock() { platform::UseVirtualClock(kClockStart, 1); }
    ~VirtualClock() { platform::UseRealClock(); }
};

class BoardRig
{
  public:
    // `tips` are the tutorial bits the player has already seen.
    explicit BoardRig(int tips = kAllTips)
    {
        EXPECT_TRUE(data.window.ok) << "needs a display (run under xvfb-run)";
        EXPECT_TRUE(data.ok) << "needs the generated data in build/game";
        Core()->SeedRandom(kSeed);
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
        g_playerProfile.SetDefaults();
        g_playerProfile.hintBits = tips;
        g_playerProfile.hasResume = 0;
        scene = std::make_unique<cAquarium>();
        g_aquarium = scene.get();
        scene->Load("level_lagoon");
        board = std::make_unique<TestBoard>();
        EXPECT_TRUE(board->LoadLevel(kLevel));
        scene->Add(board.get());
        board->Start();
    }
    ~BoardRig()
    {
        scene.reset(); // unlinks the board, deletes the rest
        g_aquarium = nullptr;
        board.reset();
        g_playerProfile = savedProfile;
    }
    BoardRig(const BoardRig&) = delete;
    BoardRig& operator=(const BoardRig&) = delete;

    VORN_Impl* Core() { return data.window.core; }

    // One frame per step: its messages arrive, then the scene updates, the
    // board ticks and the frame is drawn; `after` sees the step's index.
    void Play(const std::vector<Step>& steps, const std::function<void(int)>& after = {})
    {
        data.window.RunFrames(static_cast<int>(steps.size()) + 1,
                              [&](int i)
                              {
                                  if (i > 0)
                                  {
                                      platform::AdvanceVirtualClock(kFrameMs);
                                      scene->Update(kDt);
                                      board->Tick(kDt);
                                      Draw(false);
                                      if (after)
                                          after(i - 1);
                                  }
                                  if (i < static_cast<int>(steps.size()))
                                      for (const guitest::Message& m : steps[static_cast<size_t>(i)])
                                          guitest::Rig::Inject(m);
                                  return false;
                              });
    }
    void Idle(int frames, const std::function<void(int)>& after = {})
    {
        Play(std::vector<Step>(static_cast<size_t>(frames)), after);
    }
    // Until the wipe has brought every cell in and the board stands still.
    void Settle()
    {
        for (int frame = 0; frame < 400 && (board->IsWipeRunning() || board->IsBusy() || frame < 2); ++frame)
            Idle(1);
        ASSERT_FALSE(board->IsWipeRunning());
        ASSERT_FALSE(board->IsBusy());
    }
    // Until nothing on the board moves any more.
    void UntilStill()
    {
        for (int frame = 0; frame < 600 && (board->IsBusy() || frame < 2); ++frame)
            Idle(1);
        ASSERT_FALSE(board->IsBusy());
    }

    // Draws the scene with the board; with `readBack` the frame is kept.
    void Draw(bool readBack)
    {
        VORN_Impl* core = Core();
        ASSERT_TRUE(core->BeginScene(nullptr));
        core->ClearBuffers(0xFF000000, true, true, false);
        scene->Render();
        core->EndScene();
        if (readBack)
        {
            int w = 0, h = 0;
            ASSERT_TRUE(core->ReadBackPixels(nullptr, pixels, w, h));
            ASSERT_EQ(w, 1024);
        }
    }
    // Saves the frame as <TIDEWANDER_SHOTS>/<name>.png, when asked for.
    void Shot(const std::string& name)
    {
        if (!std::getenv("TIDEWANDER_SHOTS"))
            return;
        Draw(true);
        testing_support::SaveShot(pixels, 1024, 768, name);
    }

    // The piece on a cell replaced by one of the type at the cell's place
    // (PIECE_NONE: no piece).
    void Paint(int cell, int type)
    {
        Match3Cell& c = board->GetCells()[cell];
        if (c.piece)
            board->GetPieces()->Remove(c.piece);
        c.piece = nullptr;
        if (type == PIECE_NONE)
            return;
        c.piece = board->GetPieces()->CreatePiece(type);
        const vornVector at = board->CellPosition(cell);
        c.piece->SetPosition(at.x, at.y);
    }
    // Every floor cell painted so that no two pieces side by side are
    // alike: five kinds in a diagonal stripe.
    void PaintStripes()
    {
        static const int kinds[] = {PIECE_MEDUZA, PIECE_MONET, PIECE_RAKUSKA, PIECE_STAR, PIECE_URCHIN_BLUE};
        for (int i = 0; i < MATCH3_CELLS; ++i)
            if (board->GetCell(i).tile == MATCH3_TILE_FLOOR)
                Paint(i, kinds[(Match3Column(i) + 2 * Match3Row(i)) % 5]);
    }
    int TypeAt(int cell) const
    {
        const cGameObj* p = board->GetCell(cell).piece;
        return p ? p->GetType() : PIECE_NONE;
    }
    // Where a person points at a cell: its centre.
    Step Point(int cell) const
    {
        const vornVector at = board->CellPosition(cell);
        return {Move(static_cast<int>(at.x), static_cast<int>(at.y))};
    }
    // A drag: press on the first cell, one frame on each cell after it,
    // held for `hold` frames on the last, then let go.
    std::vector<Step> Drag(const std::vector<int>& cells, int hold = 2) const
    {
        std::vector<Step> steps;
        const vornVector first = board->CellPosition(cells.front());
        steps.push_back({Move(int(first.x), int(first.y)), Down(int(first.x), int(first.y))});
        for (size_t k = 1; k < cells.size(); ++k)
            steps.push_back(Point(cells[k]));
        for (int h = 0; h < hold; ++h)
            steps.push_back({});
        const vornVector last = board->CellPosition(cells.back());
        steps.push_back({Up(int(last.x), int(last.y))});
        return steps;
    }

    VirtualClock clock;
    testing_support::GameDataRig data;
    std::unique_ptr<cAquarium> scene;
    std::unique_ptr<TestBoard> board;
    std::vector<uint32_t> pixels;

  private:
    PlayerProfile savedProfile;
};
} // namespace boardtest
