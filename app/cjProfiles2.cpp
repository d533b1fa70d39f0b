/*
 * Asks for a name and makes it the player of the first free slot, or hands over to the player list
 * if no slot is free. OnShow decides between the two and leaves the answer in listInstead, which
 * the next update acts on. After OK, an accepted name goes into the profile loaded for that slot,
 * which is then saved before the screen hides and the settings are applied.
 */
#include "cjProfiles2.h"

#include "DialogWindows.h"
#include "GUIEdit.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "ProfileSlots.h"
#include "SaveFiles.h"
#include "ScreenId.h"
#include "vornEngine.h"
#include "vornGUI.h"

#include <cstdio>

namespace
{
constexpr const char* kOpenSound = "options.ogg";
constexpr float kTargetX = 517, kTargetY = 400;
} // namespace

void cjProfiles2::OnShow()
{
    m_vorn->PlayStreamOnce(kOpenSound, g_playerProfile.soundVolume);
    // Every slot has a player: the list lets the player choose one.
    listInstead = ProfileSlots::FirstFreeSlot() < 0;
    if (listInstead)
        return;
    if (auto* edit = g_guiManager ? static_cast<GUIEdit*>(g_guiManager->GetControl(ID_NAME_EDIT)) : nullptr)
        edit->SetText("");
    DropInWindow(ID_WND_NAME, kTargetX, kTargetY);
}

void cjProfiles2::OnHide() { SaveUserFiles(); }

bool cjProfiles2::Update(float dt)
{
    ProfileSlots::UpdateMenuBackground(owner, dt);
    if (listInstead)
    {
        // Cleared first, so one show leads to one handover.
        listInstead = false;
        if (owner)
        {
            owner->HideWidget(id);
            owner->ShowWidget(SCREEN_PROFILES, true);
        }
        return false;
    }
    // The GUI's update runs inside this test, and a report from any control but the name's OK is
    // dropped.
    if (!g_guiManager || g_guiManager->Update(dt) != ID_NAME_OK)
        return false;
    auto* edit = static_cast<GUIEdit*>(g_guiManager->GetControl(ID_NAME_EDIT));
    char typed[PlayerProfile::kTextSize] = {};
    if (edit)
        ProfileSlots::CopyName(typed, sizeof typed, edit->GetText());
    if (ProfileSlots::IsFree(typed))
        return false;
    const int slot = ProfileSlots::FirstFreeSlot();
    if (slot < 0)
        return false;
    g_globalRecords.currentSlot = slot;
    LoadProfile(slot);
    // The name goes in after LoadProfile, which would otherwise replace it with the one loaded for
    // the slot.
    ProfileSlots::CopyName(g_playerProfile.name, sizeof g_playerProfile.name, typed);
    PopOutWindow(ID_WND_NAME, kTargetX, kTargetY);
    SaveUserFiles();
    if (owner)
        owner->HideWidget(id);
    ProfileSlots::ApplySettings(m_vorn);
    return false;
}
