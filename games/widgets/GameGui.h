// The button bar at the top of the game screen: slides in and out like the
// map bar and carries Pause and Menu at its ends, Help in match-3 levels,
// Hint and Skip in hidden-object levels, the level clock as a coloured time
// bar and a minutes:seconds text, the level name and the score. The shown
// time and score glide towards the current player's. The game screen owns
// it, resets, shows, hides and polls it.
#pragma once
#include "BarButtons.h"
#include "BarGlow.h"
#include "BarSlide.h"
#include "vornBasic.h"

#include <cstddef>

class vornFont;
class vornSprite;

// The answer of GameGui::WhichButton.
enum GameGuiButton
{
    GAMEGUI_NONE = 0,
    GAMEGUI_PAUSE = 1,
    GAMEGUI_MENU = 2,
    GAMEGUI_HINT = 3,
    GAMEGUI_HELP = 4,
    GAMEGUI_SKIP = 5,
};

class GameGui : public vornBasic
{
  public:
    static constexpr int kButtons = 5; // in the order of GameGuiButton
    static constexpr const char* kFont = "num";
    static constexpr const char* kLabelFont = "font4";
    static constexpr const char* kBar = "guiGame";
    static constexpr const char* kBlank = "guiButtonClear";
    static constexpr const char* kTimeScroll = "guiTimeScroll";
    static constexpr const char* kScoreText = "guiScoreText";
    static constexpr const char* kTimeText = "guiTimeText";
    static constexpr const char* kNormal[kButtons] = {"guiButtonPauseN", "guiButtonMenuN", "guiButtonHintN",
                                                      "guiButtonHelpN", "guiButtonSkipN"};
    static constexpr const char* kHighlighted[kButtons] = {
        "guiButtonPauseHi", "guiButtonMenuHi", "guiButtonHintHi", "guiButtonHelpHi", "guiButtonSkipHi"};
    static constexpr const char* kClickFieldText = "ClickField";
    static constexpr const char* kLevelNameFormat = "LevelName";
    static constexpr const char* kLevelNamePattern = "LevelName_%02d";
    // Below this many milliseconds the clock text turns yellow.
    static constexpr float kHurryMs = 64000;
    static constexpr uint32 kHurryColour = 0xFFDFFF10;

    GameGui();
    ~GameGui() override;

    // Hidden at once, everything back to its start, counting on.
    void Reset();
    // Only when hidden and at rest; takes the shown values from the player.
    void Show();
    // Only when shown and at rest.
    void Hide();
    bool IsShown() const { return slide.IsShown(); }
    bool IsSliding() const { return slide.IsSliding(); }
    void SetCounting(bool on) { counting = on; }
    // The first clicked button in the order Pause, Menu, Hint, Help, Skip; a
    // click counts in the frame of its release only.
    int WhichButton() const;
    void Update(float dt);
    void Draw(bool hiddenObjectGame, bool hintReady, bool match3Game, bool clockStarted);

    float GetY() const { return slide.Y(); }
    float GetShownTime() const { return shownTime; }
    float GetShownScore() const { return shownScore; }
    int GetShownLevel() const { return shownLevel; }

    // "mm:ss" of a time within its hour ("%02i:%02i"); a negative, huge or
    // not-a-number time never leaves the two-digit fields' range.
    static void FormatClock(float ms, char* out, size_t size);
    // How full the time bar is: time over limit, 0 for no limit.
    static float TimeRatio(float ms, float limitMs);
    // The time bar's tint: red at a fifth of the limit and below, through
    // yellow, to green from seven tenths up.
    static uint32 TimeBarColour(float ms, float limitMs);

  private:
    void drawTimeBar(float y);
    void drawTexts(float y, bool clockStarted);

    vornFont* font = nullptr;
    vornFont* labelFont = nullptr;
    vornSprite* bar = nullptr;
    vornSprite* blank = nullptr;
    vornSprite* timeScroll = nullptr;
    vornSprite* scoreText = nullptr;
    vornSprite* timeText = nullptr;
    vornSprite* normal[kButtons] = {};
    vornSprite* highlighted[kButtons] = {};
    BarGlow glow;
    BarSlide slide;
    BarButtons buttons;
    float glowAngle = 0;
    float glowLevel[kButtons] = {};
    float pressScale[kButtons] = {};
    float shownTime = 0;
    float shownTimeLimit = 1;
    int shownLevel = 0;
    float shownScore = 0;
    bool counting = true;
};
