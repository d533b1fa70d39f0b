/*
 * Plays animations that have no texture, so no window or device is needed, and checks the frame,
 * timer and playing flag after hand-picked time steps. One helper builds the animation and another
 * records the frames it shows, from Play until it stops or the updates run out. The tests cover
 * play modes, leftover time, frame wrapping, degenerate rates and counts, and copying.
 */
#include "vornAnimation.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Frames shown from Play on, one Update of exactly one frame time at a time,
// until the animation stops or `steps` updates have run.
std::vector<int> playFrames(vornAnimation& a, int steps)
{
    a.Play();
    std::vector<int> shown{a.current};
    for (int i = 0; i < steps && a.playing; ++i)
    {
        // Exactly one frame time at 10 fps, so callers must build the animation with that rate.
        // The update that ends playback shows no new frame and is not recorded.
        a.Update(0.1f);
        if (a.playing)
            shown.push_back(a.current);
    }
    return shown;
}

vornAnimation untextured(int frames, float fps)
{
    // With no texture to divide by, the 16 x 16 rectangle gives texture coordinates of 16 at its
    // far corner.
    return vornAnimation(nullptr, frames, fps, 0, 0, 16, 16);
}
} // namespace

TEST(vornAnimation, EachModePlaysItsSequence)
{
    struct Case
    {
        int mode;
        std::vector<int> frames;
        bool stillPlaying;
    } cases[] = {
        {0, {0, 1, 2}, false},
        {REV, {2, 1, 0}, false},
        {LOOP, {0, 1, 2, 0, 1, 2, 0, 1, 2}, true},
        {REV | LOOP, {2, 1, 0, 2, 1, 0, 2, 1, 0}, true},
        {PINGPONG, {0, 1, 2, 1, 0}, false},
        {REV | PINGPONG, {2, 1, 0, 1, 2}, false},
        {PINGPONG | LOOP, {0, 1, 2, 1, 0, 1, 2, 1, 0}, true},
        {REV | PINGPONG | LOOP, {2, 1, 0, 1, 2, 1, 0, 1, 2}, true},
    };
    for (const Case& c : cases)
    {
        vornAnimation a = untextured(3, 10);
        a.SetMode(c.mode);
        EXPECT_FALSE(a.playing);
        // Eight updates plus the frame shown at Play make nine entries for a looping mode.
        EXPECT_EQ(playFrames(a, 8), c.frames) << "mode " << c.mode;
        EXPECT_EQ(a.playing, c.stillPlaying) << "mode " << c.mode;
        if (!c.stillPlaying)
        {
            EXPECT_EQ(a.current, c.frames.back());
        }
    }
}

TEST(vornAnimation, OneUpdateStepsOneFrameAndDropsTheRest)
{
    vornAnimation a = untextured(5, 10);
    a.Play();
    // Two and a half frame times advance one frame only, and the timer restarts at zero instead of
    // keeping the remainder.
    a.Update(0.25f);
    EXPECT_EQ(a.current, 1);
    EXPECT_EQ(a.timer, 0.0f);
    a.Update(0.05f);
    EXPECT_EQ(a.current, 1);
    EXPECT_FLOAT_EQ(a.timer, 0.05f);
    a.Update(0.05f);
    EXPECT_EQ(a.current, 2);

    vornAnimation idle = untextured(5, 10);
    idle.Update(1.0f); // not playing
    EXPECT_EQ(idle.current, 0);
}

TEST(vornAnimation, FrameNumbersWrapBothWays)
{
    vornAnimation a = untextured(4, 10);
    struct Case
    {
        // With four frames, -6 leaves -2, which wraps to 2.
        int n, frame;
    } cases[] = {{-1, 3}, {4, 0}, {5, 1}, {-6, 2}, {2, 2}};
    for (const Case& c : cases)
    {
        a.SetFrame(c.n);
        EXPECT_EQ(a.current, c.frame) << c.n;
    }
}

TEST(vornAnimation, NonPositiveRatesAndNoFramesNeverAdvance)
{
    for (float fps : {0.0f, -5.0f})
    {
        vornAnimation a = untextured(3, fps);
        a.Play();
        for (int i = 0; i < 10; ++i)
            a.Update(1000.0f);
        EXPECT_EQ(a.current, 0) << fps;
        EXPECT_TRUE(a.playing);
    }
    for (int frames : {0, -3})
    {
        vornAnimation a = untextured(frames, 10);
        a.SetFrame(5);
        a.Play();
        a.Update(1.0f);
        EXPECT_EQ(a.current, 0);
        // The first frame's rectangle stays in place.
        EXPECT_EQ(a.quad.v[2].tx, 16.0f);
    }
}

TEST(vornAnimation, CopyKeepsTheAnimationState)
{
    vornAnimation a = untextured(6, 20);
    a.SetMode(PINGPONG);
    a.Play();
    a.Update(0.05f);
    a.Update(0.05f);
    // At 20 fps two updates of 0.05 reach frame 2; from here the copy advances alone.
    vornAnimation c(a);
    EXPECT_EQ(c.current, 2);
    EXPECT_EQ(c.mode, PINGPONG);
    EXPECT_TRUE(c.playing);
    EXPECT_FLOAT_EQ(c.frameTime, 0.05f);
    c.Update(0.05f);
    EXPECT_EQ(c.current, 3);
    EXPECT_EQ(a.current, 2);
}
