// The game screen: hosts one level at a time in the undersea scene. It picks
// the game for the level the map chose, shows the start banner, runs the
// level clock with its heartbeat and time-out, pause, help, hint, skip and
// the exit window, restarts a lost level, and at a won or skipped level
// scores it, saves, shows the results panel and moves on. The application
// owns the one instance; it owns the three games, the banner, the messages,
// both panels and the in-game bar.
#pragma once
#include "IntervalTimer.h"
#include "LevelEndScoring.h"
#include "LevelKind.h"
#include "LevelResults.h"
#include "vornWidget.h"

#include <memory>
#include <string>

class GUIWindow;
class GameGui;
class cGame;
class cHOG;
class cHelp;
class cLevelWin;
class cMatch3Snake;
class cMemoryGame;
class cMessageGo;
class cjMessage;
class vornFont;

class cjGame : public vornWidget
{
  public:
    enum State
    {
        START = 0,        // a level (re)starts: one frame
        BANNER = 1,       // the start banner runs until its go moment
        PLAY = 2,         // the level is played
        LEVEL_END = 3,    // won or skipped: scoring, messages, results
        LOST = 4,         // lost or out of time: the level starts again
        EXIT_CONFIRM = 5, // the exit window is open
        SKIP_CONFIRM = 6, // the skip window is open
        HELP = 7,         // the help panel is open
        LEAVE = 8,        // on the way to the main menu
        PAUSE = 9,
    };

    // The level clock steps 100 ms at a time; below this the heartbeat plays.
    static constexpr uint32_t kClockStepMs = 100;
    static constexpr float kHeartbeatBelowMs = 64000.0f;
    static constexpr const char* kTestLevel = "test";
    static constexpr const char* kTestMusic = "test.ogg";
    static constexpr const char* kHeartbeatMusic = "heart.ogg";
    static constexpr const char* kStartSound = "levelstart.wav";
    static constexpr const char* kLoseSound = "levellose.wav";
    static constexpr const char* kWinSound = "levelwin.wav";
    static constexpr const char* kMessageFont = "msg_font";

    cjGame();
    ~cjGame() override;

    void OnRegister() override;
    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    bool Render() override;

    // The level the next showing plays: a hidden-object or memory level by
    // its kind, every other kind as match-3; name and file stem kept whole.
    void SetLevel(LevelKind kind, const char* name, const char* stem);
    // Drops the exit window in and stops the game (Escape in play).
    void OpenExitWindow();
    State GetState() const { return state; }

    // What the screen shows, for the application's tests and tools.
    bool IsShown() const { return shown; }
    cGame* GetCurrentGame() const { return current; }
    cMatch3Snake* GetMatch3() const { return match3.get(); }
    cMemoryGame* GetMemory() const { return memory.get(); }
    cHOG* GetHOG() const { return hog.get(); }
    GameGui* GetGui() const { return gui.get(); }
    cLevelWin* GetLevelWin() const { return levelWin.get(); }
    cHelp* GetHelp() const { return help.get(); }
    cMessageGo* GetBanner() const { return banner.get(); }
    const std::string& GetStem() const { return stem; }
    bool IsClockStarted() const { return clockStarted; }
    bool IsHeartbeat() const { return heartbeat; }
    int GetLevelEndStep() const { return levelEndStep; }
    // The figures the level end awarded (and handed to the results panel).
    const LevelResults& GetAwarded() const { return awarded; }
    int GetLevelMusic() const { return levelMusic; }
    int GetHeartbeatMusic() const { return heartbeatMusic; }

  private:
    void UpdateStart();
    void UpdateBanner();
    void UpdatePlay();
    void UpdateClock();
    void UpdateOutcome();
    void UpdatePlayInput();
    void UpdateLevelEnd(float dt);
    void ScoreLevel();
    void ShowEndMessages();
    void LeaveLevelEnd();
    void UpdateLost();
    void UpdateConfirm(int guiId);
    void UpdateLeave();
    void UpdatePause();
    void OpenHelp();
    void OpenWindow(int windowId);
    void CloseWindow(int windowId);
    void Lose(const char* messageKey);
    void SwitchTo(int screen, int transition);
    const char* Text(const char* key) const;

    cGame* current = nullptr;
    std::unique_ptr<cMatch3Snake> match3;
    std::unique_ptr<cMemoryGame> memory;
    std::unique_ptr<cHOG> hog;
    std::unique_ptr<cMessageGo> banner;
    std::unique_ptr<cjMessage> messages;
    std::unique_ptr<cLevelWin> levelWin;
    std::unique_ptr<cHelp> help;
    std::unique_ptr<GameGui> gui;
    vornFont* font = nullptr;
    IntervalTimer clockTimer;

    State state = START;
    int lostStep = 0;
    int levelEndStep = 0;
    float levelEndTimer = 0.0f;
    bool heartbeat = false;
    bool clockStarted = false;
    // OnShow ran and OnHide has not: the level is live and its state may be saved.
    bool shown = false;
    int levelMusic = 0, heartbeatMusic = 0;
    int startSound = 0, loseSound = 0, winSound = 0;
    LevelResults awarded;
    bool skipped = false;
    std::string name;
    std::string stem;
};
