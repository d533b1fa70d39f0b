// The game interface: a game is a scene object of kind AQUA_GAME that the
// scene updates and draws but only unlinks, so it outlives every scene load
// and is driven by the game screen through its own operations.
#include "cAquarium.h"
#include "cGame.h"

#include <gtest/gtest.h>

namespace
{
// A game that counts what is done to it.
class CountingGame : public cGame
{
public:
    explicit CountingGame(bool* deleted) : cGame(LEVEL_MEMORY), deleted(deleted) {}
    ~CountingGame() override { *deleted = true; }
    void Render() override { ++renders; }
    void Update(float, PtrArray* objects) override { seen = objects; }
    Vec3 GetPos() override { return Vec3{0, 0, 0}; }
    void Tick(float) override { ++ticks; }
    void Start() override { active = true; }
    void Stop() override { active = false; }
    bool IsActive() override { return active; }
    GameOutcome GetOutcome() override { return ticks > 2 ? OUTCOME_WON : OUTCOME_PLAYING; }
    bool LoadLevel(const char*) override { return true; }
    void SaveState() override {}

    bool* deleted;
    int renders = 0, ticks = 0;
    bool active = false;
    PtrArray* seen = nullptr;
};
} // namespace

TEST(GameInterface, TheSceneDrivesAGameButNeverDeletesIt)
{
    bool deleted = false;
    CountingGame game(&deleted);
    EXPECT_EQ(game.GetKind(), AQUA_GAME);
    EXPECT_EQ(game.GetMode(), LEVEL_MEMORY);
    EXPECT_FALSE(game.IsDead());
    EXPECT_FALSE(game.IsOnTop());

    cAquarium scene;
    for (int load = 0; load < 3; ++load)
    {
        scene.Add(&game);
        scene.Update(0.016f);
        scene.Render();
        EXPECT_EQ(game.seen, scene.GetObjects());
        EXPECT_EQ(scene.FindByKind(AQUA_GAME), &game);
        scene.Clear();
        EXPECT_EQ(scene.FindByKind(AQUA_GAME), nullptr) << "unlinked";
        EXPECT_FALSE(deleted) << "but not deleted";
    }
    EXPECT_EQ(game.renders, 3);

    cGame& driven = game;
    driven.Start();
    EXPECT_TRUE(driven.IsActive());
    for (int i = 0; i < 3; ++i)
        driven.Tick(0.016f);
    EXPECT_EQ(driven.GetOutcome(), OUTCOME_WON);
    driven.Stop();
    EXPECT_FALSE(driven.IsActive());
}
