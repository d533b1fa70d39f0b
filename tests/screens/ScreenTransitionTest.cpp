// The screen transitions on a real window: a frame of one screen is taken
// into the transition's picture, the next screen is shown, and the frames
// read back at the start, the middle and the end of each kind show the old
// picture giving way to the new screen as the player sees it.
#include "CoreHarness.h"
#include "ScreenTransition.h"
#include "vornCurveParticleSystem.h"
#include "vornEngine.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
constexpr float kDt = 1.0f / 64; // exact in binary, so the steps add up exactly
constexpr uint32 kRed = 0xFFC02020, kBlue = 0xFF2040C0, kGreen = 0xFF30A040, kBlack = 0xFF000000;
constexpr int kOldScreen = 1, kNewScreen = 2;

// A screen that covers the whole picture: its top half in one colour, its
// bottom half in another, so a picture drawn upside down would show.
class Painter : public vornWidget
{
public:
    Painter(uint32 top, uint32 bottom) : top(top), bottom(bottom) {}
    bool Update(float) override { return false; }
    bool Render() override
    {
        band(0, 384, top);
        band(384, 768, bottom);
        return false;
    }
    uint32 top, bottom;

private:
    void band(float y1, float y2, uint32 colour)
    {
        vornQuad q{};
        const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {y1, y1, y2, y2};
        for (int i = 0; i < 4; ++i)
            q.v[i] = {xs[i], ys[i], 0.5f, colour, 0, 0};
        q.blend = BLEND_DEFAULT;
        m_vorn->DrawQuad(&q);
    }
};

// `over` drawn with opacity a (0..255) over `under`.
uint32 Mix(uint32 over, uint32 under, float a)
{
    uint32 out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const float o = float((over >> shift) & 0xFF), u = float((under >> shift) & 0xFF);
        out |= uint32(std::lround(o * a / 255 + u * (1 - a / 255))) << shift;
    }
    return out;
}

::testing::AssertionResult Near(uint32 got, uint32 want, int tolerance = 3)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}

class Transitions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok) << "needs a display (run under xvfb-run)";
        transition = std::make_unique<ScreenTransition>();
        g_transition = transition.get();
        engine.AddWidget(&oldScreen, kOldScreen);
        engine.AddWidget(&newScreen, kNewScreen);
        engine.ShowWidget(kOldScreen, false);
    }
    void TearDown() override
    {
        g_transition = nullptr;
        transition.reset();
    }

    // A full switch as a screen makes it inside its update.
    void Switch(int kind)
    {
        SnapshotForTransition(&engine);
        engine.ShowWidget(kNewScreen, true);
        engine.HideWidget(kOldScreen);
        g_transition->Start(kind, 1, 0, 0, 0);
    }
    // Frames as the application runs them: the transition is advanced after
    // the screens' updates and drawn over them; the last one is read back.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            g_transition->Update(kDt);
            ASSERT_TRUE(window.core->BeginScene(nullptr));
            window.core->ClearBuffers(kBlack, true, true, false);
            engine.RenderWidgets();
            g_transition->Render();
            window.core->EndScene();
        }
        int w = 0, h = 0;
        ASSERT_TRUE(window.core->ReadBackPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, 1024);
    }
    uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * 1024 + x]; }

    testing_support::CoreWindow window;
    vornEngine engine; // shut down before the window goes
    std::unique_ptr<ScreenTransition> transition;
    Painter oldScreen{kRed, kBlue}, newScreen{kGreen, kGreen};
    std::vector<uint32_t> pixels;
};
} // namespace

TEST_F(Transitions, ColourFadeTakesTheOldScreenIntoBlackAndBlackOffTheNewOneInASecond)
{
    Switch(TRANSITION_COLOUR_FADE);
    Frames(1);
    // The snapshot, the right way up, just starting to darken.
    const float start = 255 * (1 - 1.0f / 32);
    EXPECT_TRUE(Near(At(512, 100), Mix(kRed, kBlack, start)));
    EXPECT_TRUE(Near(At(512, 700), Mix(kBlue, kBlack, start)));

    Frames(31); // half a second
    EXPECT_TRUE(Near(At(512, 100), kBlack, 0));
    EXPECT_TRUE(Near(At(200, 700), kBlack, 0));

    Frames(16);
    EXPECT_TRUE(Near(At(512, 100), Mix(kBlack, kGreen, 127)));

    Frames(16);
    EXPECT_TRUE(g_transition->IsActive());
    EXPECT_TRUE(Near(At(512, 100), kGreen));
    Frames(1); // the progress passes 2
    EXPECT_FALSE(g_transition->IsActive());
    EXPECT_TRUE(Near(At(512, 700), kGreen, 0));
}

TEST_F(Transitions, RippleHoldsTheOldScreenThenFadesItOutAsTheSweepRunsDown)
{
    Switch(TRANSITION_RIPPLE);
    Frames(1);
    EXPECT_TRUE(Near(At(512, 100), kRed));
    EXPECT_TRUE(Near(At(512, 700), kBlue));

    Frames(31); // sweep 0.5: three quarters opaque
    EXPECT_TRUE(Near(At(512, 100), Mix(kRed, kGreen, 191)));
    EXPECT_TRUE(Near(At(512, 700), Mix(kBlue, kGreen, 191)));

    Frames(32); // sweep 0: the last picture is already transparent
    EXPECT_TRUE(g_transition->IsActive());
    EXPECT_TRUE(Near(At(512, 100), kGreen));
    Frames(1);
    EXPECT_FALSE(g_transition->IsActive());
}

TEST_F(Transitions, BubbleWaveFadesRowByRowFromTheBottomWhileItsEmitterRises)
{
    Switch(TRANSITION_BUBBLE_WAVE);
    Frames(1);
    EXPECT_TRUE(Near(At(512, 16), kRed));
    EXPECT_TRUE(Near(At(512, 752), kBlue));
    EXPECT_EQ(g_transition->GetBubbles()->GetEmitterY(), 32 * 23);

    // Near the middle the top row still shows the old screen and the
    // bottom rows have mostly given way; in between, each pixel follows
    // the opacity of the mesh rows around it.
    Frames(70);
    const float progress = g_transition->GetProgress();
    auto rowAlpha = [&](int r) {
        return float(int(255 * (1 - std::clamp(float(r) / 32 + progress, 0.0f, 1.0f))));
    };
    auto expected = [&](int y) {
        const float t = (float(y % 32) + 0.5f) / 32;
        return rowAlpha(y / 32) * (1 - t) + rowAlpha(y / 32 + 1) * t;
    };
    EXPECT_NEAR(progress, 0, 0.01);
    for (int y : {16, 200, 400, 600, 752})
        EXPECT_TRUE(Near(At(512, y), Mix(y < 384 ? kRed : kBlue, kGreen, expected(y)))) << "y " << y;
    EXPECT_GT(expected(16), 240);
    EXPECT_LT(expected(752), 80);
    // The emitter reached the top within the first second and goes on.
    EXPECT_LT(g_transition->GetBubbles()->GetEmitterY(), 0);

    Frames(71); // progress just under 1: every row transparent
    EXPECT_TRUE(g_transition->IsActive());
    EXPECT_TRUE(Near(At(512, 16), kGreen));
    Frames(1); // about 2.2 s in all
    EXPECT_FALSE(g_transition->IsActive());
}

TEST_F(Transitions, ASecondSnapshotReplacesTheFirstAndOtherKindsEndAtOnce)
{
    SnapshotForTransition(&engine);
    oldScreen.top = kGreen;
    Switch(TRANSITION_RIPPLE);
    Frames(1);
    EXPECT_TRUE(Near(At(512, 100), kGreen));
    EXPECT_TRUE(Near(At(512, 700), kBlue));

    for (int kind : std::initializer_list<int>{TRANSITION_FADE, TRANSITION_ZOOM_TOP, TRANSITION_ZOOM_POINT, TRANSITION_SPIN_GROW,
                     TRANSITION_SPIN_SHRINK, TRANSITION_ROW_WIPE, 0, 42})
    {
        g_transition->Start(kind, 1, 0, 0, 0);
        EXPECT_TRUE(g_transition->IsActive());
        Frames(1);
        EXPECT_FALSE(g_transition->IsActive()) << "kind " << kind;
    }
}
