// A text label on a GUIWindow, drawn with a shared resource font at its own
// scale, line spacing and alignment; it can be clicked. Owned by the vornGUI
// it is added to (after its window); the window and the font are borrowed.
#pragma once
#include "vornFont.h"
#include "vornGUIObject.h"

class GUIWindow;

class GUIText2 : public vornGUIObject
{
public:
    static constexpr int kCapacity = 256; // 255 characters and the terminator

    // (x, y) is the centre of the text in window pixels. A fixed-size label
    // does not measure its text.
    GUIText2(int id, vornFont* font, GUIWindow* window, float x, float y, float scale, float spacing,
             const char* text, int alignment, bool fixedSize);

    void Render() override;
    void Update(float dt) override;
    bool MouseLButton(bool down) override;

    // Copies as much as fits and measures it again at the font's current
    // settings; null is ignored.
    void SetText(const char* text);
    const char* GetText() const { return text; }

    GUIWindow* parent;
    float x, y;
    vornFont* font;
    float scale, spacing;
    int alignment;
    bool fixedSize;
    float halfWidth = 0, height = 0;
    char text[kCapacity] = {};

private:
    void copy(const char* value);
    void place();
};
