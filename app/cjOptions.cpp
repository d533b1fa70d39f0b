/*
 * Connects the options window to the current profile. Showing the screen parks the window, drops
 * it in and fills the sliders and the box from g_playerProfile. From then on each update takes the
 * id of the control the GUI reports and applies, stores and saves that one setting, so OK has
 * nothing left to write and only hides the screen.
 */
#include "cjOptions.h"

#include "DialogWindows.h"
#include "GUIButton.h"
#include "GUISlider.h"
#include "GUIWindow.h"
#include "PlayerProfile.h"
#include "ProfileSlots.h"
#include "SaveFiles.h"
#include "vornEngine.h"
#include "vornGUI.h"

namespace
{
constexpr const char* kOpenSound = "options.ogg";
constexpr float kParkedX = 512, kParkedY = 900;
constexpr float kTargetX = 512, kTargetY = 400;

// The cast is unchecked, so T must fit the kind of control behind the id. Without a GUI manager
// the result is null, which callers test for.
template <class T> T* control(int id)
{
    return g_guiManager ? static_cast<T*>(g_guiManager->GetControl(id)) : nullptr;
}
} // namespace

void cjOptions::OnShow()
{
    m_vorn->PlayStreamOnce(kOpenSound, g_playerProfile.soundVolume);
    if (GUIWindow* window = control<GUIWindow>(ID_WND_OPTIONS))
        window->SetPos(kParkedX, kParkedY);
    DropInWindow(ID_WND_OPTIONS, kTargetX, kTargetY);
    if (GUISlider* music = control<GUISlider>(ID_OPT_MUSIC))
        music->SetValue(g_playerProfile.musicVolume);
    if (GUISlider* sound = control<GUISlider>(ID_OPT_SOUND))
        sound->SetValue(g_playerProfile.soundVolume);
    if (GUIButton* full = control<GUIButton>(ID_OPT_FULLSCREEN))
        full->SetState(g_playerProfile.fullScreen != 0);
}

void cjOptions::OnHide()
{
    PopOutWindow(ID_WND_OPTIONS, kTargetX, kTargetY);
}

void cjOptions::applyVolume(int sliderId)
{
    GUISlider* slider = control<GUISlider>(sliderId);
    if (!slider)
        return;
    // With the slider at 0.50 both the core and the profile get 0.52.
    const float v = slider->GetValue() + kVolumeOffset;
    // Only the sound id is tested and any other id counts as music, so a further slider needs its
    // own branch here.
    if (sliderId == ID_OPT_SOUND)
    {
        m_vorn->SetSoundMasterVolume(v);
        g_playerProfile.soundVolume = v;
    }
    else
    {
        m_vorn->SetMusicMasterVolume(v);
        g_playerProfile.musicVolume = v;
    }
    SaveUserFiles();
}

bool cjOptions::Update(float dt)
{
    ProfileSlots::UpdateMenuBackground(owner, dt);
    if (!g_guiManager)
        return false;
    const int acted = g_guiManager->Update(dt);
    switch (acted)
    {
    case ID_OPT_SOUND:
    case ID_OPT_MUSIC:
        applyVolume(acted);
        break;
    case ID_OPT_FULLSCREEN:
        if (GUIButton* box = control<GUIButton>(ID_OPT_FULLSCREEN))
        {
            // The box's own state is taken as the new setting; nothing is toggled here.
            const bool full = box->GetState();
            m_vorn->SetState(STATE_FULLSCREEN, full ? 1 : 0);
            g_playerProfile.fullScreen = full ? 1 : 0;
            SaveUserFiles();
        }
        break;
    case ID_OPT_OK:
        if (owner)
            owner->HideWidget(id);
        break;
    default:
        break;
    }
    return false;
}
