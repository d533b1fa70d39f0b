// The game widgets' pictures: glassy pill buttons in the water's colours
// (kelp green for yes, coral for no, reef gold for the timed game), a deep
// glass speech bubble whose tail points at its anchor, and the banner's
// "Get ready" and "Go!" signs in pearl and sun gold.
#include "Widgets.h"

#include "Canvas.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "WidgetArt.h"

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kSheetWidth = 1024;

// --- buttons ---------------------------------------------------------------
// Picture sizes include a margin for the shadow and the lit glow. Pairs in a
// dialog stand 90 and 130 panel pixels apart, the score tabs 80; the player
// list's Create and Delete stand 90 apart, so they take the short width.
constexpr int kButtonMargin = 5;
constexpr int kShortW = 88;
constexpr int kWideW = 116;
constexpr int kButtonH = 46;
constexpr int kTabW = 72;
constexpr int kTabH = 38;
constexpr double kLabelSize = 19;

struct ButtonLook
{
    const char* name; // without the 1 (normal) or 2 (lit) ending
    const char* label;
    style::Rgb body;
    int width, height;
};

const ButtonLook kButtons[] = {
    {"guiButtonOk", "OK", style::kTeal, kShortW, kButtonH},
    {"guiButtonYes", "Yes", style::kKelp, kShortW, kButtonH},
    {"guiButtonNo", "No", style::kCoralDeep, kShortW, kButtonH},
    {"guiButtonClose", "Close", style::kTeal, kShortW, kButtonH},
    {"guiButtonCreate", "Create", style::kKelp, kShortW, kButtonH},
    {"guiButtonDelete", "Delete", style::kCoralDeep, kShortW, kButtonH},
    {"guiButtonNext", "Next \u203A", style::kTeal, kShortW, kButtonH},
    {"guiButtonPrev", "\u2039 Back", style::kTeal, kShortW, kButtonH},
    {"guiButtonHSel", "", style::kShallows, kTabW, kTabH},
    {"guiButtonDetails", "Details", style::kShallows, kWideW, kButtonH},
    {"guiButtonTimed", "Timed", style::mix(style::kReefGold, style::kReefOrange, 0.35), kWideW, kButtonH},
    {"guiButtonUntimed", "Untimed", style::kShallows, kWideW, kButtonH},
};

std::unique_ptr<Canvas> buttonPicture(const ButtonLook& b, bool lit)
{
    auto c = std::make_unique<Canvas>(b.width, b.height);
    widgetart::pill(*c, kButtonMargin, b.body, lit);
    if (*b.label)
    {
        const style::Rgb top = lit ? style::kPearlGlint : style::kPearl;
        const style::Rgb bottom = lit ? style::kSunlight : style::kPearlShade;
        widgetart::lettering(c->cr(), b.label, style::kLabelFace, kLabelSize, b.width / 2.0,
                             b.height / 2.0 + kLabelSize * 0.36, top, bottom, 1.4);
    }
    else
    {
        // The score tabs carry their labels in the panel's text: a pearl stud.
        paint::pearl(c->cr(), b.width / 2.0, b.height / 2.0 - 1, lit ? 7 : 6);
    }
    return c;
}

// --- dialog ----------------------------------------------------------------
// The panel's anchor is the tip of its tail, on the left edge 215 down; the
// dialog writes its text from 95 across and 7 down, and sets its buttons on
// the bottom rim around 285..320 across (mirrored, from the other side).
constexpr int kPanelW = 540;
constexpr int kPanelH = 236;
constexpr double kAnchorY = 215;
constexpr double kBodyLeft = 58, kBodyTop = 5, kBodyRight = 536, kBodyBottom = 207;
constexpr double kBodyRadius = 42;

void bodyPath(cairo_t* cr)
{
    widgetart::roundedRect(cr, kBodyLeft, kBodyTop, kBodyRight - kBodyLeft, kBodyBottom - kBodyTop,
                           kBodyRadius);
}

// The tail leaves the body's lower left side and narrows to the anchor,
// pointing left; both its ends lie inside the body.
void tailPath(cairo_t* cr)
{
    cairo_move_to(cr, kBodyLeft + 22, kBodyBottom - 58);
    cairo_curve_to(cr, kBodyLeft - 6, kBodyBottom - 34, 26, kAnchorY - 10, 3, kAnchorY);
    cairo_curve_to(cr, 30, kAnchorY + 1, kBodyLeft + 16, kBodyBottom + 2, kBodyLeft + 74, kBodyBottom - 12);
    cairo_close_path(cr);
}

std::unique_ptr<Canvas> dialogPanel()
{
    auto c = std::make_unique<Canvas>(kPanelW, kPanelH);
    Canvas shape(kPanelW, kPanelH);
    cairo_t* s = shape.cr();
    // The rim first, dark outside and bright inside; the fills then cover
    // the inner half of it and every line inside the outline.
    for (auto path : {bodyPath, tailPath})
    {
        path(s);
        widgetart::doubleStroke(s, 7, style::kInk, 0.85, 4.5, style::kSeafoam, 0.95);
    }
    // Deep glass, so white writing reads on it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kBodyTop, 0, kAnchorY);
    paint::stop(g, 0.0, style::mix(style::kMidWater, style::kShallows, 0.3));
    paint::stop(g, 0.45, style::mix(style::kDeepWater, style::kMidWater, 0.25));
    paint::stop(g, 1.0, style::mix(style::kDeepWater, style::kAbyss, 0.55));
    for (auto path : {bodyPath, tailPath})
    {
        path(s);
        cairo_set_source(s, g);
        cairo_fill(s);
    }
    cairo_pattern_destroy(g);
    // Light on the water's surface above: a soft band under the top rim,
    // even from side to side, since the panel is also shown mirrored.
    widgetart::roundedRect(s, kBodyLeft + 22, kBodyTop + 5, kBodyRight - kBodyLeft - 44, 14, 7);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, kBodyTop + 5, 0, kBodyTop + 19);
    paint::stop(sheen, 0.0, style::kSeafoam, 0.28);
    paint::stop(sheen, 1.0, style::kSeafoam, 0.0);
    cairo_set_source(s, sheen);
    cairo_fill(s);
    cairo_pattern_destroy(sheen);
    widgetart::withShadow(c->cr(), shape, 1.2);
    return c;
}

// --- banner ----------------------------------------------------------------
constexpr int kAttentionW = 460, kAttentionH = 120;
constexpr int kGoW = 300, kGoH = 170;
constexpr double kAttentionSize = 70;
constexpr double kGoSize = 130;

std::unique_ptr<Canvas> attentionSign()
{
    auto c = std::make_unique<Canvas>(kAttentionW, kAttentionH);
    Canvas shape(kAttentionW, kAttentionH);
    widgetart::lettering(shape.cr(), "Get ready", style::kTitleFace, kAttentionSize, kAttentionW / 2.0,
                         kAttentionH / 2.0 + kAttentionSize * 0.34, style::kPearlGlint, style::kSeafoam, 3.5);
    paint::glowOf(c->cr(), shape, 2.0);
    widgetart::withShadow(c->cr(), shape, 1.5);
    return c;
}

std::unique_ptr<Canvas> goSign()
{
    auto c = std::make_unique<Canvas>(kGoW, kGoH);
    Canvas shape(kGoW, kGoH);
    widgetart::lettering(shape.cr(), "Go!", style::kTitleFace, kGoSize, kGoW / 2.0,
                         kGoH / 2.0 + kGoSize * 0.36, style::kSunlight, style::kReefOrange, 5);
    widgetart::withShadow(c->cr(), shape, 2.0);
    return c;
}
} // namespace

void drawWidgets(DataTree& tree, ResourceScript& script)
{
    SpriteSheet buttons(kSheetWidth);
    for (const ButtonLook& b : kButtons)
        for (int lit = 0; lit < 2; ++lit)
            buttons.add(std::string(b.name) + (lit ? "2" : "1"), buttonPicture(b, lit != 0), 0, 0);
    buttons.write(tree, script, kWidgetPart, kWidgetHeading, "gui_buttons.png", "tex_gui_buttons");

    SpriteSheet panels(kSheetWidth);
    panels.add("guiDialog", dialogPanel(), 0, kAnchorY);
    // Both signs turn and grow about their middle.
    panels.add("attention", attentionSign(), kAttentionW / 2.0, kAttentionH / 2.0);
    panels.add("go", goSign(), kGoW / 2.0, kGoH / 2.0);
    panels.write(tree, script, kWidgetPart, kWidgetHeading, "gui_dialog.png", "tex_gui_dialog");
}
