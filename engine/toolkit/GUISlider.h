// A horizontal slider on a GUIWindow: a knob (borrowed sprite) over a
// rectangle, dragged with the left button between a minimum and a maximum.
// It acts on every mouse move while dragged. Owned by the vornGUI it is
// added to (after its window); the window and the knob are borrowed.
#pragma once
#include "vornGUIObject.h"

class GUIWindow;
class vornSprite;

class GUISlider : public vornGUIObject
{
public:
    // Centred on (x, y), w x h window pixels. The knob's hot spot is moved
    // to its centre; the value is kept as given.
    GUISlider(int id, GUIWindow* window, float x, float y, float w, float h, vornSprite* knob, float minimum,
              float maximum, float value);

    void Render() override;
    void Update(float dt) override;
    bool MouseMove(float x, float y) override;
    bool MouseLButton(bool down) override;

    // Clamped to minimum .. maximum; what is no number becomes the minimum.
    void SetValue(float v);
    float GetValue() const { return value; }

    GUIWindow* parent;
    float x, y, w, h;
    vornSprite* knob;
    float minimum, maximum, value;
    bool dragging = false;

private:
    void place();
};
