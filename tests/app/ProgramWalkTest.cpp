// The program walked as a player walks it, with injected clicks on the real
// window: through the logos and the loading screen to the main menu, then
// out through the quit window (no, then yes) and the quit screen, which ends
// the main loop with the saves whole; and to play, which leads a player who
// has not seen the intro comic to it.
#include "ProgramWalk.h"

#include "Dialog.h"
#include "DialogWindows.h"
#include "GUIWindow.h"
#include "NerillaObj.h"
#include "cMainMenu.h"
#include "vornAnimVAF.h"
#include "vornGUI.h"

using namespace walk;

namespace
{
GUIWindow* QuitWindow()
{
    return static_cast<GUIWindow*>(g_guiManager->GetControl(ID_WND_EXIT));
}

using GUIProgramWalk = ProgramWalk;
} // namespace

TEST_F(GUIProgramWalk, FromTheLogosThroughTheMenuToTheQuitScreen)
{
    cMainMenu* menu = nullptr;
    bool cursorHiddenWhileLoading = true;
    bool clickDuringRippleIgnored = false;
    std::string greeting;
    bool greetingGoneOnChoice = false, menuLiveAfterNo = false;
    auto quitOnOyster = [] { return injected::ClickOn(Oyster()->GetMenu()->GetControl(ID_OYSTER_EXIT)); };

    std::vector<Stage> stages = {
        // A click while the first ripple runs changes nothing.
        {"walk_ripple",
         [&]
         { return app->Top() == SCREEN_LOGO && app->Screen<cLogo>(SCREEN_LOGO)->GetStep() == 2 && !Still(); },
         [] { return injected::Click(300, 300); }},
        {"walk_ripple_over",
         [&]
         {
             clickDuringRippleIgnored = app->Screen<cLogo>(SCREEN_LOGO)->GetStep() == 2;
             return true;
         },
         nullptr},
    };
    for (Stage& s : ToTheMenu("walk_"))
        stages.push_back(s);
    const std::vector<Stage> inTheMenu = {
        {"walk_menu_opening",
         // The oyster opens while the bubble wave still washes over it.
         [&]
         {
             return app->Top() == SCREEN_MAINMENU && Oyster() && Oyster()->GetState() == OYSTER_OPENING &&
                    g_resManager->GetVAF("oyster")->current >= 6;
         },
         nullptr},
        {"walk_menu",
         [&]
         {
             menu = app->Screen<cMainMenu>(SCREEN_MAINMENU);
             return Oyster()->GetState() == OYSTER_MENU &&
                    Oyster()->GetWindow()->GetEffect() == GUIEFFECT_NONE &&
                    menu->GetDialog()->GetState() == DIALOG_SHOWN;
         },
         [&]
         {
             greeting = menu->GetWelcomeText();
             return std::vector<Step>{injected::MoveOnto(Oyster()->GetMenu()->GetControl(ID_OYSTER_PLAY))};
         }},
        // The pointer lights the first entry; then quit is chosen while the
        // greeting is still up.
        {"walk_menu_hover", [] { return true; }, quitOnOyster},
        {"walk_quit",
         [&]
         {
             if (menu->GetState() != cMainMenu::TO_EXIT || QuitWindow()->GetEffect() != GUIEFFECT_NONE)
                 return false;
             greetingGoneOnChoice = menu->WelcomeDone() && menu->GetDialog()->GetState() == DIALOG_HIDDEN;
             return true;
         },
         [] { return injected::ClickOn(g_guiManager->GetControl(ID_NO)); }},
        {"walk_menu_again",
         [&]
         {
             if (menu->GetState() != cMainMenu::MENU || QuitWindow()->GetEffect() != GUIEFFECT_NONE)
                 return false;
             menuLiveAfterNo = Oyster()->GetState() == OYSTER_MENU;
             return true;
         },
         quitOnOyster},
        {"walk_quit_again",
         [&]
         { return menu->GetState() == cMainMenu::TO_EXIT && QuitWindow()->GetEffect() == GUIEFFECT_NONE; },
         [] { return injected::ClickOn(g_guiManager->GetControl(ID_YES)); }},
        {"walk_menu_closing", [] { return Oyster() && Oyster()->GetState() == OYSTER_CLOSING; }, nullptr},
        {"walk_exit", [&] { return app->Top() == SCREEN_EXIT && g_transition->GetProgress() > -0.2f; },
         nullptr},
    };
    stages.insert(stages.end(), inTheMenu.begin(), inTheMenu.end());

    EXPECT_TRUE(Walk(stages,
                     [&]
                     {
                         const int top = app->Top();
                         const bool loading =
                             top == SCREEN_LOADSCREEN &&
                             app->Screen<cLoadScreen>(SCREEN_LOADSCREEN)->GetState() == cLoadScreen::LOADING;
                         if ((top == SCREEN_LOGO || loading) && g_cursorVisible)
                             cursorHiddenWhileLoading = false;
                     }));
    delete app;
    app = nullptr;

    EXPECT_EQ(screens, (std::vector<int>{SCREEN_LOGO, SCREEN_LOADSCREEN, SCREEN_MAINMENU, SCREEN_EXIT}));
    EXPECT_TRUE(clickDuringRippleIgnored);
    EXPECT_TRUE(cursorHiddenWhileLoading);
    EXPECT_EQ(greeting.rfind(std::string("Hello, ") + kPlayer + "!", 0), 0u) << greeting;
    EXPECT_TRUE(greetingGoneOnChoice) << "choosing quit answers and hides the greeting";
    EXPECT_TRUE(menuLiveAfterNo) << "no gives the oyster its menu back";

    // Both save files are whole: their full size, their magic, the player.
    GlobalRecords savedRecords;
    PlayerProfile savedProfile;
    ReadSaves(savedRecords, savedProfile);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(std::string(savedRecords.magic, GlobalRecords::kMagicSize), GlobalRecords::kMagic);
    EXPECT_EQ(savedRecords.currentSlot, 0);
    EXPECT_STREQ(savedProfile.name, kPlayer);
}

TEST_F(GUIProgramWalk, PlayLeadsAPlayerWhoHasNotSeenTheIntroToIt)
{
    cMainMenu* menu = nullptr;
    auto playOnOyster = [] { return injected::ClickOn(Oyster()->GetMenu()->GetControl(ID_OYSTER_PLAY)); };

    std::vector<Stage> stages = ToTheMenu("play_");
    const std::vector<Stage> inTheMenu = {
        {"play_menu",
         [&]
         {
             menu = app->Screen<cMainMenu>(SCREEN_MAINMENU);
             return app->Top() == SCREEN_MAINMENU && Oyster() && Oyster()->GetState() == OYSTER_MENU &&
                    Oyster()->GetWindow()->GetEffect() == GUIEFFECT_NONE &&
                    menu->GetDialog()->GetState() == DIALOG_SHOWN;
         },
         playOnOyster},
        {"play_closing",
         [&] { return menu->GetState() == cMainMenu::TO_PLAY && Oyster()->GetState() == OYSTER_CLOSING; },
         nullptr},
        // The intro comes in; closing the window ends the run there.
        {"play_intro", [&] { return app->Top() == SCREEN_INTRO && Still(); },
         []
         {
             platform::Message close;
             close.type = platform::MessageType::Close;
             return std::vector<Step>{{close}};
         }},
    };
    stages.insert(stages.end(), inTheMenu.begin(), inTheMenu.end());

    EXPECT_TRUE(Walk(stages));
    EXPECT_EQ(screens, (std::vector<int>{SCREEN_LOGO, SCREEN_LOADSCREEN, SCREEN_MAINMENU, SCREEN_INTRO}));
    delete app;
    app = nullptr;
}
