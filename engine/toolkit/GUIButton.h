// A push or toggle button on a GUIWindow: up, over and pressed pictures (its
// own copies), a click and an over sound. It acts when the mouse button is
// released on it; a toggle (trigger) button stays pressed after one click
// and springs back after the next. Owned by the vornGUI it is added to
// (after its window); the window is borrowed.
#pragma once
#include "vornGUIObject.h"

#include <memory>

class GUIWindow;
class vornSprite;

class GUIButton : public vornGUIObject
{
public:
    // Centred on (x, y) in window pixels, as large as the up picture. A null
    // over picture copies the up one, a null pressed picture the over one;
    // the pressed copy's hot spot is (0, pressedOffsetY), which shifts it up
    // by that many pixels. Sounds are core sound ids, 0 for none.
    GUIButton(int id, GUIWindow* window, float x, float y, const vornSprite* up, const vornSprite* over,
              const vornSprite* pressed, int clickSound, int overSound, bool trigger, float pressedOffsetY);
    ~GUIButton() override;

    void Render() override;
    void Update(float dt) override;
    void MouseOver(bool over) override;
    bool MouseLButton(bool down) override;

    void SetState(bool pressed) { this->pressed = pressed; }
    bool GetState() const { return pressed; }

    GUIWindow* parent;
    float x, y, w, h;
    std::unique_ptr<vornSprite> upSprite, overSprite, pressedSprite;
    int clickSound, overSound;
    bool trigger;
    bool pressed = false, wasPressed = false, over = false;

private:
    void place();
    bool live() const; // the window and the button are visible
};
