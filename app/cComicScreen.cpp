/*
 * Plays a comic as a row of numbered stages: one for each panel that fades in and one for each
 * button that waits for a click. OnShow loads the pictures and texts and resets the stage, Update
 * moves the stage and the alphas on by time or click, and Render draws what those values say. The
 * clock counts the seconds in the current stage. Leave switches to the layout's next screen, and
 * OnHide frees what OnShow loaded.
 */
#include "cComicScreen.h"

#include "Button.h"
#include "PlayerProfile.h"
#include "ScreenTransition.h"
#include "cAquarium.h"
#include "vornEngine.h"
#include "vornFont.h"
#include "vornMusicMgr.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr const char* kScene = "AquaIntro";
constexpr const char* kMusic = "about";
constexpr float kMusicFade = 6;
constexpr const char* kTileFile = "comix0.jpg";
constexpr float kTileSize = 512;
constexpr const char* kFont = "arial_pro";
constexpr uint32 kCaptionColour = 0x002771; // dark blue
constexpr float kCaptionSpacing = 0.7f;

constexpr float kScreenW = 1024, kScreenH = 768;
// The help pages stand in this frame, so the menu's scene shows around them.
constexpr float kFrameX1 = 93, kFrameY1 = 70, kFrameX2 = 931, kFrameY2 = 698;

// Panels whose turn has not come are drawn too, at this alpha, so the whole page shows faintly
// from the start.
constexpr float kStartAlpha = 0.1f;
// A fade gains 1 a second, so it goes from 0.1 to full in 0.9 seconds and the next panel waits
// about 1.1 more.
constexpr float kPanelSeconds = 2.0f;
constexpr float kButtonGrowth = 5;     // scale per second
constexpr float kButtonShrink = 3;     // scale per second, while page 1 leaves
constexpr float kPageTwoGuard = 0.5f;  // seconds after Next before a click skips page 2
constexpr float kButtonX = 998, kButtonY = 746;
constexpr float kButtonPullX = 50, kButtonPullY = 20;
constexpr int kLeftButton = 1;

uint32 alphaBits(float a)
{
    // The fraction is cut off: 0.1 gives 25.5, then 25, so 0x19000000. The alpha must stay within
    // 0 to 1 to fit the top byte.
    return static_cast<uint32>(std::trunc(255 * a)) << 24;
}
} // namespace

cComicScreen::cComicScreen(ComicLayout layout) : layout(std::move(layout))
{
    for (auto& page : alpha)
        std::fill(std::begin(page), std::end(page), kStartAlpha);
}

cComicScreen::~cComicScreen()
{
    FreeAll();
}

int cComicScreen::PanelCount(int page) const
{
    // Capped at kMaxPanels because alpha has that many slots a page; a page that does not exist
    // counts 0 panels.
    return page < static_cast<int>(layout.pages.size())
               ? std::min(static_cast<int>(layout.pages[static_cast<size_t>(page)].panels.size()), kMaxPanels)
               : 0;
}

int cComicScreen::LastButtonStage() const
{
    // One page: its fades, then the button. Two: page 1's fades, Next, page
    // 2's fades, then the button again.
    return layout.pages.size() > 1 ? PanelCount(0) + 1 + PanelCount(1) : PanelCount(0);
}

void cComicScreen::OnShow()
{
    if (g_aquarium)
        g_aquarium->Load(kScene);
    if (g_musicManager)
        g_musicManager->Play(kMusic, true, kMusicFade);
    clock = 0;
    stage = 0;
    for (auto& page : alpha)
        std::fill(std::begin(page), std::end(page), kStartAlpha);
    buttonScale = 0;
    // Frees what an earlier showing may have left, since the loops below append to panels.
    FreeAll();
    tile = std::make_unique<vornSprite>(kTileFile, 0, 0, kTileSize, kTileSize);
    for (size_t p = 0; p < layout.pages.size() && p < 2; ++p)
    {
        const ComicPage& page = layout.pages[p];
        // A picture that cannot be loaded is not reported: its panels draw
        // without a texture.
        texture[p] = m_vorn->LoadTexture(page.file, 0, false);
        for (int i = 0; i < PanelCount(static_cast<int>(p)); ++i)
        {
            const ComicPanel& c = page.panels[static_cast<size_t>(i)];
            // A missing size is measured from the place on the screen, not in the picture: drawn
            // at x 402, the width becomes 1024 - 402 = 622.
            const float w = c.srcW > 0 ? c.srcW : kScreenW - c.x;
            const float h = c.srcH > 0 ? c.srcH : kScreenH - c.y;
            panels[p].push_back(std::make_unique<vornSprite>(texture[p], c.srcX, c.srcY, w, h));
        }
    }
    button = std::make_unique<Button>();
    button->SetStyle(layout.pages.size() > 1 ? BUTTON_NEXT : BUTTON_OK);
    // The font and the caption texts are looked up once a showing, not
    // every frame.
    font = g_resManager ? g_resManager->GetFont(kFont) : nullptr;
    for (size_t p = 0; p < layout.pages.size() && p < 2; ++p)
    {
        captions[p].clear();
        for (const ComicCaption& c : layout.pages[p].captions)
            captions[p].push_back(g_resManager ? g_resManager->GetText(c.key) : "");
    }
}

void cComicScreen::OnHide()
{
    if (g_musicManager)
        g_musicManager->Stop(kMusic, kMusicFade);
    FreeAll();
}

void cComicScreen::FreeAll()
{
    tile.reset();
    button.reset();
    for (int p = 0; p < 2; ++p)
    {
        // The sprites made from a texture go before it. Clearing the handle afterwards lets OnHide
        // and the destructor both come here without freeing it twice.
        panels[p].clear();
        if (texture[p])
            m_vorn->FreeTexture(texture[p]);
        texture[p] = nullptr;
    }
}

void cComicScreen::SkipByClick()
{
    const int firstButton = PanelCount(0);
    if (stage < firstButton)
    {
        std::fill(std::begin(alpha[0]), std::end(alpha[0]), 1.0f);
        stage = firstButton;
    }
    // On the second page the click must come a moment after Next, so the
    // click on Next itself does not also skip the page.
    else if (stage > firstButton && stage < LastButtonStage() && clock > kPageTwoGuard)
    {
        std::fill(std::begin(alpha[1]), std::end(alpha[1]), 1.0f);
        stage = LastButtonStage();
    }
}

void cComicScreen::GrowButton(float dt)
{
    buttonScale = std::min(1.0f, buttonScale + kButtonGrowth * dt);
    // Holding the clock at zero keeps Update from timing out of a button stage, and after Next it
    // starts the count for kPageTwoGuard.
    clock = 0;
}

bool cComicScreen::Update(float dt)
{
    if (g_aquarium)
        g_aquarium->Update(dt);
    if (button)
        button->Update(dt);
    // During a transition the scene and the button are still updated, but clicks, fades and the
    // clock wait.
    if (g_transition && g_transition->IsActive())
        return false;
    if (m_vorn->WasKeyPressed(kLeftButton))
        SkipByClick();

    const int firstButton = PanelCount(0);
    const int lastButton = LastButtonStage();
    if (stage < firstButton)
        alpha[0][stage] = std::min(1.0f, alpha[0][stage] + dt);
    else if (stage == lastButton)
    {
        // Tested before the Next stage: with a single page both have the same number, and the
        // button must then leave the screen.
        GrowButton(dt);
        if (button && button->WasClicked())
            Leave();
    }
    else if (stage == firstButton)
    {
        // Next: on to the second page.
        GrowButton(dt);
        if (button && button->WasClicked())
        {
            stage = firstButton + 1;
            button->SetStyle(BUTTON_OK);
        }
    }
    else if (stage < lastButton)
    {
        float& a = alpha[1][stage - firstButton - 1];
        a = std::min(1.0f, a + dt);
        if (layout.firstPageFadesOut)
        {
            // The button's scale doubles as page 1's alpha. From 1 it reaches 0 in a third of a
            // second, before kPageTwoGuard lets a click skip ahead.
            buttonScale = std::max(0.0f, buttonScale - kButtonShrink * dt);
            std::fill(std::begin(alpha[0]), std::end(alpha[0]), buttonScale);
        }
    }

    clock += dt;
    if (clock > kPanelSeconds)
    {
        ++stage;
        clock = 0;
    }
    return false;
}

void cComicScreen::Leave()
{
    // A stage past the last button matches no branch in Update, so one showing cannot be left
    // twice.
    stage = LastButtonStage() + 1;
    SnapshotForTransition(owner);
    if (owner)
    {
        owner->ShowWidget(layout.nextScreen, true);
        owner->HideWidget(id);
    }
    StartFade();
    // Written by the next save.
    if (layout.seenFlag >= 0)
        g_playerProfile.storyFlags[layout.seenFlag] = 1;
}

void cComicScreen::StartFade()
{
    if (g_transition)
        g_transition->Start(TRANSITION_COLOUR_FADE, 1.0f, 0, 0, 0);
}

void cComicScreen::RenderPage(int page)
{
    const ComicPage& p = layout.pages[static_cast<size_t>(page)];
    for (int i = 0; i < static_cast<int>(panels[page].size()); ++i)
    {
        vornSprite* s = panels[page][static_cast<size_t>(i)].get();
        s->SetColor(alphaBits(alpha[page][i]) | 0xFFFFFF);
        if (p.framed)
            s->RenderStretched(kFrameX1, kFrameY1, kFrameX2, kFrameY2);
        else
            s->Render(p.panels[static_cast<size_t>(i)].x, p.panels[static_cast<size_t>(i)].y);
    }
    if (!font || p.captions.empty())
        return;
    // The font is shared: its other users get their scale and spacing back.
    const float scale = font->scale, spacing = font->spacing;
    font->scale = layout.fontScale;
    font->spacing = kCaptionSpacing;
    for (size_t i = 0; i < p.captions.size() && i < captions[page].size(); ++i)
    {
        const ComicCaption& c = p.captions[i];
        const int panel = std::clamp(c.panel, 0, kMaxPanels - 1);
        font->SetColor(alphaBits(alpha[page][panel]) | kCaptionColour);
        font->Render(c.x, c.y, FONT_CENTER, captions[page][i]);
    }
    font->scale = scale;
    font->spacing = spacing;
}

bool cComicScreen::Render()
{
    if (tile)
        tile->RenderStretched(0, 0, kScreenW, kScreenH);
    if (layout.pages.size() > 1)
    {
        const int firstButton = PanelCount(0);
        // Page 1 stays under page 2 while the button has any size. Without firstPageFadesOut that
        // is throughout; with it, page 1 is down to alpha 0 before OK grows.
        if (stage <= firstButton || buttonScale > 0)
            RenderPage(0);
        if (stage > firstButton)
            RenderPage(1);
    }
    else if (!layout.pages.empty())
        RenderPage(0);
    if (g_aquarium)
        g_aquarium->Render();
    if (button)
    {
        // The button slides in from the corner as it grows, from 998, 746 at scale 0 to 948, 726
        // at full size.
        button->SetPos(kButtonX - kButtonPullX * buttonScale, kButtonY - kButtonPullY * buttonScale);
        button->SetScale(buttonScale);
        button->Draw(buttonScale);
    }
    return false;
}
