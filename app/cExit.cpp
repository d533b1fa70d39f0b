#include "cExit.h"

#include "DialogWindows.h"
#include "ScreenTransition.h"
#include "vornGUI.h"

bool cExit::Update(float dt)
{
    // The shared windows finish their animations (the quit window's pop-out).
    if (g_guiManager)
        g_guiManager->Update(dt);
    return !(g_transition && g_transition->IsActive());
}

bool cExit::Render()
{
    m_vorn->ClearBuffers(kColour, true, false, false);
    return false;
}
