// The one interface through which the game screen drives the three puzzle
// games. A game is also a scene object of kind AQUA_GAME: the scene updates
// and draws it in depth order but never deletes it; the game screen owns the
// three games for the whole run.
#pragma once
#include "AquaObj.h"
#include "LevelKind.h"

#include <cstdint>

// The answer of the per-frame outcome poll.
enum GameOutcome : int32_t
{
    OUTCOME_PLAYING = 0,
    OUTCOME_WON = 1,
    OUTCOME_LOST = 2, // only the match-3 game reports it, when its crab is destroyed
};

class cGame : public AquaObj
{
public:
    explicit cGame(LevelKind gameMode) : AquaObj(AQUA_GAME), mode(gameMode) {}
    ~cGame() override = default;

    // A game lives as long as the game screen; the scene only unlinks it.
    bool IsDead() final { return false; }
    bool IsOnTop() final { return false; }

    // Per-frame logic that needs no scene list; called by the game screen in
    // every state with a live level.
    virtual void Tick(float dt) = 0;
    // Accepting input (and showing the board or panel) / not.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() = 0;
    virtual GameOutcome GetOutcome() = 0;
    // Reads the level file of the stem (LevelFile::FileName), builds the
    // level's objects and resets the per-level state; unless the profile
    // holds a resume board, the level clock is set to the level's limit.
    virtual bool LoadLevel(const char* stem) = 0;
    // Keeps what a later showing of the game screen needs (the match-3 board
    // for resuming; the other two clear the resume flag).
    virtual void SaveState() = 0;
    virtual LevelKind GetMode() { return static_cast<LevelKind>(mode); }

protected:
    const int32_t mode;
};
