/*
 * Edits a short text in a fixed buffer and draws it centred in its box, followed by a cursor. Each
 * Update places the box from the window's position and scale, then passes the core's last key and
 * character to type, which changes the text by at most one character. Render only reads the
 * resulting text and rectangle.
 */
#include "GUIEdit.h"

#include "GUIWindow.h"
#include "vornAnimation.h"
#include "vornFont.h"

#include <cstring>

namespace
{
constexpr int kBackspace = 8;
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr float kBoxMargin = 2;
constexpr float kTextTop = 4; // from the box's top edge
constexpr float kCursorHeightFraction = 1.0f / 3;
// One byte of the buffer stays free for the terminator.
constexpr int kMaxLength = GUIEdit::kCapacity - 1;
} // namespace

GUIEdit::GUIEdit(int id, float x, float y, float width, vornFont* font, GUIWindow* window,
                 const vornAnimation* cursorSource, const char* initial, float scale)
    : vornGUIObject(id, false), parent(window), x(x), y(y), w(width), font(font), scale(scale)
{
    if (cursorSource)
    {
        cursorAnimation = std::make_unique<vornAnimation>(*cursorSource);
        cursorAnimation->Play();
    }
    SetText(initial);
}

GUIEdit::~GUIEdit() = default;

void GUIEdit::SetText(const char* value)
{
    // The length is capped before copying, so a longer text is cut at 127 characters. The pixel
    // width is checked only in type.
    size_t length = value ? strnlen(value, kMaxLength) : 0;
    std::memcpy(text, value ? value : "", length);
    text[length] = 0;
    cursor = static_cast<int>(length);
}

float GUIEdit::boxWidth() const { return w + 2 * kBoxMargin; }
float GUIEdit::boxHeight() const { return (font ? font->height : 0) + 2 * kBoxMargin; }

void GUIEdit::place()
{
    rect.x1 = (x - kBoxMargin) * parent->scaleX + parent->rect.x1;
    rect.y1 = (y - kBoxMargin) * parent->scaleY + parent->rect.y1;
    rect.x2 = rect.x1 + boxWidth() * parent->scaleX;
    rect.y2 = rect.y1 + boxHeight() * parent->scaleY;
    rect.clean = false;
}

void GUIEdit::Update(float dt)
{
    if (!parent || !parent->visible)
        return;
    place();
    visible = parent->visible;
    enabled = parent->enabled;
    if (cursorAnimation)
        cursorAnimation->Update(dt);
    type(m_vorn->GetLastKey(), m_vorn->GetLastChar());
}

void GUIEdit::type(int key, int character)
{
    int length = static_cast<int>(std::strlen(text));
    // Tested before the character, so that a Backspace is never inserted as text.
    if (key == kBackspace)
    {
        if (cursor > 0)
        {
            // The extra byte moves the terminator too: in "abc" with the cursor at 3, it lands on
            // index 2 and leaves "ab".
            std::memmove(text + cursor - 1, text + cursor, static_cast<size_t>(length - cursor + 1));
            --cursor;
        }
        return;
    }
    if (character == 0 || character == kCarriageReturn || character == kLineFeed)
        return;
    // The width rule bounds the text only while the window is drawn at a
    // size; the buffer bounds it always.
    if (length >= kMaxLength)
        return;
    // The new width is known only once the character is in, so the whole buffer is saved to undo
    // an insertion that turns out too wide.
    char before[kCapacity];
    std::memcpy(before, text, sizeof before);
    std::memmove(text + cursor + 1, text + cursor, static_cast<size_t>(length - cursor + 1));
    text[cursor] = static_cast<char>(character);
    ++cursor;
    if (font && font->GetStringWidth(text, true) > kMaxTextWidth)
    {
        std::memcpy(text, before, sizeof text);
        --cursor;
    }
}

void GUIEdit::Render()
{
    if (!parent || !parent->visible || !font)
        return;
    uint32 tint = parent->TintOf(color);
    float sX = parent->scaleX;
    // The font is shared, so its colour and scale are set again for each draw.
    font->SetColor(tint);
    font->scale = scale * sX;
    font->Render(rect.x1 + kBoxMargin + boxWidth() * 0.5f * sX, rect.y1 + kTextTop, FONT_CENTER, text);
    if (!cursorAnimation)
        return;
    // The cursor always stands after the end of the text.
    float textWidth = font->GetStringWidth(text, true);
    cursorAnimation->SetColor(tint);
    // The text is centred, so its end lies half its width right of the middle. At scale 1, a box
    // of 104 and a text of 40 put the cursor 72 from the left edge.
    cursorAnimation->RenderTransformed(rect.x1 + sX * (0.5f * textWidth + 0.5f * boxWidth()),
                                       rect.y1 + (rect.y2 - rect.y1) * kCursorHeightFraction, 0, sX, sX);
}
