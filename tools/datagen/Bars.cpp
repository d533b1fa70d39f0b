// The two button bars across the top of the screen: a band of deep glass
// with a seafoam rim, round sockets at its ends for the big Play, Pause and
// Menu buttons, and windows for the plates between them. The map bar has a
// shell medallion in its middle; the in-game bar a porthole there, behind
// which the time column rises and falls, and small buttons hang below it.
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
constexpr int kBarW = 1024;
constexpr int kBarH = 84;

// The places the bars' code draws at (the bar's own y is 0).
constexpr double kSocketLeftX = 60, kSocketRightX = 962, kSocketY = 33, kSocketR = 38;
constexpr double kPlateLeftX = 138, kPlateRightX = 621, kPlateY = 3;
constexpr int kPlateW = 259, kPlateH = 29;
// The in-game bar's plates are lower: one line of writing each, the level's
// name and the score, drawn from the plate's top.
constexpr int kTextPlateH = 23;
// The in-game bar's porthole and time column.
constexpr double kPortLeft = 418, kPortRight = 602, kPortTop = 3, kPortBottom = 66;
constexpr int kColumnW = 178, kColumnH = 62;
// The band's lower edge under the plates, and how far it dips in the middle.
constexpr double kBandBottom = 42;
constexpr double kBandDip = 74;
constexpr double kOverhang = 8;
constexpr double kSideInset = 3;

// --- the band ----------------------------------------------------------------
void bandPath(cairo_t* cr)
{
    // The band runs on past the picture's top; its sides stand just inside
    // the picture and turn into the sockets with a round corner, so its rim
    // is one closed line that never meets the picture's edge.
    const double right = kBarW - kSideInset, left = kSideInset;
    cairo_move_to(cr, left, -kOverhang);
    cairo_line_to(cr, right, -kOverhang);
    cairo_line_to(cr, right, kSocketY - 6);
    cairo_curve_to(cr, right, kSocketY + 4, right - 6, kSocketY + 10, right - 14, kSocketY + 13);
    // Right socket, then along the plates to the middle dip and back.
    cairo_arc(cr, kSocketRightX, kSocketY, kSocketR, 0.1 * kPi, 0.95 * kPi);
    cairo_curve_to(cr, 900, kBandBottom, 880, kBandBottom, 840, kBandBottom);
    cairo_line_to(cr, 660, kBandBottom);
    cairo_curve_to(cr, 620, kBandBottom, 625, kBandDip, 580, kBandDip);
    cairo_line_to(cr, 444, kBandDip);
    cairo_curve_to(cr, 399, kBandDip, 404, kBandBottom, 364, kBandBottom);
    cairo_line_to(cr, 184, kBandBottom);
    cairo_curve_to(cr, 144, kBandBottom, 124, kBandBottom, kSocketLeftX + kSocketR * std::cos(0.05 * kPi),
                   kSocketY + kSocketR * std::sin(0.05 * kPi));
    cairo_arc(cr, kSocketLeftX, kSocketY, kSocketR, 0.05 * kPi, 0.9 * kPi);
    cairo_curve_to(cr, left + 6, kSocketY + 10, left, kSocketY + 4, left, kSocketY - 6);
    cairo_close_path(cr);
}

void windowPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    widgetart::roundedRect(cr, x, y, w, h, r);
}

std::unique_ptr<Canvas> band(bool porthole)
{
    const int plateH = porthole ? kTextPlateH : kPlateH;
    auto c = std::make_unique<Canvas>(kBarW, kBarH);
    Canvas shape(kBarW, kBarH);
    cairo_t* s = shape.cr();
    bandPath(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kBandDip);
    paint::stop(g, 0.0, style::mix(style::kMidWater, style::kShallows, 0.4), 0.97);
    paint::stop(g, 0.55, style::kDeepWater, 0.97);
    paint::stop(g, 1.0, style::mix(style::kDeepWater, style::kAbyss, 0.6), 0.98);
    cairo_set_source(s, g);
    cairo_fill_preserve(s);
    cairo_pattern_destroy(g);
    widgetart::doubleStroke(s, 3.5, style::kSeafoam, 0.85, 1.2, style::kInk, 0.7);
    // A strand of pearls along each plate's lower rim.
    for (double x0 : {kPlateLeftX, kPlateRightX})
        for (int i = 0; i < 13; ++i)
            paint::pearl(s, x0 + 14 + i * 19.5, kPlateY + plateH + 6, 2.6);

    // The windows: the plates and, in the game bar, the porthole, cut out so
    // what is drawn under the bar shows through.
    cairo_set_operator(s, CAIRO_OPERATOR_CLEAR);
    for (double x0 : {kPlateLeftX, kPlateRightX})
        windowPath(s, x0, kPlateY, kPlateW, plateH, 9);
    cairo_fill(s);
    if (porthole)
    {
        windowPath(s, kPortLeft, kPortTop, kPortRight - kPortLeft, kPortBottom - kPortTop, 22);
        cairo_fill(s);
    }
    cairo_set_operator(s, CAIRO_OPERATOR_OVER);
    for (double x0 : {kPlateLeftX, kPlateRightX})
    {
        windowPath(s, x0 - 1, kPlateY - 1, kPlateW + 2, plateH + 2, 10);
        cairo_set_line_width(s, 2.5);
        paint::colour(s, style::kSeafoam, 0.8);
        cairo_stroke(s);
    }
    if (porthole)
    {
        // Glass over the time column: a faint tint and a glint, so the
        // column's colour shows through.
        windowPath(s, kPortLeft, kPortTop, kPortRight - kPortLeft, kPortBottom - kPortTop, 22);
        paint::colour(s, style::kAbyss, 0.22);
        cairo_fill_preserve(s);
        widgetart::doubleStroke(s, 4, style::kSeafoam, 0.9, 1.2, style::kInk, 0.7);
        cairo_arc(s, kPortLeft + 24, kPortTop + 24, 17, 1.05 * kPi, 1.45 * kPi);
        cairo_set_line_width(s, 3);
        paint::colour(s, style::kPearlGlint, 0.55);
        cairo_stroke(s);
    }
    // The sockets' dark hollows for the big round buttons.
    for (double x : {kSocketLeftX, kSocketRightX})
    {
        cairo_arc(s, x, kSocketY, kSocketR - 5, 0, 2 * kPi);
        paint::colour(s, style::kAbyss, 0.55);
        cairo_fill(s);
    }
    widgetart::withShadow(c->cr(), shape, 1.0);
    return c;
}

// --- round buttons -------------------------------------------------------------
constexpr int kRoundSize = 76;
constexpr double kRoundR = 31;

enum class Icon
{
    Play,
    Pause,
    Menu,
    Hint,
    Help,
};

void icon(cairo_t* cr, Icon kind, double cx, double cy, double r, bool lit)
{
    const style::Rgb ink = style::mix(style::kInk, style::kMidWater, 0.2);
    const style::Rgb face = lit ? style::kPearlGlint : style::kPearl;
    cairo_new_path(cr);
    switch (kind)
    {
    case Icon::Play:
        cairo_move_to(cr, cx - r * 0.32, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.32, cy + r * 0.45);
        cairo_close_path(cr);
        break;
    case Icon::Pause:
        widgetart::roundedRect(cr, cx - r * 0.36, cy - r * 0.42, r * 0.24, r * 0.84, r * 0.08);
        widgetart::roundedRect(cr, cx + r * 0.12, cy - r * 0.42, r * 0.24, r * 0.84, r * 0.08);
        break;
    case Icon::Menu:
        for (int i = -1; i <= 1; ++i)
            widgetart::roundedRect(cr, cx - r * 0.42, cy + i * r * 0.3 - r * 0.08, r * 0.84, r * 0.16,
                                   r * 0.08);
        break;
    case Icon::Hint:
        // A magnifying glass.
        cairo_arc(cr, cx - r * 0.1, cy - r * 0.1, r * 0.34, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_arc_negative(cr, cx - r * 0.1, cy - r * 0.1, r * 0.2, 2 * kPi, 0);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + r * 0.12, cy + r * 0.2);
        cairo_line_to(cr, cx + r * 0.2, cy + r * 0.12);
        cairo_line_to(cr, cx + r * 0.5, cy + r * 0.42);
        cairo_line_to(cr, cx + r * 0.42, cy + r * 0.5);
        cairo_close_path(cr);
        break;
    case Icon::Help:
        paint::textPath(cr, "?", style::kTitleFace, r * 1.25, cx, cy + r * 0.44);
        break;
    }
    cairo_set_line_width(cr, 3);
    paint::colour(cr, ink, 0.9);
    cairo_stroke_preserve(cr);
    paint::colour(cr, face);
    cairo_fill(cr);
}

// A round glass button: a pearl-rimmed disc in `body` with its icon.
std::unique_ptr<Canvas> roundButton(Icon kind, style::Rgb body, bool lit, int size, double r)
{
    auto c = std::make_unique<Canvas>(size, size);
    Canvas shape(size, size);
    cairo_t* s = shape.cr();
    const double cx = size / 2.0, cy = size / 2.0 - 1;
    cairo_arc(s, cx, cy, r, 0, 2 * kPi);
    widgetart::glassFill(s, cy - r, cy + r, body, lit);
    cairo_arc(s, cx, cy, r - 1.5, 0, 2 * kPi);
    cairo_set_line_width(s, 2.5);
    paint::colour(s, style::kPearl, lit ? 0.95 : 0.7);
    cairo_stroke(s);
    icon(s, kind, cx, cy, r, lit);
    if (lit)
        paint::glowOf(c->cr(), shape, 0.9);
    widgetart::withShadow(c->cr(), shape, 0.8);
    return c;
}

// --- plates --------------------------------------------------------------------
constexpr double kPlateLabel = 19;

std::unique_ptr<Canvas> plate(const char* label, bool lit, int height = kPlateH)
{
    auto c = std::make_unique<Canvas>(kPlateW, height);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, kPlateW, height);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
    const style::Rgb body = lit ? style::mix(style::kTeal, style::kSunlight, 0.15) : style::kMidWater;
    paint::stop(g, 0.0, style::mix(body, style::kSeafoam, lit ? 0.4 : 0.2));
    paint::stop(g, 1.0, style::mix(body, style::kInk, 0.5));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (*label)
        widgetart::lettering(cr, label, style::kLabelFace, kPlateLabel, kPlateW / 2.0,
                             kPlateH / 2.0 + kPlateLabel * 0.36, lit ? style::kPearlGlint : style::kPearl,
                             lit ? style::kSunlight : style::kPearlShade, 1.3);
    return c;
}

// The map's middle: a scallop-shell medallion with its name.
std::unique_ptr<Canvas> mapMedallion()
{
    constexpr int kW = 230, kH = 62;
    auto c = std::make_unique<Canvas>(kW, kH);
    Canvas shape(kW, kH);
    cairo_t* s = shape.cr();
    widgetart::roundedRect(s, 8, 4, kW - 16, kH - 12, 24);
    widgetart::glassFill(s, 4, kH - 8, style::mix(style::kCoral, style::kCoralDeep, 0.35), false);
    paint::scallop(s, 30, kH - 12, 22, 0.9, 0.9, style::kCoralLight, style::kCoral);
    paint::scallop(s, kW - 30, kH - 12, 22, 0.9, 0.9, style::kCoralLight, style::kCoral);
    widgetart::lettering(s, "Sea Chart", style::kTitleFace, 24, kW / 2.0, kH / 2.0 + 6, style::kPearlGlint,
                         style::kPearlShade, 1.6);
    widgetart::withShadow(c->cr(), shape, 0.8);
    return c;
}

// --- the in-game bar's own pictures ---------------------------------------------
// The time column: a pale water column with bubbles, tinted by the game.
std::unique_ptr<Canvas> timeColumn()
{
    auto c = std::make_unique<Canvas>(kColumnW, kColumnH);
    cairo_t* cr = c->cr();
    widgetart::roundedRect(cr, 0, 0, kColumnW, kColumnH + 20, 20);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kColumnW, 0);
    paint::stop(g, 0.0, style::hex(0xB8B8B8));
    paint::stop(g, 0.3, style::hex(0xFFFFFF));
    paint::stop(g, 1.0, style::hex(0x9A9A9A));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bubbles rising inside: white rims on the pale water.
    Canvas bubbles(kColumnW, kColumnH);
    paint::bubbleTrail(bubbles.cr(), 10, 4, kColumnW - 20, kColumnH - 8, 14, 7, 91);
    cairo_set_source_surface(cr, bubbles.surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.9);
    return c;
}

// The frame of the clock digits, a little clock at its left end.
std::unique_ptr<Canvas> clockFrame()
{
    constexpr int kW = 128, kH = 32;
    auto c = std::make_unique<Canvas>(kW, kH);
    cairo_t* cr = c->cr();
    widgetart::roundedRect(cr, 1, 1, kW - 2, kH - 2, 14);
    paint::colour(cr, style::kAbyss, 0.62);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    paint::colour(cr, style::kSeafoam, 0.7);
    cairo_stroke(cr);
    const double cx = 17, cy = kH / 2.0, r = 9;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    paint::colour(cr, style::kPearl);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    paint::colour(cr, style::kInk);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.65);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.2);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    return c;
}

std::unique_ptr<Canvas> scoreLabel()
{
    // Drawn from y 8: its baseline meets the score digits' at y 18.
    constexpr int kW = 96, kH = 16;
    auto c = std::make_unique<Canvas>(kW, kH);
    widgetart::lettering(c->cr(), "Score", style::kLabelFace, 15, kW / 2.0, 11, style::kReefGold,
                         style::kReefOrange, 1.1);
    return c;
}

// Help: a "?" bubble with the word beside it.
std::unique_ptr<Canvas> helpButton(bool lit)
{
    constexpr int kW = 82, kH = 56;
    auto c = std::make_unique<Canvas>(kW, kH);
    Canvas shape(kW, kH);
    cairo_t* s = shape.cr();
    cairo_arc(s, 20, 25, 19, 0, 2 * kPi);
    widgetart::glassFill(s, 6, 44, style::kTeal, lit);
    icon(s, Icon::Help, 20, 25, 19, lit);
    widgetart::lettering(s, "Help", style::kLabelFace, 15, 59, 31, lit ? style::kPearlGlint : style::kPearl,
                         lit ? style::kSunlight : style::kPearlShade, 1.2);
    if (lit)
        paint::glowOf(c->cr(), shape, 0.8);
    widgetart::withShadow(c->cr(), shape, 0.7);
    return c;
}

// Skip: a pill whose arrow sits under the glow.
std::unique_ptr<Canvas> skipButton(bool lit)
{
    constexpr int kW = 122, kH = 46;
    auto c = std::make_unique<Canvas>(kW, kH);
    widgetart::pill(*c, 5, style::mix(style::kCoral, style::kCoralDeep, 0.4), lit);
    widgetart::lettering(c->cr(), "Skip \u00BB", style::kLabelFace, 18, kW / 2.0, kH / 2.0 + 6.5,
                         lit ? style::kPearlGlint : style::kPearl,
                         lit ? style::kSunlight : style::kPearlShade, 1.3);
    return c;
}
} // namespace

void drawBars(DataTree& tree, ResourceScript& script)
{
    SpriteSheet bands(kBarW + 4);
    bands.add("guiMap", band(false), kBarW / 2.0, 0);
    bands.add("guiGame", band(true), kBarW / 2.0, 0);
    bands.write(tree, script, kWidgetPart, kWidgetHeading, "gui_bars.png", "tex_gui_bars");

    SpriteSheet parts(1024);
    const style::Rgb play = style::mix(style::kKelp, style::kLagoon, 0.25);
    const style::Rgb menu = style::kShallows;
    const style::Rgb pause = style::kTeal;
    for (int lit = 0; lit < 2; ++lit)
    {
        const char* end = lit ? "Hi" : "N";
        const double c = kRoundSize / 2.0;
        parts.add(std::string("guiButtonPlay") + end, roundButton(Icon::Play, play, lit, kRoundSize, kRoundR),
                  c, c);
        parts.add(std::string("guiButtonMenu") + end, roundButton(Icon::Menu, menu, lit, kRoundSize, kRoundR),
                  c, c);
        parts.add(std::string("guiButtonPause") + end,
                  roundButton(Icon::Pause, pause, lit, kRoundSize, kRoundR), c, c);
        parts.add(std::string("guiButtonNewGame") + end, plate("New game", lit), 0, 0);
        parts.add(std::string("guiButtonAchieve") + end, plate("Achievements", lit), 0, 0);
        // Hint: a 60-pixel bubble with a magnifier at (785, 45); lit means ready.
        parts.add(
            std::string("guiButtonHint") + end,
            roundButton(Icon::Hint, style::mix(style::kReefGold, style::kTeal, lit ? 0.2 : 0.7), lit, 60, 26),
            0, 0);
        parts.add(std::string("guiButtonHelp") + end, helpButton(lit), 0, 0);
        parts.add(std::string("guiButtonSkip") + end, skipButton(lit), 0, 0);
    }
    parts.add("guiButtonClear", plate("", false, kTextPlateH), 0, 0);
    parts.add("guiMapText", mapMedallion(), 115, 31);
    parts.add("guiTimeScroll", timeColumn(), kColumnW / 2.0, 0);
    parts.add("guiTimeText", clockFrame(), 64, 0);
    parts.add("guiScoreText", scoreLabel(), 48, 0);
    parts.write(tree, script, kWidgetPart, kWidgetHeading, "gui_bar_parts.png", "tex_gui_bar_parts");
}
