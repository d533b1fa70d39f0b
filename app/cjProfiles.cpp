/*
 * Lets the user choose, name and delete players by swapping four windows: the list, the name
 * entry, the delete question and the bad-name notice. Each update acts on the control id the GUI
 * reports, usually dropping one window in and popping another out. g_globalRecords.currentSlot
 * tells whose data g_playerProfile holds, so the two have to change together, with a save before
 * the switch. Whether the current name counts as free decides which buttons respond: Create needs
 * a free slot, Delete and OK a named one.
 */
#include "cjProfiles.h"

#include "DialogWindows.h"
#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIText2.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "ProfileSlots.h"
#include "SaveFiles.h"
#include "vornEngine.h"
#include "vornGUI.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kOpenSound = "options.ogg";
constexpr float kTargetX = 517, kTargetY = 400;
constexpr int kSlots = GlobalRecords::kSlotCount;

template <class T> T* control(int id)
{
    return g_guiManager ? static_cast<T*>(g_guiManager->GetControl(id)) : nullptr;
}

// Checked before the slot is added to a base id, since a slot outside 0 to kSlots - 1 would give
// the id of some other control.
bool slotIsCurrent() { return g_globalRecords.currentSlot >= 0 && g_globalRecords.currentSlot < kSlots; }

void setBox(int slot, bool on)
{
    if (GUIButton* box = control<GUIButton>(ID_USER_SELECT0 + slot))
        box->SetState(on);
}

void dropIn(int window) { DropInWindow(window, kTargetX, kTargetY); }
void popOut(int window) { PopOutWindow(window, kTargetX, kTargetY); }
} // namespace

void cjProfiles::refreshNames()
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // A new profile for each slot, so nothing read for one can carry over into the next label.
        PlayerProfile other;
        LoadProfileInto(slot, other);
        if (GUIText2* label = control<GUIText2>(ID_USER_NAME0 + slot))
            label->SetText(other.name);
    }
}

void cjProfiles::OnShow()
{
    // The current player is on disk before the list reads the others.
    SaveUserFiles();
    m_vorn->PlayStreamOnce(kOpenSound, g_playerProfile.soundVolume);
    dropIn(ID_WND_USERS);
    if (slotIsCurrent())
        setBox(g_globalRecords.currentSlot, true);
    refreshNames();
}

void cjProfiles::OnHide()
{
    SaveUserFiles();
    popOut(ID_WND_USERS);
}

void cjProfiles::acceptName()
{
    GUIEdit* edit = control<GUIEdit>(ID_NAME_EDIT);
    char typed[PlayerProfile::kTextSize] = {};
    // The tests below and the stored name use this same copy, which has the size of the profile's
    // text.
    if (edit)
        ProfileSlots::CopyName(typed, sizeof typed, edit->GetText());
    // A name that counts as free would leave the slot looking unused, so the entry window just
    // stays open.
    if (ProfileSlots::IsFree(typed))
        return;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        GUIButton* box = control<GUIButton>(ID_USER_SELECT0 + slot);
        // The ticked slot is the one being named and can't clash with itself. The others are
        // compared by their labels, not their files, and letter case counts: "Ann" and "ann" are
        // two names.
        if (box && box->GetState())
            continue;
        GUIText2* label = control<GUIText2>(ID_USER_NAME0 + slot);
        if (label && std::strcmp(label->GetText(), typed) == 0)
        {
            popOut(ID_WND_NAME);
            dropIn(ID_WND_BADNAME);
            return;
        }
    }
    // Only memory changes here; the name reaches the disk with a later SaveUserFiles, such as the
    // one on OK.
    ProfileSlots::CopyName(g_playerProfile.name, sizeof g_playerProfile.name, typed);
    popOut(ID_WND_NAME);
    dropIn(ID_WND_USERS);
    if (slotIsCurrent())
        if (GUIText2* label = control<GUIText2>(ID_USER_NAME0 + g_globalRecords.currentSlot))
            label->SetText(typed);
}

bool cjProfiles::Update(float dt)
{
    ProfileSlots::UpdateMenuBackground(owner, dt);
    if (!g_guiManager)
        return false;
    const int acted = g_guiManager->Update(dt);
    const bool free = ProfileSlots::IsFree(g_playerProfile.name);
    if (acted >= ID_USER_SELECT0 && acted < ID_USER_SELECT0 + kSlots)
    {
        const int slot = acted - ID_USER_SELECT0;
        // The boxes work as one group: choosing slot 3 ticks box 3 and clears the rest.
        for (int n = 0; n < kSlots; ++n)
            setBox(n, n == slot);
        // The old player is saved while currentSlot still names that player's slot. The second
        // save comes after the load, when slot and profile belong together again.
        SaveUserFiles();
        g_globalRecords.currentSlot = slot;
        LoadProfile(slot);
        SaveUserFiles();
        return false;
    }
    switch (acted)
    {
    case ID_USER_CREATE:
        if (!free)
            break;
        // acceptName passes over the ticked slot, so the current one must be ticked before a name
        // is asked for.
        if (slotIsCurrent())
            setBox(g_globalRecords.currentSlot, true);
        if (GUIEdit* edit = control<GUIEdit>(ID_NAME_EDIT))
            edit->SetText("");
        dropIn(ID_WND_NAME);
        popOut(ID_WND_USERS);
        break;
    case ID_USER_DELETE:
        if (free)
            break;
        dropIn(ID_WND_DELETE);
        popOut(ID_WND_USERS);
        break;
    case ID_DELETE_YES:
        // The reset profile has to be saved before refreshNames, which reads the names back from
        // the files.
        ResetProfile();
        SaveUserFiles();
        refreshNames();
        dropIn(ID_WND_USERS);
        popOut(ID_WND_DELETE);
        break;
    case ID_DELETE_NO:
        dropIn(ID_WND_USERS);
        popOut(ID_WND_DELETE);
        break;
    case ID_USERS_OK:
        if (free)
            break;
        SaveUserFiles();
        if (owner)
            owner->HideWidget(id);
        ProfileSlots::ApplySettings(m_vorn);
        break;
    case ID_NAME_OK:
        acceptName();
        break;
    case ID_BADNAME_OK:
        // Unlike on Create, the edit isn't cleared here, so the refused name can be corrected.
        dropIn(ID_WND_NAME);
        popOut(ID_WND_BADNAME);
        break;
    default:
        break;
    }
    return false;
}
