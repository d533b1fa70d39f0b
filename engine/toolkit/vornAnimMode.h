// The mode bits of the frame animations and the rules they share: how a
// frame number wraps, how a frame rate becomes a frame time, and what
// happens when a sequence steps past its last or before its first frame.
#pragma once

enum vornAnimMode
{
    REV = 1,      // start on the last frame and play backwards
    PINGPONG = 2, // turn round at the ends
    LOOP = 4,     // never stop
};

// Called when stepping from a frame by `direction` gives `next`. Answers
// false when the sequence stops there; otherwise it may turn `direction`
// round (the animation then steps by the new direction, wrapping modulo the
// frame count).
bool vornAnimContinues(int mode, int frameCount, int next, int& direction);

// Seconds per frame; a rate that is not positive never advances (an
// infinite frame time) instead of making an update spin.
float vornAnimFrameTime(float fps);

// n modulo a positive frame count, negative numbers wrapping from the end.
int vornAnimWrapFrame(int n, int frameCount);
