// The core factory, its reference count, the system states and the random
// generator.
#include "VORN_Impl.h"

#include <gtest/gtest.h>

#include <string>

// Traces the count: two creates hold two references, the first Release leaves one and the second
// clears the current core. The opening assertion needs a process with no core alive, so a test
// that ran before this one must have released its own.
TEST(CoreFactory, SharesOneInstanceUntilTheLastRelease)
{
    ASSERT_EQ(vornCurrentCore(), nullptr);
    c_VORN* a = vornCreate(1);
    c_VORN* b = vornCreate(1);
    EXPECT_EQ(a, b);
    // Another argument is answered with null even while a core exists. It takes no reference
    // either, since the two releases below are enough to end the instance.
    EXPECT_EQ(vornCreate(2), nullptr);
    a->Release();
    EXPECT_EQ(vornCurrentCore(), a) << "one reference is still held";
    b->Release();
    EXPECT_EQ(vornCurrentCore(), nullptr);
}

namespace
{
bool restoreCallback() { return true; }

// Each test starts from default states only because TearDown drops the sole reference. One left
// over would make the next vornCreate hand back the same core with its changed states. The cast
// reaches fields such as minFrameMs and randomSeed.
class CoreStates : public ::testing::Test
{
protected:
    void SetUp() override { core = static_cast<VORN_Impl*>(vornCreate(1)); }
    void TearDown() override { core->Release(); }
    VORN_Impl* core = nullptr;
};
} // namespace

TEST_F(CoreStates, DefaultsAfterConstruction)
{
    struct Case
    {
        int state;
        vornStateValue expected;
    };
    const Case cases[] = {
        {STATE_FULLSCREEN, 1},    {STATE_ZBUFFER, 0},          {STATE_TEXTURE_FILTER, 1}, {STATE_USE_SOUND, 1},
        {STATE_DONT_SUSPEND, 0},  {STATE_HIDE_MOUSE, 1},       {STATE_SCREEN_WIDTH, 1024},
        {STATE_SCREEN_HEIGHT, 768}, {STATE_SCREEN_BPP, 32},    {STATE_FPS, 0},            {STATE_POWER_STATUS, -2},
        {STATE_ICON, 0},          {STATE_HWND, 0},             {0, 0},                    {22, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core->GetState(c.state), c.expected) << "state " << c.state;
    // The title is kept out of the table because its state value is a pointer to text, to be
    // compared by content.
    EXPECT_STREQ(reinterpret_cast<const char*>(core->GetState(STATE_TITLE)), "Vorn Engine");
    EXPECT_EQ(core->programFolder.back(), '/');
}

TEST_F(CoreStates, FrameLimitGivesMinimumFrameTime)
{
    struct Case
    {
        int fps;
        int minFrameMs;
    };
    // The minimum is 1000 / fps in whole milliseconds: 60 gives 16, 30 gives 33. Zero and negative
    // rates give 0, yet read back as they were set.
    for (Case c : {Case{60, 16}, Case{0, 0}, Case{-5, 0}, Case{-1, 0}, Case{30, 33}, Case{1000, 1}})
    {
        core->SetState(STATE_FPS, c.fps);
        EXPECT_EQ(core->minFrameMs, c.minFrameMs) << "fps " << c.fps;
        EXPECT_EQ(core->GetState(STATE_FPS), c.fps);
    }
}

TEST_F(CoreStates, StoresCallbacksTitleAndWindowMode)
{
    core->SetState(STATE_GFX_RESTORE_FUNC, reinterpret_cast<vornStateValue>(&restoreCallback));
    EXPECT_EQ(core->GetState(STATE_GFX_RESTORE_FUNC), reinterpret_cast<vornStateValue>(&restoreCallback));

    core->SetState(STATE_FULLSCREEN, 0);
    EXPECT_EQ(core->GetState(STATE_FULLSCREEN), 0);
    EXPECT_TRUE(core->windowed);

    // Only the first 255 of the 400 characters are kept.
    std::string longTitle(400, 'x');
    core->SetState(STATE_TITLE, reinterpret_cast<vornStateValue>(longTitle.c_str()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(core->GetState(STATE_TITLE))), std::string(255, 'x'));

    core->SetState(STATE_HWND, 1234);
    EXPECT_EQ(core->GetState(STATE_HWND), 0) << "the window handle is read only";
}

TEST_F(CoreStates, FullScreenIsIgnoredWithAParentWindow)
{
    // Full screen is the default, so it is turned off first; a request that took effect would then
    // read back as 1.
    core->SetState(STATE_FULLSCREEN, 0);
    core->SetState(STATE_PARENT_HWND, 42);
    core->SetState(STATE_FULLSCREEN, 1);
    EXPECT_EQ(core->GetState(STATE_FULLSCREEN), 0);
}

TEST_F(CoreStates, RandomSequenceIsTheOneTheGameDependsOn)
{
    core->SeedRandom(1);
    EXPECT_EQ(core->RandomInt(0, 99), 79);

    core->SeedRandom(7);
    uint32 before = core->randomSeed;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(core->RandomInt(5, 5), 5);
    EXPECT_NE(core->randomSeed, before) << "a one-value range still advances the seed";

    // seed >> 16 == 65535 gives exactly the upper end.
    // Find a seed whose next step has the top 16 bits set.
    for (uint32 s = 0;; ++s)
    {
        // The multiplier is odd, so with 32-bit wraparound the step maps seeds one to one and the
        // search must end.
        if (((s * 214013u + 2531011u) >> 16) == 0xFFFF)
        {
            // Set directly, so that the next draw steps from exactly s.
            core->randomSeed = s;
            break;
        }
    }
    EXPECT_EQ(core->RandomFloat(0.0f, 1.0f), 1.0f);

    // An empty range answers its lower end and moves the seed like any
    // other draw, so the draws after it are the ones they would have been.
    core->SeedRandom(3);
    // Thrown away: it moves the seed once, as the empty range 4 to 3 must do below for the second
    // draws to agree.
    core->RandomInt(0, 9);
    const int afterValid = core->RandomInt(0, 99);
    core->SeedRandom(3);
    EXPECT_EQ(core->RandomInt(0, -1), 0);
    EXPECT_EQ(core->RandomInt(100, 90), 100) << "never a value outside the asked range";
    core->SeedRandom(3);
    core->RandomInt(4, 3);
    EXPECT_EQ(core->RandomInt(0, 99), afterValid);

    core->SeedRandom(12345);
    for (int i = 0; i < 1000; ++i)
    {
        int v = core->RandomInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        float f = core->RandomFloat(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
}
