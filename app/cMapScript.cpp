// The map's story talk (part of cMap): the heroine and the crab go from
// pearl to pearl, the speech dialog tells the story, asks about a saved
// level and about timed play, points once to the achievements, and a level
// starts by itself or when its pearl is clicked.
#include "AquaProject.h"
#include "CrabObj.h"
#include "Dialog.h"
#include "NerillaObj.h"
#include "PlayerProfile.h"
#include "cMap.h"
#include "vornResMgr.h"

#include <algorithm>
#include <cstdio>

namespace
{
// gameState while a level is in play.
constexpr int kLevelInPlay = 2;
constexpr int kHintFlag = 1;      // the achievements hint was shown
constexpr int kLastWordsFlag = 7; // the words after the last level were said

// The continue question is asked where the heroine starts.
constexpr float kStartX = 320, kStartHeight = 130, kStartDepth = -260;
constexpr float kContinueX = 430, kContinueY = 565;

constexpr float kTextScale = 0.7f, kPanelScale = 0.7f;
// The speech stands this far right of a pearl and this far above it.
constexpr float kGreetOffset = 85, kLevelOffset = 55;
constexpr float kSpeechRise = 170;
// The crab waits beside the heroine's pearl.
constexpr float kCrabBesideX = -25, kCrabBesideDepth = 3;
constexpr float kFastSwim = 0.07f;

const char* text(const char* key)
{
    const char* t = g_resManager ? g_resManager->GetText(key) : nullptr;
    return t ? t : "";
}
} // namespace

void cMap::RunScript()
{
    runScript(false);
}

const LevelRecord& cMap::place(int level) const
{
    // A level the list lacks stands at the scene's origin.
    static const LevelRecord nowhere;
    const LevelRecord* record = levels.At(level);
    return record ? *record : nowhere;
}

void cMap::goToPearl(int level, bool swim)
{
    const LevelRecord& r = place(level);
    if (heroine)
    {
        if (swim)
            heroine->SwimTo(r.pearlX, 0, r.pearlZ);
        else
            heroine->SetPos(r.pearlX, 0, r.pearlZ);
    }
    if (crab)
    {
        if (swim)
            crab->WalkTo(r.pearlX + kCrabBesideX, 0, r.pearlZ + kCrabBesideDepth);
        else
            crab->SetPos(r.pearlX + kCrabBesideX, 0, r.pearlZ + kCrabBesideDepth);
    }
}

void cMap::speakAt(int level, float offset, const char* key, int type)
{
    const LevelRecord& r = place(level);
    dialog->Show(r.pearlX + offset, AquaProject(0, r.pearlZ, nullptr) - kSpeechRise, type, kTextScale, kPanelScale,
                 text(key));
}

void cMap::speakAtFirstPearl(const char* key)
{
    if (scriptStep == 0)
    {
        scriptStep = 1;
        goToPearl(0, true);
    }
    else if (heroine && !heroine->IsFarFromTarget())
    {
        scriptStep = 2;
        speakAt(0, kGreetOffset, key, DIALOG_OK);
    }
}

void cMap::runScript(bool declined)
{
    const PlayerProfile& p = g_playerProfile;
    if (p.gameState == kLevelInPlay && p.hasResume)
        continuePath();
    else if (p.currentLevel == 0)
        firstVisitPath();
    else if (p.currentLevel == 1 && !p.storyFlags[kHintFlag])
        hintPath();
    else
        levelPath(declined);
}

void cMap::continuePath()
{
    PlayerProfile& p = g_playerProfile;
    switch (scriptStep)
    {
    case 0:
        if (heroine)
            heroine->SetPos(kStartX, kStartHeight, kStartDepth);
        scriptStep = 1;
        break;
    case 1:
        if (heroine)
            heroine->SwimTo(kStartX, kStartHeight, kStartDepth);
        scriptStep = 2;
        dialog->Show(kContinueX, kContinueY, DIALOG_YESNO, kTextScale, kPanelScale,
                     text("MapDialog_ContinueSavedGame"));
        break;
    case 2:
        switch (dialog->WhichButton())
        {
        case 1:
            scriptStep = 3;
            dialog->Close();
            break;
        case 2:
            scriptStep = 4;
            dialog->Close();
            break;
        default:
            break;
        }
        break;
    case 3:
        // The game screen goes on with the saved level and board.
        if (dialog->GetState() == DIALOG_HIDDEN)
            startLevel();
        break;
    case 4:
        if (dialog->GetState() != DIALOG_HIDDEN)
            break;
        p.gameState = 0;
        if (p.levelsCompleted == 0)
        {
            startLevel();
            break;
        }
        // Play goes on after the last level completed, in this very call.
        p.currentLevel = std::clamp<int>(p.levelsCompleted, 0, PlayerProfile::kLevelCount - 1);
        scriptStep = 0;
        runScript(true);
        break;
    default:
        break;
    }
}

void cMap::firstVisitPath()
{
    PlayerProfile& p = g_playerProfile;
    switch (scriptStep)
    {
    case 0:
    case 1:
        speakAtFirstPearl("MapDialog_HiIAmOrvia");
        break;
    case 2:
        if (dialog->WhichButton() == 1)
        {
            scriptStep = 3;
            dialog->Close();
            speakAt(0, kGreetOffset, "MapDialog_Before_Level_01", DIALOG_OK);
        }
        break;
    case 3:
        if (dialog->WhichButton() == 1)
        {
            scriptStep = 4;
            dialog->Close();
            speakAt(0, kGreetOffset, "MapDialog_Timeless", DIALOG_TIMED);
        }
        break;
    case 4:
        switch (dialog->WhichButton())
        {
        case 1:
            p.timeless = 0;
            scriptStep = 6;
            dialog->Close();
            break;
        case 2:
            p.timeless = 1;
            scriptStep = 5;
            dialog->Close();
            speakAt(0, kGreetOffset, "MapDialog_TimelessWarn", DIALOG_OK);
            break;
        default:
            break;
        }
        break;
    case 5:
        if (dialog->WhichButton() == 1)
        {
            scriptStep = 6;
            dialog->Close();
        }
        break;
    case 6:
        // The first level starts without a pearl click.
        if (dialog->GetState() == DIALOG_HIDDEN)
        {
            scriptStep = 7;
            startLevel();
        }
        break;
    default:
        break;
    }
}

void cMap::hintPath()
{
    switch (scriptStep)
    {
    case 0:
    case 1:
        speakAtFirstPearl("MapDialog_SeeTheAchievements");
        break;
    case 2:
        if (dialog->WhichButton() == 1)
        {
            scriptStep = 3;
            dialog->Close();
            // The map comes back to its script when the panel has closed.
            openAchievements();
        }
        break;
    case 3:
        g_playerProfile.storyFlags[kHintFlag] = 1;
        scriptStep = 0;
        levelPath(false);
        break;
    default:
        break;
    }
}

void cMap::levelPath(bool declined)
{
    PlayerProfile& p = g_playerProfile;
    const int c = p.currentLevel;
    switch (scriptStep)
    {
    case 0:
        if (declined && heroine)
            heroine->SetSwimRate(kFastSwim);
        goToPearl(c - 1, declined);
        scriptStep = 1;
        break;
    case 1:
        if (heroine && !heroine->IsFarFromTarget())
        {
            heroine->SetSwimRate(kFastSwim);
            scriptStep = 2;
        }
        break;
    case 2:
        goToPearl(c, true);
        scriptStep = 3;
        break;
    case 3:
        if (heroine && !heroine->IsFarFromTarget())
        {
            scriptStep = 4;
            char key[64];
            if (p.levelsCompleted == PlayerProfile::kLevelCount && !p.storyFlags[kLastWordsFlag])
            {
                // Said once, after the last level.
                p.storyFlags[kLastWordsFlag] = 1;
                std::snprintf(key, sizeof key, "MapDialog_After_Level_%02d", c + 1);
            }
            else
                std::snprintf(key, sizeof key, "MapDialog_Before_Level_%02d", c + 1);
            speakAt(c, kLevelOffset, key, DIALOG_OK);
        }
        break;
    case 4:
        if (dialog->WhichButton() == 1)
        {
            scriptStep = 5;
            dialog->Close();
        }
        break;
    case 5:
        if (dialog->GetState() == DIALOG_HIDDEN)
        {
            scriptStep = 6;
            break;
        }
        [[fallthrough]]; // while the speech fades out, a click already counts
    case 6:
        if (clickedLevel != -1)
        {
            p.currentLevel = clickedLevel;
            clickedLevel = -1;
            startLevel();
        }
        break;
    default:
        break;
    }
}
