/*
 * Loads a style's pair of pictures, tracks the mouse over a rectangle round the centre and draws
 * the picture that fits. Update turns a press and release into a pending click, which WasClicked
 * hands out once, so the owner polls after updating. The hit area follows the position and scale
 * last set; an owner that sets them while drawing has the mouse tested against what was last on
 * the screen.
 */
#include "Button.h"

#include "WidgetColour.h"
#include "vornRect.h"
#include "vornResMgr.h"
#include "vornSprite.h"

namespace
{
constexpr int kLeftButton = VK_LBUTTON;
constexpr float kPressedDrop = 1;

struct Pictures
{
    const char* normal;
    const char* highlighted;
};
// Entries follow the order of ButtonStyle, whose values start at 1: BUTTON_NO, 3, reads entry 2. A
// new style needs its pair here, a higher kStyleCount and a higher upper bound in picturesOf.
constexpr Pictures kPictures[Button::kStyleCount] = {
    {"guiButtonOk1", "guiButtonOk2"},         {"guiButtonYes1", "guiButtonYes2"},
    {"guiButtonNo1", "guiButtonNo2"},         {"guiButtonClose1", "guiButtonClose2"},
    {"guiButtonCreate1", "guiButtonCreate2"}, {"guiButtonDelete1", "guiButtonDelete2"},
    {"guiButtonNext1", "guiButtonNext2"},     {"guiButtonPrev1", "guiButtonPrev2"},
    {"guiButtonHSel1", "guiButtonHSel2"},     {"guiButtonDetails1", "guiButtonDetails2"},
    {"guiButtonTimed1", "guiButtonTimed2"},   {"guiButtonUntimed1", "guiButtonUntimed2"},
};

const Pictures* picturesOf(int style)
{
    if (style < BUTTON_OK || style > BUTTON_UNTIMED)
        return nullptr;
    return &kPictures[style - BUTTON_OK];
}

// An own copy of a resource sprite with its hot spot at its centre.
std::unique_ptr<vornSprite> centredCopy(const char* name)
{
    vornSprite* source = g_resManager && name ? g_resManager->GetSprite(name) : nullptr;
    if (!source)
        return nullptr;
    auto copy = std::make_unique<vornSprite>(*source);
    // Centring the hot spot lets the picture grow from its middle and line up with the hit area,
    // which is spread evenly round (x, y).
    copy->hotX = copy->srcW / 2;
    copy->hotY = copy->srcH / 2;
    return copy;
}
} // namespace

const char* Button::NormalPicture(int style)
{
    const Pictures* p = picturesOf(style);
    return p ? p->normal : nullptr;
}

const char* Button::HighlightedPicture(int style)
{
    const Pictures* p = picturesOf(style);
    return p ? p->highlighted : nullptr;
}

Button::Button()
{
    SetStyle(BUTTON_OK);
}

Button::~Button() = default;

void Button::SetStyle(int style)
{
    normal = centredCopy(NormalPicture(style));
    highlighted = centredCopy(HighlightedPicture(style));
    halfWidth = normal ? normal->srcW / 2 : 0;
    halfHeight = normal ? normal->srcH / 2 : 0;
    pressed = hover = clicked = false;
}

void Button::SetPos(float newX, float newY)
{
    x = newX;
    y = newY;
}

void Button::SetScale(float newScale)
{
    scale = newScale;
}

void Button::Update(float)
{
    float mx = 0, my = 0;
    m_vorn->GetMousePos(&mx, &my);
    vornRect hit;
    hit.Extend(x - halfWidth * scale, y - halfHeight * scale);
    hit.Extend(x + halfWidth * scale, y + halfHeight * scale);
    if (!hit.Contains(mx, my))
    {
        hover = clicked = pressed = false;
        return;
    }
    hover = true;
    // The held state is read, not the moment of pressing, so a mouse button already down when it
    // comes onto the picture counts as a press too.
    if (m_vorn->IsKeyHeld(kLeftButton))
        pressed = true;
    else if (pressed)
    {
        pressed = false;
        clicked = true;
    }
}

bool Button::WasClicked()
{
    bool was = clicked;
    clicked = false;
    return was;
}

void Button::Draw(float alpha)
{
    const uint32 colour = WidgetAlpha(alpha);
    if (normal)
        normal->SetColor(colour);
    if (highlighted)
        highlighted->SetColor(colour);
    if (pressed && highlighted)
        highlighted->RenderTransformed(x, y + kPressedDrop, 0, scale, scale);
    else if (hover && highlighted)
        highlighted->RenderTransformed(x, y, 0, scale, scale);
    else if (normal)
        normal->RenderTransformed(x, y, 0, scale, scale);
}
