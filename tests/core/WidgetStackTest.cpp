// The application base's widget stacks: newest-first updates down to the
// first modal widget, oldest-first drawing, and widgets that throw.
#include "vornEngine.h"
#include "vornWidget.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
// Records the order in which the engine visits its widgets: each Probe adds a capital letter when
// updated and a small one when drawn, and the tests compare the resulting string. The fixture
// clears it before each test, and tests that run a second walk clear it in between.
std::string g_log;

class Probe : public vornWidget
{
public:
    explicit Probe(char name) : m_name(name) {}
    bool updateAnswer = false, renderAnswer = false, throws = false;
    bool Update(float) override
    {
        // Logged before the throw, so that a visit leaves its mark even when the widget fails.
        g_log += m_name;
        if (throws)
            throw std::runtime_error("widget failure");
        return updateAnswer;
    }
    bool Render() override
    {
        // 'a' - 'A' is the distance between the two cases, so 'B' is logged as 'b'.
        g_log += static_cast<char>(m_name + ('a' - 'A'));
        // An int and not a std::exception, so the engine passes only if it catches any type.
        if (throws)
            throw 1;
        return renderAnswer;
    }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    int shows = 0, hides = 0;

private:
    char m_name;
};

class WidgetStacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        engine.AddWidget(&a, 1);
        engine.AddWidget(&b, 2);
        engine.AddWidget(&c, 3);
        // From oldest to newest the stack is A, B (modal), C.
        engine.ShowWidget(1, false);
        engine.ShowWidget(2, true);
        engine.ShowWidget(3, false);
    }
    vornEngine engine;
    Probe a{'A'}, b{'B'}, c{'C'};
};
} // namespace

TEST_F(WidgetStacks, UpdateWalksNewestFirstAndStopsAtTheModalOne)
{
    EXPECT_FALSE(engine.Frame(0.016f));
    // B is still updated itself; A below it is shut out.
    EXPECT_EQ(g_log, "CB");
}

TEST_F(WidgetStacks, TrueFromAnUpdateEndsTheLoopAndSkipsTheRest)
{
    c.updateAnswer = true;
    // True from a widget becomes the answer of Frame, which ends the main loop.
    EXPECT_TRUE(engine.Frame(0.016f));
    EXPECT_EQ(g_log, "C");
}

TEST_F(WidgetStacks, RenderWalksOldestFirstAndStopsOnTrue)
{
    EXPECT_FALSE(engine.RenderWidgets());
    // The modal flag limits updates only: all three are drawn.
    EXPECT_EQ(g_log, "abc");
    g_log.clear();
    b.renderAnswer = true;
    EXPECT_TRUE(engine.RenderWidgets());
    EXPECT_EQ(g_log, "ab");
}

TEST_F(WidgetStacks, ThrowingWidgetsCountAsFalse)
{
    c.throws = true;
    EXPECT_FALSE(engine.Frame(0.016f));
    // A throw counts as false, so the walk goes on from C to B.
    EXPECT_EQ(g_log, "CB");
    g_log.clear();
    EXPECT_FALSE(engine.RenderWidgets());
    EXPECT_EQ(g_log, "abc");
}

TEST_F(WidgetStacks, ShowingTwiceAndHidingOnceLeavesOneEntry)
{
    engine.ShowWidget(1, false); // A now stands twice: newest and oldest
    engine.HideWidget(1);
    // Each ShowWidget call reports to the widget, even when it already stands in the stack.
    EXPECT_EQ(a.shows, 2);
    EXPECT_EQ(a.hides, 1);
    g_log.clear();
    engine.RenderWidgets();
    EXPECT_EQ(g_log, "abc") << "the newest entry went, the oldest stays";
}

TEST_F(WidgetStacks, UnknownIdsAndNullWidgetsChangeNothing)
{
    EXPECT_FALSE(engine.AddWidget(nullptr, 9));
    engine.ShowWidget(99, true);
    engine.HideWidget(99);
    EXPECT_EQ(engine.FindWidget(99), nullptr);
    Probe d{'D'};
    // Negative ids are ordinary ones; only the null widget is turned down.
    EXPECT_TRUE(engine.AddWidget(&d, -1));
    EXPECT_EQ(d.id, -1);
    EXPECT_EQ(engine.FindWidget(-1), &d);
    EXPECT_EQ(engine.FindWidget(2), &b);
    EXPECT_EQ(b.owner, &engine);
}

TEST_F(WidgetStacks, AWidgetHiddenDuringTheWalkIsNotVisited)
{
    class Hider : public vornWidget
    {
    public:
        vornEngine* engine;
        bool Update(float) override
        {
            g_log += 'H';
            // Changes the stack while the engine is walking it, and removes the modal widget that
            // would have ended the walk.
            engine->HideWidget(2);
            return false;
        }
    } hider;
    hider.engine = &engine;
    engine.AddWidget(&hider, 4);
    engine.HideWidget(3);
    engine.ShowWidget(4, false); // stacks: H, B (modal), A
    g_log.clear();
    engine.Frame(0.016f);
    EXPECT_EQ(g_log, "HA") << "B went during the walk, so the walk reaches A";
}

TEST(CoreCallbacks, WithoutAnApplicationTheFrameEndsTheLoop)
{
    // The static callbacks reach the application through this global pointer, so the answers below
    // hold only while it is null.
    ASSERT_EQ(g_engine, nullptr);
    EXPECT_TRUE(vornEngine::CoreFrameFunc());
    EXPECT_FALSE(vornEngine::CoreRenderFunc());
    EXPECT_TRUE(vornEngine::CoreExitFunc());
    EXPECT_TRUE(vornEngine::CoreFocusLostFunc());
    EXPECT_TRUE(vornEngine::CoreFocusGainFunc());
    EXPECT_TRUE(vornEngine::CoreGfxRestoreFunc());
}
