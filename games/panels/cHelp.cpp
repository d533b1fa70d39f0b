/*
 * Leads a panel of pages through opening, open, closing and closed, with PanelMotion working out
 * its place and size. Clicks are read only in the open state, while the buttons are updated in all
 * of them. Render also gives the buttons their position and scale, so they follow the panel only
 * as long as it is drawn. The page number is left alone by opening and closing.
 */
#include "cHelp.h"

#include "Button.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <cstdio>

namespace
{
constexpr const char* kPanel = "guiResult";
constexpr const char* kPagePattern = "PuzzleHelp%02d";

// Layout, in panel pixels from its centre.
constexpr float kPageX = -205, kPageY = -120;
constexpr float kButtonY = 202;
constexpr float kPrevX = -170, kNextX = 170;

// A copy of its own lets the panel move the hot spot without touching the resource manager's
// sprite. Null when the sprite is not found, which the callers' later checks allow for.
std::unique_ptr<vornSprite> copyOf(const char* name)
{
    const vornSprite* source = g_resManager ? g_resManager->GetSprite(name) : nullptr;
    return source ? std::make_unique<vornSprite>(*source) : nullptr;
}
} // namespace

cHelp::cHelp()
{
    panel = copyOf(kPanel);
    if (panel)
    {
        // With the hot spot in the middle the panel grows about its centre, the point the layout
        // offsets count from.
        panel->hotX = panel->srcW / 2;
        panel->hotY = panel->srcH / 2;
    }
    ok = std::make_unique<Button>();
    ok->SetStyle(BUTTON_OK);
    prev = std::make_unique<Button>();
    prev->SetStyle(BUTTON_PREV);
    next = std::make_unique<Button>();
    next->SetStyle(BUTTON_NEXT);
    for (int n = 0; n < kPages; ++n)
    {
        char name[32];
        snprintf(name, sizeof name, kPagePattern, n + 1);
        pages[n] = copyOf(name);
    }
}

cHelp::~cHelp() = default;

void cHelp::Open()
{
    state = STATE_OPENING;
    motion.Open();
}

bool cHelp::Update(float dt)
{
    switch (state)
    {
    case STATE_OPENING:
        if (motion.Grow(dt))
            state = STATE_OPEN;
        break;
    case STATE_OPEN:
    {
        if (ok->WasClicked())
            state = STATE_CLOSING;
        // Both clicks are read every frame, so one made while its button
        // was not shown cannot act later.
        const bool back = prev->WasClicked();
        const bool forward = next->WasClicked();
        // With both clicked in one frame Back wins, except on page 0, where Next is taken.
        if (page > 0 && back)
            --page;
        else if (page < kPages - 1 && forward)
            ++page;
        break;
    }
    case STATE_CLOSING:
        if (motion.Shrink(dt))
            state = STATE_CLOSED;
        break;
    default: break;
    }
    ok->Update(dt);
    prev->Update(dt);
    next->Update(dt);
    // The answer is false even when the panel has closed; IsClosed tells that.
    return false;
}

void cHelp::Render()
{
    const float x = motion.x, y = motion.y;
    if (panel)
        panel->RenderTransformed(x, y, motion.turn, motion.fade, motion.opening);
    if (vornSprite* picture = pages[page].get())
        picture->RenderTransformed(x + kPageX * motion.fade, y + kPageY * motion.opening, motion.turn, motion.fade,
                                   motion.opening);
    // The offset grows with the panel: at an opening of 0.5 the row stands 101 pixels below the
    // centre, at full size 202.
    const float buttonY = y + kButtonY * motion.opening;
    ok->SetPos(x, buttonY);
    ok->SetScale(motion.fade);
    ok->Draw(1);
    // A button that is not shown is not scaled either, so it takes no click.
    prev->SetPos(x + kPrevX * motion.fade, buttonY);
    prev->SetScale(page > 0 ? motion.fade : 0);
    if (page > 0)
        prev->Draw(1);
    next->SetPos(x + kNextX * motion.fade, buttonY);
    next->SetScale(page < kPages - 1 ? motion.fade : 0);
    if (page < kPages - 1)
        next->Draw(1);
}
