// The game's speech bubble: a panel picture with a text and up to two
// buttons that fades and grows in at a point of the screen, waits for an
// answer and fades out. Callers show it, update and draw it every frame and
// read the answer. Owned by the screen, game or tutorial that makes it.
#pragma once
#include "Button.h"
#include "IntervalTimer.h"
#include "vornBasic.h"

#include <memory>

class vornFont;
class vornSprite;

// What Dialog::Show puts on the panel.
enum DialogType
{
    DIALOG_OK = 1,
    DIALOG_NEXT = 2,
    DIALOG_YESNO = 3,
    DIALOG_CLOSE = 4,
    DIALOG_CLICK = 5, // no buttons: a click anywhere after a second fully shown closes it
    DIALOG_TIMED = 6,
};

enum DialogState
{
    DIALOG_HIDDEN = 0,
    DIALOG_OPENING = 1,
    DIALOG_SHOWN = 2,
    DIALOG_CLOSING = 3,
};

class Dialog : public vornBasic
{
  public:
    static constexpr const char* kFont = "sevilla_decor";
    static constexpr const char* kPanel = "guiDialog";
    static constexpr const char* kSound = "dialog.ogg";

    Dialog();
    ~Dialog() override;

    // Opens at (x, y) from nothing, mirrored when x is right of the screen's
    // middle. The text is not copied: the caller keeps it alive while the
    // dialog shows it (resource texts always are).
    void Show(float x, float y, int type, float textScale, float panelScale, const char* text);
    void Update(float dt);
    void Draw(float alpha);

    // 1 when the first button was clicked, else 2 for the second, else 0;
    // reading consumes the click that is reported.
    int WhichButton();
    // Fades the last text in again from the current fade.
    void Open();
    void Close();
    // Gone at once.
    void Hide();
    int GetState() const { return state; }

    float GetX() const { return x; }
    float GetY() const { return y; }
    bool IsMirrored() const { return mirrored; }
    float GetFade() const { return fade; }
    const char* GetText() const { return text; }

  private:
    void drawButton(Button& button, float bx, float by, float scale, float alpha);

    vornFont* font = nullptr;
    std::unique_ptr<vornSprite> panel;
    Button first;
    Button second;
    float x = 0;
    float y = 0;
    float textScale = 1.0f;
    float panelScale = 0.7f;
    float fade = 1.0f;
    IntervalTimer timer;
    int state = DIALOG_HIDDEN;
    int type = 0;
    float panelHotX = 0;
    float panelHotY = 0;
    float buttonOffsetX = 0;
    float buttonOffsetY = 0;
    bool mirrored = false;
    const char* text = "";
};
