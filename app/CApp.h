// The application object: builds the shared singletons, registers the
// seventeen screens, and adds the screen transition, the cursor and the two
// border pictures to every frame. Its destructor saves the records.
#pragma once
#include "ScreenId.h"
#include "vornEngine.h"

class cjGame;
class vornWidget;
class vornAnimation;
class vornSprite;

class CApp : public vornEngine
{
  public:
    CApp();
    ~CApp() override;

    bool PreInit() override;
    bool Init() override;
    bool Frame(float dt) override;
    bool Render() override;

    // True once Init ran far enough to have loaded the save records, so the
    // destructor may write them back (a failed start must not overwrite them).
    bool RecordsLoaded() const { return m_recordsLoaded; }

  private:
    // Screens in their slot order (not the ScreenId order).
    vornWidget* m_screens[SCREEN_COUNT] = {};
    vornAnimation* m_cursor = nullptr;
    vornSprite* m_leftEar = nullptr;
    vornSprite* m_rightEar = nullptr;
    bool m_recordsLoaded = false;

    // The screen registered under the id, built anew; null for a screen this
    // build does not have yet (its id stays unregistered and showing it does
    // nothing).
    static vornWidget* MakeScreen(int id);
    void checkHeap();
    // The game screen, whose state decides what Escape does.
    cjGame* GameScreen();
    // The shared dialog windows in g_guiManager, built after the screens are
    // registered and deleted after the screens.
    void CreateDialogWindows();
    void DestroyDialogWindows();
};

// Set up by the application, read by every screen.
extern bool g_cursorVisible;
