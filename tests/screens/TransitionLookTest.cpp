// The screen transitions drawn from the game data, as a player sees a switch
// between two screens: the main menu's sea giving way to a wreck's at the
// start, the middle and near the end of each kind, with the wave's bubbles
// rising over it. With TIDEWANDER_SHOTS set to a folder every frame is saved
// there to be looked at.
#include "GameDataRig.h"
#include "SaveShot.h"
#include "ScreenTransition.h"
#include "vornCurveParticleSystem.h"
#include "vornEngine.h"
#include "vornSprite.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Coarse frames: software drawing of two full-screen pictures is slow.
constexpr float kDt = 1.0f / 30;

// A screen showing one of the scene's backgrounds over the whole picture.
class Backdrop : public vornWidget
{
public:
    explicit Backdrop(const char* file) : picture(file, 0, 0) {}
    bool Update(float) override { return false; }
    bool Render() override
    {
        picture.RenderStretched(0, 0, 1024, 768);
        return false;
    }

private:
    vornSprite picture;
};

class TransitionLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        rig.window.core->SeedRandom(5);
        transition = std::make_unique<ScreenTransition>();
        g_transition = transition.get();
        menu = std::make_unique<Backdrop>("bg_mainmenu.jpg");
        map = std::make_unique<Backdrop>("bg_wreck.jpg");
        engine.AddWidget(menu.get(), 1);
        engine.AddWidget(map.get(), 2);
    }
    void TearDown() override
    {
        g_transition = nullptr;
        transition.reset();
    }
    // One frame as the application runs it; read back only when asked.
    void Frame(bool readBack = false)
    {
        g_transition->Update(kDt);
        auto draw = [&] {
            engine.RenderWidgets();
            g_transition->Render();
        };
        if (readBack)
        {
            ASSERT_TRUE(rig.Frame(0xFF000000, draw));
            return;
        }
        ASSERT_TRUE(rig.window.core->BeginScene(nullptr));
        draw();
        rig.window.core->EndScene();
    }

    testing_support::GameDataRig rig;
    vornEngine engine;
    std::unique_ptr<ScreenTransition> transition;
    std::unique_ptr<Backdrop> menu, map;
};
} // namespace

TEST_F(TransitionLook, EachKindAtItsStartMiddleAndEnd)
{
    struct Case
    {
        const char* name;
        int kind;
        int frames[3]; // start, middle, near the end
    } cases[] = {
        {"colour_fade", TRANSITION_COLOUR_FADE, {3, 15, 25}},
        {"bubble_wave", TRANSITION_BUBBLE_WAVE, {10, 33, 57}},
        {"ripple", TRANSITION_RIPPLE, {8, 15, 25}},
    };
    for (const Case& c : cases)
    {
        engine.ShowWidget(1, false);
        SnapshotForTransition(&engine);
        engine.ShowWidget(2, true);
        engine.HideWidget(1);
        g_transition->Start(c.kind, 1, 0, 0, 0);
        int frame = 0;
        const char* stage[3] = {"start", "middle", "end"};
        for (int s = 0; s < 3; ++s)
        {
            while (frame < c.frames[s])
            {
                ++frame;
                Frame(frame == c.frames[s]);
            }
            EXPECT_TRUE(g_transition->IsActive()) << c.name << " " << stage[s];
            testing_support::SaveShot(rig.pixels, rig.width, rig.height,
                                      std::string("transition_") + c.name + "_" + stage[s]);
        }
        if (c.kind == TRANSITION_BUBBLE_WAVE)
        {
            EXPECT_GT(g_transition->GetBubbles()->GetLiveCount(), 20) << "the wave's bubbles rise";
        }
        while (g_transition->IsActive())
            Frame();
        engine.HideWidget(2);
    }
}
