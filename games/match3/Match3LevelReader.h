// The match-3 game's level reader: hands the common entries to the
// profile (LevelReader) and the board's own ones (POSITIONS, BALL, CELL) to
// the board, clearing the board once the file has been found. Lives for one
// read of cMatch3Snake::ReadLevel.
#pragma once
#include "LevelReader.h"

class cMatch3Snake;

class Match3LevelReader : public LevelReader
{
public:
    Match3LevelReader(PlayerProfile& profile, cMatch3Snake& board);

    void OnFileLoaded() override;
    void OnPositions(float x, float y) override;
    void OnBall() override;
    void OnBallPair(int type, int maximum) override;
    void OnCell(const LevelCell& cell) override;

private:
    cMatch3Snake& board;
};
