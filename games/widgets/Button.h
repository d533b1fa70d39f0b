// The small picture button of the game's panels, dialogs and comics: a
// normal and a highlighted picture, a centre and a scale. The owner moves,
// scales, polls and draws it every frame; a click is a press and a release
// of the left mouse button over it. Owned by the panel or screen that makes it.
#pragma once
#include "vornBasic.h"

#include <memory>

class vornSprite;

// The picture pairs of Button::SetStyle.
enum ButtonStyle
{
    BUTTON_OK = 1,
    BUTTON_YES = 2,
    BUTTON_NO = 3,
    BUTTON_CLOSE = 4,
    BUTTON_CREATE = 5,
    BUTTON_DELETE = 6,
    BUTTON_NEXT = 7,
    BUTTON_PREV = 8,
    BUTTON_HSEL = 9,
    BUTTON_DETAILS = 10,
    BUTTON_TIMED = 11,
    BUTTON_UNTIMED = 12,
};

class Button : public vornBasic
{
  public:
    static constexpr int kStyleCount = 12;

    // The resource sprites of a style: normal, then highlighted; null for a
    // value outside the twelve styles.
    static const char* NormalPicture(int style);
    static const char* HighlightedPicture(int style);

    // The BUTTON_OK pictures at (0, 0), scale 0: unseen and unclickable until
    // the owner scales it.
    Button();
    ~Button() override;

    // Takes copies of the style's pictures (a missing picture leaves the
    // button without one, and without room when it is the normal one) and
    // forgets any press, hover or click. A value outside the styles leaves
    // the button without pictures.
    void SetStyle(int style);
    void SetPos(float x, float y);
    void SetScale(float scale);

    // Reads the mouse: a press held over the button, completed by a release
    // over it, makes a click; leaving drops an unread click. dt is not used.
    void Update(float dt);
    // The click, once: reading clears it.
    bool WasClicked();
    // alpha 0..1; pressed draws the highlighted picture one pixel lower.
    void Draw(float alpha);

    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hover; }

  private:
    bool pressed = false;
    bool clicked = false;
    bool hover = false;
    std::unique_ptr<vornSprite> normal;
    std::unique_ptr<vornSprite> highlighted;
    float x = 0;
    float y = 0;
    float halfWidth = 0;
    float halfHeight = 0;
    float scale = 0;
};
