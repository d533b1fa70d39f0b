/*
 * Passes each parsed level entry straight to the board; OnBall empties the ball table that
 * OnBallPair fills, so it has to come before the pairs of its entry.
 */
#include "Match3LevelReader.h"

#include "cMatch3Snake.h"

Match3LevelReader::Match3LevelReader(PlayerProfile& p, cMatch3Snake& b) : LevelReader(p), board(b) {}

void Match3LevelReader::OnFileLoaded()
{
    board.clearBoard();
}

void Match3LevelReader::OnPositions(float x, float y)
{
    board.setOrigin(x, y);
}

void Match3LevelReader::OnBall()
{
    board.clearBallTable();
}

void Match3LevelReader::OnBallPair(int type, int maximum)
{
    board.addBall(type, maximum);
}

void Match3LevelReader::OnCell(const LevelCell& c)
{
    board.placeLevelCell(c.x, c.y, c.tile, c.gold, c.ball, c.stones, c.chain, c.pearl);
}
