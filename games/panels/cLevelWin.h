// The results panel at the end of a won or skipped level: it drops in, then
// reveals the level's figures line by line behind a sweeping sparkle, shows
// the cup, the record lines and the achievements, and closes with its Ok
// button. Owned by the game screen, which updates, draws and polls it; the
// panel owns its sprites, button, sparkle and sound.
#pragma once
#include "LevelResults.h"
#include "PanelMotion.h"
#include "vornBasic.h"

#include <memory>

class Button;
class vornFont;
class vornParticleSystem;
class vornSprite;

class cLevelWin : public vornBasic
{
public:
    enum State
    {
        STATE_NEW = 0,
        STATE_OPENING = 1,
        STATE_REVEAL_NUMBER = 2, // 2 to 7 reveal the lines
        STATE_REVEAL_SCORE = 3,
        STATE_REVEAL_TOTAL = 4,
        STATE_REVEAL_PAUSE = 5,
        STATE_REVEAL_TIME = 6,
        STATE_REVEAL_BONUS = 7,
        STATE_WAITING = 8,
        STATE_CLOSING = 9,
        STATE_CLOSED = 10,
    };
    // The lines in the order they are revealed (the sixth, the record and
    // achievement block, shows from the start).
    enum Line
    {
        LINE_NUMBER,
        LINE_SCORE,
        LINE_TOTAL,
        LINE_TIME,
        LINE_BONUS,
        LINE_COUNT = 6,
    };

    cLevelWin();
    ~cLevelWin() override;

    // The figures to show; called before Open.
    void SetResults(const LevelResults& results);
    void Open();
    bool Update(float dt);
    void Render();
    bool IsClosed() const { return state == STATE_CLOSED; }

    int GetState() const { return state; }
    bool IsRevealed(int line) const { return line >= 0 && line < LINE_COUNT && revealed[line]; }
    const PanelMotion& GetMotion() const { return motion; }
    // The time line's minutes and seconds as shown.
    int GetMinutes() const { return minutes; }
    int GetSeconds() const { return seconds; }

private:
    void sweep(float dt);
    void reveal(int line, int next, float emitterOffsetY);
    void renderLines();
    void renderLabel(float dy, const char* key, const char* value);
    void renderCentred(float dy, uint32 colour, const char* text);

    vornFont* font = nullptr;
    std::unique_ptr<vornSprite> panel;
    std::unique_ptr<Button> ok;
    std::unique_ptr<vornSprite> cups[3];
    PanelMotion motion;
    int state = STATE_NEW;
    bool revealed[LINE_COUNT] = {};
    std::unique_ptr<vornSprite> particleSprite;
    std::unique_ptr<vornParticleSystem> particles;
    float sweepTimer = 0, sweepX = 0, sweepY = 0;
    int sound = 0;
    LevelResults results;
    int minutes = 0, seconds = 0;
};
