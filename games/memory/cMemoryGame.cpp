/*
 * Plays the pairs game on the oysters found in the scene's object list, keeping no list of its
 * own: each active update recounts them from their states and pictures. With two busy it waits
 * until both are open and compares them; with fewer, a left click may ask one more to open. A
 * match takes the pictures from both, and the game is won once an update finds none left.
 */
#include "cMemoryGame.h"

#include "AquaSound.h"
#include "Dialog.h"
#include "LevelFile.h"
#include "MemoryLevelReader.h"
#include "OysterMiniObj.h"
#include "PlayerProfile.h"
#include "cAquarium.h"
#include "vornResMgr.h"

namespace
{
constexpr int kLeftButton = 1;
// Opening, opening and open oysters: at most two at a time.
constexpr int kPairSize = 2;
constexpr const char* kTipText = "HelpHint_20";
constexpr const char* kTipSound = "2.ogg";
constexpr float kTipTextScale = 0.7f, kTipPanelScale = 0.7f;

const char* const kPictures[cMemoryGame::LAST_PICTURE + 1] = {
    nullptr,    "aniMeduza",       "aniUstrica",     "aniMonet",         "rakuska",
    "aniMonet", "seaurchin_black", "seaurchin_blue", "seaurchin_violet",
};

OysterMiniObj* asOyster(void* p)
{
    AquaObj* o = static_cast<AquaObj*>(p);
    return o->GetKind() == AQUA_MINIOYSTER ? static_cast<OysterMiniObj*>(o) : nullptr;
}

// Counting an oyster from the request on keeps a third click out while the first two have yet to
// start opening.
bool busy(const OysterMiniObj& o)
{
    const int s = o.GetState();
    return s == MINIOYSTER_OPEN_REQUESTED || s == MINIOYSTER_OPENING || s == MINIOYSTER_OPEN;
}
} // namespace

const char* cMemoryGame::PictureAnimation(int picture)
{
    return picture >= FIRST_PICTURE && picture <= LAST_PICTURE ? kPictures[picture] : nullptr;
}

cMemoryGame::cMemoryGame() : cGame(LEVEL_MEMORY), dialog(std::make_unique<Dialog>())
{
    tipTimer.Restart(TIP_PERIOD_MS);
}

cMemoryGame::~cMemoryGame() = default;

bool cMemoryGame::LoadLevel(const char* stem)
{
    // Cleared so that a win from the level before does not stand until the next active update
    // recounts the pictures.
    allMatched = false;
    const bool read = ReadLevel(LevelFile::FileName(stem).c_str());
    // The reader works on this same profile, so the limit is taken after the read. A resumed game
    // keeps the time it had left.
    if (!g_playerProfile.hasResume)
        g_playerProfile.timeLeft = static_cast<float>(g_playerProfile.timeLimit);
    return read;
}

bool cMemoryGame::ReadLevel(const char* fileName)
{
    MemoryLevelReader reader(g_playerProfile, g_aquarium);
    return LevelFile::Read(fileName, LEVEL_MEMORY, reader);
}

void cMemoryGame::SaveState()
{
    // With the flag clear, LoadLevel starts the clock at the full limit.
    g_playerProfile.hasResume = 0;
}

void cMemoryGame::Update(float dt, PtrArray* objects)
{
    if (!active || !objects)
        return;
    UpdateTutorial(dt, objects);
    // Holds until an oyster with a picture is met, so a list without oysters counts as won.
    allMatched = true;
    int open = 0;
    for (int i = 0; i < objects->Count(); ++i)
        if (OysterMiniObj* oyster = asOyster(objects->At(i)))
        {
            if (oyster->GetPicture() != -1)
                allMatched = false;
            if (busy(*oyster) && open < kPairSize)
                ++open;
        }
    // Two open take no click: they are compared once both have opened.
    if (open >= kPairSize)
        ComparePair(objects);
    else if (m_vorn->WasKeyPressed(kLeftButton))
        Click(objects);
}

void cMemoryGame::ComparePair(PtrArray* objects)
{
    OysterMiniObj* pair[kPairSize] = {};
    int found = 0;
    for (int i = 0; i < objects->Count() && found < kPairSize; ++i)
        if (OysterMiniObj* oyster = asOyster(objects->At(i)); oyster && oyster->GetState() == MINIOYSTER_OPEN)
            pair[found++] = oyster;
    // One of the two may still be opening; nothing happens until both are fully open.
    if (found < kPairSize)
        return;
    OysterMiniObj& a = *pair[0];
    OysterMiniObj& b = *pair[1];
    // Two emptied shells both answer -1 and would compare equal, so -1 is ruled out first; they
    // then just close, like a mismatch.
    if (a.GetPicture() != -1 && a.GetPicture() == b.GetPicture())
    {
        a.ReleasePicture();
        b.ReleasePicture();
        a.SetState(MINIOYSTER_LEAVING);
        b.SetState(MINIOYSTER_LEAVING);
    }
    // The close right after the leave keeps a matched pair on the board, as
    // closed, empty shells, with the leave's sound and hop.
    a.SetState(MINIOYSTER_CLOSE_REQUESTED);
    b.SetState(MINIOYSTER_CLOSE_REQUESTED);
}

void cMemoryGame::Click(PtrArray* objects)
{
    float x = 0.0f, y = 0.0f;
    m_vorn->GetMousePos(&x, &y);
    // Only the nearest oyster under the cursor is tried; one that is not
    // closed idle ignores it, and the click is used up.
    for (int i = objects->Count() - 1; i >= 0; --i)
        if (OysterMiniObj* oyster = asOyster(objects->At(i)); oyster && oyster->HitTest(x, y))
        {
            oyster->SetState(MINIOYSTER_OPEN_REQUESTED);
            return;
        }
}

void cMemoryGame::UpdateTutorial(float dt, PtrArray* objects)
{
    dialog->Update(dt);
    // The timer is not restarted while the dialog is up, so after a long showing the next look
    // comes as soon as it is hidden.
    if (!tipTimer.HasExpired() || dialog->GetState() != DIALOG_HIDDEN)
        return;
    tipTimer.Restart(TIP_PERIOD_MS);
    if (g_playerProfile.memoryHintShown != 0)
        return;
    // The tip points at the last oyster in the list that still has a picture. With none, nothing
    // is counted as shown and the next look comes a period later.
    for (int i = objects->Count() - 1; i >= 0; --i)
    {
        OysterMiniObj* oyster = asOyster(objects->At(i));
        if (!oyster || oyster->GetPicture() == -1)
            continue;
        const Vec3 at = oyster->GetPos();
        dialog->Show(at.x, at.y, DIALOG_CLICK, kTipTextScale, kTipPanelScale,
                     g_resManager ? g_resManager->GetText(kTipText) : nullptr);
        AquaSound::Play(m_vorn, kTipSound);
        ++g_playerProfile.memoryHintShown;
        return;
    }
}

void cMemoryGame::Render()
{
    dialog->Draw(1.0f);
}
