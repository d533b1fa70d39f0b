// The game screen's level end: the scoring frame, a short pause, the end
// messages, the results panel, and the switch to the next screen.
#include "cjGame.h"

#include "GameGui.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "SaveFiles.h"
#include "ScreenTransition.h"
#include "cHOG.h"
#include "cLevelWin.h"
#include "cMatch3Snake.h"
#include "cjMessage.h"

namespace
{
enum LevelEndStep
{
    STEP_SCORE = 0,
    STEP_PAUSE = 1,
    STEP_MESSAGES = 2,
    STEP_RESULTS = 3,
    STEP_CLOSE = 4,
};
// The pause after scoring runs to 1 at this rate: a third of a second.
constexpr float kPauseRate = 3.0f;
constexpr float kMusicFade = 15.0f;
// The two lines "Level" and "Complete" (or "Skipped"), one below the other.
constexpr float kLineX = 512.0f, kFirstLineY = 380.0f, kSecondLineY = 450.0f;
constexpr float kSecondLineDelay = 0.1f;
constexpr float kFade = 1.3f, kLetterDelay = 0.1f, kScale = 1.0f, kLineSpacing = 0.5f;
} // namespace

void cjGame::UpdateLevelEnd(float dt)
{
    switch (levelEndStep)
    {
    case STEP_SCORE:
        ScoreLevel();
        break;
    case STEP_PAUSE:
        levelEndTimer += kPauseRate * dt;
        if (levelEndTimer > 1.0f)
        {
            levelEndTimer = 0.0f;
            levelEndStep = STEP_MESSAGES;
        }
        break;
    case STEP_MESSAGES:
        ShowEndMessages();
        break;
    case STEP_RESULTS:
        if (messages->IsBusy())
            break;
        current->Stop();
        gui->Hide();
        levelWin->Open();
        levelEndStep = STEP_CLOSE;
        break;
    case STEP_CLOSE:
        if (levelWin->IsClosed())
            LeaveLevelEnd();
        break;
    default:
        break;
    }
}

void cjGame::ScoreLevel()
{
    PlayerProfile& p = g_playerProfile;
    skipped = p.levelScore == -1;
    LevelPlay play;
    play.hiddenObjectGame = current == hog.get();
    play.hintFree = play.hiddenObjectGame && hog->WasHintFree();
    play.match3Game = current == match3.get();
    play.seastarRaised = play.match3Game && match3->WasSeastarRaised();
    // Kept as awarded: the panel shows these figures, whatever the game
    // still does to the profile until it stops.
    awarded = LevelEndScoring::Score(p, g_globalRecords, play);
    // No level is in play any more, so a game killed from here on offers
    // no continue on its next start: cleared before the save, not after.
    p.hasResume = 0;
    p.gameState = 0;
    SaveUserFiles();
    gui->SetCounting(false);
    levelEndStep = STEP_PAUSE;
}

void cjGame::ShowEndMessages()
{
    m_vorn->StopMusic(levelMusic, kMusicFade);
    m_vorn->StopMusic(heartbeatMusic, kMusicFade);
    messages->AddText(font, kLineX, kFirstLineY, 0.0f, kFade, kLetterDelay, kScale, kLineSpacing,
                      Text("Level"));
    messages->AddText(font, kLineX, kSecondLineY, kSecondLineDelay, kFade, kLetterDelay, kScale, kLineSpacing,
                      Text(skipped ? "Skipped" : "Complete"));
    m_vorn->PlaySound(winSound, false);
    levelWin->SetResults(awarded);
    levelEndStep = STEP_RESULTS;
}

void cjGame::LeaveLevelEnd()
{
    current->LoadLevel(stem.c_str());
    SwitchTo(LevelEndScoring::NextScreen(g_playerProfile), TRANSITION_COLOUR_FADE);
    g_playerProfile.levelScore = 0;
}
