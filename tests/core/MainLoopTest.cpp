// The main loop on a real window: frame pacing and frame times on a virtual
// clock, at most one frame's input per frame, closing the window, and a
// second start that must leave the running one alone.
#include "CoreHarness.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::CoreWindow;

namespace
{
// Counts the calls to exitFunc, while g_allowExit is the answer it gives. Both are globals because
// the callback is a plain function without a context argument, so a test has to reset them before
// each phase it measures.
int g_exitAsks = 0;
bool g_allowExit = true;
bool exitFunc()
{
    ++g_exitAsks;
    return g_allowExit;
}

// Builds a message with only its type and key set; the other fields keep their defaults.
platform::Message keyMessage(platform::MessageType type, int key)
{
    platform::Message m;
    m.type = type;
    m.key = key;
    return m;
}
} // namespace

TEST(MainLoop, SixtyFramesASecondStartAtLeastSixteenMillisecondsApart)
{
    // Every clock reading moves the virtual clock on by 1 ms.
    platform::UseVirtualClock(1000, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    w.core->SetState(STATE_FPS, 60);
    std::vector<uint32_t> starts;
    std::vector<float> deltas;
    // The callback returns false to keep the loop going: twenty such answers must give exactly
    // twenty recorded frames.
    ASSERT_TRUE(w.RunFrames(20, [&](int) {
        starts.push_back(w.core->frameStart);
        deltas.push_back(w.core->GetFrameDelta());
        return false;
    }));
    ASSERT_EQ(starts.size(), 20u);
    // Starts at 1 because frame 0 has no earlier start to measure from. At 60 frames a second a
    // frame lasts 1000 / 60 = 16.67 ms, so the whole-millisecond floor is 16; the upper bound of
    // 25 ms leaves room for the clock readings, which cost 1 ms each.
    for (size_t i = 1; i < starts.size(); ++i)
    {
        EXPECT_GE(starts[i] - starts[i - 1], 16u);
        EXPECT_GE(deltas[i], 0.016f);
        EXPECT_LT(deltas[i], 0.025f);
    }
}

TEST(MainLoop, AStallCountsAsOneOrdinaryFrame)
{
    struct Case
    {
        int fps;
        uint32_t stallMs;
        float expected;
    };
    for (Case c : {Case{60, 500, 0.016f}, Case{0, 500, 0.01f}})
    {
        platform::UseVirtualClock(5000, 1);
        CoreWindow w;
        ASSERT_TRUE(w.ok);
        w.core->SetState(STATE_FPS, c.fps);
        // Begins at a value no frame time can have, so the comparison fails if frame 2 is never
        // reached.
        float afterStall = -1;
        // The clock jumps inside frame 1, so the 500 ms gap lies between the starts of frames 1
        // and 2 and can only show in frame 2's delta. That delta must be 0.016 with the limit at
        // 60 and 0.01 with no limit, not 0.5.
        w.RunFrames(3, [&](int i) {
            if (i == 1)
                platform::AdvanceVirtualClock(c.stallMs);
            if (i == 2)
                afterStall = w.core->GetFrameDelta();
            return false;
        });
        EXPECT_FLOAT_EQ(afterStall, c.expected) << "fps " << c.fps;
    }
}

TEST(MainLoop, WithoutALimitFramesStillMoveTheClock)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    // Carried from frame to frame: the core's time must grow strictly, which a delta of zero in an
    // unlimited frame would break.
    float lastTime = 0;
    w.RunFrames(50, [&](int) {
        EXPECT_GT(w.core->GetFrameDelta(), 0.0f);
        EXPECT_GT(w.core->GetTime(), lastTime);
        lastTime = w.core->GetTime();
        return false;
    });
}

TEST(MainLoop, AFrameSeesAtMostOneEventAndEdgesLastOneFrame)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    // Lives outside the callback so that the last check can see what a failed Poll leaves in it.
    vornInputEvent ev;
    std::vector<int> polled, types;
    std::vector<bool> pressed;
    // Messages injected during a frame are seen in the next one. Frame 0 queues A and B down,
    // frame 1 polls A, frame 2 polls A's release, and frame 3 finds nothing.
    w.RunFrames(4, [&](int i) {
        if (i == 0)
        {
            platform::InjectMessage(keyMessage(platform::MessageType::KeyDown, 'A'));
            platform::InjectMessage(keyMessage(platform::MessageType::KeyDown, 'B'));
            return false;
        }
        bool got = ev.Poll();
        polled.push_back(got ? ev.key : 0);
        types.push_back(got ? ev.type : 0);
        // Both keys count as pressed although only A's event can be polled: key edges are kept
        // apart from the event record, so discarding B's event does not lose its edge.
        pressed.push_back(w.core->WasKeyPressed('A') && w.core->WasKeyPressed('B'));
        if (i == 1)
            platform::InjectMessage(keyMessage(platform::MessageType::KeyUp, 'A'));
        return false;
    });
    platform::InjectMessage(keyMessage(platform::MessageType::KeyUp, 'B'));
    ASSERT_EQ(polled.size(), 3u);
    EXPECT_EQ(polled[0], 'A') << "the oldest event of the frame";
    EXPECT_TRUE(pressed[0]);
    EXPECT_EQ(types[1], EVENT_KEYUP) << "B's key-down was discarded with frame 1; frame 2 sees A's key-up";
    EXPECT_EQ(polled[1], 'A');
    EXPECT_FALSE(pressed[1]) << "edges last one frame";
    EXPECT_EQ(polled[2], 0) << "no event in frame 3";
    EXPECT_EQ(ev.key, 'A') << "the record keeps the last event";
}

TEST(MainLoop, ClosingAsksTheExitCallbackAndEndsTheLoop)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    // States carry plain values, so the function pointer has to be cast to the state's value type.
    w.core->SetState(STATE_EXIT_FUNC, reinterpret_cast<vornStateValue>(&exitFunc));

    // Refused: Alt+F4 asks once and the window stays; Alt+Enter does nothing.
    g_allowExit = false;
    g_exitAsks = 0;
    int frames = 0;
    w.RunFrames(5, [&](int i) {
        ++frames;
        if (i == 0)
        {
            platform::InjectMessage(keyMessage(platform::MessageType::SysKeyDown, VK_F4));
            platform::InjectMessage(keyMessage(platform::MessageType::SysKeyDown, VK_RETURN));
        }
        if (i == 1)
        {
            EXPECT_FALSE(w.core->WasKeyPressed(VK_RETURN));
        }
        return false;
    });
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(g_exitAsks, 1);

    // Allowed: Alt+F4 asks for the key and again for the close it becomes.
    g_allowExit = true;
    g_exitAsks = 0;
    frames = 0;
    // The 1000 frames are only a ceiling: a loop that ignored the close would use them all and
    // fail the frame count below instead of hanging.
    w.RunFrames(1000, [&](int i) {
        ++frames;
        if (i == 0)
            platform::InjectMessage(keyMessage(platform::MessageType::SysKeyDown, VK_F4));
        return false;
    });
    EXPECT_LT(frames, 1000) << "the loop ended on the close";
    EXPECT_EQ(g_exitAsks, 2);
    EXPECT_FALSE(w.core->active);
}

TEST(MainLoop, RunNeedsAWindowAndAFrameCallback)
{
    // This core has had neither a window nor a frame callback set up, so Run must return false at
    // once. It is given back through Release, not delete.
    VORN_Impl* core = static_cast<VORN_Impl*>(vornCreate(1));
    EXPECT_FALSE(core->Run());
    core->Release();
}

TEST(MainLoop, ASecondInitializeRefusesAndLeavesTheRunningCoreAlone)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    ASSERT_TRUE(w.RunFrames(3));
    const float time = w.core->GetTime();
    void* const window = w.core->window;
    // Seeding with 1 and drawing once leaves the generator at its second value. If the refused
    // start leaves it alone, the next draw equals the second draw after seeding with 1 again,
    // which is what the later comparison replays.
    w.core->SeedRandom(1);
    w.core->RandomInt(0, 99);

    EXPECT_FALSE(w.core->Initialize());

    EXPECT_EQ(w.core->window, window);
    EXPECT_TRUE(platform::WindowExists());
    EXPECT_EQ(w.core->GetTime(), time);
    const int afterRefusal = w.core->RandomInt(0, 99);
    w.core->SeedRandom(1);
    w.core->RandomInt(0, 99);
    EXPECT_EQ(afterRefusal, w.core->RandomInt(0, 99)) << "the random sequence was not seeded anew";

    // The window still runs frames and shows what is drawn.
    EXPECT_TRUE(w.RunFrames(2));
    ASSERT_TRUE(w.core->BeginScene(nullptr));
    w.core->Clear(0xFF20A040);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // The pixels are read between BeginScene and EndScene, while the cleared picture is still the
    // current target.
    ASSERT_TRUE(w.core->ReadBackPixels(nullptr, pixels, width, height));
    w.core->EndScene();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
    // The mask drops the alpha byte, so the clear colour 0xFF20A040 is compared as 0x20A040.
    EXPECT_EQ(pixels[pixels.size() / 2] & 0xFFFFFF, 0x20A040u);
}
