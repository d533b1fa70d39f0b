// The GUI manager on a real window: which control gets the mouse, capture
// from press to release, keyboard focus, hover, the order of the handlers
// and what Update answers, all from injected mouse and key messages.
#include "GUITestRig.h"
#include "vornGUIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace guitest;

namespace
{
// A control that writes every call it gets to a shared log ("B:ldown") and
// acts on the handlers it is told to.
struct Probe : vornGUIObject
{
    enum Acts
    {
        NONE = 0,
        LEFT_DOWN = 1,
        LEFT_UP = 2,
        RIGHT_DOWN = 4,
        RIGHT_UP = 8,
        WHEEL = 16,
        MOVE = 32,
        KEY = 64,
    };
    Probe(std::vector<std::string>& log, const char* name, int id, float x1, float y1, float x2, float y2,
          int acts = NONE, bool isStatic = false)
        : vornGUIObject(id, isStatic), log(log), name(name), acts(acts)
    {
        rect = {x1, y1, x2, y2, false};
    }
    ~Probe() override { note("deleted"); }
    void Render() override {}
    void Update(float) override { ++updates; }
    void Focus(bool f) override { note(f ? "focus" : "blur"); }
    void MouseOver(bool o) override { note(o ? "enter" : "leave"); }
    bool MouseMove(float x, float y) override
    {
        note("move " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        return acts & MOVE;
    }
    bool MouseLButton(bool down) override
    {
        note(down ? "ldown" : "lup");
        return acts & (down ? LEFT_DOWN : LEFT_UP);
    }
    bool MouseRButton(bool down) override
    {
        note(down ? "rdown" : "rup");
        return acts & (down ? RIGHT_DOWN : RIGHT_UP);
    }
    bool MouseWheel(int notches) override
    {
        note("wheel " + std::to_string(notches));
        return acts & WHEEL;
    }
    bool KeyClick(int key, int character) override
    {
        note("key " + std::to_string(key) + "," + std::to_string(character));
        return acts & KEY;
    }
    void note(const std::string& what) { log.push_back(name + ":" + what); }

    std::vector<std::string>& log;
    std::string name;
    int acts;
    int updates = 0;
};

class GUIManager : public ::testing::Test
{
protected:
    Probe* Add(const char* name, int id, float x1, float y1, float x2, float y2, int acts = Probe::NONE,
               bool isStatic = false)
    {
        auto* p = new Probe(log, name, id, x1, y1, x2, y2, acts, isStatic);
        rig.gui->AddControl(p);
        return p;
    }
    // The log entries of one control, in order.
    std::vector<std::string> Of(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.compare(0, name.size() + 1, name + ":") == 0)
                out.push_back(e.substr(name.size() + 1));
        return out;
    }
    using Log = std::vector<std::string>;

    std::vector<std::string> log; // outlives the probes, which write to it when deleted
    Rig rig;
};
} // namespace

TEST_F(GUIManager, TheTopmostEnabledControlUnderTheMouseGetsItVisibleOrNot)
{
    Probe* a = Add("A", 1, 100, 100, 300, 300, Probe::LEFT_UP);
    Probe* b = Add("B", 2, 200, 200, 400, 400, Probe::LEFT_UP);
    struct Case
    {
        bool bVisible, bEnabled;
        int x, y;
        int expected;
    } cases[] = {
        {true, true, 250, 250, 2},    // the overlap: the later control wins
        {false, true, 250, 250, 2},   // the hit test does not ask for visibility
        {true, false, 250, 250, 1},   // a disabled control is passed over
        {true, true, 150, 150, 1},
        {true, true, 200, 200, 2},    // left and top edges are inside
        {true, true, 400, 300, 0},    // right and bottom edges are outside
        {true, true, 50, 50, 0},
    };
    for (const Case& c : cases)
    {
        b->visible = c.bVisible;
        b->enabled = c.bEnabled;
        std::vector<int> got = rig.Run(Click(c.x, c.y));
        EXPECT_EQ(got, (std::vector<int>{0, c.expected})) << c.x << "," << c.y << " visible " << c.bVisible
                                                           << " enabled " << c.bEnabled;
    }
    EXPECT_EQ(a->updates, b->updates) << "every control is updated every frame";
    EXPECT_EQ(a->updates, 14);
}

TEST_F(GUIManager, APressCapturesTheMouseUntilBothButtonsAreUp)
{
    Add("A", 1, 100, 100, 200, 200, Probe::LEFT_UP);
    Add("B", 2, 300, 100, 400, 200, Probe::LEFT_UP);
    std::vector<Step> steps = {
        {Move(150, 150), Down(150, 150)},
        {Move(350, 150)},                 // dragged onto B: still A's
        {Down(350, 150, 2)},              // the right button joins
        {Up(350, 150)},                   // left up, right still held
        {Up(350, 150, 2)},                // both up: the capture ends here
        {Move(351, 150)},                 // free again: B is hovered
    };
    std::vector<int> got = rig.Run(steps, [&](int i) {
        if (i < 4)
            EXPECT_NE(rig.gui->GetCapture(), nullptr) << "step " << i;
        else
            EXPECT_EQ(rig.gui->GetCapture(), nullptr) << "step " << i;
    });
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 0, 0})) << "A acts on the release over B";
    EXPECT_EQ(Of("A"), (Log{"enter", "focus", "ldown", "move 50,50", "move 250,50", "rdown", "move 250,50", "lup", "rup",
                            "move 250,50", "leave"}));
    EXPECT_EQ(Of("B"), (Log{"enter", "move 51,50"})) << "B saw nothing while A held the mouse";
}

TEST_F(GUIManager, HandlersStopAtTheFirstThatActs)
{
    // A press and a release in one frame, with the wheel turned as well; the
    // capture ends in the next frame.
    std::vector<Step> both = {{Move(10, 10), Down(10, 10), Up(10, 10), Wheel(10, 10, 2)}, {}};
    struct Case
    {
        int acts;
        Log calls;
    } cases[] = {
        {Probe::NONE, {"ldown", "lup", "wheel 2", "move 10,10"}},
        {Probe::LEFT_DOWN, {"ldown"}},
        {Probe::LEFT_UP, {"ldown", "lup"}},
        {Probe::WHEEL, {"ldown", "lup", "wheel 2"}},
        {Probe::MOVE, {"ldown", "lup", "wheel 2", "move 10,10"}},
    };
    int id = 10;
    for (const Case& c : cases)
    {
        log.clear();
        // Each case's probe lies on top of the earlier ones.
        Add("P", ++id, 0, 0, 100, 100, c.acts);
        std::vector<int> got = rig.Run(both);
        Log calls;
        for (const std::string& e : Of("P"))
            if (e != "enter" && e != "leave" && e != "focus" && e != "blur")
                calls.push_back(e);
        calls.resize(c.calls.size()); // the next frame moves over it again
        EXPECT_EQ(calls, c.calls) << "acts " << c.acts;
        EXPECT_EQ(got[0], c.acts == Probe::NONE ? 0 : id) << "acts " << c.acts;
    }
}

TEST_F(GUIManager, OnlyMovingOverControlsAnswersZeroAndTracksTheHover)
{
    Add("A", 1, 100, 100, 200, 200);
    Add("B", 2, 300, 100, 400, 200);
    std::vector<int> got = rig.Run({{Move(150, 150)}, {Move(160, 150)}, {Move(350, 150)}, {Move(10, 10)},
                                    {Wheel(10, 10, 1)}, {Move(350, 150), Wheel(350, 150, -1)}});
    EXPECT_EQ(got, (std::vector<int>(6, 0)));
    EXPECT_EQ(Of("A"), (Log{"enter", "move 50,50", "move 60,50", "leave"}));
    EXPECT_EQ(Of("B"), (Log{"enter", "move 50,50", "leave", "enter", "wheel -1", "move 50,50"}))
        << "the wheel reaches only the control under the mouse";
    EXPECT_EQ(rig.gui->GetHover(), rig.gui->GetControl(2));
}

TEST_F(GUIManager, PressesFocusTheFirstFocusableControlOfTheId)
{
    Probe* picture = Add("S", 5, 0, 0, 100, 100, Probe::NONE, true);
    Probe* first = Add("F", 7, 500, 500, 510, 510);
    Add("T", 7, 200, 0, 300, 100); // shares F's id
    Add("U", 9, 400, 0, 500, 100);

    rig.Run(Click(250, 50)); // a press on T focuses F, the first with id 7
    EXPECT_EQ(rig.gui->GetFocus(), first);
    rig.Run(Click(50, 50)); // a static control captures but takes no focus
    EXPECT_EQ(rig.gui->GetFocus(), first);
    EXPECT_EQ(Of("S"), (Log{"enter", "ldown", "move 50,50", "lup", "move 50,50"}));
    EXPECT_EQ(Of("F"), (Log{"focus"}));

    // SetFocus by hand: the focused id changes nothing, a static control is
    // refused, a hidden or disabled one too, an unknown id clears.
    rig.gui->SetFocus(7);
    EXPECT_EQ(Of("F"), (Log{"focus"}));
    rig.gui->SetFocus(picture->id);
    EXPECT_EQ(rig.gui->GetFocus(), first);
    Probe* u = static_cast<Probe*>(rig.gui->GetControl(9));
    for (bool hidden : {true, false})
    {
        u->visible = !hidden;
        u->enabled = hidden;
        rig.gui->SetFocus(9);
        EXPECT_EQ(rig.gui->GetFocus(), first);
    }
    u->visible = u->enabled = true;
    rig.gui->SetFocus(9);
    EXPECT_EQ(rig.gui->GetFocus(), u);
    EXPECT_EQ(Of("F"), (Log{"focus", "blur"}));
    rig.gui->SetFocus(12345);
    EXPECT_EQ(rig.gui->GetFocus(), nullptr);
    EXPECT_EQ(Of("U"), (Log{"focus", "blur"}));
}

TEST_F(GUIManager, TheFocusedControlGetsTheFramesKey)
{
    Probe* quiet = Add("Q", 3, 0, 0, 100, 100);
    Add("K", 4, 200, 0, 300, 100, Probe::KEY);
    std::vector<int> got = rig.Run(Rig::Then(Click(50, 50), {Type('x'), Press(VK_RETURN, '\r')}));
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Of("Q"), (Log{"enter", "focus", "ldown", "move 50,50", "lup", "move 50,50", "key 88,120",
                            "move 50,50", "key 13,13", "move 50,50"}))
        << "the press's own button code is not a key";

    got = rig.Run(Rig::Then(Click(250, 50), {Type('y')}));
    EXPECT_EQ(got, (std::vector<int>{0, 0, 4})) << "a key that acts answers the focused control's id";
    EXPECT_EQ(Of("K").back(), "key 89,121");
    EXPECT_EQ(Of("Q").back(), "blur");
    (void)quiet;
}

TEST_F(GUIManager, ControlsAreDeletedInListOrder)
{
    Add("A", 1, 0, 0, 1, 1);
    Add("B", 2, 0, 0, 1, 1);
    Add("C", 3, 0, 0, 1, 1);
    rig.gui.reset();
    EXPECT_EQ(log, (Log{"A:deleted", "B:deleted", "C:deleted"}));
}
