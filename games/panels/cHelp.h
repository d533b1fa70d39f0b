// The help panel of the match-3 game: eight picture pages that teach the
// game, paged with Back and Next and closed with Ok. It drops in and shrinks
// away like the results panel and shows again the page it was left on.
// Owned by the game screen, which updates, draws and polls it; the panel
// owns its sprites and buttons.
#pragma once
#include "PanelMotion.h"
#include "vornBasic.h"

#include <memory>

class Button;
class vornSprite;

class cHelp : public vornBasic
{
public:
    static constexpr int kPages = 8;

    enum State
    {
        STATE_NEW = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
        STATE_CLOSED = 4,
    };

    cHelp();
    ~cHelp() override;

    // Opens at the page shown last.
    void Open();
    bool Update(float dt);
    void Render();
    bool IsClosed() const { return state == STATE_CLOSED; }

    int GetState() const { return state; }
    int GetPage() const { return page; }
    const PanelMotion& GetMotion() const { return motion; }

private:
    std::unique_ptr<vornSprite> panel;
    std::unique_ptr<Button> ok, prev, next;
    std::unique_ptr<vornSprite> pages[kPages];
    PanelMotion motion;
    int page = 0;
    int state = STATE_NEW;
};
