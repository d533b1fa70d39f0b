// The main menu: the undersea scene "mainmenu" with the oyster, whose own
// window carries the menu buttons, and the heroine swimming from point to
// point before it, under the game's title. Once a run the heroine greets the
// player by name. The menu turns the oyster's choices into screen changes
// (play, options, players, credits, help, quit through the shared quit
// window). The application owns the screen; the screen owns the title and
// the speech dialog, while the oyster and the heroine belong to the scene.
#pragma once
#include "IntervalTimer.h"
#include "vornWidget.h"

#include <memory>

class Dialog;
class NerillaObj;
class OysterObj;
class cLogoName;

class cMainMenu : public vornWidget
{
  public:
    static constexpr const char* kScene = "mainmenu";
    static constexpr const char* kMusic = "menu";
    static constexpr const char* kWelcomeText = "MainMenu_Welcome";
    static constexpr int kWelcomeSize = 256;

    enum State
    {
        STARTING = 0,
        MENU = 1,
        TO_PLAY = 2,
        TO_EXIT = 3,
    };

    // The points the heroine swims to: x, height, depth.
    struct WanderPoint
    {
        float x, height, depth;
    };
    static constexpr int kWanderPoints = 8;
    static const WanderPoint MainMenuWanderPoints[kWanderPoints];

    cMainMenu();
    ~cMainMenu() override;

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    bool Render() override;

    // The scene and the title; also called by the settings screens shown
    // over the menu, so the sea keeps moving under their windows.
    void UpdateBackground(float dt);

    int GetState() const { return state; }
    int GetWanderIndex() const { return wanderIndex; }
    bool WelcomeDone() const { return welcomeDone; }
    const char* GetWelcomeText() const { return welcomeText; }
    Dialog* GetDialog() { return dialog.get(); }
    const cLogoName* GetLogo() const { return logo.get(); }

  private:
    // The scene's own heroine and oyster, looked up anew each time: the
    // credits screen reloads the scene under the menu.
    NerillaObj* Heroine();
    OysterObj* Oyster();
    void Greet();
    void Starting();
    void Menu(int status);
    void Choose(int status);
    void Wander();
    // Switches away once the oyster has closed.
    void Leave(int status, int next);
    void AnswerQuitWindow(int answer);
    // Whether a screen of that id was registered with the application.
    bool Exists(int screen) const;

    std::unique_ptr<cLogoName> logo;
    int state = STARTING;
    int wanderIndex = 0;
    char welcomeText[kWelcomeSize] = {};
    bool welcomeDone = false;
    std::unique_ptr<Dialog> dialog;
    IntervalTimer wanderTimer;
};
