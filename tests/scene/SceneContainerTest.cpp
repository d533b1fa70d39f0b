// The scene container: ownership (boards unlinked, the rest deleted), the
// update pass over a list that grows while it runs, the drawing order, and
// the floor projection.
#include "AquaProject.h"
#include "cAquarium.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A scene object that writes what happens to it into a shared log.
class Probe : public AquaObj
{
  public:
    Probe(std::string name, float depth, std::vector<std::string>& log, int kind = AQUA_DECOR)
        : AquaObj(kind), name(std::move(name)), depth(depth), log(log)
    {
    }
    ~Probe() override { log.push_back("delete " + name); }

    void Render() override { log.push_back("draw " + name); }
    void RenderShadow() override { log.push_back("shadow " + name); }
    void Update(float, PtrArray*) override
    {
        log.push_back("update " + name);
        if (onUpdate)
            onUpdate();
    }
    bool IsDead() override { return dead; }
    Vec3 GetPos() override { return {0.0f, 0.0f, depth}; }
    bool IsOnTop() override { return onTop; }

    std::string name;
    float depth;
    std::vector<std::string>& log;
    bool dead = false;
    bool onTop = false;
    std::function<void()> onUpdate;
};

std::vector<std::string> only(const std::vector<std::string>& log, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& s : log)
        if (s.rfind(prefix, 0) == 0)
            out.push_back(s);
    return out;
}
} // namespace

TEST(SceneContainer, ObjectsAddedDuringTheUpdateWaitForTheNextPass)
{
    std::vector<std::string> log;
    cAquarium scene;
    auto* near = new Probe("near", 10, log);
    auto* far = new Probe("far", 500, log);
    scene.Add(near);
    scene.Add(far);
    // The near one lets a farther object loose while the pass runs.
    near->onUpdate = [&]
    {
        scene.Add(new Probe("spawn", 900, log));
        near->onUpdate = nullptr;
    };
    scene.Update(0.016f);
    EXPECT_EQ(only(log, "update"), (std::vector<std::string>{"update far", "update near"}));
    // In the frame it arrived it is drawn after the sorted ones.
    log.clear();
    scene.Render();
    EXPECT_EQ(only(log, "draw"), (std::vector<std::string>{"draw far", "draw near", "draw spawn"}));
    // From the next pass on it is sorted and updated.
    log.clear();
    scene.Update(0.016f);
    EXPECT_EQ(only(log, "update"), (std::vector<std::string>{"update spawn", "update far", "update near"}));
}

TEST(SceneContainer, ADeadObjectIsDrawnOnceMoreAndDeletedAtTheNextUpdate)
{
    std::vector<std::string> log;
    cAquarium scene;
    auto* a = new Probe("a", 1, log);
    scene.Add(a);
    scene.Add(new Probe("b", 2, log));
    a->onUpdate = [a] { a->dead = true; };
    scene.Update(0.016f);
    scene.Render();
    EXPECT_EQ(only(log, "draw"), (std::vector<std::string>{"draw b", "draw a"}));
    EXPECT_TRUE(only(log, "delete").empty());
    log.clear();
    scene.Update(0.016f);
    EXPECT_EQ(only(log, "delete"), (std::vector<std::string>{"delete a"}));
    EXPECT_EQ(only(log, "update"), (std::vector<std::string>{"update b"}));
    EXPECT_EQ(scene.GetObjects()->Count(), 1);
}

TEST(SceneContainer, AGameBoardIsUnlinkedNeverDeleted)
{
    std::vector<std::string> log;
    Probe board("board", 350, log, AQUA_GAME);
    {
        cAquarium scene;
        // Clear, Load and the removal of a dead board all only let go of it.
        scene.Add(&board);
        scene.Add(new Probe("rock", 1, log));
        scene.Clear();
        EXPECT_EQ(scene.GetObjects()->Count(), 0);
        scene.Add(&board);
        scene.Load("no such block");
        EXPECT_EQ(scene.GetObjects()->Count(), 0);
        scene.Add(&board);
        board.dead = true;
        scene.Update(0.016f);
        EXPECT_EQ(scene.GetObjects()->Count(), 0);
        board.dead = false;
        // And so does the scene's end.
        scene.Add(&board);
    }
    EXPECT_EQ(only(log, "delete"), (std::vector<std::string>{"delete rock"}));
}

TEST(SceneContainer, ShadowsComeFirstAndOnlyTheLastOnTopObjectIsDrawnLast)
{
    std::vector<std::string> log;
    cAquarium scene;
    auto* hinted = new Probe("hinted", 50, log);
    auto* later = new Probe("later", 20, log);
    hinted->onTop = later->onTop = true;
    scene.Add(new Probe("far", 90, log));
    scene.Add(hinted);
    scene.Add(later);
    scene.Add(new Probe("near", 1, log));
    scene.Update(0.0f);
    log.clear();
    scene.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"shadow far", "shadow hinted", "shadow later", "shadow near",
                                             "draw far", "draw near", "draw later"}));
    // The first match in the list, which is the depth order of the last update.
    EXPECT_EQ(scene.FindByKind(AQUA_DECOR), scene.GetObjects()->At(0));
    EXPECT_EQ(scene.FindByKind(AQUA_CRAB), nullptr);
}

TEST(SceneContainer, TheDepthOrderSortsLargeListsFarthestFirst)
{
    std::vector<std::string> log;
    cAquarium scene;
    // Many equal depths and a reversed run: the sort must still end ordered.
    for (int i = 0; i < 300; ++i)
        scene.Add(new Probe("p", static_cast<float>(i % 7 == 0 ? 5 : 300 - i), log));
    scene.Update(0.0f);
    PtrArray* list = scene.GetObjects();
    ASSERT_EQ(list->Count(), 300);
    for (int i = 1; i < list->Count(); ++i)
        EXPECT_GE(static_cast<AquaObj*>(list->At(i - 1))->GetPos().z,
                  static_cast<AquaObj*>(list->At(i))->GetPos().z);
}

TEST(AquaProject, TheFloorMapsOntoTheLowerHalfOfTheScreen)
{
    AquaHorizon = 1100.0f;
    const struct
    {
        float height, depth, y, scale;
    } cases[] = {
        {0, 0, 768.0f, 1.2f},                                       // the front edge of the floor
        {0, 600, 558.545f, 0.67368f},                               // the main-menu oyster's line
        {0, 768, 499.898f, 0.6f},      {0, 1100, 384.0f, 0.49336f}, // the horizon lies at mid-screen
        {1100, 0, 384.0f, 1.2f},                                    // height lifts as much as depth
        {0, -260, 858.764f, 1.81417f},                              // in front of the screen edge
    };
    for (const auto& c : cases)
    {
        float scale = 0.0f;
        EXPECT_NEAR(AquaProject(c.height, c.depth, &scale), c.y, 1e-3f) << c.depth;
        EXPECT_NEAR(scale, c.scale, 1e-4f) << c.depth;
        EXPECT_NEAR(AquaProject(c.height, c.depth, nullptr), c.y, 1e-3f);
    }
    AquaHorizon = 550.0f;
    EXPECT_NEAR(AquaProject(0, 550, nullptr), 384.0f, 1e-3f);
    AquaHorizon = AQUA_DEFAULT_HORIZON;
}
