/*
 * Decides which profile slots are free and does small jobs the player screens have in common.
 * FirstFreeSlot loads the slots in order and hands each name to IsFree, which compares it with the
 * resource text from EmptyName. Nothing is kept between calls.
 */
#include "ProfileSlots.h"

#include "ScreenId.h"
#include "cMainMenu.h"
#include "vornEngine.h"

#include "DialogWindows.h"
#include "GUIWindow.h"
#include "GlobalRecords.h"
#include "PlayerProfile.h"
#include "SaveFiles.h"
#include "c_VORN.h"
#include "vornGUI.h"
#include "vornResMgr.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kEmptyNameKey = "Emptily";

} // namespace

namespace ProfileSlots
{
const char* EmptyName()
{
    const char* text = g_resManager ? g_resManager->GetText(kEmptyNameKey) : nullptr;
    return text ? text : "";
}

void ApplySettings(c_VORN* core)
{
    core->SetState(STATE_FULLSCREEN, g_playerProfile.fullScreen);
    core->SetMusicMasterVolume(g_playerProfile.musicVolume);
    core->SetSoundMasterVolume(g_playerProfile.soundVolume);
}

void CopyName(char* out, int room, const char* text)
{
    if (room <= 0)
        return;
    // One byte is held back for the terminator: a room of 8 takes at most 7 characters. Null text
    // gives an empty name.
    const size_t length = text ? std::min(std::strlen(text), static_cast<size_t>(room - 1)) : 0;
    if (length)
        std::memcpy(out, text, length);
    out[length] = '\0';
}

bool IsFree(const char* name) { return !name || !*name || std::strcmp(name, EmptyName()) == 0; }

int FirstFreeSlot()
{
    for (int slot = 0; slot < GlobalRecords::kSlotCount; ++slot)
    {
        // A new record each turn keeps one slot's name out of the next slot's test.
        PlayerProfile other;
        LoadProfileInto(slot, other);
        if (IsFree(other.name))
            return slot;
    }
    return -1;
}

void UpdateMenuBackground(vornEngine* owner, float dt)
{
    if (!owner)
        return;
    if (auto* menu = dynamic_cast<cMainMenu*>(owner->FindWidget(SCREEN_MAINMENU)))
        menu->UpdateBackground(dt);
}
} // namespace ProfileSlots
