/*
 * Stretches a private sprite copy over a rectangle that Update derives from the window. The
 * window's scale reaches the drawing through that rectangle alone, so Render passes its corners
 * and no factors.
 */
#include "GUIImage.h"

#include "GUIWindow.h"
#include "vornSprite.h"

GUIImage::GUIImage(int id, GUIWindow* window, float x, float y, const vornSprite* source, float scale)
    : vornGUIObject(id, true), parent(window), x(x), y(y), w(0), h(0), scale(scale)
{
    if (source)
    {
        sprite = std::make_unique<vornSprite>(*source);
        // The rectangle's corner is the drawing origin, so a hot spot left in the copy would shift
        // the picture.
        sprite->hotX = sprite->hotY = 0;
        w = sprite->srcW;
        h = sprite->srcH;
    }
    place();
}

GUIImage::~GUIImage() = default;

void GUIImage::place()
{
    // With scale 0.5, an x of 100 and a width of 64 give a centre at 50 and a width of 32.
    if (parent)
        rect = parent->CentredRect(x * scale, y * scale, w * scale, h * scale);
}

void GUIImage::Update(float)
{
    // An image its owner hid stays hidden until the owner shows it again.
    if (!parent || !parent->visible || !visible)
        return;
    place();
    visible = parent->visible;
    enabled = parent->enabled;
}

void GUIImage::Render()
{
    if (!parent || !parent->visible || !sprite)
        return;
    sprite->SetColor(parent->AlphaColor());
    sprite->RenderStretched(rect.x1, rect.y1, rect.x2, rect.y2);
}
