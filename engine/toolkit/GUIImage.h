// A picture on a GUIWindow: its own copy of a sprite, stretched over a
// rectangle that moves, scales and fades with the window. Owned by the
// vornGUI it is added to (after its window); the window is borrowed.
#pragma once
#include "vornGUIObject.h"

#include <memory>

class GUIWindow;
class vornSprite;

class GUIImage : public vornGUIObject
{
public:
    // Centred on (x, y) in window pixels; the picture and the offsets are
    // both scaled by `scale`. A null sprite gives an image that draws nothing.
    GUIImage(int id, GUIWindow* window, float x, float y, const vornSprite* sprite, float scale);
    ~GUIImage() override;

    void Render() override;
    void Update(float dt) override;

    GUIWindow* parent;
    float x, y, w, h; // at window scale 1, before `scale`
    float scale;
    std::unique_ptr<vornSprite> sprite;

private:
    void place();
};
