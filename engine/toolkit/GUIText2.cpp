/*
 * Keeps a label's own copy of its text with a half width and height, from which each update
 * rebuilds the screen rectangle at the window's current position and scale. Render draws from that
 * rectangle, so Update has to run first. The font is shared, so its spacing, scale and colour are
 * set again before each draw.
 */
#include "GUIText2.h"

#include "GUIWindow.h"

#include <cstring>

namespace
{
constexpr int kMaxLength = GUIText2::kCapacity - 1;
// The size a fixed-size label is built with; SetText gives it none.
constexpr float kFixedBuiltSize = 1;
} // namespace

GUIText2::GUIText2(int id, vornFont* font, GUIWindow* window, float x, float y, float scale, float spacing,
                   const char* value, int alignment, bool fixedSize)
    : vornGUIObject(id, true), parent(window), x(x), y(y), font(font), scale(scale), spacing(spacing),
      alignment(alignment), fixedSize(fixedSize)
{
    copy(value);
    if (fixedSize)
    {
        halfWidth = height = kFixedBuiltSize;
        return;
    }
    if (!font)
        return;
    font->scale = scale;
    halfWidth = font->GetStringWidth(text, true) / 2;
    height = font->height * scale;
}

void GUIText2::copy(const char* value)
{
    // Null gives length 0 and so an empty label; longer text is cut at 255 characters, which
    // leaves room for the terminator.
    size_t length = value ? strnlen(value, kMaxLength) : 0;
    std::memcpy(text, value ? value : "", length);
    text[length] = 0;
}

void GUIText2::SetText(const char* value)
{
    if (!value)
        return;
    copy(value);
    if (fixedSize)
    {
        halfWidth = height = 0;
        return;
    }
    // Measured at whatever the shared font was last set to.
    halfWidth = font ? font->GetStringWidth(text, true) / 2 : 0;
    height = font ? font->height * scale : 0;
}

void GUIText2::place()
{
    // With x 100, halfWidth 20, window scale 0.5 and the window's left edge at 300, x1 is 80 * 0.5
    // + 300 = 340.
    rect.x1 = (x - halfWidth) * parent->scaleX + parent->rect.x1;
    rect.x2 = (x + halfWidth) * parent->scaleX + parent->rect.x1;
    rect.y1 = (y - height / 2) * parent->scaleY + parent->rect.y1;
    rect.y2 = (y + height / 2) * parent->scaleY + parent->rect.y1;
    rect.clean = false;
}

void GUIText2::Update(float)
{
    if (!parent || !parent->visible)
        return;
    place();
    visible = parent->visible;
    enabled = parent->enabled;
}

void GUIText2::Render()
{
    if (!parent || !parent->visible || !font)
        return;
    font->spacing = spacing;
    font->scale = scale * parent->scaleX;
    font->SetColor(parent->TintOf(color));
    font->Render(rect.x1 + halfWidth, rect.y1, alignment, text);
}

bool GUIText2::MouseLButton(bool down)
{
    if (!parent || !parent->visible || !visible || !parent->enabled)
        return false;
    // True on release, so a click counts when the button comes up.
    return !down;
}
