#include "cLogo.h"

#include "CApp.h"
#include "ScreenId.h"
#include "ScreenTransition.h"
#include "vornEngine.h"
#include "vornSprite.h"

#include <cstdio>

namespace
{
// The first picture comes at the first update after the show.
constexpr uint32_t kFirstPictureMs = 3;
constexpr uint32_t kPictureMs = 3000;
constexpr int kLeftButton = 1;
// A barely visible dark veil is the snapshot the first ripple washes away.
constexpr uint32 kVeil = 0x2F000000;
constexpr float kScreenW = 1024.0f, kScreenH = 768.0f;
// A logo picture of about 617 x 349 pixels fills the screen.
constexpr float kStretchX = 1.66f, kStretchY = 2.2f;
constexpr const char* kPictureName = "logo/logo%i.jpg";
} // namespace

cLogo::cLogo() = default;

cLogo::~cLogo() = default;

void cLogo::OnShow()
{
    logoTimer.Restart(kFirstPictureMs);
    step = 1;
    picture = std::make_unique<vornSprite>(static_cast<vornTexture>(nullptr), 0.0f, 0.0f, kScreenW, kScreenH);
    picture->SetColor(kVeil);
    g_cursorVisible = false;
}

void cLogo::OnHide()
{
    picture.reset();
}

bool cLogo::Update(float)
{
    if (g_transition && g_transition->IsActive())
        return false;
    if (logoTimer.HasExpired() || m_vorn->WasKeyPressed(kLeftButton))
        Advance();
    return false;
}

void cLogo::Advance()
{
    SnapshotForTransition(owner);
    if (g_transition)
        g_transition->Start(TRANSITION_RIPPLE, 1.0f, 0.0f, 0.0f, 0);
    if (step > kLastStep)
    {
        owner->ShowWidget(SCREEN_LOADSCREEN, true);
        owner->HideWidget(id);
        return;
    }
    logoTimer.Restart(kPictureMs);
    char name[64];
    std::snprintf(name, sizeof name, kPictureName, step);
    if (void* data = m_vorn->LoadFile(name, nullptr))
    {
        m_vorn->FreeFile(data);
        picture = std::make_unique<vornSprite>(name, 0.0f, 0.0f);
    }
    else
    {
        // A missing picture ends the series after the fallback.
        step = kLastStep;
        picture = std::make_unique<vornSprite>(kFallbackPicture, 0.0f, 0.0f);
    }
    ++step;
}

bool cLogo::Render()
{
    m_vorn->ClearBuffers(0, true, false, false);
    if (picture)
        picture->RenderTransformed(0.0f, 0.0f, 0.0f, kStretchX, kStretchY);
    return false;
}
