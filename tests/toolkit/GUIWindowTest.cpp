// GUI windows: placing, the drop, pop-out and fade effects run frame by
// frame to the states they end in, visibility against the screen, and the
// bubbles a dropped window bursts (or does without).
#include "GUITestRig.h"
#include "GUIWindow.h"
#include "vornAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace guitest;

namespace
{
// These tests step a window's effects with a fixed frame time and check the centre, scale, alpha,
// flags and rect it ends with, then read back drawn frames to see where bubbles landed. The
// fixture's tests add windows to the rig's GUI but call Update on the window itself, so exactly
// one window moves per step. The bubble tests at the end drive the whole GUI instead, each with
// its own resources, because what they vary or load is the resource data.
class GUIWindowTest : public ::testing::Test
{
protected:
    // The position is the window's centre, so 200 by 100 at (512, 384) gives a rect from x 412 to
    // y 434. The window goes to the GUI as a raw pointer and no test deletes it.
    GUIWindow* Make(float x, float y, float w = 400, float h = 300, int id = 4105)
    {
        auto* window = new GUIWindow(id, x, y, w, h);
        rig.gui->AddControl(window);
        return window;
    }
    // Updates until the effect ends (or a limit is reached); answers the
    // number of updates.
    static int RunEffect(GUIWindow& w, const std::function<void()>& each = {}, int limit = 1000)
    {
        // The effect is read before each update, so a window at rest returns 0 without being
        // stepped. An effect that never ends stops at the limit, and 1000 frames are over 15
        // seconds, which the callers' checks on duration reject.
        int frames = 0;
        while (w.GetEffect() != GUIEFFECT_NONE && frames < limit)
        {
            w.Update(kDt);
            ++frames;
            // The callback also runs after the update that ends the effect, so its checks must
            // hold for the final state too.
            if (each)
                each();
        }
        return frames;
    }
    Rig rig;
};
} // namespace

TEST_F(GUIWindowTest, SetPosCutsTheCentreTowardsZeroAndStopsTheEffect)
{
    GUIWindow* w = Make(512, 384, 200, 100);
    EXPECT_TRUE(w->isStatic);
    EXPECT_EQ(w->rect.x1, 412);
    EXPECT_EQ(w->rect.y2, 434);
    // One step into a pop-out leaves an effect under way for SetPos to cancel.
    w->SetEffect(300, 300, GUIEFFECT_POPOUT, 6, 1);
    w->Update(kDt);
    w->SetPos(100.7f, -3.9f);
    // Rounding down would give -4 here, while cutting towards zero gives -3.
    EXPECT_EQ(w->centerX, 100);
    EXPECT_EQ(w->centerY, -3);
    EXPECT_EQ(w->targetX, 100);
    EXPECT_EQ(w->targetY, -3);
    EXPECT_EQ(w->GetEffect(), GUIEFFECT_NONE);
    EXPECT_EQ(w->scaleX, 1);
    EXPECT_EQ(w->scaleY, 1);
    EXPECT_EQ(w->alpha, 1);
    EXPECT_FALSE(w->enabled) << "placing leaves the enabled flag as the effect left it";
    w->Update(kDt);
    // Half the size of 200 by 100 comes off the cut centre: 100 - 100 = 0 and -3 - 50 = -53.
    EXPECT_EQ(w->rect.x1, 0);
    EXPECT_EQ(w->rect.y1, -53);
}

TEST_F(GUIWindowTest, ADropStandsOnItsPlaceHopsFadesInAndSettles)
{
    GUIWindow* w = Make(-500, -500);
    w->SetEffect(512.9f, 384.2f, GUIEFFECT_DROP, 77, 88);
    EXPECT_EQ(w->centerX, 512) << "the window stands on its target at once";
    EXPECT_EQ(w->centerY, 384);
    EXPECT_FALSE(w->enabled);
    EXPECT_EQ(w->alpha, 0);

    w->Update(kDt);
    EXPECT_EQ(w->scaleX, 1);
    EXPECT_EQ(w->scaleY, 1);
    // Alpha gains 3/64 in the first step although the effect was given 77 and 88, so those two
    // numbers do not set a drop's fade rate.
    EXPECT_FLOAT_EQ(w->alpha, 3 * kDt);
    EXPECT_FALSE(w->enabled);

    // Screen y grows downwards, so the top of the hop is the smallest centerY.
    float highest = w->centerY, widest = 0, prevAlpha = w->alpha;
    int frames = RunEffect(*w, [&] {
        highest = std::min(highest, w->centerY);
        widest = std::max({widest, std::fabs(w->scaleX - 1), std::fabs(w->scaleY - 1)});
        EXPECT_GE(w->alpha, prevAlpha);
        EXPECT_LE(w->alpha, 1);
        prevAlpha = w->alpha;
        // The window must become enabled in the very update that ends the effect, neither a frame
        // sooner nor later.
        EXPECT_EQ(w->enabled, w->GetEffect() == GUIEFFECT_NONE);
    });
    EXPECT_GE(384 - highest, 80) << "the hop";
    EXPECT_LE(384 - highest, 95);
    EXPECT_GT(widest, 0.05f) << "the wobble";
    EXPECT_LT(widest, 0.2f);
    // The hop takes about a quarter of a second and the wobble dies soon after.
    EXPECT_GT(frames * kDt, 0.3f);
    // At 64 frames a second the two bounds allow 20 to 28 updates, not counting the one made by
    // hand above.
    EXPECT_LT(frames * kDt, 0.45f);
    EXPECT_EQ(w->centerX, 512);
    EXPECT_EQ(w->centerY, 384);
    EXPECT_EQ(w->scaleX, 1);
    EXPECT_EQ(w->scaleY, 1);
    EXPECT_EQ(w->alpha, 1);
    EXPECT_TRUE(w->enabled);
    EXPECT_TRUE(w->visible);
}

TEST_F(GUIWindowTest, APopOutSwellsAndShrinksToNothingWhereItStands)
{
    struct Case
    {
        float shrink, grow;
    } cases[] = {{4, 4}, {6, 1}}; // the second is how every shared window closes
    for (const Case& c : cases)
    {
        GUIWindow* w = Make(300, 200);
        // The target differs from the window's place on purpose, so that the centre checks below
        // would catch a slide.
        w->SetEffect(700, 600, GUIEFFECT_POPOUT, c.shrink, c.grow);
        EXPECT_FALSE(w->enabled);
        float largest = 0;
        bool shrinking = false;
        RunEffect(*w, [&] {
            EXPECT_LE(w->alpha, 1);
            EXPECT_EQ(w->scaleX, w->scaleY);
            if (w->scaleX < largest)
                shrinking = true;
            else
                EXPECT_FALSE(shrinking) << "it grows once, then only shrinks";
            largest = std::max(largest, w->scaleX);
        });
        EXPECT_GT(largest, 1.2f) << c.shrink << "/" << c.grow;
        // Growth may pass 1.2 by no more than one step: up to 1.2625 for a grow of 4 and 1.215625
        // for a grow of 1. The last term allows for float rounding.
        EXPECT_LT(largest, 1.2f + c.grow * kDt + 1e-5f);
        EXPECT_EQ(w->scaleX, 0);
        EXPECT_EQ(w->scaleY, 0);
        EXPECT_EQ(w->alpha, 0);
        EXPECT_TRUE(w->enabled) << "enabled again, at scale 0";
        EXPECT_EQ(w->centerX, 300) << "nothing slides";
        EXPECT_EQ(w->centerY, 200);
        EXPECT_TRUE(w->visible) << "an empty rect inside the screen still overlaps it";
        EXPECT_EQ(w->rect.x1, 300);
        EXPECT_EQ(w->rect.x2, 300);
    }
}

TEST_F(GUIWindowTest, AFadeGoesOutMovesWhileInvisibleAndComesBackIn)
{
    GUIWindow* w = Make(200, 200);
    w->SetEffect(600.5f, 500, GUIEFFECT_FADE, 2, 2);
    EXPECT_FALSE(w->enabled);
    int frames = 0;
    while (w->alpha > 0)
    {
        // Checked before each update, so the jump may only come with the step that brings alpha to
        // 0.
        EXPECT_EQ(w->centerX, 200) << "still in the old place";
        w->Update(kDt);
        ++frames;
    }
    // At 2 per second each step takes 1/32 off alpha, so 32 frames make exactly half a second. All
    // these values are exact in binary, which is why plain equality works.
    EXPECT_EQ(frames * kDt, 0.5f);
    EXPECT_EQ(w->centerX, 600);
    EXPECT_EQ(w->centerY, 500);
    EXPECT_EQ(w->phase, 1);
    frames = RunEffect(*w);
    EXPECT_EQ(frames * kDt, 0.5f);
    EXPECT_EQ(w->alpha, 1);
    EXPECT_TRUE(w->enabled);
    EXPECT_EQ(w->scaleX, 1);
}

TEST_F(GUIWindowTest, VisibleOnlyWhileTheScaledRectOverlapsTheScreen)
{
    struct Case
    {
        float x, y, scale;
        bool visible;
    } cases[] = {
        {512, 384, 1, true},
        {-100, 384, 1, false},  // right edge exactly on the screen's left border
        {-99, 384, 1, true},
        {1124, 384, 1, false},  // left edge on the right border
        {512, 868, 1, false},   // top edge on the bottom border
        {512, -300, 1, false},
        {2000, 2000, 1, false},
        {512, 384, 0, true},    // shrunk to nothing inside the screen
        {-100, 384, 0, false},
        {1100, 384, 0.2f, false}, // shrinking pulls the edges in
    };
    // Half the scaled size is 100 times the scale. At x 1100 a full-size window would reach in to
    // 1000 and be visible, but at scale 0.2 its left edge is 1080, beyond the 1024 border.
    for (const Case& c : cases)
    {
        GUIWindow* w = Make(c.x, c.y, 200, 200);
        w->scaleX = w->scaleY = c.scale;
        w->Update(kDt);
        EXPECT_EQ(w->visible, c.visible) << c.x << "," << c.y << " x" << c.scale;
    }
}

TEST_F(GUIWindowTest, ADropBurstsBubblesFromTheCentre)
{
    GUIWindow* w = Make(-500, -500);
    ASSERT_NE(w->particles, nullptr);
    ASSERT_NE(w->bubbles, nullptr);
    // Half of the 64 by 64 frame in the rig's script, so each bubble is centred on its particle.
    EXPECT_EQ(w->bubbles->hotX, 32);
    EXPECT_EQ(w->bubbles->hotY, 32);
    EXPECT_EQ(w->bubbles->quad.v[0].z, 0);
    for (int i = 0; i < 10; ++i)
        w->Update(kDt);
    EXPECT_EQ(w->particles->GetLiveCount(), 0) << "not fired before the drop";

    w->SetEffect(300, 400, GUIEFFECT_DROP, 0, 0);
    // The rig's particle file asks for an area of 10 by 10, so 200 by 200 can only have come from
    // the window.
    EXPECT_EQ(w->particles->areaWidth.First(), 200);
    EXPECT_EQ(w->particles->areaHeight.First(), 200);
    for (int i = 0; i < 32; ++i)
        w->Update(kDt);
    int live = w->particles->GetLiveCount();
    // Half a second at ten a second gives about five bubbles at most, and with a life of two
    // seconds none has died yet.
    EXPECT_GE(live, 3);
    for (int i = 0; i < live; ++i)
    {
        const vornCurveParticle& p = w->particles->GetParticle(i);
        EXPECT_LE(std::fabs(p.x - 300), 100);
        EXPECT_LE(std::fabs(p.y - 400), 100);
    }

    // Drawn as 64 x 64 squares around their places, and nowhere else.
    rig.Draw();
    bool near = false;
    // The reach of 132 is half the emission area, 100, plus half a bubble, 32. Steps of 4 pixels
    // cannot miss a 64 pixel square.
    for (int y = 400 - 132; y < 400 + 132; y += 4)
        for (int x = 300 - 132; x < 300 + 132; x += 4)
            near = near || rig.Lit(x, y);
    EXPECT_TRUE(near);
    for (int y = 0; y < 768; y += 8)
        for (int x = 0; x < 1024; x += 8)
        {
            // The window is 400 wide and so extends past this band on both sides, which means the
            // check also shows that the window itself paints nothing there.
            if (std::fabs(x - 300.0f) > 133 || std::fabs(y - 400.0f) > 133)
            {
                ASSERT_FALSE(rig.Lit(x, y)) << x << "," << y;
            }
        }
}

TEST(GUIWindowBubbles, AMissingAnimationOrParticleFileLeavesAWindowWithoutBubbles)
{
    struct Case
    {
        bool animation, file;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const Case& c : cases)
    {
        // A rig per case, destroyed before the next is built, because it sets the global resource
        // manager and clears it again when it goes.
        Rig rig(c.animation, c.file);
        auto* w = new GUIWindow(1, 512, 384, 200, 200);
        rig.gui->AddControl(w);
        // Without the animation there is no particle system at all. Without only the file there is
        // one, but it never emits.
        EXPECT_EQ(w->particles != nullptr, c.animation);
        w->SetEffect(512, 384, GUIEFFECT_DROP, 0, 0);
        // 60 frames are over 0.9 seconds, about twice what a drop takes.
        for (int i = 0; i < 60; ++i)
            rig.gui->Update(kDt);
        EXPECT_EQ(w->GetEffect(), GUIEFFECT_NONE) << "the drop runs all the same";
        EXPECT_TRUE(w->enabled);
        if (w->particles)
        {
            EXPECT_EQ(w->particles->GetLiveCount(), 0);
        }
        rig.Draw();
        EXPECT_FALSE(rig.Lit(512, 384));
    }
}

TEST(GUIWindowBubbles, TheGamesOwnBubblesBurstFromADroppedWindow)
{
    // The data the generator wrote for the game (tests run in the build folder).
    platform::UseVirtualClock(0, 1);
    testing_support::CoreWindow window;
    ASSERT_TRUE(window.ok);
    window.core->SeedRandom(3);
    {
        // The inner block makes the GUI go first and the resource manager second, both while the
        // core window still exists.
        vornResMgr resources;
        for (const char* folder : {"game", "game/data", "game/image", "game/script"})
            ASSERT_TRUE(resources.AddSearchPath(folder)) << folder;
        ASSERT_TRUE(resources.LoadScript("gui.vrc"));
        g_resManager = &resources;
        vornGUI gui;
        auto* w = new GUIWindow(4105, 512, 384, 400, 300);
        gui.AddControl(w);
        // The global is needed only while the GUI and the window are built. Clearing it here means
        // updating and drawing must manage without it, and no early return can leave it pointing
        // at a destroyed manager.
        g_resManager = nullptr;
        ASSERT_NE(w->particles, nullptr);
        ASSERT_GT(w->particles->GetPoolSize(), 0) << "the window's particle file was read";

        w->SetEffect(512, 384, GUIEFFECT_DROP, 0, 0);
        for (int i = 0; i < 12; ++i)
            gui.Update(kDt);
        EXPECT_GT(w->particles->GetLiveCount(), 10);

        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(window.core->BeginScene(nullptr));
        window.core->Clear(kBackground);
        gui.Render();
        window.core->EndScene();
        ASSERT_TRUE(window.core->ReadBackPixels(nullptr, pixels, width, height));
        int lit = 0;
        // A square of 600 by 600 around the centre (512, 384), sampled every 4 pixels.
        for (int y = 84; y < 684; y += 4)
            for (int x = 212; x < 812; x += 4)
                lit += pixels[static_cast<size_t>(y) * 1024 + x] != kBackground;
        EXPECT_GT(lit, 50) << "bubbles drawn around the window";
        EXPECT_EQ(pixels[0], kBackground);
        EXPECT_EQ(pixels[1023], kBackground);
    }
}
