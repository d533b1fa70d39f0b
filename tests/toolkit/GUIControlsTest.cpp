// The controls that sit on a GUI window, driven by injected mouse and key
// messages: buttons acting on release and toggling, the slider following a
// drag, typing into edit fields within their limits, labels, pictures, and
// where each is drawn as its window moves, scales and fades.
#include "../core/SoundFixtures.h"
#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIImage.h"
#include "GUISlider.h"
#include "GUIText2.h"
#include "GUITestRig.h"
#include "GUIWindow.h"
#include "vornAnimation.h"
#include "vornFont.h"
#include "vornSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace guitest;

namespace
{
// The window: centred on the screen, 400 x 300, so its top-left corner is
// (312, 234) at scale 1.
constexpr float kWinX = 512, kWinY = 384;
constexpr int kLeft = 312, kTop = 234;

// The button: an 80 x 40 picture centred on (100, 100) in the window, so
// (372, 314) to (452, 354) on the screen.
constexpr int kButtonId = 4120;
constexpr int kButtonX = 412, kButtonY = 334;

constexpr uint32 RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

::testing::AssertionResult Near(uint32 got, uint32 want, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}

class GUIControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new GUIWindow(4105, kWinX, kWinY, 400, 300);
        rig.gui->AddControl(window);
    }
    GUIButton* AddButton(bool trigger, int clickSound = 0, float pressedOffset = 0,
                         const vornSprite* over = nullptr, const vornSprite* pressed = nullptr)
    {
        auto* b = new GUIButton(kButtonId, window, 100, 100, &box, over, pressed, clickSound, 0, trigger,
                                pressedOffset);
        rig.gui->AddControl(b);
        return b;
    }
    GUIEdit* AddEdit(const char* text, const vornAnimation* cursor = nullptr, int id = 4130)
    {
        auto* e = new GUIEdit(id, 50, 50, 200, rig.Font(), window, cursor, text, 1);
        rig.gui->AddControl(e);
        return e;
    }
    std::vector<Step> TypeText(const std::string& text)
    {
        std::vector<Step> steps;
        for (char c : text)
            steps.push_back(Type(c));
        return steps;
    }

    Rig rig;
    GUIWindow* window = nullptr;
    vornSprite box{static_cast<vornTexture>(nullptr), 0, 0, 80, 40};
};
} // namespace

TEST_F(GUIControls, AButtonActsOnTheReleaseOverItAndNotOnAReleaseElsewhere)
{
    rig.data->Write("click.wav", soundtest::SineWav(1, soundtest::kRate, 0.5));
    int click = rig.Core()->LoadSound("click.wav");
    ASSERT_NE(click, 0);
    AddButton(false, click);
    const int away = 900;
    struct Case
    {
        const char* name;
        int pressX, releaseX;
        bool acts;
    } cases[] = {
        {"over it", kButtonX, kButtonX, true},
        {"pressed on it, released elsewhere", kButtonX, away, true}, // the capture keeps the release
        {"pressed and released elsewhere", away, away, false},
        {"pressed elsewhere, released on it", away, kButtonX, true},  // a release over a button acts
    };
    for (const Case& c : cases)
    {
        rig.Core()->StopSound(click);
        std::vector<Step> steps = {{Move(c.pressX, kButtonY), Down(c.pressX, kButtonY)},
                                   {Move(c.releaseX, kButtonY)},
                                   {Up(c.releaseX, kButtonY)},
                                   {}};
        bool soundAfterPress = false, soundBefore = rig.Core()->IsSoundPlaying(click);
        std::vector<int> got = rig.Run(steps, [&](int i) {
            if (i == 0)
                soundAfterPress = rig.Core()->IsSoundPlaying(click);
        });
        EXPECT_EQ(got, (std::vector<int>{0, 0, c.acts ? kButtonId : 0, 0})) << c.name;
        EXPECT_FALSE(soundBefore);
        EXPECT_EQ(soundAfterPress, c.pressX == kButtonX) << c.name << ": the click sounds on the press";
    }

    // While its window drops in, the button takes no click.
    window->SetEffect(kWinX, kWinY, GUIEFFECT_DROP, 0, 0);
    EXPECT_EQ(rig.Run(Click(kButtonX, kButtonY)), (std::vector<int>{0, 0}));
    rig.Run(std::vector<Step>(40));
    ASSERT_TRUE(window->enabled);
    EXPECT_EQ(rig.Run(Click(kButtonX, kButtonY)), (std::vector<int>{0, kButtonId}));
}

TEST_F(GUIControls, ATriggerButtonTogglesAndAPlainOneSpringsBack)
{
    struct Case
    {
        bool trigger;
        bool states[3];
    } cases[] = {{true, {true, false, true}}, {false, {false, false, false}}};
    for (const Case& c : cases)
    {
        GUIButton* b = AddButton(c.trigger);
        for (bool expected : c.states)
        {
            bool heldDown = false;
            rig.Run(Click(kButtonX, kButtonY), [&](int i) {
                if (i == 0)
                    heldDown = b->GetState();
            });
            EXPECT_TRUE(heldDown) << "pressed while the button is held";
            EXPECT_EQ(b->GetState(), expected) << "trigger " << c.trigger;
        }
        b->visible = false; // out of the next case's way
        b->enabled = false;
    }
}

TEST_F(GUIControls, AButtonShowsItsPicturesWithTheWindowsAlpha)
{
    vornSprite up(rig.Solid(80, 40, RED), 0, 0, 80, 40);
    vornSprite over(rig.Solid(80, 40, GREEN), 0, 0, 80, 40);
    vornSprite pressed(rig.Solid(80, 40, BLUE), 0, 0, 80, 40);
    auto* b = new GUIButton(kButtonId, window, 100, 100, &up, &over, &pressed, 0, 0, false, 5);
    rig.gui->AddControl(b);

    rig.Run({{Move(10, 10)}});
    rig.Draw();
    EXPECT_TRUE(Near(rig.At(kButtonX, kButtonY), RED));
    EXPECT_TRUE(Near(rig.At(373, 315), RED));
    EXPECT_FALSE(rig.Lit(371, 315));
    EXPECT_FALSE(rig.Lit(453, 315));

    rig.Run({{Move(kButtonX, kButtonY)}});
    rig.Draw();
    EXPECT_TRUE(Near(rig.At(kButtonX, kButtonY), GREEN)) << "the mouse is over it";

    rig.Run({{Down(kButtonX, kButtonY)}});
    rig.Draw();
    EXPECT_TRUE(Near(rig.At(kButtonX, 310), BLUE)) << "the pressed picture stands 5 pixels higher";
    EXPECT_FALSE(rig.Lit(kButtonX, 351));

    rig.Run({{Up(kButtonX, kButtonY)}, {Move(10, 10)}});
    window->alpha = 0.5f;
    rig.Draw();
    EXPECT_TRUE(Near(rig.At(kButtonX, kButtonY), 0xFF7F0000)) << "half the window's alpha, half the red";

    // An off-screen window hides its button, which then stays where it was.
    window->SetPos(-1000, kWinY);
    rig.Run({{}});
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(b->rect.x1, 372);
    rig.Draw();
    EXPECT_FALSE(rig.Lit(kButtonX, kButtonY));
}

TEST_F(GUIControls, ASliderFollowsTheDragAndReportsItsValue)
{
    // 0 to 100 over 200 pixels: (412, 424) to (612, 444) on the screen.
    vornSprite knob(static_cast<vornTexture>(nullptr), 0, 0, 10, 10);
    auto* s = new GUISlider(4125, window, 200, 200, 200, 20, &knob, 0, 100, 50);
    rig.gui->AddControl(s);
    EXPECT_EQ(knob.hotX, 5);
    EXPECT_EQ(knob.hotY, 5);
    EXPECT_EQ(s->GetValue(), 50);

    std::vector<float> values;
    std::vector<Step> steps = {
        {Move(462, 434), Down(462, 434)}, // 50 pixels in: 25, and it acts at once
        {Move(512, 440)},
        {Move(700, 300)},                 // beyond the right edge
        {Move(300, 434)},                 // beyond the left edge
        {Move(562, 434)},
        {Up(562, 434)},
        {Move(600, 434)},                 // released: moving changes nothing
    };
    std::vector<int> got = rig.Run(steps, [&](int) { values.push_back(s->GetValue()); });
    EXPECT_EQ(got, (std::vector<int>{4125, 4125, 4125, 4125, 4125, 0, 0}));
    EXPECT_EQ(values, (std::vector<float>{25, 50, 100, 0, 75, 75, 75}));

    rig.Draw();
    EXPECT_TRUE(rig.Lit(562, 434)) << "the knob stands at 75";
    EXPECT_FALSE(rig.Lit(570, 434));
    EXPECT_FALSE(rig.Lit(554, 434));

    struct Case
    {
        float in, out;
    } cases[] = {{-5, 0}, {7, 1}, {0.25f, 0.25f}, {1, 1}, {NAN, 0}, {INFINITY, 1}};
    GUISlider unit(1, window, 0, 0, 10, 10, &knob, 0, 1, 0);
    for (const Case& c : cases)
    {
        unit.SetValue(c.in);
        EXPECT_EQ(unit.GetValue(), c.out) << c.in;
    }
}

TEST_F(GUIControls, ASliderKeepsAFiniteValueWhenItsWindowShrinksUnderTheDrag)
{
    vornSprite knob(static_cast<vornTexture>(nullptr), 0, 0, 10, 10);
    auto* s = new GUISlider(4125, window, 200, 200, 200, 20, &knob, 0, 100, 50);
    rig.gui->AddControl(s);
    rig.Run({{Move(462, 434), Down(462, 434)}});
    EXPECT_EQ(s->GetValue(), 25);
    window->SetEffect(kWinX, kWinY, GUIEFFECT_POPOUT, 6, 1);
    std::vector<Step> drag(80, Step{Move(480, 434)});
    std::vector<int> got = rig.Run(drag);
    ASSERT_EQ(window->scaleX, 0);
    EXPECT_EQ(got.back(), 0) << "a slider without width does not act";
    EXPECT_TRUE(std::isfinite(s->GetValue()));
    EXPECT_GE(s->GetValue(), 0);
    EXPECT_LE(s->GetValue(), 100);
    rig.Run({{Up(480, 434)}, {}});
    EXPECT_EQ(rig.gui->GetCapture(), nullptr);
}

TEST_F(GUIControls, AnEditFieldTakesTypedCharactersAndBackspace)
{
    GUIEdit* e = AddEdit("ab");
    GUIEdit* other = AddEdit("", nullptr, 4131);
    EXPECT_EQ(e->cursor, 2);
    struct Case
    {
        Step step;
        const char* text;
    } cases[] = {
        {Type('c'), "abc"},
        {Type('D'), "abcD"},
        {Press(VK_BACK, 8), "abc"},
        {Press(VK_RETURN, '\r'), "abc"},   // line ends are not taken
        {Press(VK_TAB, '\t'), "abc\t"},    // other control characters are
        {Press(VK_SHIFT, 0), "abc\t"},     // a key that types nothing
        {{Move(400, 300), Down(400, 300)}, "abc\t"}, // a click is no key
        {{Up(400, 300)}, "abc\t"},
        {Press(VK_BACK, 8), "abc"},
        {Press(VK_BACK, 8), "ab"},
        {Press(VK_BACK, 8), "a"},
        {Press(VK_BACK, 8), ""},
        {Press(VK_BACK, 8), ""},           // nothing left to take back
        {Press(0xE9, 0xE9), "\xE9"},     // a code above 127 is a letter too
    };
    for (const Case& c : cases)
    {
        rig.Run({c.step});
        EXPECT_STREQ(e->GetText(), c.text);
        EXPECT_EQ(e->cursor, static_cast<int>(std::strlen(c.text)));
    }
    EXPECT_STREQ(other->GetText(), "\xE9") << "every edit field of a visible window takes the typing";
    EXPECT_EQ(other->cursor, 1);

    // No typing reaches a field whose window is off the screen.
    window->SetPos(3000, 3000);
    rig.Run({Type('z')});
    EXPECT_STREQ(e->GetText(), "\xE9");
    e->SetText("new");
    EXPECT_EQ(e->cursor, 3);
    e->SetText(nullptr);
    EXPECT_STREQ(e->GetText(), "");
}

TEST_F(GUIControls, AnEditFieldRefusesTextPastItsLimits)
{
    // Seventeen 10-pixel letters fill the 170 pixels; the eighteenth is refused.
    GUIEdit* e = AddEdit("");
    rig.Run(TypeText("abcdefghijklmnopqrst"));
    EXPECT_STREQ(e->GetText(), "abcdefghijklmnopq");
    rig.Run({Press(VK_BACK, 8), Type('x'), Type('y')});
    EXPECT_STREQ(e->GetText(), "abcdefghijklmnopx");

    // Closed by the pop-out the window stays visible at scale 0; drawing it
    // leaves the shared font at scale 0, so the width stops nothing, but the
    // field never holds more than 127 characters.
    window->SetEffect(kWinX, kWinY, GUIEFFECT_POPOUT, 6, 1);
    rig.Run(std::vector<Step>(80));
    ASSERT_EQ(window->scaleX, 0);
    ASSERT_TRUE(window->visible);
    rig.Draw();
    EXPECT_EQ(rig.Font()->scale, 0);
    rig.Run(TypeText(std::string(130, 'w')));
    EXPECT_EQ(std::strlen(e->GetText()), 127u);
    EXPECT_EQ(e->cursor, 127);
    EXPECT_EQ(std::string(e->GetText()).substr(0, 17), "abcdefghijklmnopx");

    std::string longer(300, 'k');
    e->SetText(longer.c_str());
    EXPECT_EQ(std::strlen(e->GetText()), 127u);
}

TEST_F(GUIControls, EditAndLabelDrawTheirTextWithTheWindowsColourNotItsAlpha)
{
    // The edit's box: (360, 282) to (564, 298); its text is centred on 464.
    vornAnimation cursor(static_cast<vornTexture>(nullptr), 1, 0, 0, 0, 4, 12);
    GUIEdit* e = AddEdit("ab", &cursor);
    // The label "abc" is centred on (200, 250) in the window: (497, 478) to (527, 490).
    auto* label = new GUIText2(4140, rig.Font(), window, 200, 250, 1, 1, "abc", FONT_CENTER, false);
    rig.gui->AddControl(label);
    EXPECT_EQ(label->halfWidth, 15);
    EXPECT_EQ(label->height, 12);
    label->color = GREEN;
    window->color = 0x80FFFFFF;
    window->alpha = 0.25f; // the edit and the label ignore it
    rig.Run({{Move(10, 10)}});
    EXPECT_EQ(e->rect.x1, 360);
    EXPECT_EQ(e->rect.y2, 298);
    EXPECT_EQ(label->rect.x1, 497);
    EXPECT_EQ(label->rect.y1, 478);

    rig.Draw();
    EXPECT_TRUE(Near(rig.At(455, 290), 0xFF808080)) << "half-transparent white text";
    EXPECT_TRUE(Near(rig.At(470, 290), 0xFF808080));
    EXPECT_FALSE(rig.Lit(452, 290));
    EXPECT_TRUE(rig.Lit(475, 295)) << "the cursor after the text";
    EXPECT_FALSE(rig.Lit(477, 295));
    EXPECT_TRUE(Near(rig.At(498, 484), 0xFF008000)) << "the label's own green, the window's colour alpha";
    EXPECT_TRUE(Near(rig.At(526, 489), 0xFF008000));
    EXPECT_FALSE(rig.Lit(495, 484));
    EXPECT_FALSE(rig.Lit(529, 484));
}

TEST_F(GUIControls, ALabelMeasuresItsTextAndCanBeClicked)
{
    vornFont* font = rig.Font();
    struct Case
    {
        const char* text;
        float scale;
        bool fixedSize;
        float halfWidth, height;
    } cases[] = {
        {"abc", 2, false, 30, 24},
        {"", 1, false, 0, 12},
        {"ab\nabcd", 1, false, 20, 12}, // the widest line
        {"abc", 2, true, 1, 1},
    };
    for (const Case& c : cases)
    {
        GUIText2 label(1, font, window, 0, 0, c.scale, 1, c.text, FONT_LEFT, c.fixedSize);
        EXPECT_EQ(label.halfWidth, c.halfWidth) << c.text;
        EXPECT_EQ(label.height, c.height) << c.text;
    }
    GUIText2 fixed(1, font, window, 0, 0, 1, 1, "abc", FONT_LEFT, true);
    fixed.SetText("abcdef");
    EXPECT_EQ(fixed.halfWidth, 0);
    EXPECT_EQ(fixed.height, 0);
    fixed.SetText(nullptr);
    EXPECT_STREQ(fixed.GetText(), "abcdef");
    std::string longer(400, 'q');
    fixed.SetText(longer.c_str());
    EXPECT_EQ(std::strlen(fixed.GetText()), 255u);

    // A click on the label acts on the release; a label takes no focus.
    auto* label = new GUIText2(4141, font, window, 200, 250, 1, 1, "abc", FONT_CENTER, false);
    rig.gui->AddControl(label);
    EXPECT_EQ(rig.Run(Click(512, 484)), (std::vector<int>{0, 4141}));
    EXPECT_EQ(rig.gui->GetFocus(), nullptr);
    window->SetEffect(kWinX, kWinY, GUIEFFECT_DROP, 0, 0);
    EXPECT_EQ(rig.Run(Click(512, 484)), (std::vector<int>{0, 0})) << "not while its window is disabled";
}

TEST_F(GUIControls, AnImageFollowsTheWindowsScaleAndStaysHiddenWhenItsOwnerHidIt)
{
    // A 40 x 20 picture at (100, 100) doubled: 80 x 40 centred on (200, 200)
    // in the window, so (472, 414) to (552, 454).
    vornSprite picture(rig.Solid(40, 20, RED), 0, 0, 40, 20);
    picture.hotX = picture.hotY = 7;
    auto* image = new GUIImage(0, window, 100, 100, &picture, 2);
    rig.gui->AddControl(image);
    EXPECT_TRUE(image->isStatic);
    EXPECT_EQ(image->rect.x1, 472);
    EXPECT_EQ(image->rect.y2, 454);
    window->alpha = 0.5f;
    rig.Draw();
    EXPECT_TRUE(Near(rig.At(473, 415), 0xFF7F0000)) << "stretched over its rect, without the hot spot";
    EXPECT_TRUE(Near(rig.At(551, 453), 0xFF7F0000));
    EXPECT_FALSE(rig.Lit(471, 415));
    EXPECT_FALSE(rig.Lit(553, 453));

    // At half the window's scale: the window's corner is (412, 309).
    window->scaleX = window->scaleY = 0.5f;
    rig.Run({{}});
    EXPECT_EQ(image->rect.x1, 412 + 80);
    EXPECT_EQ(image->rect.x2, 412 + 120);
    EXPECT_EQ(image->rect.y1, 309 + 90);

    image->visible = false;
    window->SetPos(kWinX, kWinY);
    rig.Run({{}, {}});
    EXPECT_FALSE(image->visible) << "hidden by its owner, it stays hidden";
    EXPECT_EQ(image->rect.x1, 492) << "and is not moved either";
    image->visible = true;
    rig.Run({{}});
    EXPECT_EQ(image->rect.x1, 472);
    EXPECT_TRUE(image->enabled);
    window->SetEffect(kWinX, kWinY, GUIEFFECT_DROP, 0, 0);
    rig.Run({{}});
    EXPECT_FALSE(image->enabled) << "it takes over its window's enabled flag";
}
