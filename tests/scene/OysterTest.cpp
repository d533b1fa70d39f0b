// The main-menu oyster with the game's own pictures: it waits a second,
// opens with its splash and fades its menu in when its lid shows frame 9;
// each button reports its choice for the one frame in which it fires; asked
// to close it fades the menu out at frame 9 on the way back; its link leads
// nowhere without a shortcut beside the game. Also the "mainmenu" block,
// which holds one oyster and one heroine.
#include "AquaProject.h"
#include "AquaSound.h"
#include "GUIWindow.h"
#include "GameDataRig.h"
#include "InjectedMouse.h"
#include "OysterObj.h"
#include "cAquarium.h"
#include "vornAnimVAF.h"
#include "vornGUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kDt = 1.0f / 64; // exact in binary
constexpr float kWindowX = 512 + 5;

class OysterRig : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.window.ok) << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(rig.ok) << "needs the generated data in build/game";
        AquaSound::SetListener([this](const char* name) { sounds.push_back(name); });
        oyster = std::make_unique<OysterObj>();
        lid = rig.manager->GetVAF(OysterObj::kPicture);
        ASSERT_NE(lid, nullptr);
    }
    void TearDown() override { AquaSound::SetListener({}); }

    // Updates the oyster once a frame on the real window: each step's
    // messages arrive before its frame; `each` sees the frame's index.
    void Run(const std::vector<injected::Step>& steps, const std::function<void(int)>& each = {})
    {
        if (!steps.empty())
            injected::Inject(steps.front());
        rig.window.RunFrames(static_cast<int>(steps.size()),
                             [&](int i)
                             {
                                 oyster->Update(kDt, nullptr);
                                 if (each)
                                     each(i);
                                 if (i + 1 < static_cast<int>(steps.size()))
                                     injected::Inject(steps[static_cast<size_t>(i) + 1]);
                                 return false;
                             });
    }
    void Idle(int frames, const std::function<void(int)>& each = {})
    {
        Run(std::vector<injected::Step>(static_cast<size_t>(frames)), each);
    }
    // Until the menu is live and fully faded in.
    void OpenFully()
    {
        Idle(200);
        ASSERT_EQ(oyster->GetState(), OYSTER_MENU);
        ASSERT_EQ(oyster->GetWindow()->GetEffect(), GUIEFFECT_NONE);
    }
    float Y() const { return AquaProject(0, 600, nullptr); }

    testing_support::GameDataRig rig;
    std::unique_ptr<OysterObj> oyster;
    vornAnimVAF* lid = nullptr;
    std::vector<std::string> sounds;
};

using Oyster = OysterRig;
using GUIOyster = OysterRig;
} // namespace

TEST_F(Oyster, ItOpensASecondAfterItIsBuiltAndItsMenuFadesInFromFrameNine)
{
    ASSERT_GE(lid->frameCount, 11) << "the lid needs a frame 9 and room to open past it";
    EXPECT_EQ(oyster->GetState(), OYSTER_WAIT);
    EXPECT_LT(oyster->GetWindow()->centerY, 0) << "the menu waits above the screen";

    int opened = -1, fadeFrame = -1, fadeAt = -1, live = -1;
    Idle(200,
         [&](int i)
         {
             if (opened < 0 && oyster->GetState() == OYSTER_OPENING)
                 opened = i;
             if (fadeAt < 0 && oyster->GetWindow()->GetEffect() == GUIEFFECT_FADE)
             {
                 fadeAt = i;
                 fadeFrame = lid->current;
             }
             if (live < 0 && oyster->GetState() == OYSTER_MENU)
             {
                 live = i;
                 EXPECT_FALSE(lid->playing);
             }
         });
    // 65 updates of 1/64 s pass the second; the next one starts the opening.
    EXPECT_EQ(opened, 65);
    EXPECT_EQ(sounds, (std::vector<std::string>{OysterObj::kSplashSound}));
    EXPECT_EQ(fadeFrame, OysterObj::kMenuFrame);
    EXPECT_GT(live, fadeAt);
    // The window stands above the oyster, fully faded in.
    const GUIWindow* w = oyster->GetWindow();
    EXPECT_EQ(w->GetEffect(), GUIEFFECT_NONE);
    EXPECT_EQ(w->centerX, static_cast<float>(static_cast<int>(kWindowX)));
    EXPECT_EQ(w->centerY, static_cast<float>(static_cast<int>(Y() - 120)));
    EXPECT_EQ(w->alpha, 1.0f);
    EXPECT_EQ(oyster->GetStatus(), OYSTER_MENU);
}

TEST_F(Oyster, AskedToCloseItFadesTheMenuOutAtFrameNineOnTheWayBack)
{
    OpenFully();
    oyster->SetState(OYSTER_CLOSE);
    int fadeFrame = -1, closed = -1;
    Idle(120,
         [&](int i)
         {
             if (fadeFrame < 0 && oyster->GetWindow()->GetEffect() == GUIEFFECT_FADE)
                 fadeFrame = lid->current;
             if (closed < 0 && oyster->GetStatus() == OYSTER_CLOSED)
                 closed = i;
         });
    EXPECT_EQ(fadeFrame, OysterObj::kMenuFrame);
    EXPECT_GE(closed, 0);
    EXPECT_EQ(lid->current, 0) << "shut again";
    EXPECT_FALSE(oyster->GetWindow()->visible) << "the menu went back above the screen";
}

TEST_F(Oyster, AskedToCloseWhileTheMenuFadesInItStillShutsAndNeverCutsTheFadeShort)
{
    Idle(200,
         [&](int)
         {
             if (oyster->GetState() == OYSTER_OPENING && oyster->GetWindow()->GetEffect() == GUIEFFECT_FADE)
                 oyster->SetState(OYSTER_CLOSE);
         });
    EXPECT_EQ(oyster->GetState(), OYSTER_CLOSED);
    // The lid passed frame 9 while the fade-in still ran, so no fade-out
    // replaced it.
    EXPECT_EQ(oyster->GetWindow()->GetEffect(), GUIEFFECT_NONE);
    EXPECT_EQ(oyster->GetWindow()->alpha, 1.0f);
}

TEST_F(Oyster, WithoutAShortcutBesideTheGameTheLinkIsDisabled)
{
    EXPECT_FALSE(oyster->GetMenu()->GetControl(ID_OYSTER_LINK)->enabled);
    EXPECT_TRUE(oyster->GetMenu()->GetControl(ID_OYSTER_PLAY)->enabled);

    const std::pair<const char*, const char*> shortcuts[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/tide\r\n", "https://example.org/tide"},
        {"[InternetShortcut]\nurl=http://example.org\n", "http://example.org"},
        {"[InternetShortcut]\nIconIndex=0\n", ""},
        {"", ""},
        {"URL=", ""},
    };
    for (const auto& [text, link] : shortcuts)
        EXPECT_EQ(OysterShortcutLink(text), link) << text;
}

TEST_F(Oyster, TheMainMenuBlockHoldsOneOysterAndOneHeroine)
{
    cAquarium scene;
    scene.Load("mainmenu");
    int oysters = 0, heroines = 0;
    PtrArray* objects = scene.GetObjects();
    for (int i = 0; i < objects->Count(); ++i)
    {
        const int kind = static_cast<AquaObj*>(objects->At(i))->GetKind();
        oysters += kind == AQUA_OYSTER;
        heroines += kind == AQUA_NERILLA;
    }
    EXPECT_EQ(oysters, 1);
    EXPECT_EQ(heroines, 1);
    scene.Clear();
}

TEST_F(GUIOyster, EachButtonReportsItsChoiceForTheOneFrameInWhichItFires)
{
    OpenFully();
    const int buttons[] = {ID_OYSTER_PLAY,  ID_OYSTER_OPTIONS, ID_OYSTER_PROFILES,
                           ID_OYSTER_ABOUT, ID_OYSTER_HELP,    ID_OYSTER_EXIT};
    for (int b = 0; b < 6; ++b)
    {
        std::vector<injected::Step> steps = injected::ClickOn(oyster->GetMenu()->GetControl(buttons[b]));
        steps.resize(steps.size() + 2);
        std::vector<int> statuses;
        Run(steps, [&](int) { statuses.push_back(oyster->GetStatus()); });
        // The button fires on the release (the third frame), and the next
        // frame reports the live menu again.
        const std::vector<int> want = {OYSTER_MENU, OYSTER_MENU, OYSTER_CHOSE_PLAY + b, OYSTER_MENU,
                                       OYSTER_MENU};
        EXPECT_EQ(statuses, want) << "button " << buttons[b];
        EXPECT_EQ(oyster->GetState(), OYSTER_MENU) << "the choice is the main menu's to act on";
    }
}

TEST_F(GUIOyster, HaltedItsMenuTakesNoClick)
{
    OpenFully();
    oyster->SetState(OYSTER_HALT);
    std::vector<int> statuses;
    Run(injected::ClickOn(oyster->GetMenu()->GetControl(ID_OYSTER_PLAY)),
        [&](int) { statuses.push_back(oyster->GetStatus()); });
    EXPECT_EQ(statuses, (std::vector<int>{OYSTER_HALT, OYSTER_HALT, OYSTER_HALT}));
}
