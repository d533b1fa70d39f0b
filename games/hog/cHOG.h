// The hidden-object game: a level hides named items among the scenery, a
// sail-shaped panel at the top right lists the first five names still to be
// found, and the player clicks items; misses cost time, a hint lights the
// first listed item, and a short tutorial with the heroine explains it all.
// The game screen owns the one instance; the items belong to the scene.
#pragma once
#include "HOGItem.h"
#include "cGame.h"

#include <memory>
#include <vector>

class Dialog;
class NerillaObj;
class vornSprite;

class cHOG : public cGame
{
  public:
    static constexpr const char* SAIL_SPRITE = "aquaParus";
    static constexpr const char* NAME_FONT = "arial_pro";
    // The panel's left edge when shown and when hidden, and its slide speed.
    static constexpr float PANEL_SHOWN_X = 752.0f;
    static constexpr float PANEL_HIDDEN_X = 962.0f;
    static constexpr float PANEL_SPEED = 300.0f;
    // Names on the panel: the first line's place from the panel's left edge
    // and the screen's top, and how each further line steps.
    static constexpr int SHOWN_NAMES = 5;
    static constexpr float NAME_X = 110.0f, NAME_Y = 80.0f;
    static constexpr float NAME_STEP_X = 8.0f, NAME_STEP_Y = 30.0f;
    static constexpr uint32_t NAME_COLOUR = 0xFF654943;
    // Seconds until a hint is ready.
    static constexpr float HINT_DELAY = 15.0f;
    // Misses in a row past this cost PENALTY_MS of the clock.
    static constexpr int MISSES_ALLOWED = 5;
    static constexpr float PENALTY_MS = 10000.0f;
    // The tutorial's last step; a finished tutorial goes back to its tip
    // on misses, TUTORIAL_MISS_STEP, in every run.
    static constexpr int TUTORIAL_DONE = 9;
    static constexpr int TUTORIAL_MISS_STEP = 6;

    cHOG();
    ~cHOG() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override { return {0.0f, 0.0f, -400.0f}; }

    void Tick(float dt) override;
    void Start() override;
    void Stop() override;
    bool IsActive() override { return active; }
    GameOutcome GetOutcome() override;
    bool LoadLevel(const char* stem) override;
    void SaveState() override;

    // Discards the scene's items and the list, then reads the file; false
    // (and nothing changed) when there is no such file.
    bool ReadLevel(const char* fileName);

    bool IsHintReady() const { return hintTimer > HINT_DELAY; }
    // When a hint is ready: asks the next update to light the first listed
    // item and restarts the hint timer. Answers whether it was ready.
    bool UseHint();
    bool WasHintFree() const { return hintFree; }

    // For the game screen's tests and tools: the list as the panel shows it.
    const std::vector<std::unique_ptr<HOGItem>>& GetItems() const { return items; }
    int GetMisses() const { return misses; }
    float GetPanelX() const { return panelX; }
    float GetHintTimer() const { return hintTimer; }
    Dialog* GetDialog() const { return dialog.get(); }

  private:
    void UpdateTutorial(float dt, PtrArray* objects);
    void ShowTip(const char* key);
    void CarryOutHint(PtrArray* objects);
    void Click(PtrArray* objects, float x, float y);
    void Miss();
    void MergeNames();
    void DrawSail(float x, float y, float wave, float sourceX, float sourceY);
    void DrawQuad(float x, float y, float sourceX, float sourceY, float w, float h);
    void DrawNames();

    bool active = false;
    vornSprite* sail = nullptr;
    float wavePhase = 0.0f;
    float hintTimer = 0.0f;
    float panelX = PANEL_HIDDEN_X;
    bool panelShown = false;
    bool hintRequest = false;
    bool hintFree = true;
    int misses = 0;
    std::vector<std::unique_ptr<HOGItem>> items;
    std::unique_ptr<Dialog> dialog;
};
