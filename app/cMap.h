// The map screen: the undersea map with one pearl per level, the heroine,
// the crab and the octopus, the map bar (Play, Menu, New game,
// Achievements), the story talk of the map and the statistics panel. It
// starts the chosen level on the game screen (or a story comic first) and
// leaves for the main menu. Owned by the application; it owns its bar,
// speech dialog, panel and level list, while the scene owns the objects it
// adds.
#pragma once
#include "LevelList.h"
#include "PearlReporter.h"
#include "vornWidget.h"

#include <memory>

class CrabObj;
class Dialog;
class MapGui;
class NerillaObj;
class cAchieve;
class vornFont;

class cMap : public vornWidget, public PearlReporter
{
public:
    enum State
    {
        SHOW_BAR = 1,
        BAR_OPENING = 2,
        SCRIPT = 3,
        EXIT_CONFIRM = 4,
        NEWGAME_CONFIRM = 5,
        ACHIEVEMENTS = 6,
        START_LEVEL = 7,
        LEAVE = 8,
    };
    static constexpr const char* kScene = "map";
    static constexpr const char* kMusic = "map";
    static constexpr const char* kCaptionFont = "font4";
    static constexpr const char* kCheatWord = "KAPLOM";

    cMap();
    ~cMap() override;

    void OnRegister() override;
    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    bool Render() override;

    // Builds the scene again without restarting the music (after a new game
    // and after the cheat word); the bar is already shown.
    void Reenter();
    // (Re)reads the level list; answers the number of levels.
    int LoadLevelList();
    // One step of the map's story talk.
    void RunScript();

    void SetCaption(const char* text, int x, int y) override;
    void SetClickedLevel(int level) override;

    int GetState() const { return state; }
    int GetScriptStep() const { return scriptStep; }
    int GetPearlCount() const { return pearlCount; }
    int GetClickedLevel() const { return clickedLevel; }
    const LevelList& GetLevels() const { return levels; }
    Dialog* GetDialog() { return dialog.get(); }
    MapGui* GetBar() { return bar.get(); }
    cAchieve* GetAchieve() { return achieve.get(); }
    NerillaObj* GetHeroine() { return heroine; }
    CrabObj* GetCrab() { return crab; }
    const char* GetCaption() const { return caption; }
    int GetCaptionX() const { return captionX; }

private:
    void buildScene();
    void readCheatWord();
    void updateState(int guiResult);
    void pearlPass(float dt);
    // Hands level currentLevel to the game screen and leaves for it; false
    // (and nothing done) when the list has no such level.
    bool startLevel();
    void leaveForLevel();
    void leaveForMenu();
    void openAchievements();
    void newGame();

    // The story talk (cMapScript.cpp).
    void runScript(bool declined);
    void continuePath();
    void firstVisitPath();
    void hintPath();
    void levelPath(bool declined);
    const LevelRecord& place(int level) const;
    void goToPearl(int level, bool swim);
    void speakAt(int level, float offset, const char* key, int type);
    // Steps 0 and 1 of the first visit and of the hint: to the first pearl,
    // then, once there, the speech of this key.
    void speakAtFirstPearl(const char* key);

    std::unique_ptr<MapGui> bar;
    NerillaObj* heroine = nullptr;
    CrabObj* crab = nullptr;
    std::unique_ptr<cAchieve> achieve;
    int state = SHOW_BAR;
    std::unique_ptr<Dialog> dialog;
    int pearlCount = 0;
    int scriptStep = 0;
    bool reopenDialog = false;
    LevelList levels;
    int clickedLevel = -1;
    char caption[256] = {};
    int captionX = -1, captionY = 0;
    vornFont* captionFont = nullptr;
    float pearlClock = 0;
    char keyRing[6] = {};
};
