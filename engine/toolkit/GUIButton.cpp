/*
 * Draws a button in one of three pictures and turns mouse presses and releases into its pressed
 * state. Update recomputes the rectangle from the window, and Render draws at that rectangle's
 * corner with the window's scale and colour. The pictures are private copies, so tinting them and
 * moving their hot spots leaves the source sprites unchanged.
 */
#include "GUIButton.h"

#include "GUIWindow.h"
#include "vornSprite.h"

namespace
{
std::unique_ptr<vornSprite> copyOf(const vornSprite* source, float hotY)
{
    if (!source)
        return nullptr;
    auto copy = std::make_unique<vornSprite>(*source);
    copy->hotX = 0;
    copy->hotY = hotY;
    return copy;
}
} // namespace

GUIButton::GUIButton(int id, GUIWindow* window, float x, float y, const vornSprite* up, const vornSprite* overPic,
                     const vornSprite* pressedPic, int clickSound, int overSound, bool trigger, float pressedOffsetY)
    : vornGUIObject(id, false), parent(window), x(x), y(y), w(0), h(0), clickSound(clickSound),
      overSound(overSound), trigger(trigger)
{
    // The over picture is settled first because the pressed one falls back on it; with only an up
    // picture, all three show the same image.
    if (!overPic)
        overPic = up;
    if (!pressedPic)
        pressedPic = overPic;
    upSprite = copyOf(up, 0);
    overSprite = copyOf(overPic, 0);
    pressedSprite = copyOf(pressedPic, pressedOffsetY);
    if (upSprite)
    {
        w = upSprite->srcW;
        h = upSprite->srcH;
    }
    place();
}

GUIButton::~GUIButton() = default;

// This also covers a missing window, so callers may use parent freely once it answers true.
bool GUIButton::live() const { return parent && parent->visible && visible; }

void GUIButton::place()
{
    if (parent)
        rect = parent->CentredRect(x, y, w, h);
}

void GUIButton::Update(float)
{
    // A button its owner hid stays hidden until the owner shows it again.
    if (!live())
        return;
    place();
    visible = parent->visible;
}

void GUIButton::Render()
{
    if (!live())
        return;
    // Pressed wins over hover, so a toggle that is down keeps its pressed picture under the mouse.
    vornSprite* picture = pressed ? pressedSprite.get() : over ? overSprite.get() : upSprite.get();
    if (!picture)
        return;
    picture->SetColor(parent->AlphaColor());
    picture->RenderTransformed(rect.x1, rect.y1, 0, parent->scaleX, parent->scaleY);
}

void GUIButton::MouseOver(bool entering)
{
    if (!live())
        return;
    if (entering && overSound)
        m_vorn->PlaySound(overSound, false);
    over = entering;
}

bool GUIButton::MouseLButton(bool down)
{
    if (!live() || !parent->enabled)
        return false;
    if (down)
    {
        if (clickSound)
            m_vorn->PlaySound(clickSound, false);
        // Remembers the state before the press for the release to decide on. For a toggle, the
        // first click goes from false to true and stays; the second finds true here and the
        // release clears it. A plain button is cleared by every release.
        wasPressed = pressed;
        pressed = true;
        return false;
    }
    // A release acts, whether or not this button saw the press.
    pressed = trigger && !wasPressed;
    return true;
}
