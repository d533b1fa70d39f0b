/*
 * Drives the map through one state variable: the bar slides in, the story talk and the bar's
 * buttons run in SCRIPT, and each button leads to a confirm window, the statistics panel or a way
 * out. Update moves the parts first, then lets updateState act on the window answer, and finally
 * brings out pearls whatever the state is. Leaving takes several frames, because the bar must have
 * slid away before the screen changes. A scene rebuild resets the pearl count and the script step
 * together, so pearls and talk start over from the player's current progress.
 */
#include "cMap.h"

#include "CrabObj.h"
#include "Dialog.h"
#include "DialogWindows.h"
#include "GUIWindow.h"
#include "MapGui.h"
#include "NerillaObj.h"
#include "OsminogObj.h"
#include "PearlObj.h"
#include "PlayerProfile.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "cAchieve.h"
#include "cAquarium.h"
#include "cjGame.h"
#include "vornEngine.h"
#include "vornFont.h"
#include "vornGUI.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{
constexpr float kMusicFade = 6;

// Where the map puts its characters when the scene is built.
constexpr float kOctopusX = 112, kOctopusDepth = 900;
constexpr float kStartX = 320, kStartDepth = -260, kHeroineHeight = 130;
constexpr float kHeroineScale = 0.7f;

// The windows drop in and pop out at the middle of the screen.
constexpr float kWindowX = 512, kWindowY = 400;

// The pearls come out one a frame at most, 20 a second at most; finished
// levels small with their cup, the next level large.
constexpr float kPearlRate = 20;
constexpr float kFinishedScale = 0.7f, kNextScale = 1.5f;

constexpr float kCaptionScale = 0.7f;

// The comics shown once before these levels, with the story flag each sets.
struct Comic
{
    int level;
    int flag;
    int screen;
};
// Levels count from 0, and each appears once here, so at most one comic can match.
constexpr Comic kComics[] = {
    {3, 2, SCREEN_HOGINTRO},
    {5, 3, SCREEN_BRIEFING1},
    {30, 4, SCREEN_BRIEFING2},
};

} // namespace

// The dialog, bar and panel stay null until OnRegister makes them. It must therefore run before
// Update and Render, which use them unchecked.
cMap::cMap() = default;

cMap::~cMap() = default;

void cMap::OnRegister()
{
    dialog = std::make_unique<Dialog>();
    bar = std::make_unique<MapGui>();
    achieve = std::make_unique<cAchieve>();
    captionFont = g_resManager ? g_resManager->GetFont(kCaptionFont) : nullptr;
    heroine = nullptr;
    crab = nullptr;
    clickedLevel = -1;
    LoadLevelList();
}

int cMap::LoadLevelList()
{
    return levels.Load(m_vorn);
}

// Needs g_aquarium to exist. The scene takes over the objects added to it; crab and heroine are
// only borrowed pointers, replaced at each build.
void cMap::buildScene()
{
    g_aquarium->Load(kScene);
    g_aquarium->Add(new OsminogObj(kOctopusX, 0, kOctopusDepth));
    crab = new CrabObj(kStartX, 0, kStartDepth);
    g_aquarium->Add(crab);
    heroine = new NerillaObj(kStartX, kHeroineHeight, kStartDepth, kHeroineScale, 0);
    g_aquarium->Add(heroine);
    // Lets pearlPass deal the pearls out again from level 0.
    pearlCount = 0;
    scriptStep = 0;
}

void cMap::OnShow()
{
    if (g_musicManager)
        g_musicManager->Play(kMusic, true, kMusicFade);
    buildScene();
    // SHOW_BAR holds the bar back until the transition onto the map has ended.
    state = SHOW_BAR;
    RunScript();
}

void cMap::Reenter()
{
    buildScene();
    // The bar is still shown, so the next updateState goes straight on to SCRIPT.
    state = BAR_OPENING;
    RunScript();
}

void cMap::OnHide()
{
    if (g_musicManager)
        g_musicManager->Stop(kMusic, kMusicFade);
}

void cMap::SetCaption(const char* text, int x, int y)
{
    std::strncpy(caption, text ? text : "", sizeof caption - 1);
    // strncpy writes no terminator when the text fills the buffer, so a long caption is cut to 255
    // characters and ended here.
    caption[sizeof caption - 1] = '\0';
    captionX = x;
    captionY = y;
}

// A click counts only while the talk is running and nobody is speaking; otherwise it is dropped,
// not kept for later.
void cMap::SetClickedLevel(int level)
{
    if (state == SCRIPT && dialog->GetState() == DIALOG_HIDDEN)
        clickedLevel = level;
}

bool cMap::Update(float dt)
{
    g_aquarium->Update(dt);
    dialog->Update(dt);
    bar->Update(dt);
    achieve->Update(dt);
    const int guiResult = g_guiManager ? g_guiManager->Update(dt) : 0;
    readCheatWord();
    updateState(guiResult);
    pearlPass(dt);
    return false;
}

// Keeps the last six different keys, newest at the end, and compares them with the cheat word
// without regard to case. A key equal to the newest one is skipped, so a key reported over many
// frames counts once; the word itself has no doubled letter. The same rule keeps the finished word
// from firing again on the next frame.
void cMap::readCheatWord()
{
    const int k = m_vorn->GetLastKey();
    const char newest = keyRing[sizeof keyRing - 1];
    if (k == 0 || static_cast<char>(k) == newest)
        return;
    std::memmove(keyRing, keyRing + 1, sizeof keyRing - 1);
    keyRing[sizeof keyRing - 1] = static_cast<char>(k);
    for (size_t i = 0; i < sizeof keyRing; ++i)
        if (std::toupper(static_cast<unsigned char>(keyRing[i])) != kCheatWord[i])
            return;
    g_playerProfile.levelsCompleted = PlayerProfile::kLevelCount - 1;
    g_playerProfile.currentLevel = PlayerProfile::kLevelCount - 2;
    g_playerProfile.gameState = 0;
    Reenter();
}

void cMap::openAchievements()
{
    const int32_t* l = g_playerProfile.ladder;
    achieve->SetLadderGrades(l[0], l[1], l[2], l[3]);
    achieve->Open();
    state = ACHIEVEMENTS;
}

// Reenter comes last: with levelsCompleted at 0, the rebuilt scene gets just the large pearl of
// level 0.
void cMap::newGame()
{
    // Progress only: best times and scores, ladders, cup counters, story
    // flags, tutorial progress and the untimed choice stay, and nothing is
    // saved until the next save.
    g_playerProfile.levelsCompleted = 0;
    g_playerProfile.totalScore = 0;
    g_playerProfile.currentLevel = 0;
    g_playerProfile.gameState = 0;
    std::fill(std::begin(g_playerProfile.levelCup), std::end(g_playerProfile.levelCup), 0);
    Reenter();
}

bool cMap::startLevel()
{
    // Looked up before anything changes, so a level missing from the list leaves the state as it
    // was.
    const LevelRecord* record = levels.At(g_playerProfile.currentLevel);
    if (!record)
        return false;
    state = START_LEVEL;
    // The game screen is given its level now, before leaveForLevel shows it or a comic ahead of
    // it.
    if (owner)
        if (auto* game = dynamic_cast<cjGame*>(owner->FindWidget(SCREEN_GAME)))
            game->SetLevel(static_cast<LevelKind>(record->kind), record->name, record->file);
    return true;
}

void cMap::updateState(int guiResult)
{
    switch (state)
    {
    case SHOW_BAR:
        if (!bar->IsShown() && !(g_transition && g_transition->IsActive()))
        {
            bar->Show();
            state = BAR_OPENING;
        }
        break;
    case BAR_OPENING:
        if (bar->IsShown())
            state = SCRIPT;
        break;
    case SCRIPT:
        RunScript();
        // If the talk itself changed the state, this frame's button is ignored and cannot
        // overwrite that.
        if (state != SCRIPT)
            break;
        switch (bar->WhichButton())
        {
        case MAPGUI_PLAY:
            // If leaveForLevel finds no screen, the scene is not rebuilt, so the step is reset
            // here for the talk to start over.
            if (startLevel())
                scriptStep = 0;
            break;
        case MAPGUI_MENU:
            DropInWindow(ID_WND_EXIT, kWindowX, kWindowY);
            state = EXIT_CONFIRM;
            // Read before Close, so that a No can bring the interrupted speech back.
            reopenDialog = dialog->GetState() != DIALOG_HIDDEN;
            if (reopenDialog)
                dialog->Close();
            break;
        case MAPGUI_NEWGAME:
            DropInWindow(ID_WND_NEWGAME, kWindowX, kWindowY);
            state = NEWGAME_CONFIRM;
            dialog->Close();
            break;
        case MAPGUI_ACHIEVE:
            openAchievements();
            break;
        default:
            break;
        }
        break;
    case EXIT_CONFIRM:
        if (guiResult == ID_YES)
        {
            PopOutWindow(ID_WND_EXIT, kWindowX, kWindowY);
            dialog->Close();
            reopenDialog = false;
            state = LEAVE;
        }
        else if (guiResult == ID_NO)
        {
            PopOutWindow(ID_WND_EXIT, kWindowX, kWindowY);
            state = SCRIPT;
            if (reopenDialog)
                dialog->Open();
        }
        break;
    case NEWGAME_CONFIRM:
        if (guiResult == ID_YES)
        {
            PopOutWindow(ID_WND_NEWGAME, kWindowX, kWindowY);
            // Set before newGame, whose Reenter moves the state on to BAR_OPENING; the other way
            // round that would be overwritten.
            state = SCRIPT;
            newGame();
        }
        else if (guiResult == ID_NO)
        {
            PopOutWindow(ID_WND_NEWGAME, kWindowX, kWindowY);
            state = SCRIPT;
        }
        break;
    case ACHIEVEMENTS:
        if (achieve->IsClosed())
            state = SCRIPT;
        break;
    case START_LEVEL:
        // The first frame asks the bar to hide; later frames wait until it has stopped sliding.
        if (bar->IsShown())
            bar->Hide();
        else if (!bar->IsSliding())
            leaveForLevel();
        break;
    case LEAVE:
        if (bar->IsShown())
            bar->Hide();
        else if (!bar->IsSliding())
        {
            // The quit window must also have finished popping out. A window that does not exist
            // holds nothing up.
            const GUIWindow* exitWindow = SharedWindow(ID_WND_EXIT);
            if (!exitWindow || exitWindow->GetEffect() == GUIEFFECT_NONE)
                leaveForMenu();
        }
        break;
    default:
        break;
    }
}

void cMap::leaveForLevel()
{
    // A screen that is not registered is never switched to: a missing comic
    // leaves its story flag clear and goes straight to the game, and with no
    // game screen the map stays and brings its bar back.
    int next = SCREEN_GAME;
    int flag = -1;
    // At level 5, for example, with story flag 3 still clear, SCREEN_BRIEFING1 takes the game's
    // place and flag 3 is remembered.
    for (const Comic& c : kComics)
        if (g_playerProfile.currentLevel == c.level && !g_playerProfile.storyFlags[c.flag] && owner &&
            owner->FindWidget(c.screen))
        {
            next = c.screen;
            flag = c.flag;
        }
    if (!owner || !owner->FindWidget(next))
    {
        std::fprintf(stderr, "tidewander: no game screen to play the level on\n");
        state = SHOW_BAR;
        return;
    }
    // Set only once the switch is certain, so a comic that could not be shown is not marked as
    // seen.
    if (flag >= 0)
        g_playerProfile.storyFlags[flag] = 1;
    SnapshotForTransition(owner);
    owner->ShowWidget(next, true);
    owner->HideWidget(id);
    if (g_transition)
        g_transition->Start(TRANSITION_RIPPLE, 1.0f, 0, 0, 0);
}

void cMap::leaveForMenu()
{
    if (!owner || !owner->FindWidget(SCREEN_MAINMENU))
    {
        std::fprintf(stderr, "tidewander: no main menu to go back to\n");
        state = SHOW_BAR;
        return;
    }
    SnapshotForTransition(owner);
    owner->ShowWidget(SCREEN_MAINMENU, true);
    owner->HideWidget(id);
    if (g_transition)
        g_transition->Start(TRANSITION_BUBBLE_WAVE, 1.0f, 0, 0, 0);
}

// Deals out pearls in level order, with pearlCount as the next level's index. With three levels
// completed, pearls 0 to 2 come out small with their cups, pearl 3 large, and then it stops.
void cMap::pearlPass(float dt)
{
    pearlClock += kPearlRate * dt;
    if (pearlClock <= 1)
        return;
    // The remainder is dropped, so a long frame still yields one pearl. With frames of 0.02 s the
    // clock reads 0.4, 0.8, 1.2, and a pearl comes every third frame.
    pearlClock = 0;
    const int i = pearlCount;
    // Clamped because it decides how far levelCup is read below.
    const int completed = std::clamp<int>(g_playerProfile.levelsCompleted, 0, PlayerProfile::kLevelCount);
    // When all levels are completed there is no next level, so the large pearl is left out.
    if (i > completed || (i == completed && completed >= PlayerProfile::kLevelCount))
        return; // all pearls are out
    const bool finished = i < completed;
    const LevelRecord* record = levels.At(i);
    if (record && record->kind != LEVEL_NONE)
    {
        const int cup = finished ? std::clamp<int>(g_playerProfile.levelCup[i], 0, 3) : 0;
        g_aquarium->Add(new PearlObj(record->pearlX, 0, record->pearlZ, i, finished ? kFinishedScale : kNextScale,
                                     cup, this));
    }
    // Counted even when the level has no pearl, or the pass would stick at that level.
    ++pearlCount;
}

bool cMap::Render()
{
    // Cleared before the scene is drawn, so a caption shows only if SetCaption is called again
    // during this Render; one from an earlier frame vanishes by itself.
    captionX = -1;
    g_aquarium->Render();
    dialog->Draw(1.0f);
    bar->Draw();
    if (g_guiManager)
        g_guiManager->Render();
    achieve->Render();
    // Drawn last, so the caption lies over the windows and the panel.
    if (captionX != -1 && captionFont)
    {
        captionFont->scale = kCaptionScale;
        captionFont->Render(static_cast<float>(captionX), static_cast<float>(captionY), FONT_LEFT, caption);
    }
    return false;
}
