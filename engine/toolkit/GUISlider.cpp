/*
 * Maps a value between two limits to a knob position along a rectangle, and maps mouse moves back
 * to a value while the button is held. Render and MouseMove use the rectangle last set by place.
 */
#include "GUISlider.h"

#include "GUIWindow.h"
#include "vornSprite.h"

#include <algorithm>

GUISlider::GUISlider(int id, GUIWindow* window, float x, float y, float w, float h, vornSprite* knob,
                     float minimum, float maximum, float value)
    : vornGUIObject(id, false), parent(window), x(x), y(y), w(w), h(h), knob(knob), minimum(minimum),
      maximum(maximum), value(value)
{
    if (knob)
    {
        // Centres the knob on the point it is drawn at. This changes the sprite passed in, not a
        // copy.
        knob->hotX = knob->srcW / 2;
        knob->hotY = knob->srcH / 2;
    }
    place();
}

void GUISlider::place()
{
    if (parent)
        rect = parent->CentredRect(x, y, w, h);
}

void GUISlider::Update(float)
{
    if (!parent || !parent->visible)
        return;
    place();
    visible = parent->visible;
}

void GUISlider::Render()
{
    if (!parent || !parent->visible || !knob)
        return;
    float range = maximum - minimum;
    // Equal limits would divide by zero, so the knob then rests at the left end.
    float fraction = range != 0 ? (value - minimum) / range : 0;
    knob->SetColor(parent->AlphaColor());
    knob->RenderTransformed(rect.x1 + fraction * (rect.x2 - rect.x1), (rect.y1 + rect.y2) / 2, 0, parent->scaleX,
                            parent->scaleY);
}

bool GUISlider::MouseLButton(bool down)
{
    // A press only starts the drag; the value changes with the next move.
    dragging = down;
    return false;
}

bool GUISlider::MouseMove(float mx, float)
{
    if (!dragging)
        return false;
    // A slider shrunk to nothing (its window closing under the drag) has no
    // place to map the mouse to: the value stays.
    float width = rect.x2 - rect.x1;
    // Written as a negation so that a NaN width is turned away too.
    if (!(width > 0))
        return false;
    // The mouse position counts from the slider's left edge. With width 200 and limits 0 and 10,
    // 50 gives 2.5 and -30 gives 0.
    float along = std::clamp(mx, 0.0f, width);
    value = minimum + (maximum - minimum) * along / width;
    return true;
}

void GUISlider::SetValue(float v) { value = v >= minimum ? std::min(v, maximum) : minimum; }
