/*
 * Plays a level as a state machine. Update advances the scene, the panels and the current game,
 * then runs the handler of the present state, so a state set by a handler takes effect on the next
 * frame. The usual path is START, BANNER, PLAY and then LEVEL_END or LOST, with LOST leading back
 * to START; pause, help and the confirm windows branch off PLAY. Time left, score, resume flag and
 * level state live in the global profile, which the games read and change too. OnRegister must run
 * first, since it builds the objects the other methods use unchecked.
 */
#include "cjGame.h"

#include "DialogId.h"
#include "DialogWindows.h"
#include "GUIWindow.h"
#include "GameGui.h"
#include "PlayerProfile.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "SundukObj.h"
#include "cAquarium.h"
#include "cHOG.h"
#include "cHelp.h"
#include "cLevelWin.h"
#include "cMatch3Snake.h"
#include "cMemoryGame.h"
#include "cMessageGo.h"
#include "cjMessage.h"
#include "vornEngine.h"
#include "vornGUI.h"
#include "vornResMgr.h"

namespace
{
constexpr int kLeftButton = 1;
constexpr int kKeyF1 = 0x70;
// Music fades: in and out between the level music and the heartbeat, and
// the level music's first fade-in after the banner.
constexpr float kMusicFade = 15.0f;
constexpr float kLevelMusicFadeIn = 45.0f;
// The shared windows drop in to and pop out from the same point.
constexpr float kWindowX = 512.0f, kWindowY = 400.0f;
// The loss messages: spelled at the screen's middle, fading fast.
constexpr float kLoseX = 512.0f, kLoseY = 380.0f;
constexpr float kLoseFade = 3.8f, kLetterDelay = 0.1f, kTextScale = 1.0f, kLineSpacing = 0.5f;
constexpr const char* kLevelLose = "LevelLose";
constexpr const char* kLevelTime = "LevelTime";
// The state of the level in the profile.
constexpr int32_t kNoLevel = 0, kLevelRestarting = 1, kLevelInPlay = 2;
} // namespace

cjGame::cjGame()
{
    // The application reads the state from its first frame on.
    clockTimer.Restart(IntervalTimer::DEFAULT_PERIOD_MS);
}

cjGame::~cjGame()
{
    // Only a level that is live has a board worth keeping: a run that never
    // showed this screen leaves the player's saved board as it was.
    if (shown && current)
        current->SaveState();
    m_vorn->FreeMusic(levelMusic);
    m_vorn->FreeMusic(heartbeatMusic);
    m_vorn->FreeSound(startSound);
    m_vorn->FreeSound(loseSound);
    m_vorn->FreeSound(winSound);
}

void cjGame::OnRegister()
{
    match3 = std::make_unique<cMatch3Snake>();
    memory = std::make_unique<cMemoryGame>();
    hog = std::make_unique<cHOG>();
    // Has to follow the three games: SetLevel copies a raw pointer out of their owners, so an
    // earlier call would leave current null.
    SetLevel(LEVEL_MATH3, kTestLevel, kTestLevel);
    messages = std::make_unique<cjMessage>();
    levelWin = std::make_unique<cLevelWin>();
    help = std::make_unique<cHelp>();
    banner = std::make_unique<cMessageGo>();
    gui = std::make_unique<GameGui>();
    font = g_resManager ? g_resManager->GetFont(kMessageFont) : nullptr;
    levelMusic = m_vorn->LoadMusic(kTestMusic);
    heartbeatMusic = m_vorn->LoadMusic(kHeartbeatMusic);
    startSound = m_vorn->LoadSound(kStartSound);
    loseSound = m_vorn->LoadSound(kLoseSound);
    winSound = m_vorn->LoadSound(kWinSound);
    clockTimer.Restart(kClockStepMs);
}

// Only picks the game and copies the names; no file is read before OnShow. Null names become empty
// strings, because a std::string must not be built from null.
void cjGame::SetLevel(LevelKind kind, const char* levelName, const char* levelStem)
{
    if (kind == LEVEL_HOG)
        current = hog.get();
    else if (kind == LEVEL_MEMORY)
        current = memory.get();
    else
        current = match3.get();
    name = levelName ? levelName : "";
    stem = levelStem ? levelStem : "";
}

void cjGame::OnShow()
{
    PlayerProfile& p = g_playerProfile;
    state = START;
    // Resuming takes both values: a profile in play whose resume flag is down still starts from
    // score 0.
    const bool resumes = p.gameState == kLevelInPlay && p.hasResume;
    if (p.gameState == kNoLevel || p.gameState == kLevelRestarting)
    {
        p.timeLeft = static_cast<float>(p.timeLimit);
        // Cleared before LoadLevel, which looks at the flag: the hidden-object game, for one,
        // refills timeLeft only when it is down.
        p.hasResume = 0;
    }
    // A level started afresh starts from no score, whatever an earlier
    // level left behind.
    if (!resumes)
        p.levelScore = 0;
    shown = true;
    current->LoadLevel(stem.c_str());
    current->Start();
    if (g_aquarium)
    {
        g_aquarium->Load(p.levelScene);
        g_aquarium->Add(current);
    }
    // The handle still holds the track of OnRegister or of an earlier showing, so it is released
    // before being overwritten.
    m_vorn->FreeMusic(levelMusic);
    levelMusic = m_vorn->LoadMusic(p.levelMusic);
    m_vorn->SetMusicMasterVolume(p.musicVolume);
    gui->Reset();
    gui->Show();
    heartbeat = false;
    levelEndTimer = 0.0f;
}

// Either track may be playing, so both are faded out. The state is saved here, and dropping shown
// keeps the destructor from saving it a second time.
void cjGame::OnHide()
{
    m_vorn->StopMusic(levelMusic, kMusicFade);
    m_vorn->StopMusic(heartbeatMusic, kMusicFade);
    current->SaveState();
    shown = false;
}

bool cjGame::Update(float dt)
{
    if (g_aquarium)
        g_aquarium->Update(dt);
    // The scene above keeps moving during a transition, while the panels, the game's Tick and the
    // state machine wait here until it ends.
    if (g_transition && g_transition->IsActive())
        return false;
    banner->Update(dt);
    gui->Update(dt);
    messages->UpdateAll(dt);
    levelWin->Update(dt);
    help->Update(dt);
    const int guiId = g_guiManager ? g_guiManager->Update(dt) : 0;
    // Held back until play begins, so that in the hidden-object game neither the hint timer nor
    // the list panel advances under the banner.
    if (state != START && state != BANNER)
        current->Tick(dt);
    switch (state)
    {
    case START:
        UpdateStart();
        break;
    case BANNER:
        UpdateBanner();
        break;
    case PLAY:
        UpdatePlay();
        break;
    case LEVEL_END:
        UpdateLevelEnd(dt);
        break;
    case LOST:
        UpdateLost();
        break;
    case EXIT_CONFIRM:
    case SKIP_CONFIRM:
        UpdateConfirm(guiId);
        break;
    case HELP:
        if (help->IsClosed())
        {
            state = PLAY;
            current->Start();
        }
        break;
    case LEAVE:
        UpdateLeave();
        break;
    case PAUSE:
        UpdatePause();
        break;
    }
    return false;
}

// Draws back to front: the scene with the game in it, messages, panels and banner, then the bar,
// and the dialog windows on top.
bool cjGame::Render()
{
    if (g_aquarium)
        g_aquarium->Render();
    messages->RenderAll();
    levelWin->Render();
    banner->Render();
    help->Render();
    const bool hidden = current == hog.get();
    gui->Draw(hidden, hidden && hog->IsHintReady(), current == match3.get(), clockStarted);
    if (g_guiManager)
        g_guiManager->Render();
    return false;
}

void cjGame::UpdateStart()
{
    banner->Start();
    m_vorn->PlaySound(startSound, false);
    state = BANNER;
    // A restarted level waits for a first click again before its time runs.
    clockStarted = false;
    // Read again, now into the scene the showing loaded.
    current->LoadLevel(stem.c_str());
    gui->SetCounting(true);
}

void cjGame::UpdateBanner()
{
    if (banner->GetStage() != cMessageGo::GO_MOMENT)
        return;
    m_vorn->PlayMusic(levelMusic, true, kLevelMusicFadeIn);
    state = PLAY;
}

void cjGame::UpdatePlay()
{
    g_playerProfile.gameState = kLevelInPlay;
    // The clock goes before the outcome, so time that runs out in this frame is already seen by
    // the checks below.
    UpdateClock();
    UpdateOutcome();
    // A level that ended this frame takes no more input.
    if (state == PLAY)
        UpdatePlayInput();
}

void cjGame::UpdateClock()
{
    // Any first click starts the clock, one that only closes a dialog too.
    if (m_vorn->WasKeyPressed(kLeftButton))
        clockStarted = true;
    // Restarted at now, not advanced by a step: the clock runs a little
    // slower than real time, by each frame's overshoot.
    if (clockTimer.HasExpired())
    {
        // With 30 ms frames a step ends after about 120 ms and takes 100 off. The restart also
        // happens before the first click, so waiting time does not pile up and is not charged
        // later.
        clockTimer.Restart(kClockStepMs);
        if (clockStarted)
            g_playerProfile.timeLeft -= static_cast<float>(kClockStepMs);
    }
}

void cjGame::UpdateOutcome()
{
    PlayerProfile& p = g_playerProfile;
    const GameOutcome outcome = current->GetOutcome();
    // Asked before the time is looked at, so a level finished in the very frame its time runs out
    // counts as won.
    if (outcome == OUTCOME_WON)
    {
        state = LEVEL_END;
        levelEndStep = 0;
        return;
    }
    if (outcome == OUTCOME_LOST)
    {
        Lose(kLevelLose);
        return;
    }
    if (p.timeless)
        return;
    // The time-out is tested only while the heartbeat is on. That suffices because time below
    // 64000 turns it on first: a drop from 65000 straight to 0 starts the heartbeat in one frame
    // and loses in the next. At exactly 64000 neither switch fires, so the track that is playing
    // stays.
    if (heartbeat)
    {
        if (p.timeLeft > kHeartbeatBelowMs)
        {
            heartbeat = false;
            m_vorn->PlayMusic(levelMusic, true, kMusicFade);
            m_vorn->StopMusic(heartbeatMusic, kMusicFade);
        }
        else if (p.timeLeft <= 0.0f)
            Lose(kLevelTime);
    }
    else if (p.timeLeft < kHeartbeatBelowMs)
    {
        heartbeat = true;
        m_vorn->StopMusic(levelMusic, kMusicFade);
        m_vorn->PlayMusic(heartbeatMusic, true, kMusicFade);
    }
}

// Sets the state and queues the message; the rest of the loss is done by step 0 of UpdateLost on
// the next frame.
void cjGame::Lose(const char* messageKey)
{
    state = LOST;
    lostStep = 0;
    messages->AddText(font, kLoseX, kLoseY, 0.0f, kLoseFade, kLetterDelay, kTextScale, kLineSpacing,
                      Text(messageKey));
}

void cjGame::UpdatePlayInput()
{
    const bool match3Game = current == match3.get();
    const bool hiddenObjectGame = current == hog.get();
    if (match3Game && m_vorn->WasKeyPressed(kKeyF1))
    {
        OpenHelp();
        return;
    }
    switch (gui->WhichButton())
    {
    case GAMEGUI_PAUSE:
        // Only the state changes here; UpdatePause stops the game and hides the bar on the next
        // frame.
        state = PAUSE;
        break;
    case GAMEGUI_MENU:
        OpenExitWindow();
        break;
    case GAMEGUI_HINT:
        if (hiddenObjectGame)
            hog->UseHint();
        break;
    case GAMEGUI_HELP:
        if (match3Game)
            OpenHelp();
        break;
    case GAMEGUI_SKIP:
        if (hiddenObjectGame)
        {
            OpenWindow(ID_WND_SKIP);
            state = SKIP_CONFIRM;
            current->Stop();
        }
        break;
    default:
        break;
    }
}

void cjGame::OpenHelp()
{
    state = HELP;
    current->Stop();
    help->Open();
}

// The present state is not checked, and answering No leads to PLAY, so this is for callers that
// are in play.
void cjGame::OpenExitWindow()
{
    OpenWindow(ID_WND_EXIT);
    state = EXIT_CONFIRM;
    current->Stop();
}

void cjGame::OpenWindow(int windowId) { DropInWindow(windowId, kWindowX, kWindowY); }

void cjGame::CloseWindow(int windowId) { PopOutWindow(windowId, kWindowX, kWindowY); }

void cjGame::UpdateConfirm(int guiId)
{
    if (guiId != ID_YES && guiId != ID_NO)
        return;
    // Read before state is overwritten below: it decides which window closes and what Yes means.
    const bool exiting = state == EXIT_CONFIRM;
    CloseWindow(exiting ? ID_WND_EXIT : ID_WND_SKIP);
    if (guiId == ID_NO)
    {
        state = PLAY;
        current->Start();
    }
    else if (exiting)
        state = LEAVE;
    else
    {
        // -1 tells the level end that the level was skipped.
        g_playerProfile.levelScore = -1;
        state = LEVEL_END;
        levelEndStep = 0;
    }
}

// Runs over several frames: the first hides the bar, later ones wait until the bar has slid out
// and the exit window has finished its effect, and then the screen changes. A missing exit window
// counts as finished.
void cjGame::UpdateLeave()
{
    if (gui->IsShown())
    {
        gui->Hide();
        return;
    }
    const GUIWindow* exitWindow = SharedWindow(ID_WND_EXIT);
    if (gui->IsSliding() || (exitWindow && exitWindow->GetEffect() != GUIEFFECT_NONE))
        return;
    SwitchTo(SCREEN_MAINMENU, TRANSITION_BUBBLE_WAVE);
}

void cjGame::SwitchTo(int screen, int transition)
{
    // Taken first, while this screen is still the one on show; after the swap below the old
    // picture would be gone.
    SnapshotForTransition(owner);
    if (owner)
    {
        owner->ShowWidget(screen, true);
        owner->HideWidget(id);
    }
    if (g_transition)
        g_transition->Start(transition, 1.0f, 0.0f, 0.0f, 0);
}

void cjGame::UpdateLost()
{
    PlayerProfile& p = g_playerProfile;
    // Step 0 runs once for each loss, as Lose resets it; later frames wait for the message to end
    // and then restart the level.
    if (lostStep == 0)
    {
        // The chest of the level fades away; a hidden pearl stays.
        if (g_aquarium)
            if (auto* chest = dynamic_cast<SundukObj*>(g_aquarium->FindByKind(AQUA_TREASURE)))
                chest->SetState(SUNDUK_FADE);
        p.levelScore = 0;
        m_vorn->StopMusic(levelMusic, kMusicFade);
        m_vorn->StopMusic(heartbeatMusic, kMusicFade);
        m_vorn->PlaySound(loseSound, false);
        p.hasResume = 0;
        current->Stop();
        lostStep = 1;
        // If the screen is left while the message still runs, this value makes the next OnShow
        // begin with the full time limit and no resume board.
        p.gameState = kLevelRestarting;
        return;
    }
    if (messages->IsBusy())
        return;
    // Nothing is saved and nothing changes: the level starts again.
    current->LoadLevel(stem.c_str());
    current->Start();
    heartbeat = false;
    state = START;
    p.timeLeft = static_cast<float>(p.timeLimit);
}

void cjGame::UpdatePause()
{
    // The first frame of a pause stops the game and hides the bar. A click resumes only once the
    // bar has slid away, so the click that pressed the pause button cannot end the pause as well.
    if (gui->IsShown())
    {
        current->Stop();
        gui->Hide();
        return;
    }
    if (!gui->IsSliding() && m_vorn->WasKeyPressed(kLeftButton))
    {
        state = PLAY;
        current->Start();
        gui->Show();
    }
}

// A missing text comes back as an empty string instead of null, so callers pass the result on
// unchecked.
const char* cjGame::Text(const char* key) const
{
    const char* text = g_resManager ? g_resManager->GetText(key) : nullptr;
    return text ? text : "";
}
