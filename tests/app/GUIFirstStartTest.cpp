// A new player's first start, walked through the real program from an
// empty save folder with injected mouse and key presses: the logos and the
// loading screen, the name typed on the first-start screen, the greeting,
// Play, the two-page intro comic, the map's first talk (its Menu pressed
// while the heroine speaks, and No), the timed answer that starts the first
// level, Escape and Yes back to the main menu, and out through the quit
// screen; afterwards the save folder holds the new player with the intro
// marked seen. A fresh player plays full screen, so every click is placed
// where the window shows its virtual point.
#include "ProgramWalk.h"

#include "Dialog.h"
#include "DialogId.h"
#include "DialogWindows.h"
#include "GUIWindow.h"
#include "cIntro.h"
#include "cMainMenu.h"
#include "cMap.h"
#include "cjGame.h"
#include "vornGUI.h"

#include <cstdio>

using namespace walk;

namespace
{
constexpr const char* kTypedName = "Nerissa";
constexpr int kEscape = 27;
// The comic's button once grown in.
constexpr float kComicButtonX = 998 - 50, kComicButtonY = 746 - 20;
// The map bar's Menu.
constexpr float kMenuX = 977, kBarY = 16;

GUIWindow* Window(int id)
{
    return static_cast<GUIWindow*>(g_guiManager->GetControl(id));
}

class GUIFirstStart : public ProgramWalk
{
protected:
    void SetUp() override
    {
        ProgramWalk::SetUp();
        // Nothing saved yet: no player list, no player.
        fs::remove(saveFolder / "user.cfg");
        fs::remove(saveFolder / "User_0.dat");
    }

    // Steps given in virtual-screen points, placed where the window shows
    // them (a fresh player plays full screen, letterboxed).
    std::vector<Step> OnScreen(std::vector<Step> steps)
    {
        auto* core = static_cast<VORN_Impl*>(vornCreate(1));
        for (Step& step : steps)
            for (platform::Message& m : step)
                if (m.type == platform::MessageType::MouseMove || m.type == platform::MessageType::ButtonDown ||
                    m.type == platform::MessageType::ButtonUp)
                {
                    float wx = 0, wy = 0;
                    core->VirtualToWindow(static_cast<float>(m.x), static_cast<float>(m.y), &wx, &wy);
                    m.x = static_cast<int>(wx);
                    m.y = static_cast<int>(wy);
                }
        core->Release();
        return steps;
    }
    void PlaceOnScreen(std::vector<Stage>& stages)
    {
        for (Stage& s : stages)
            if (s.act)
                s.act = [this, act = s.act] { return OnScreen(act()); };
    }

    static std::vector<Step> Typed(const std::string& text)
    {
        std::vector<Step> steps;
        for (char c : text)
        {
            platform::Message down;
            down.type = platform::MessageType::KeyDown;
            down.key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            down.translated = true; // what the layout typed, as the platform reports it
            down.chr = c;
            platform::Message up = down;
            up.type = platform::MessageType::KeyUp;
            up.chr = 0;
            steps.push_back({down, up});
        }
        return steps;
    }
    static Step Key(int vk)
    {
        platform::Message down;
        down.type = platform::MessageType::KeyDown;
        down.key = vk;
        platform::Message up = down;
        up.type = platform::MessageType::KeyUp;
        return {down, up};
    }
    static std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // The map's speech of this key, fully shown.
    bool Says(const char* key)
    {
        cMap* map = app->Screen<cMap>(SCREEN_MAP);
        return app->Top() == SCREEN_MAP && map->GetDialog()->GetState() == DIALOG_SHOWN &&
               std::string(map->GetDialog()->GetText()) == g_resManager->GetText(key);
    }
    // The speech's first (1) or second (2) button, where the map's dialog
    // lays them out at its scale; a pair stands `spread` either side.
    std::vector<Step> Answer(int button, float spread)
    {
        Dialog* d = app->Screen<cMap>(SCREEN_MAP)->GetDialog();
        constexpr float kScale = 0.7f;
        const float offset = d->IsMirrored() ? 320.0f : -285.0f;
        const float side = button == 1 ? spread : -spread;
        return injected::Click(d->GetX() - (offset + side) * kScale, d->GetY() - 5 * kScale);
    }
    cIntro* Intro() { return app->Screen<cIntro>(SCREEN_INTRO); }
};
} // namespace

TEST_F(GUIFirstStart, ANewPlayerNamesThemselfReadsTheIntroAndReachesTheFirstLevel)
{
    std::string greeting;
    bool speechClosedByMenu = false, introStartsFaint = false;
    std::vector<Stage> stages = ToTheMenu("first_");
    const std::vector<Stage> afterLoading = {
        {"first_name",
         [&] { return app->Top() == SCREEN_PROFILES2 && Window(ID_WND_NAME)->GetEffect() == GUIEFFECT_NONE; },
         [&]
         {
             return Then(Then(injected::ClickOn(g_guiManager->GetControl(ID_NAME_EDIT)), Typed(kTypedName)),
                         injected::ClickOn(g_guiManager->GetControl(ID_NAME_OK)));
         }},
        {"first_greeting",
         [&]
         {
             cMainMenu* menu = app->Screen<cMainMenu>(SCREEN_MAINMENU);
             return app->Top() == SCREEN_MAINMENU && Oyster() && Oyster()->GetState() == OYSTER_MENU &&
                    Oyster()->GetWindow()->GetEffect() == GUIEFFECT_NONE &&
                    menu->GetDialog()->GetState() == DIALOG_SHOWN;
         },
         [&]
         {
             greeting = app->Screen<cMainMenu>(SCREEN_MAINMENU)->GetWelcomeText();
             return injected::ClickOn(Oyster()->GetMenu()->GetControl(ID_OYSTER_PLAY));
         }},
        // The intro: a click shows page 1 whole, Next turns the page, a
        // later click shows page 2 whole, OK leads to the map.
        {"first_intro",
         [&]
         {
             if (app->Top() != SCREEN_INTRO || !Still())
                 return false;
             introStartsFaint = Intro()->GetStage() == 0 && Intro()->GetAlpha(0, 0) < 0.2f;
             return true;
         },
         [] { return injected::Click(300, 300); }},
        {"first_intro_page1", [&] { return Intro()->GetStage() == 5 && Intro()->GetButtonScale() == 1.0f; },
         [] { return injected::Click(kComicButtonX, kComicButtonY); }},
        {"first_intro_turning", [&] { return Intro()->GetStage() >= 6 && Intro()->GetClock() > 0.7f; },
         [] { return injected::Click(300, 300); }},
        {"first_intro_page2", [&] { return Intro()->GetStage() == 10 && Intro()->GetButtonScale() == 1.0f; },
         [] { return injected::Click(kComicButtonX, kComicButtonY); }},
        // The map's first talk; Menu while the heroine speaks, then No.
        {"first_map_hello", [&] { return Still() && Says("MapDialog_HiIAmOrvia"); },
         [] { return injected::Click(kMenuX, kBarY); }},
        {"first_map_menu",
         [&]
         {
             cMap* map = app->Screen<cMap>(SCREEN_MAP);
             if (map->GetState() != cMap::EXIT_CONFIRM || Window(ID_WND_EXIT)->GetEffect() != GUIEFFECT_NONE)
                 return false;
             speechClosedByMenu = map->GetDialog()->GetState() == DIALOG_HIDDEN;
             return true;
         },
         [] { return injected::ClickOn(g_guiManager->GetControl(ID_NO)); }},
        {"first_map_hello_again", [&] { return Says("MapDialog_HiIAmOrvia"); }, [&] { return Answer(1, 0); }},
        {"first_map_level1", [&] { return Says("MapDialog_Before_Level_01"); }, [&] { return Answer(1, 0); }},
        {"first_map_timed", [&] { return Says("MapDialog_Timeless"); }, [&] { return Answer(1, 65); }},
        // The first level starts by itself; Escape and Yes leave for the menu.
        {"first_level",
         [&]
         {
             return app->Top() == SCREEN_GAME && Still() &&
                    app->Screen<cjGame>(SCREEN_GAME)->GetState() == cjGame::PLAY;
         },
         [] { return std::vector<Step>{Key(kEscape)}; }},
        {"first_level_exit",
         [&]
         {
             return app->Screen<cjGame>(SCREEN_GAME)->GetState() == cjGame::EXIT_CONFIRM &&
                    Window(ID_WND_EXIT)->GetEffect() == GUIEFFECT_NONE;
         },
         [] { return injected::ClickOn(g_guiManager->GetControl(ID_YES)); }},
        {"first_menu_again",
         [&]
         {
             return app->Top() == SCREEN_MAINMENU && Still() && Oyster() && Oyster()->GetState() == OYSTER_MENU &&
                    Oyster()->GetWindow()->GetEffect() == GUIEFFECT_NONE;
         },
         [] { return injected::ClickOn(Oyster()->GetMenu()->GetControl(ID_OYSTER_EXIT)); }},
        {"first_quit",
         [&]
         {
             return app->Screen<cMainMenu>(SCREEN_MAINMENU)->GetState() == cMainMenu::TO_EXIT &&
                    Window(ID_WND_EXIT)->GetEffect() == GUIEFFECT_NONE;
         },
         [] { return injected::ClickOn(g_guiManager->GetControl(ID_YES)); }},
        {"first_exit", [&] { return app->Top() == SCREEN_EXIT; }, nullptr},
    };
    stages.insert(stages.end(), afterLoading.begin(), afterLoading.end());
    PlaceOnScreen(stages);

    EXPECT_TRUE(Walk(stages));
    delete app;
    app = nullptr;

    EXPECT_EQ(screens, (std::vector<int>{SCREEN_LOGO, SCREEN_LOADSCREEN, SCREEN_MAINMENU, SCREEN_PROFILES2,
                                         SCREEN_MAINMENU, SCREEN_INTRO, SCREEN_MAP, SCREEN_GAME, SCREEN_MAINMENU,
                                         SCREEN_EXIT}));
    char hello[128];
    std::snprintf(hello, sizeof hello, "Hello, %s!", kTypedName);
    EXPECT_EQ(greeting.rfind(hello, 0), 0u) << greeting;
    EXPECT_TRUE(introStartsFaint);
    EXPECT_TRUE(speechClosedByMenu) << "Menu during a speech closes it";

    // The list names slot 0; the new player is there, the intro seen.
    GlobalRecords savedRecords;
    PlayerProfile savedProfile;
    ReadSaves(savedRecords, savedProfile);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(savedRecords.currentSlot, 0);
    EXPECT_STREQ(savedProfile.name, kTypedName);
    EXPECT_EQ(savedProfile.storyFlags[0], 1) << "the intro is marked seen";
    EXPECT_EQ(savedProfile.timeless, 0) << "the timed answer";
}
