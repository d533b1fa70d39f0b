// What a player program has of the running game: the game screen to look
// at, whether a screen transition still runs, the frame count, and a mouse
// hand whose moves, presses and releases arrive as the window's messages.
// Implemented by the hosts that run the real program (the level player's
// and the tests'); the players only borrow it.
#pragma once

class cjGame;

// What a player's step says of the level after this frame.
enum class PlayStatus
{
    PLAYING,
    DONE,  // the level has ended: won, or lost
    STUCK, // the player finds nothing it may do; its Problem() says why
};

class PlayerHand
{
  public:
    virtual ~PlayerHand() = default;

    virtual cjGame* Game() = 0;
    virtual bool TransitionRuns() const = 0;
    // Frames run so far.
    virtual int FrameCount() const = 0;

    // In virtual-screen pixels; a press also moves the pointer there first.
    virtual void Move(float x, float y) = 0;
    virtual void Press(float x, float y) = 0;
    virtual void Release(float x, float y) = 0;
};
