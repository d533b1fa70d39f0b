// The high-score panel: for one tab of ten levels at a time, the player's
// own best time and score of each level beside the records and their
// holders. It drops in and shrinks away like the other panels and keeps its
// tab between openings. Owned by the achievements panel, which opens,
// updates and draws it; the panel owns its picture and buttons.
#pragma once
#include "PanelMotion.h"
#include "vornBasic.h"

#include <memory>

class Button;
class vornFont;
class vornSprite;

class cHiScore : public vornBasic
{
public:
    static constexpr int kTabs = 8;
    static constexpr int kRowsPerTab = 10;
    static constexpr const char* kFont = "sevilla_decor";
    static constexpr const char* kPanel = "guiResult";

    enum State
    {
        STATE_NEW = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
        STATE_CLOSED = 4,
    };

    cHiScore();
    ~cHiScore() override;

    // Opens on the tab shown last.
    void Open();
    bool Update(float dt);
    bool Render();
    bool IsClosed() const { return state == STATE_CLOSED; }

    int GetState() const { return state; }
    int GetTab() const { return tab; }
    const PanelMotion& GetMotion() const { return motion; }

private:
    void renderRows(float x, float y, float s, float v);

    vornFont* font = nullptr;
    std::unique_ptr<vornSprite> panel;
    std::unique_ptr<Button> close;
    std::unique_ptr<Button> tabs[kTabs];
    PanelMotion motion;
    int state = STATE_NEW;
    int tab = 0;
};
