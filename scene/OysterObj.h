// The large oyster on the floor of the main-menu scene: a second after it is
// built it opens with a splash and reveals the main menu, a GUI window of its
// own with the play, options, players, credits, help and quit buttons, a web
// link and a note. It reports the button that fired to the main menu, which
// also tells it when to close. The scene owns the oyster; the oyster owns its
// GUI and borrows its pictures from the resource manager.
#pragma once
#include "AquaObj.h"

#include <memory>
#include <string>

class GUIWindow;
class vornAnimVAF;
class vornGUI;
class vornSprite;

// The oyster's states, then the extra values its status takes in the frame
// in which a menu button fired.
enum OysterMenuState
{
    OYSTER_HALT = 0,
    OYSTER_WAIT = 1,
    OYSTER_OPEN = 2,
    OYSTER_OPENING = 3,
    OYSTER_CLOSE = 4,
    OYSTER_CLOSING = 5,
    OYSTER_MENU = 6,
    OYSTER_CLOSED = 7,
    OYSTER_CHOSE_PLAY = 8,
    OYSTER_CHOSE_OPTIONS = 9,
    OYSTER_CHOSE_PROFILES = 10,
    OYSTER_CHOSE_ABOUT = 11,
    OYSTER_CHOSE_HELP = 12,
    OYSTER_CHOSE_EXIT = 13,
};

// The controls of the oyster's own GUI; they lie just below the ids of the
// shared dialog windows but never share a manager with them.
enum OysterMenuId
{
    ID_OYSTER_WINDOW = 4096,
    ID_OYSTER_PLAY = 4097,
    ID_OYSTER_OPTIONS = 4098,
    ID_OYSTER_PROFILES = 4099,
    ID_OYSTER_ABOUT = 4100,
    ID_OYSTER_HELP = 4101,
    ID_OYSTER_EXIT = 4102,
    ID_OYSTER_LINK = 4103,
    ID_OYSTER_NOTE = 4104,
};

class OysterObj : public AquaObj
{
  public:
    // The opening animation (a VAF) and the shell's base picture (a sprite)
    // share this name.
    static constexpr const char* kPicture = "oyster";
    static constexpr const char* kMenuPicture = "gui_menu";
    static constexpr const char* kSplashSound = "ls_splash.ogg";
    static constexpr const char* kNoteFont = "sevilla_decor";
    static constexpr const char* kNoteText = "RDQ_CopyLeft";
    // The web shortcut in the working folder that the link button opens.
    static constexpr const char* kLinkFile = "Website.url";
    // The animation frame at which the menu fades in (and, closing, out).
    static constexpr int kMenuFrame = 9;

    OysterObj();
    ~OysterObj() override;

    // Any state at any time: the main menu closes the oyster, freezes its
    // menu while the quit window is up and frees it again.
    void SetState(int newState) { state = newState; }
    // The state the last update started in, or a choice 8..13 in the frame
    // in which its button fired.
    int GetStatus() const { return status; }
    int GetState() const { return state; }
    vornGUI* GetMenu() { return menu.get(); }
    GUIWindow* GetWindow() { return window; }

    void Update(float dt, PtrArray* objects) override;
    void Render() override;
    Vec3 GetPos() override { return {x, y, depth}; }
    Vec3 GetBounds() override;

  private:
    void buildMenu();
    void Wait(float dt);
    void Open();
    void Opening(float dt);
    void Close();
    void Closing(float dt);
    void Menu(float dt);
    // The animation shows the menu frame and the window runs no effect.
    bool readyToFade() const;
    bool animationStopped() const;

    float x, y, depth;
    vornAnimVAF* opening = nullptr;
    vornSprite* base = nullptr;
    std::unique_ptr<vornGUI> menu;
    GUIWindow* window = nullptr; // owned by menu
    int state = OYSTER_WAIT;
    int status = 0;
    float timer = 0.0f;
};

// The link of a web shortcut's text: the value of its "URL=" line, or ""
// when it has none. Only http and https links are ever opened.
std::string OysterShortcutLink(const std::string& shortcut);
