// Harness of the match-3 board tests: the real core on a window with the
// generated data, a scratch folder for level files, a scene that takes the
// prizes, the board on a virtual clock with a fixed seed, and small boards
// written as level files from character maps.
//
// A map row is a board row from column 0: '.' no floor, '#' a decoration,
// '_' floor without a piece, otherwise a piece: U Universal, X box, R crab,
// J jellyfish, C coin, S shell, K key, H chest, T star, W black urchin, L
// blue urchin, V violet urchin, O oyster, B bomb, Q clock, Z storm. Layer
// maps (gold, stones, locks, pearls) hold a digit per cell, ' ' or '.' for 0.
#pragma once
#include "Clock.h"
#include "GameDataRig.h"
#include "PieceType.h"
#include "PlayerProfile.h"
#include "ScratchData.h"
#include "cAquarium.h"
#include "cGameObj.h"
#include "cMatch3Snake.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace match3_test
{
constexpr const char* kPieceChars = ".UXRJCSKHTWLVOBQZ";

inline int KindOf(char c)
{
    for (int k = 1; kPieceChars[k]; ++k)
        if (kPieceChars[k] == c)
            return k;
    return PIECE_NONE;
}

inline char CharOf(int kind)
{
    return kind > 0 && kind < PIECE_TYPE_COUNT ? kPieceChars[kind] : '?';
}

inline bool IsPlacementOnly(int kind)
{
    return kind == PIECE_BOX || kind == PIECE_CRAB || kind == PIECE_KEY || kind == PIECE_SUNDUK;
}

inline int Cell(int column, int row)
{
    return row * MATCH3_COLUMNS + column;
}

struct BoardMap
{
    using Rows = std::vector<std::string>;
    BoardMap(Rows pieceRows, Rows goldRows = {}, Rows stoneRows = {}, Rows lockRows = {}, Rows pearlRows = {},
             std::string refillPairs = "9 192")
        : pieces(std::move(pieceRows)), gold(std::move(goldRows)), stones(std::move(stoneRows)),
          locks(std::move(lockRows)), pearls(std::move(pearlRows)), refill(std::move(refillPairs))
    {
    }
    Rows pieces;
    Rows gold, stones, locks, pearls;
    // The ball pairs new pieces are drawn from.
    std::string refill;
};

inline int digitAt(const std::vector<std::string>& map, size_t r, size_t c)
{
    if (r >= map.size() || c >= map[r].size())
        return 0;
    const char ch = map[r][c];
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

// One LEVEL block per piece kind (its ball table holds only that kind, so
// every piece of the block is of it), one for the cells without a piece,
// and a last one whose ball table refills the board.
inline std::string LevelText(const BoardMap& b)
{
    std::map<char, std::string> groups;
    for (size_t r = 0; r < b.pieces.size(); ++r)
        for (size_t c = 0; c < b.pieces[r].size(); ++c)
        {
            const char ch = b.pieces[r][c];
            if (ch == '.')
                continue;
            const bool empty = ch == '_' || ch == '#';
            char line[96];
            std::snprintf(line, sizeof line, "%zu %zu %d %d %d %d %d %d\n", c, r,
                          ch == '#' ? 5 : MATCH3_TILE_FLOOR, digitAt(b.gold, r, c), empty ? 0 : 1,
                          digitAt(b.stones, r, c), digitAt(b.locks, r, c), digitAt(b.pearls, r, c));
            groups[empty ? '_' : ch] += line;
        }
    std::string text = "LEVEL 0 { TIME 300 POSITIONS 32 32 }\n";
    for (const auto& [ch, cells] : groups)
    {
        text += "LEVEL 1 {\n";
        if (ch != '_')
        {
            const int kind = KindOf(ch);
            text += "BALL 1 { " + std::to_string(kind) + (IsPlacementOnly(kind) ? " 0" : " 192") + " }\n";
        }
        text += "CELL {\n" + cells + "}\n}\n";
    }
    int pairs = 0;
    bool number = false;
    for (char ch : b.refill)
    {
        const bool digit = ch >= '0' && ch <= '9';
        pairs += digit && !number;
        number = digit;
    }
    text += "LEVEL 2 { BALL " + std::to_string(pairs / 2) + " { " + b.refill + " } }\n";
    return text;
}

class Match3Rig : public ::testing::Test
{
  protected:
    static constexpr uint32_t kClockStart = 5000;
    static constexpr uint32_t kSeed = 23;
    static constexpr float kFrame = 1.0f / 60.0f;

    testing_support::GameDataRig rig;
    ScratchData levels;
    std::unique_ptr<cAquarium> scene;
    std::unique_ptr<cMatch3Snake> board;

    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        ASSERT_TRUE(levels.attached);
        platform::UseVirtualClock(kClockStart, 0);
        rig.window.core->SeedRandom(kSeed);
        g_playerProfile.SetDefaults();
        scene = std::make_unique<cAquarium>();
        g_aquarium = scene.get();
        board = std::make_unique<cMatch3Snake>();
    }
    void TearDown() override
    {
        board.reset();
        g_aquarium = nullptr;
        scene.reset();
        g_playerProfile = PlayerProfile();
    }

    // Writes the map as "<stem>.lvl" and loads it onto the board.
    void Load(const BoardMap& map, const char* stem = "board")
    {
        levels.Write(std::string(stem) + ".lvl", LevelText(map));
        ASSERT_TRUE(board->LoadLevel(stem));
        board->Start();
    }

    // Frames of updates and ticks until nothing moves any more; the frames
    // it took, or -1 when the board was still busy after `limit`.
    int Settle(int limit = 2000)
    {
        for (int f = 1; f <= limit; ++f)
        {
            board->Update(kFrame, nullptr);
            board->Tick(kFrame);
            if (!board->IsBusy())
                return f;
        }
        return -1;
    }

    bool Release(std::vector<int> chain)
    {
        return board->ReleaseChain(chain.data(), static_cast<int>(chain.size()));
    }

    cGameObj* PieceAt(int column, int row) const { return board->GetCell(Cell(column, row)).piece; }
    int KindAt(int column, int row) const
    {
        const cGameObj* p = PieceAt(column, row);
        return p ? p->GetType() : PIECE_NONE;
    }

    // The board's pieces as a map of `rows` rows and `columns` columns, in
    // the map's characters ('_' floor without a piece, '.' no floor).
    std::vector<std::string> Pieces(int columns, int rows) const
    {
        std::vector<std::string> out;
        for (int r = 0; r < rows; ++r)
        {
            std::string line;
            for (int c = 0; c < columns; ++c)
            {
                const Match3Cell& cell = board->GetCell(Cell(c, r));
                if (cell.piece)
                    line += CharOf(cell.piece->GetType());
                else
                    line += cell.tile == MATCH3_TILE_FLOOR ? '_' : cell.tile ? '#' : '.';
            }
            out.push_back(line);
        }
        return out;
    }

    // One layer of the board as digits.
    std::vector<std::string> Layer(int Match3Cell::*field, int columns, int rows) const
    {
        std::vector<std::string> out;
        for (int r = 0; r < rows; ++r)
        {
            std::string line;
            for (int c = 0; c < columns; ++c)
                line += static_cast<char>('0' + board->GetCell(Cell(c, r)).*field);
            out.push_back(line);
        }
        return out;
    }

    // The scene objects of a kind the board let loose.
    int CountInScene(int kind) const
    {
        int n = 0;
        PtrArray* list = scene->GetObjects();
        for (int i = 0; i < list->Count(); ++i)
            n += static_cast<AquaObj*>(list->At(i))->GetKind() == kind;
        return n;
    }

    // Every piece the manager holds is on a cell, once.
    int PiecesOnCells() const
    {
        int n = 0;
        for (int i = 0; i < MATCH3_CELLS; ++i)
            n += board->GetCell(i).piece != nullptr;
        return n;
    }
};
} // namespace match3_test
