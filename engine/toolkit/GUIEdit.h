// A one-line text entry on a GUIWindow: it takes what is typed while its
// window is visible (focus is not asked), with Backspace to take back the
// last character, and keeps the text within a width and 127 characters.
// Owned by the vornGUI it is added to (after its window); the window and the
// shared font are borrowed, the cursor animation is its own copy.
#pragma once
#include "vornGUIObject.h"

#include <memory>

class GUIWindow;
class vornAnimation;
class vornFont;

class GUIEdit : public vornGUIObject
{
public:
    static constexpr int kCapacity = 128; // 127 characters and the terminator
    // A typed character that makes the text wider than this (at the font's
    // current settings) is taken back.
    static constexpr float kMaxTextWidth = 170;

    // The box's top-left corner at (x, y) in window pixels, `width` wide and
    // one line of the font high; the cursor animation may be null.
    GUIEdit(int id, float x, float y, float width, vornFont* font, GUIWindow* window, const vornAnimation* cursor,
            const char* text, float scale);
    ~GUIEdit() override;

    void Render() override;
    void Update(float dt) override;

    // Copies as much as fits (null is the empty text); the cursor goes to
    // its end.
    void SetText(const char* text);
    const char* GetText() const { return text; }

    GUIWindow* parent;
    float x, y, w;
    vornFont* font;
    float scale;
    std::unique_ptr<vornAnimation> cursorAnimation;
    char text[kCapacity] = {};
    int cursor = 0;

private:
    void place();
    void type(int key, int character);
    // The box around the text: two pixels out on every side, one line high.
    float boxWidth() const;
    float boxHeight() const;
};
