/*
 * Runs a bubble through opening, shown and closing, with a single fade from 0 to 1 that drives
 * opacity, size and offsets together, so panel, text and buttons grow out of the anchor as one.
 * Show sets up the layout and the button styles, Update moves the fade and the state, and Draw
 * places the buttons, so a button can be hit only after it has been drawn. Reading an answer does
 * not close the bubble; the caller closes or hides it.
 */
#include "Dialog.h"

#include "PlayerProfile.h"
#include "WidgetColour.h"
#include "vornFont.h"
#include "vornResMgr.h"
#include "vornSprite.h"

#include <cstring>

namespace
{
constexpr int kLeftButton = VK_LBUTTON;

constexpr uint32_t kOpeningPeriodMs = 10000;
constexpr uint32_t kShownPeriodMs = 1000;
constexpr float kOpenSpeed = 6;  // fade per second: 1/6 s to open
constexpr float kCloseSpeed = 8; // 1/8 s to close

// Right of this the bubble is mirrored, its tail on the right; near the
// middle the anchor steps aside.
constexpr float kMirrorFromX = 512;
constexpr float kNudgeFrom = 462;
constexpr float kNudgeTo = 562;
constexpr float kNudge = 20;

// Layout in panel pixels (scaled by the panel scale): where the buttons sit
// from the anchor, how far the text starts from the tail side and from the
// far side, and the text's distance from the panel's top.
constexpr float kButtonsMirrored = 320;
// Button offsets are subtracted from the anchor, so this negative one puts the buttons to its
// right: at panel scale 0.7 and full fade, 199.5 pixels.
constexpr float kButtonsPlain = -285;
constexpr float kButtonsUp = 5;
constexpr float kTextFromTail = 95;
constexpr float kTextFromFarSide = 40;
constexpr float kTextFromTop = 10;
constexpr float kLineSpacing = 0.5f;
constexpr float kYesNoSpread = 45;
constexpr float kTimedSpread = 65;
constexpr size_t kMaxDrawnText = 1023;
} // namespace

Dialog::Dialog()
{
    if (g_resManager)
    {
        font = g_resManager->GetFont(kFont);
        if (vornSprite* source = g_resManager->GetSprite(kPanel))
            panel = std::make_unique<vornSprite>(*source);
    }
    if (panel)
    {
        panelHotX = panel->hotX;
        panelHotY = panel->hotY;
    }
}

Dialog::~Dialog() = default;

void Dialog::Show(float newX, float newY, int newType, float newTextScale, float newPanelScale,
                  const char* newText)
{
    text = newText ? newText : "";
    state = DIALOG_OPENING;
    type = newType;
    x = newX;
    y = newY;
    timer.Restart(kOpeningPeriodMs);
    textScale = newTextScale;
    panelScale = newPanelScale;
    fade = 0;

    // Decided before the nudge below: an anchor at 500 moves to 520 but keeps the unmirrored
    // layout.
    mirrored = x > kMirrorFromX;
    const float hotX = panel ? panel->hotX : 0;
    panelHotY = panel ? panel->hotY : 0;
    if (panel)
        panel->SetFlip(mirrored, false, false);
    if (mirrored)
    {
        buttonOffsetX = kButtonsMirrored;
        // Carries the panel's scaled width: with a picture 600 wide and a panel scale of 0.7, the
        // mirrored panel is drawn 420 pixels further left than a plain one at full fade.
        panelHotX = hotX + (panel ? panel->srcW : 0) * panelScale;
    }
    else
    {
        buttonOffsetX = kButtonsPlain;
        panelHotX = hotX;
    }
    buttonOffsetY = kButtonsUp;
    if (x > kNudgeFrom && x < kNudgeTo)
        x += kNudge;

    switch (type)
    {
    case DIALOG_OK:
        first.SetStyle(BUTTON_OK);
        break;
    case DIALOG_NEXT:
        first.SetStyle(BUTTON_NEXT);
        break;
    case DIALOG_YESNO:
        first.SetStyle(BUTTON_YES);
        second.SetStyle(BUTTON_NO);
        break;
    case DIALOG_CLOSE:
        first.SetStyle(BUTTON_CLOSE);
        break;
    case DIALOG_TIMED:
        first.SetStyle(BUTTON_TIMED);
        second.SetStyle(BUTTON_UNTIMED);
        break;
    default:
        break;
    }
    // A button this type does not draw keeps the place and size of an earlier
    // dialog's; unscaled it cannot be clicked unseen.
    first.SetScale(0);
    second.SetScale(0);

    m_vorn->PlayStreamOnce(kSound, g_playerProfile.soundVolume);
}

void Dialog::Update(float dt)
{
    if (state == DIALOG_HIDDEN)
        return;
    // Read in each visible state, so a button already answers while the bubble is still growing or
    // fading.
    first.Update(dt);
    second.Update(dt);
    switch (state)
    {
    case DIALOG_OPENING:
        fade += kOpenSpeed * dt;
        if (fade > 1)
        {
            fade = 1;
            state = DIALOG_SHOWN;
            timer.Restart(kShownPeriodMs);
        }
        break;
    case DIALOG_SHOWN:
        // Without the wait, a click made just as the bubble finishes opening would close it at
        // once. The other types stay shown until their owner acts.
        if (type == DIALOG_CLICK && timer.HasExpired() && m_vorn->WasKeyPressed(kLeftButton))
        {
            timer.Restart(kShownPeriodMs);
            state = DIALOG_CLOSING;
        }
        break;
    case DIALOG_CLOSING:
        fade -= kCloseSpeed * dt;
        if (fade < 0)
        {
            fade = 0;
            state = DIALOG_HIDDEN;
        }
        break;
    default:
        break;
    }
}

void Dialog::drawButton(Button& button, float bx, float by, float scale, float alpha)
{
    button.SetPos(bx, by);
    button.SetScale(scale);
    button.Draw(alpha);
}

void Dialog::Draw(float alpha)
{
    if (state == DIALOG_HIDDEN)
        return;
    const float f = fade, ps = panelScale, a = alpha * f;
    const uint32 colour = WidgetAlpha(a);
    if (panel)
    {
        panel->SetColor(colour);
        panel->RenderTransformed(x - panelHotX * f, y, 0, f * ps, f * ps);
    }
    if (font)
    {
        // The font is a plain pointer from the resource manager, not an own copy as the panel is,
        // so colour, scale and spacing are set afresh on every draw.
        font->SetColor(colour);
        font->scale = textScale * f;
        font->spacing = kLineSpacing;
        const float textY = y - (panelHotY - kTextFromTop * ps) * f * ps;
        // Mirrored, panelHotX already carries the scaled width, so only the margin takes the panel
        // scale; plain, hot spot and margin are scaled together.
        const float textX =
            mirrored ? x - (panelHotX - kTextFromFarSide * ps) * f : x + (panelHotX + kTextFromTail) * f * ps;
        char shown[kMaxDrawnText + 1];
        std::strncpy(shown, text, kMaxDrawnText);
        shown[kMaxDrawnText] = '\0';
        font->Render(textX, textY, FONT_LEFT, shown);
    }
    const float ox = buttonOffsetX, by = y - buttonOffsetY * f * ps, bs = f * ps;
    switch (type)
    {
    case DIALOG_OK:
    case DIALOG_NEXT:
    case DIALOG_CLOSE:
        drawButton(first, x - ox * f * ps, by, bs, a);
        break;
    case DIALOG_YESNO:
        // The spread puts the first button left of the second: plain, at scale 1, the offsets -285
        // + 45 and -285 - 45 place Yes 240 and No 330 pixels right of the anchor.
        drawButton(first, x - (ox + kYesNoSpread) * f * ps, by, bs, a);
        drawButton(second, x - (ox - kYesNoSpread) * f * ps, by, bs, a);
        break;
    case DIALOG_TIMED:
        drawButton(first, x - (ox + kTimedSpread) * f * ps, by, bs, a);
        drawButton(second, x - (ox - kTimedSpread) * f * ps, by, bs, a);
        break;
    default:
        break;
    }
}

int Dialog::WhichButton()
{
    if (first.WasClicked())
        return 1;
    if (second.WasClicked())
        return 2;
    return 0;
}

void Dialog::Open()
{
    // Only the state changes: no sound is played, and layout, button scales and fade stay as they
    // are, so a half-faded bubble turns round smoothly.
    state = DIALOG_OPENING;
}

void Dialog::Close()
{
    state = DIALOG_CLOSING;
}

void Dialog::Hide()
{
    state = DIALOG_HIDDEN;
}
