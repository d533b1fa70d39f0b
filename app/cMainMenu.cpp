/*
 * Runs the menu as a small state machine driven by the oyster's status. OnShow loads the scene and
 * enters STARTING; Update then moves everything, reads the oyster's status once and hands it to
 * the handler of the current state. A choice to play or quit only changes the state, and the
 * screen switch waits in Leave until the oyster reports closed, while the other choices put a
 * screen over the menu. The greeting and the wandering share wanderIndex and welcomeDone: the
 * heroine stays at point 0 until the greeting is done or skipped.
 */
#include "cMainMenu.h"

#include "AquaProject.h"
#include "CApp.h"
#include "Dialog.h"
#include "DialogWindows.h"
#include "GUIWindow.h"
#include "GlobalRecords.h"
#include "NerillaObj.h"
#include "OysterObj.h"
#include "PlayerProfile.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "cAquarium.h"
#include "cLogoName.h"
#include "vornEngine.h"
#include "vornFormatText.h"
#include "vornGUI.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"

namespace
{
constexpr float kMusicFade = 6.0f;

// The heroine enters at the front and swims to the first point; later moves
// wait for her arrival and come this many milliseconds apart.
constexpr float kEntryX = 512.0f, kEntryHeight = 0.0f, kEntryDepth = 700.0f;
constexpr uint32_t kFirstWanderMs = 2000;
constexpr uint32_t kWanderMs = 3000;
// Where she swims off to when the menu is left.
constexpr float kAwayX = 1300.0f, kAwayHeight = 0.0f, kAwayDepth = 300.0f;

// The greeting's bubble: beside and above her.
constexpr float kGreetDx = 70.0f, kGreetDy = -235.0f;
constexpr float kGreetTextScale = 0.7f, kGreetPanelScale = 0.7f;
constexpr int kGreetOk = 1;

// The quit window drops in here and pops out a little higher.
constexpr float kQuitX = 512.0f, kQuitY = 500.0f, kQuitGoneY = 450.0f;
constexpr float kDropP1 = 6.0f, kDropP2 = 1.0f;
constexpr float kPopShrink = 6.0f, kPopGrow = 1.0f;

// The intro comic is shown before the first level, once.
constexpr int kIntroSeenFlag = 0;
} // namespace

const cMainMenu::WanderPoint cMainMenu::MainMenuWanderPoints[kWanderPoints] = {
    {850, 0, 400}, {650, 0, 450}, {850, 0, 370}, {750, 0, 200},
    {850, 0, 400}, {700, 0, 500}, {750, 0, 400}, {750, 0, 400},
};

cMainMenu::cMainMenu() : dialog(std::make_unique<Dialog>()) {}

// Defined here, where Dialog and cLogoName are complete types: the header only declares them, and
// unique_ptr needs the full type to delete them.
cMainMenu::~cMainMenu() = default;

// The cast relies on the kind naming the class of the object found. A null result stays null, so
// each caller tests it.
NerillaObj* cMainMenu::Heroine()
{
    return g_aquarium ? static_cast<NerillaObj*>(g_aquarium->FindByKind(AQUA_NERILLA)) : nullptr;
}

OysterObj* cMainMenu::Oyster()
{
    return g_aquarium ? static_cast<OysterObj*>(g_aquarium->FindByKind(AQUA_OYSTER)) : nullptr;
}

bool cMainMenu::Exists(int screen) const
{
    return owner && owner->FindWidget(screen);
}

// Sets up scene, title and path anew at every show. welcomeDone is left alone, which keeps the
// greeting from coming back at a later show.
void cMainMenu::OnShow()
{
    // The scene is loaded first because Heroine() below looks her up in it.
    if (g_aquarium)
        g_aquarium->Load(kScene);
    g_cursorVisible = true;
    if (g_musicManager)
        g_musicManager->Play(kMusic, true, kMusicFade);
    logo = std::make_unique<cLogoName>();
    wanderIndex = 0;
    if (NerillaObj* heroine = Heroine())
    {
        heroine->SetPos(kEntryX, kEntryHeight, kEntryDepth);
        const WanderPoint& p = MainMenuWanderPoints[wanderIndex];
        heroine->SwimTo(p.x, p.height, p.depth);
    }
    wanderTimer.Restart(kFirstWanderMs);
    state = STARTING;
}

void cMainMenu::OnHide()
{
    logo.reset();
    if (g_musicManager)
        g_musicManager->Stop(kMusic, kMusicFade);
}

void cMainMenu::UpdateBackground(float dt)
{
    if (g_aquarium)
        g_aquarium->Update(dt);
    // The title stands still during a transition, so its shrink is not spent before the menu is
    // fully seen.
    if (logo && !(g_transition && g_transition->IsActive()))
        logo->Update(dt);
}

bool cMainMenu::Update(float dt)
{
    UpdateBackground(dt);
    dialog->Update(dt);
    Greet();
    if (dialog->GetState() != DIALOG_HIDDEN && dialog->WhichButton() == kGreetOk)
    {
        // Set before the dialog closes, so that Greet does not open it again once it is hidden.
        welcomeDone = true;
        dialog->Close();
    }

    // The handlers below work on the status as it was here, even after they call SetState on the
    // oyster.
    OysterObj* oyster = Oyster();
    const int status = oyster ? oyster->GetStatus() : OYSTER_HALT;
    switch (state)
    {
    case STARTING:
        Starting();
        break;
    case MENU:
        Menu(status);
        break;
    case TO_PLAY:
    {
        // Must stay the same test as in Choose, which checked that exactly this screen exists
        // before entering TO_PLAY.
        const bool intro =
            g_playerProfile.currentLevel == 0 && g_playerProfile.storyFlags[kIntroSeenFlag] == 0;
        Leave(status, intro ? SCREEN_INTRO : SCREEN_MAP);
        break;
    }
    case TO_EXIT:
        Leave(status, SCREEN_EXIT);
        break;
    default:
        break;
    }

    // The windows come after the switch, so a Yes or No changes the state only once this frame's
    // handler has run.
    if (g_guiManager)
        AnswerQuitWindow(g_guiManager->Update(dt));
    return false;
}

// Tried every frame until welcomeDone is set; it opens the bubble once she has arrived and no
// dialog is up.
void cMainMenu::Greet()
{
    NerillaObj* heroine = Heroine();
    if (welcomeDone || dialog->GetState() != DIALOG_HIDDEN || !heroine || heroine->IsFarFromTarget())
        return;
    // Without a chosen player there is no name to greet. Marking the greeting done also lets
    // Wander begin.
    if (g_globalRecords.currentSlot == GlobalRecords::kNoSlot)
    {
        welcomeDone = true;
        return;
    }
    // The text comes from data: it is filled by the safe substitution, never
    // handed to printf, and cut to the buffer.
    const char* format = g_resManager ? g_resManager->GetText(kWelcomeText) : "";
    vornFormatText(welcomeText, sizeof welcomeText, format, {g_playerProfile.name});
    // wanderIndex is still 0 here, as Wander waits for welcomeDone. The bubble's x is therefore
    // 850 + 70 = 920, and its y is 235 above her projected point.
    const WanderPoint& p = MainMenuWanderPoints[wanderIndex];
    dialog->Show(p.x + kGreetDx, AquaProject(p.height, p.depth, nullptr) + kGreetDy, DIALOG_OK,
                 kGreetTextScale, kGreetPanelScale, welcomeText);
}

// Waits for the transition to end, then asks for a player if none is chosen. The state moves on at
// once, so the question is put once per show.
void cMainMenu::Starting()
{
    if (g_transition && g_transition->IsActive())
        return;
    if (g_globalRecords.currentSlot == GlobalRecords::kNoSlot)
        owner->ShowWidget(SCREEN_PROFILES2, true);
    state = MENU;
}

void cMainMenu::Menu(int status)
{
    // This range check also keeps the table index in Choose within bounds.
    if (status >= OYSTER_CHOSE_PLAY && status <= OYSTER_CHOSE_EXIT)
        Choose(status);
    Wander();
}

void cMainMenu::Choose(int status)
{
    // A choice whose screen the application has not registered does nothing:
    // the menu stays live, with the greeting where it was.
    static constexpr int kScreenOf[] = {SCREEN_MAP,   SCREEN_OPTIONS, SCREEN_PROFILES,
                                        SCREEN_ABOUT, SCREEN_MMHELP,  SCREEN_EXIT};
    // Needs the choice values to be consecutive and in the table's order: play gives index 0, exit
    // index 5.
    int screen = kScreenOf[status - OYSTER_CHOSE_PLAY];
    if (status == OYSTER_CHOSE_PLAY && g_playerProfile.currentLevel == 0 &&
        g_playerProfile.storyFlags[kIntroSeenFlag] == 0)
        screen = SCREEN_INTRO;
    if (!Exists(screen))
        return;

    // From here on the choice is accepted, and the greeting counts as done even if it was never
    // answered.
    welcomeDone = true;
    dialog->Hide();
    OysterObj* oyster = Oyster();
    NerillaObj* heroine = Heroine();
    switch (status)
    {
    case OYSTER_CHOSE_PLAY:
        if (oyster)
            oyster->SetState(OYSTER_CLOSE);
        if (heroine)
            heroine->SwimTo(kAwayX, kAwayHeight, kAwayDepth);
        state = TO_PLAY;
        break;
    case OYSTER_CHOSE_OPTIONS:
        owner->ShowWidget(SCREEN_OPTIONS, true);
        break;
    case OYSTER_CHOSE_PROFILES:
        owner->ShowWidget(SCREEN_PROFILES, true);
        break;
    case OYSTER_CHOSE_ABOUT:
    case OYSTER_CHOSE_HELP:
        // The menu is not hidden for these two screens, so the music is stopped here and not by
        // OnHide.
        if (g_musicManager)
            g_musicManager->Stop(kMusic, kMusicFade);
        owner->ShowWidget(screen, true);
        break;
    case OYSTER_CHOSE_EXIT:
        if (g_guiManager)
            if (auto* quit = static_cast<GUIWindow*>(g_guiManager->GetControl(ID_WND_EXIT)))
                quit->SetEffect(kQuitX, kQuitY, GUIEFFECT_DROP, kDropP1, kDropP2);
        // The oyster's menu stops reacting while the quit window is up.
        if (oyster)
            oyster->SetState(OYSTER_HALT);
        // Nothing is left yet: Yes closes the oyster and Leave then switches, while No returns to
        // MENU.
        state = TO_EXIT;
        break;
    default:
        break;
    }
}

void cMainMenu::Wander()
{
    NerillaObj* heroine = Heroine();
    if (!welcomeDone || !wanderTimer.HasExpired() || !heroine || heroine->IsFarFromTarget())
        return;
    // The time runs from her departure, so after a swim longer than three seconds she sets off
    // again as soon as she arrives.
    wanderTimer.Restart(kWanderMs);
    // Point 0 is only where she first swims; the cycle runs 1 to 7.
    wanderIndex = wanderIndex + 1 >= kWanderPoints ? 1 : wanderIndex + 1;
    const WanderPoint& p = MainMenuWanderPoints[wanderIndex];
    heroine->SwimTo(p.x, p.height, p.depth);
}

void cMainMenu::Leave(int status, int next)
{
    if (status != OYSTER_CLOSED)
        return;
    // Taken before the screens change, so that the transition starts from the menu's picture.
    SnapshotForTransition(owner);
    owner->ShowWidget(next, true);
    owner->HideWidget(id);
    if (g_transition)
        g_transition->Start(TRANSITION_BUBBLE_WAVE, 1.0f, 0.0f, 0.0f, 0);
}

// Called only when g_guiManager is set, so it is used unchecked here. Other results than Yes and
// No mean there is nothing to do.
void cMainMenu::AnswerQuitWindow(int answer)
{
    if (answer != ID_YES && answer != ID_NO)
        return;
    OysterObj* oyster = Oyster();
    auto* quit = static_cast<GUIWindow*>(g_guiManager->GetControl(ID_WND_EXIT));
    if (quit)
        quit->SetEffect(kQuitX, kQuitGoneY, GUIEFFECT_POPOUT, kPopShrink, kPopGrow);
    if (answer == ID_YES)
    {
        // The state stays TO_EXIT: the quit screen follows once the oyster
        // has closed.
        if (oyster)
            oyster->SetState(OYSTER_CLOSE);
        if (NerillaObj* heroine = Heroine())
            heroine->SwimTo(kAwayX, kAwayHeight, kAwayDepth);
        return;
    }
    // Undoes the halt that Choose put on the oyster when the quit window came up.
    if (oyster)
        oyster->SetState(OYSTER_MENU);
    state = MENU;
}

bool cMainMenu::Render()
{
    // Drawn back to front: the scene, the speech bubble, the windows, and the title over them all.
    if (g_aquarium)
        g_aquarium->Render();
    dialog->Draw(1.0f);
    if (g_guiManager)
        g_guiManager->Render();
    if (logo)
        logo->Render();
    return false;
}
