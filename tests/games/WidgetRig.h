// The game widgets on a real window: the GUI rig's window, virtual clock and
// scratch folder, with a resource script whose pictures are plain quads of
// known sizes (no textures) and whose fonts are the rig's box font, so that
// where a widget draws can be read back from the frame.
#pragma once
#include "../toolkit/GUITestRig.h"

#include "PlayerProfile.h"

#include <functional>
#include <string>

namespace widgettest
{
// The rig's own Button (a message maker) would clash with the widget's name.
using guitest::BoxFont;
using guitest::Click;
using guitest::Down;
using guitest::kDt;
using guitest::kGlyphHeight;
using guitest::kGlyphWidth;
using guitest::Move;
using guitest::Rig;
using guitest::Step;
using guitest::Up;

// Pictures the widgets ask for, as (name, width, height, hot x, hot y).
struct Picture
{
    const char* name;
    int w, h, hotX, hotY;
};
constexpr int kButtonW = 60, kButtonH = 30;
constexpr Picture kPictures[] = {
    {"guiButtonOk1", kButtonW, kButtonH, 0, 0},
    {"guiButtonOk2", kButtonW, kButtonH, 0, 0},
    {"guiButtonYes1", kButtonW, kButtonH, 0, 0},
    {"guiButtonYes2", kButtonW, kButtonH, 0, 0},
    {"guiButtonNo1", kButtonW, kButtonH, 0, 0},
    {"guiButtonNo2", kButtonW, kButtonH, 0, 0},
    {"guiButtonNext1", kButtonW, kButtonH, 0, 0},
    {"guiButtonNext2", kButtonW, kButtonH, 0, 0},
    // The dialog's panel: 400 x 200 with its anchor on the left edge, 180 down.
    {"guiDialog", 400, 200, 0, 180},
    // The in-game bar's time bar: a column 20 wide and 100 high.
    {"guiTimeScroll", 20, 100, 10, 0},
};
constexpr int kTimeScrollH = 100;

inline std::string WidgetScript()
{
    std::string s;
    for (const Picture& p : kPictures)
        s += "SPRITE \"" + std::string(p.name) + "\" { RECT = 0, 0, " + std::to_string(p.w) + ", " +
             std::to_string(p.h) + " HOTSPOT = " + std::to_string(p.hotX) + ", " + std::to_string(p.hotY) +
             " }\n";
    for (const char* font : {"num", "font4", "sevilla_decor", "msg_font"})
        s += "FONT \"" + std::string(font) + "\" { FILENAME = \"box.vfnt\" }\n";
    s += "TEXT \"ClickField\" \"Click to start\"\n";
    s += "TEXT \"LevelName\" \"%i. %s\"\n";
    s += "TEXT \"LevelName_07\" \"Kelp\"\n";
    return s;
}

class WidgetRig : public Rig
{
  public:
    WidgetRig()
    {
        data->Write("widgets.vrc", WidgetScript());
        EXPECT_TRUE(resources->LoadScript("widgets.vrc"));
        savedProfile = g_playerProfile;
        g_playerProfile = PlayerProfile{};
    }
    ~WidgetRig() { g_playerProfile = savedProfile; }

    // Runs one frame per step: the step's messages arrive, then `update`
    // runs in that frame with the step's index.
    void Frames(const std::vector<Step>& steps, const std::function<void(int)>& update)
    {
        Run(steps, update);
    }
    // `frames` frames without input.
    void Idle(int frames, const std::function<void(int)>& update)
    {
        Frames(std::vector<Step>(frames), update);
    }

    // Draws on a background of one colour and reads the frame back.
    void DrawOver(uint32 background, const std::function<void()>& draw)
    {
        ASSERT_TRUE(window->core->BeginScene(nullptr));
        window->core->Clear(background);
        draw();
        window->core->EndScene();
        int w = 0, h = 0;
        ASSERT_TRUE(window->core->ReadBackPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, 1024);
    }
    bool LitOver(int x, int y, uint32 background) const { return At(x, y) != background; }

  private:
    PlayerProfile savedProfile;
};

inline ::testing::AssertionResult Near(uint32 got, uint32 want, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}
} // namespace widgettest
