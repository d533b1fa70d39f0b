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

// The mode, play and step rules both frame animations share, over any
// animation with the fields mode, direction, frameCount, current, playing,
// frameTime and timer and a SetFrame that restarts the timer.

// Stores the mode and goes to its first frame: the last one for REV.
template <class Animation> void vornAnimStartMode(Animation& anim, int mode)
{
    anim.mode = mode;
    if (mode & REV)
    {
        anim.direction = -1;
        anim.SetFrame(anim.frameCount - 1);
    }
    else
    {
        anim.direction = 1;
        anim.SetFrame(0);
    }
}

// Advances a playing animation by dt seconds. SetFrame restarts the timer,
// so this steps one frame at most and drops whatever time is left beyond it.
template <class Animation> void vornAnimStep(Animation& anim, float dt)
{
    if (!anim.playing || anim.frameCount < 1 || !(anim.frameTime > 0.0f))
        return;
    anim.timer += dt;
    while (anim.frameTime <= anim.timer)
    {
        anim.timer -= anim.frameTime;
        if (!vornAnimContinues(anim.mode, anim.frameCount, anim.current + anim.direction, anim.direction))
        {
            anim.playing = false;
            return;
        }
        anim.SetFrame(anim.current + anim.direction);
    }
}
