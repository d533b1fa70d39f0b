#include "CApp.h"

#include "DialogWindows.h"
#include "PlayerProfile.h"
#include "SaveFiles.h"
#include "ScreenTransition.h"
#include "cAbout.h"
#include "cBriefing1.h"
#include "cBriefing2.h"
#include "cFinal1.h"
#include "cFinal2.h"
#include "cHogIntro.h"
#include "cIntro.h"
#include "cMMHelp.h"
#include "cjOptions.h"
#include "cjProfiles.h"
#include "cjProfiles2.h"
#include "System.h"
#include "cAquarium.h"
#include "cExit.h"
#include "cLoadScreen.h"
#include "cLogo.h"
#include "cMainMenu.h"
#include "cMap.h"
#include "cjGame.h"
#include "vornAnimation.h"
#include "vornGUI.h"
#include "vornInputEvent.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"
#include "vornSprite.h"
#include "vornWidget.h"

#include <cstdio>
#include <cstdlib>

bool g_cursorVisible = true;
vornMusicMgr* g_musicManager = nullptr;

namespace
{
constexpr int kIconId = 1000;
constexpr int kFrameRate = 60;
constexpr int kKeyEscape = 27;

// The search folders, attached in this order; the last one is searched first.
const char* const kSearchFolders[] = {"",      "data", "sound", "script", "levels",
                                      "image", "lang", "font",  "fsdata"};

// Registration order of the screens, by id (which is their slot order).
const int kRegistrationOrder[SCREEN_COUNT] = {0, 1, 2, 6, 3, 5, 4, 7, 8, 9, 11, 12, 13, 14, 15, 16, 10};

// The credits' scene block, and their text file's base name.
constexpr const char* kAboutBase = "about";
} // namespace

CApp::CApp()
{
    g_engine = this;
    vornSetResMgrFactory({&vornNewResMgr, &vornDeleteResMgr});
}

CApp::~CApp()
{
    delete g_transition;
    g_transition = nullptr;
    // The scene goes before the screens: a game board still in its list
    // belongs to the game screen, so the scene must let go of it while the
    // board lives.
    delete g_aquarium;
    g_aquarium = nullptr;
    for (vornWidget*& screen : m_screens)
    {
        delete screen;
        screen = nullptr;
    }
    DestroyDialogWindows();
    // A start that failed before the records were read must not overwrite
    // the player's files with defaults.
    if (m_recordsLoaded)
        SaveUserFiles();
    g_resManager = nullptr;
}

bool CApp::PreInit()
{
    m_vorn->SetState(STATE_ZBUFFER, 1);
    m_vorn->SetState(STATE_FPS, kFrameRate);
    return true;
}

bool CApp::Init()
{
    m_vorn->SetState(STATE_ICON, kIconId);
    for (const char* folder : kSearchFolders)
        m_resMgr->AddSearchPath(folder);
    m_resMgr->LoadScript("nerilla.vrc");
    g_resManager = m_resMgr;
    LoadUserFiles();
    m_recordsLoaded = true;
    m_vorn->SetState(STATE_FULLSCREEN, g_playerProfile.fullScreen);
    // The music manager lives until the process ends (screens may still
    // fade music while they are deleted).
    g_musicManager = new vornMusicMgr(m_resMgr);
    g_transition = new ScreenTransition();
    // Empty until a screen loads its block.
    g_aquarium = new cAquarium();

    m_cursor = m_resMgr->GetAnimation("mainCursor");
    if (m_cursor)
        m_cursor->Play();

    // Each screen is stored in its slot right after it is built, then
    // registered (which runs its OnRegister).
    for (int slot = 0; slot < SCREEN_COUNT; ++slot)
    {
        m_screens[slot] = MakeScreen(kRegistrationOrder[slot]);
        AddWidget(m_screens[slot], kRegistrationOrder[slot]);
    }
    CreateDialogWindows();

    m_leftEar = m_resMgr->GetSprite("guiLeftEar");
    m_rightEar = m_resMgr->GetSprite("guiRightEar");

    checkHeap();
    ShowWidget(SCREEN_LOGO, false);
    m_vorn->SetMusicMasterVolume(g_playerProfile.musicVolume);
    m_vorn->SetSoundMasterVolume(g_playerProfile.soundVolume);
    return true;
}

vornWidget* CApp::MakeScreen(int id)
{
    switch (id)
    {
    case SCREEN_LOGO:
        return new cLogo();
    case SCREEN_LOADSCREEN:
        return new cLoadScreen();
    case SCREEN_MAINMENU:
        return new cMainMenu();
    case SCREEN_EXIT:
        return new cExit();
    case SCREEN_ABOUT:
        return new cAbout(kAboutBase);
    case SCREEN_OPTIONS:
        return new cjOptions();
    case SCREEN_PROFILES:
        return new cjProfiles();
    case SCREEN_PROFILES2:
        return new cjProfiles2();
    case SCREEN_GAME:
        return new cjGame();
    case SCREEN_MAP:
        return new cMap();
    case SCREEN_MMHELP:
        return new cMMHelp();
    case SCREEN_INTRO:
        return new cIntro();
    case SCREEN_HOGINTRO:
        return new cHogIntro();
    case SCREEN_BRIEFING1:
        return new cBriefing1();
    case SCREEN_BRIEFING2:
        return new cBriefing2();
    case SCREEN_FINAL1:
        return new cFinal1();
    case SCREEN_FINAL2:
        return new cFinal2();
    default:
        return nullptr;
    }
}

cjGame* CApp::GameScreen()
{
    return dynamic_cast<cjGame*>(FindWidget(SCREEN_GAME));
}

void CApp::checkHeap()
{
    if (!platform::HeapIsValid())
    {
        fprintf(stderr, "tidewander: the program's memory is damaged; stopping without saving\n");
        std::_Exit(3);
    }
}

void CApp::CreateDialogWindows()
{
    g_guiManager = BuildDialogWindows(m_resMgr).release();
}

void CApp::DestroyDialogWindows()
{
    delete g_guiManager;
    g_guiManager = nullptr;
}

bool CApp::Frame(float dt)
{
    checkHeap();
    bool result = vornEngine::Frame(dt);
    if (g_transition)
        g_transition->Update(dt);
    if (m_cursor)
        m_cursor->Update(dt);
    // Escape opens the exit window only while a level is in play; the game
    // screen leaves play before it hides itself.
    if (m_vorn->WasKeyPressed(kKeyEscape))
        if (cjGame* game = GameScreen(); game && game->GetState() == cjGame::PLAY)
            game->OpenExitWindow();
    return result;
}

bool CApp::Render()
{
    m_vorn->BeginScene(nullptr);
    m_vorn->ClearBuffers(0, true, true, false);
    RenderWidgets();
    if (g_transition)
        g_transition->Render();
    // Data without these pictures still runs; the game simply shows none.
    if (g_cursorVisible && m_cursor && m_input)
        m_cursor->Render(m_input->x, m_input->y);
    if (m_leftEar)
        m_leftEar->Render(0, 0);
    if (m_rightEar)
        m_rightEar->Render(1024, 0);
    m_vorn->EndScene();
    return false;
}
