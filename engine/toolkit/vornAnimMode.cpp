#include "vornAnimMode.h"

#include <limits>

namespace
{
constexpr int MODE_BITS = REV | PINGPONG | LOOP;
}

bool vornAnimContinues(int mode, int frameCount, int next, int& direction)
{
    mode &= MODE_BITS;
    if (next >= frameCount)
    {
        // Past the last frame: once-forwards and the pingpong that began at
        // the end stop; other pingpongs turn; the rest wrap to frame 0.
        if (mode == 0 || mode == (REV | PINGPONG))
            return false;
        if (mode & PINGPONG)
            direction = -direction;
        return true;
    }
    if (next < 0)
    {
        // Before the first frame: once-backwards and the pingpong that began
        // at frame 0 stop; the looping pingpongs and REV|PINGPONG turn; the
        // rest wrap to the last frame.
        if (mode == REV || mode == PINGPONG)
            return false;
        if (mode == (REV | PINGPONG) || (mode & (PINGPONG | LOOP)) == (PINGPONG | LOOP))
            direction = -direction;
        return true;
    }
    return true;
}

float vornAnimFrameTime(float fps)
{
    return fps > 0.0f ? 1.0f / fps : std::numeric_limits<float>::infinity();
}

int vornAnimWrapFrame(int n, int frameCount)
{
    n %= frameCount;
    return n < 0 ? n + frameCount : n;
}
