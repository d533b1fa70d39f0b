// The memory (pairs) game: a level places small oysters in the scene, each
// hiding a picture; the player opens two at a time, and a pair lets both
// pictures rise away in bubbles. Won when no oyster holds a picture. A tip
// is shown once per player. The game screen owns the one instance; the
// oysters belong to the scene.
#pragma once
#include "IntervalTimer.h"
#include "cGame.h"

#include <memory>

class Dialog;
class OysterMiniObj;

class cMemoryGame : public cGame
{
  public:
    // Picture ids of the OYSTER entries.
    static constexpr int FIRST_PICTURE = 1;
    static constexpr int LAST_PICTURE = 8;
    // How often the tip is looked for while the dialog is hidden.
    static constexpr uint32_t TIP_PERIOD_MS = 5000;

    // The animation resource of a picture id, null outside 1..8. Ids 3 and
    // 5 share the coin but are different pictures: pairs match by id.
    static const char* PictureAnimation(int picture);

    cMemoryGame();
    ~cMemoryGame() override;

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override { return {0.0f, 0.0f, 0.0f}; }

    // All of the game runs in its scene update.
    void Tick(float dt) override { (void)dt; }
    void Start() override { active = true; }
    void Stop() override { active = false; }
    bool IsActive() override { return active; }
    GameOutcome GetOutcome() override { return allMatched ? OUTCOME_WON : OUTCOME_PLAYING; }
    bool LoadLevel(const char* stem) override;
    void SaveState() override;

    // Sends the scene's oysters away, then reads the file; false (and the
    // scene left alone) when there is no such file.
    bool ReadLevel(const char* fileName);

    Dialog* GetDialog() const { return dialog.get(); }

  private:
    void UpdateTutorial(float dt, PtrArray* objects);
    void ComparePair(PtrArray* objects);
    void Click(PtrArray* objects);

    bool active = false;
    bool allMatched = false;
    std::unique_ptr<Dialog> dialog;
    IntervalTimer tipTimer;
};
