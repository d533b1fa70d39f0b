// Input events on a real window: clicks through every screen mapping and
// across a change of it, key edges and auto-repeat, clamping, wheel turns,
// key names and the US-layout characters.
#include "CoreHarness.h"
#include "KeyMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using testing_support::CoreWindow;

namespace
{
platform::Message mouse(platform::MessageType type, int x, int y, int key = 0)
{
    platform::Message m;
    m.type = type;
    m.x = x;
    m.y = y;
    m.key = key;
    return m;
}

platform::Message key(platform::MessageType type, int vk, bool repeat = false)
{
    platform::Message m;
    m.type = type;
    m.key = vk;
    m.repeat = repeat;
    return m;
}
} // namespace

TEST(Input, AClickArrivesAtItsVirtualPositionThroughEveryMapping)
{
    struct Case
    {
        int width, height;
    };
    for (Case c : {Case{1024, 768}, Case{1920, 1080}, Case{1280, 1024}, Case{800, 600}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::UseVirtualClock(0, 1);
        CoreWindow w(false, c.width, c.height);
        ASSERT_TRUE(w.ok);
        const float vx = 700, vy = 500;
        float wx, wy;
        w.core->VirtualToWindow(vx, vy, &wx, &wy);
        int px = static_cast<int>(std::lround(wx)), py = static_cast<int>(std::lround(wy));

        // The first frames let the window's own start-up events (focus, the
        // pointer entering it) pass, so only the injected ones remain.
        constexpr int kSettle = 8;
        vornInputEvent ev;
        std::vector<vornInputRecord> seen;
        w.RunFrames(kSettle + 4, [&](int i) {
            if (i > kSettle && ev.Poll())
                seen.push_back(ev);
            using platform::MessageType;
            if (i == kSettle)
                platform::InjectMessage(mouse(MessageType::MouseMove, px, py));
            if (i == kSettle + 1)
                platform::InjectMessage(mouse(MessageType::ButtonDown, px, py, 1));
            if (i == kSettle + 2)
                platform::InjectMessage(mouse(MessageType::ButtonUp, px, py, 1));
            return false;
        });
        ASSERT_EQ(seen.size(), 3u);
        // A smaller back buffer has fewer pixels than the virtual screen: one
        // window pixel covers more than one virtual pixel.
        float scale = std::min(c.width / 1024.0f, c.height / 768.0f);
        float tolerance = scale >= 1.0f ? 1.0f : 1.0f / scale + 1.0f;
        const int types[] = {EVENT_MOUSEMOVE, EVENT_MOUSEDOWN, EVENT_MOUSEUP};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(seen[i].type, types[i]);
            EXPECT_NEAR(seen[i].x, vx, tolerance);
            EXPECT_NEAR(seen[i].y, vy, tolerance);
        }
        EXPECT_EQ(seen[1].key, 1);
        EXPECT_FALSE(w.core->mouseCaptured) << "the release gives the capture back";
    }
}

TEST(Input, PressedEdgeOnlyInTheFramePressedAndNotOnRepeats)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    using platform::MessageType;
    std::vector<bool> pressed, held, released;
    w.RunFrames(5, [&](int i) {
        if (i > 0)
        {
            pressed.push_back(w.core->WasKeyPressed('Q'));
            held.push_back(w.core->IsKeyHeld('Q'));
            released.push_back(w.core->WasKeyReleased('Q'));
        }
        if (i == 0)
            platform::InjectMessage(key(MessageType::KeyDown, 'Q'));
        if (i == 1 || i == 2)
            platform::InjectMessage(key(MessageType::KeyDown, 'Q', true));
        if (i == 3)
            platform::InjectMessage(key(MessageType::KeyUp, 'Q'));
        return false;
    });
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, true}));
}

TEST(Input, PositionsAreClampedAndOddKeyCodesFindNothing)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    w.core->PushInputEvent(EVENT_MOUSEMOVE, 0, 0, 0, 2000, -5);
    float x, y;
    w.core->GetMousePos(&x, &y);
    EXPECT_EQ(x, 1023.0f);
    EXPECT_EQ(y, 0.0f);

    // A key event carries the mouse position.
    w.core->PushInputEvent(EVENT_KEYDOWN, 'A', 0, 0, -1, -1);
    vornInputEvent ev;
    ASSERT_TRUE(ev.Poll());
    ASSERT_TRUE(ev.Poll());
    EXPECT_EQ(ev.type, EVENT_KEYDOWN);
    EXPECT_EQ(ev.x, 1023.0f);
    EXPECT_EQ(ev.chr, 'a');

    for (int code : {-1, 256, 300, 100000})
    {
        w.core->PushInputEvent(EVENT_KEYDOWN, code, 0, 0, -1, -1);
        EXPECT_FALSE(w.core->WasKeyPressed(code));
        EXPECT_FALSE(w.core->IsKeyHeld(code));
        EXPECT_STREQ(w.core->GetKeyName(code), "?");
    }
}

TEST(Input, TheQueueStaysBoundedWhileNoFrameRuns)
{
    VORN_Impl* core = static_cast<VORN_Impl*>(vornCreate(1));
    for (int i = 0; i < 5000; ++i)
        core->PushInputEvent(EVENT_MOUSEMOVE, 0, 0, 0, i % 1000, 10);
    EXPECT_LE(core->eventQueue.size(), 1024u);
    EXPECT_EQ(core->eventQueue.back().x, 999.0f) << "the newest events are kept";
    core->ClearInput();
    core->Release();
}

TEST(KeyNames, NamedUnnamedAndGenerated)
{
    VORN_Impl* core = static_cast<VORN_Impl*>(vornCreate(1));
    struct Case
    {
        int code;
        const char* name;
    };
    const Case cases[] = {{0x41, "A"},         {0x5A, "Z"},         {0x30, "0"},           {0x07, "?"},
                          {0x01, "Left Mouse Button"}, {0x04, "Middle Mouse Button"}, {0x0D, "Enter"},
                          {0x1B, "Escape"},    {0x63, "NumPad 3"},  {0x7B, "F12"},         {0x70, "F1"},
                          {0xDE, "Apostrophe"}, {0xC0, "Grave"},    {0x90, "Num Lock"},    {0xFF, "?"},
                          {0x3A, "?"}};
    for (const Case& c : cases)
        EXPECT_STREQ(core->GetKeyName(c.code), c.name) << c.code;
    core->Release();
}

TEST(KeyTranslation, UsLayoutCharacters)
{
    struct Case
    {
        int vk;
        bool shift, ctrl, caps, num;
        int chr;
    };
    const Case cases[] = {
        {'A', false, false, false, false, 'a'}, {'A', true, false, false, false, 'A'},
        {'A', false, false, true, false, 'A'},  {'A', true, false, true, false, 'a'},
        {'C', false, true, false, false, 3},    {'1', false, false, false, false, '1'},
        {'1', true, false, false, false, '!'},  {'0', true, false, false, false, ')'},
        {0xBA, false, false, false, false, ';'}, {0xBA, true, false, false, false, ':'},
        {0xDE, true, false, false, false, '"'}, {0xC0, true, false, false, false, '~'},
        {0x20, false, false, false, false, ' '}, {0x0D, false, false, false, false, 13},
        {0x0D, false, true, false, false, 10},  {0x08, false, false, false, false, 8},
        {0x08, false, true, false, false, 127}, {0x1B, false, false, false, false, 27},
        {0x64, false, false, false, true, '4'}, {0x64, false, false, false, false, 0},
        {0x6A, false, false, false, false, '*'}, {0x70, false, false, false, false, 0},
        {0x25, false, false, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CharFromVirtualKey(c.vk, c.shift, c.ctrl, c.caps, c.num), c.chr)
            << "vk " << c.vk << " shift " << c.shift << " ctrl " << c.ctrl;
}

TEST(KeyTranslation, CyrillicTextBecomesWindows1251)
{
    // "Нет хода!"
    const uint32_t text[] = {0x41D, 0x435, 0x442, 0x20, 0x445, 0x43E, 0x434, 0x430, 0x21};
    const int expected[] = {0xCD, 0xE5, 0xF2, 0x20, 0xF5, 0xEE, 0xE4, 0xE0, 0x21};
    for (size_t i = 0; i < std::size(text); ++i)
        EXPECT_EQ(platform::Cp1251FromCodepoint(text[i]), expected[i]);
    EXPECT_EQ(platform::Cp1251FromCodepoint(0x401), 0xA8);
    EXPECT_EQ(platform::Cp1251FromCodepoint(0x4E2D), 0) << "no byte for it: dropped";
}

TEST(Input, TheStartPositionIsInVirtualPixels)
{
    // The window may open anywhere under the display's pointer; the position
    // the core starts with is on the virtual screen all the same.
    for (int width : {800, 1920})
    {
        CoreWindow w(false, width, width * 9 / 16);
        ASSERT_TRUE(w.ok);
        float x, y;
        w.core->GetMousePos(&x, &y);
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 1023.0f);
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 767.0f);
    }
}

TEST(Input, AReleasePutsTheCursorBackOnlyWhenItLeftTheScreen)
{
    platform::UseVirtualClock(0, 1);
    // A scaled screen that fits on the test display.
    CoreWindow w(false, 800, 600);
    ASSERT_TRUE(w.ok);
    using platform::MessageType;
    auto click = [&](int px, int py) {
        w.RunFrames(3, [&](int i) {
            if (i == 0)
                platform::InjectMessage(mouse(MessageType::MouseMove, px, py));
            if (i == 1)
            {
                platform::InjectMessage(mouse(MessageType::ButtonDown, px, py, 1));
                platform::InjectMessage(mouse(MessageType::ButtonUp, px, py, 1));
            }
            return false;
        });
    };
    w.core->SetMousePos(300, 200);
    int x, y;
    platform::GetMouseClientPos(&x, &y);
    ASSERT_EQ(x, 300);

    // Inside the screen: several clicks leave the pointer where it is, so it
    // cannot creep on a scaled screen.
    for (int i = 0; i < 3; ++i)
        click(247, 247);
    platform::GetMouseClientPos(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);

    // Dragged off the screen while captured: the release brings it back onto
    // the screen's corner.
    click(-40, -40);
    float wx, wy;
    w.core->VirtualToWindow(0, 0, &wx, &wy);
    platform::GetMouseClientPos(&x, &y);
    EXPECT_NEAR(x, wx, 1.0f);
    EXPECT_NEAR(y, wy, 1.0f);
}

TEST(Wheel, NotchesStayInTheRangeAMessageCarries)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w;
    ASSERT_TRUE(w.ok);
    const int most = platform::kMaxWheelNotches; // a signed 16-bit delta of 120 a notch
    struct Case
    {
        int sent, got;
    };
    const Case cases[] = {{INT_MIN, -most}, {INT_MAX, most}, {1000000, most}, {-most - 1, -most}, {most, most}, {-5, -5}};
    std::vector<int> got;
    int sum = 0, expectedSum = 0;
    w.RunFrames(2, [&](int i) {
        if (i == 0)
            for (const Case& c : cases)
            {
                platform::Message m;
                m.type = platform::MessageType::Wheel;
                m.wheel = c.sent;
                m.x = m.y = 10;
                platform::InjectMessage(m);
                expectedSum += c.got;
            }
        if (i == 1)
        {
            for (const vornInputRecord& ev : w.core->eventQueue)
                if (ev.type == EVENT_WHEEL)
                    got.push_back(ev.wheel);
            sum = w.core->GetMouseWheel();
        }
        return false;
    });
    std::vector<int> expected;
    for (const Case& c : cases)
        expected.push_back(c.got);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(sum, expectedSum);

    // The sum of turns that no frame cleared stops at the end of its range.
    w.core->PushInputEvent(EVENT_WHEEL, INT_MAX, 0, 0, 10, 10);
    w.core->PushInputEvent(EVENT_WHEEL, INT_MAX, 0, 0, 10, 10);
    EXPECT_EQ(w.core->GetMouseWheel(), INT_MAX);
    w.core->ClearInput();
}

TEST(Input, AScreenChangeMapsWaitingPointerEventsAsTheyHappenedAndFollowsThePointer)
{
    platform::UseVirtualClock(0, 1);
    CoreWindow w(true); // full screen over the desktop, as the game starts
    ASSERT_TRUE(w.ok);
    testing_support::DeviceInputCounts devices;
    using platform::MessageType;
    vornInputEvent ev;
    auto firstPolled = [&] {
        vornInputRecord first{};
        w.RunFrames(3, [&](int i) {
            if (ev.Poll() && i == 0)
                first = ev;
            return false;
        });
        return first;
    };
    w.RunFrames(8); // the window's own start-up events pass

    // The mouse moves to a point of the full screen, and the screen becomes a
    // window before that move was handled.
    int dw, dh;
    platform::GetClientSize(&dw, &dh);
    const int px = dw / 2 + 37, py = dh / 2 + 23;
    platform::WarpMouse(px - 40, py - 40);
    w.RunFrames(3);
    platform::WarpMouse(px, py);
    w.core->SetState(STATE_FULLSCREEN, 0);
    platform::WindowRect r = platform::GetWindowRect();
    ASSERT_EQ(r.w, 1024);
    vornInputRecord seen = firstPolled();
    EXPECT_EQ(seen.type, EVENT_MOUSEMOVE);
    EXPECT_EQ(seen.x, static_cast<float>(px - r.x)) << "the cursor is drawn where the pointer is";
    EXPECT_EQ(seen.y, static_cast<float>(py - r.y));
    float mx, my;
    w.core->GetMousePos(&mx, &my);
    EXPECT_EQ(mx, static_cast<float>(px - r.x));
    EXPECT_EQ(my, static_cast<float>(py - r.y));

    // A press in the window, still waiting when it turns back into the full
    // screen: it lands where it was made.
    platform::InjectMessage(mouse(MessageType::ButtonDown, 300, 200, 1));
    w.core->SetState(STATE_FULLSCREEN, 1);
    seen = firstPolled();
    EXPECT_EQ(seen.type, EVENT_MOUSEDOWN);
    EXPECT_EQ(seen.x, 300.0f);
    EXPECT_EQ(seen.y, 200.0f);
    // The pointer's place on the full screen arrived behind it.
    float vx, vy;
    w.core->WindowToVirtual(static_cast<float>(px), static_cast<float>(py), &vx, &vy);
    w.core->GetMousePos(&mx, &my);
    EXPECT_EQ(mx, vx);
    EXPECT_EQ(my, vy);
    platform::InjectMessage(mouse(MessageType::ButtonUp, 300, 200, 1));
    w.RunFrames(2);
}
