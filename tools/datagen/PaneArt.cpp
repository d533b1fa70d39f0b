/*
 * Draws the parts of a pane onto the caller's cairo context: glass, title plaque, lines of text,
 * grooves and shaded fills. The pane, the plaque and the groove build their own outlines, while
 * litFill and metalFill colour whatever path the caller has just made and leave it empty. Text is
 * measured with the face and size it is drawn in, and a line wider than its room stops the run
 * with an exception.
 */
#include "PaneArt.h"

#include "WidgetArt.h"

#include <stdexcept>

namespace
{
constexpr double kPlaqueH = 38;
constexpr double kPlaqueSize = 21;
// Added at both ends of the title. The end pearls are centred 13 in from the plaque's ends, so
// their centres stay 15 clear of the lettering.
constexpr double kPlaquePad = 28;
constexpr double kLetteringOutline = 1.3;

const style::Rgb kPlaqueBody = style::mix(style::kTeal, style::kMidWater, 0.35);
const style::Rgb kGrooveInk = style::mix(style::kAbyss, style::kInk, 0.5);

// Throws instead of shrinking or wrapping the text. A line exactly as wide as the room passes, and
// the lettering's outline is not counted in the width.
void checkRoom(cairo_t* cr, const std::string& line, const char* face, double size, double room)
{
    if (paneart::textWidth(cr, line, face, size) > room)
        throw std::runtime_error("the text \"" + line + "\" is too wide for its pane");
}
} // namespace

namespace paneart
{
void glassPane(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The frame is stroked before the glass is filled, so the fill covers the part of the strokes
    // that falls inside the outline.
    widgetart::roundedRect(cr, x, y, w, h, radius);
    widgetart::doubleStroke(cr, 7, style::kInk, 0.85, 4.5, style::kSeafoam, 0.95);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    paint::stop(g, 0.0, style::mix(style::kMidWater, style::kShallows, 0.3));
    paint::stop(g, 0.45, style::mix(style::kDeepWater, style::kMidWater, 0.25));
    paint::stop(g, 1.0, style::mix(style::kDeepWater, style::kAbyss, 0.55));
    widgetart::roundedRect(cr, x, y, w, h, radius);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Inset by 24 on either side, so the pane must be wider than 48. The gradient fades to nothing
    // at y + 22, the strip's lower edge.
    widgetart::roundedRect(cr, x + 24, y + 6, w - 48, 16, 8);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y + 6, 0, y + 22);
    paint::stop(sheen, 0.0, style::kSeafoam, 0.28);
    paint::stop(sheen, 1.0, style::kSeafoam, 0.0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

double textWidth(cairo_t* cr, const std::string& text, const char* face, double size)
{
    // The ink's width as the lettering centres it (a path's extents would
    // not do: they come out short for a path reaching left of the origin).
    cairo_save(cr);
    // Called for the font it sets, which the extents below depend on; its path is thrown away.
    // Save and restore do not cover the path in cairo, so a path the caller had begun is lost too:
    // measure first, then build.
    paint::textPath(cr, text, face, size, 0, 0);
    cairo_new_path(cr);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return e.width;
}

void plaque(cairo_t* cr, double cx, double cy, const std::string& title)
{
    // The plaque grows with its title: ink 100 wide gives 100 + 2 x 28 = 156.
    const double w = textWidth(cr, title, style::kTitleFace, kPlaqueSize) + 2 * kPlaquePad;
    const double x = cx - w / 2, y = cy - kPlaqueH / 2;
    widgetart::roundedRect(cr, x, y, w, kPlaqueH, kPlaqueH / 2);
    widgetart::doubleStroke(cr, 5, style::kInk, 0.8, 2.5, style::kSeafoam, 0.9);
    widgetart::roundedRect(cr, x, y, w, kPlaqueH, kPlaqueH / 2);
    widgetart::glassFill(cr, y, y + kPlaqueH, kPlaqueBody, false);
    paint::pearl(cr, x + 13, cy, 5);
    paint::pearl(cr, x + w - 13, cy, 5);
    widgetart::lettering(cr, title, style::kTitleFace, kPlaqueSize, cx, cy + kPlaqueSize * 0.36,
                         style::kSunlight, style::kReefGold, 1.6);
}

void centredLines(cairo_t* cr, const std::vector<std::string>& text, double cx, double y, double room,
                  double size, const char* face, double gap)
{
    // A null face means the label face, and a gap of zero or less means one in proportion to the
    // size: text twice kTextSize gets twice kLineGap.
    face = face ? face : style::kLabelFace;
    gap = gap > 0 ? gap : kLineGap * size / kTextSize;
    for (const std::string& line : text)
    {
        // Checked line by line while drawing, so the lines before a failing one are already on the
        // canvas.
        checkRoom(cr, line, face, size, room);
        widgetart::lettering(cr, line, face, size, cx, y, style::kPearlGlint, style::kPearlShade,
                             kLetteringOutline);
        y += gap;
    }
}

// Ink 100 wide at x = 20 is centred on 70 and so runs from 20 to 120.
void leftLines(cairo_t* cr, const std::vector<std::string>& text, double x, double y, double room, double size,
               const char* face, double gap)
{
    face = face ? face : style::kLabelFace;
    gap = gap > 0 ? gap : kLineGap * size / kTextSize;
    for (const std::string& line : text)
    {
        checkRoom(cr, line, face, size, room);
        // Lettering centres on the ink's middle; this puts the ink's start at x.
        widgetart::lettering(cr, line, face, size, x + textWidth(cr, line, face, size) / 2, y, style::kPearlGlint,
                             style::kPearlShade, kLetteringOutline);
        y += gap;
    }
}

// The centre and radius only place the gradient; the shape is the current path, which must be
// built beforehand and is used up here.
void litFill(cairo_t* cr, double cx, double cy, double r, style::Rgb body)
{
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx + r * style::kLightX, cy + r * style::kLightY, r * 0.1, cx, cy, r * 1.1);
    paint::stop(g, 0.0, style::mix(body, style::kPearlGlint, 0.6));
    paint::stop(g, 0.5, body);
    paint::stop(g, 1.0, style::mix(body, style::kInk, 0.5));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, body, 2);
    cairo_new_path(cr);
}

void groove(cairo_t* cr, double x1, double x2, double y, double halfHeight)
{
    // x1 and x2 are the centres of the round ends: 10 to 110 with a half height of 4 covers 6 to
    // 114.
    widgetart::roundedRect(cr, x1 - halfHeight, y - halfHeight, x2 - x1 + 2 * halfHeight, 2 * halfHeight,
                           halfHeight);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - halfHeight, 0, y + halfHeight);
    paint::stop(g, 0.0, kGrooveInk, 0.95);
    paint::stop(g, 0.7, style::mix(kGrooveInk, style::kDeepWater, 0.6), 0.9);
    paint::stop(g, 1.0, style::kSeafoam, 0.55);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.5);
    paint::colour(cr, style::kInk, 0.9);
    cairo_stroke(cr);
}
const Metal kBronze = {style::hex(0xF4C08A), style::hex(0xC8834A), style::hex(0x6A3A1A)};
const Metal kSilver = {style::hex(0xFFFFFF), style::hex(0xC3CEDB), style::hex(0x5E6E86)};
const Metal kGold = {style::kSunlight, style::kReefGold, style::hex(0x9A6410)};

// Shades the current path across its width, dark at both sides, and then clears it. From x1 = 0 to
// x2 = 100 the highlight lies at 28 and the plain body colour at 50, which makes a flat shape look
// round.
void metalFill(cairo_t* cr, double x1, double x2, const Metal& m, double outline)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, 0, x2, 0);
    paint::stop(g, 0.0, m.dark);
    paint::stop(g, 0.28, m.light);
    paint::stop(g, 0.5, m.body);
    paint::stop(g, 1.0, m.dark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, m.dark, outline);
    cairo_new_path(cr);
}
} // namespace paneart
