/*
 * Paints glassy bodies, rims, shadows and outlined lettering with cairo. The helpers work on the
 * context's current path, so a path must be built before glassFill or doubleStroke uses it up. A
 * pill is first drawn on a canvas of its own, because glow and shadow are made from the finished
 * shape and have to land beneath it.
 */
#include "WidgetArt.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// How much a lit body leans to sunlight, and how strong the top sheen is.
constexpr double kLitMix = 0.18;
constexpr double kSheenAlpha = 0.45;
constexpr double kLitSheenAlpha = 0.6;
} // namespace

namespace widgetart
{
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side: a 100 by 20 box asked for 15 gets 10.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh, so no line is drawn from an earlier current point to the first arc. Cairo
    // joins the arcs with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void glassFill(cairo_t* cr, double top, double bottom, style::Rgb body, bool lit)
{
    const style::Rgb base = lit ? style::mix(body, style::kSunlight, kLitMix) : body;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    paint::stop(g, 0.0, style::mix(base, style::kSeafoam, 0.45));
    paint::stop(g, 0.45, base);
    paint::stop(g, 1.0, style::mix(base, style::kInk, 0.45));
    cairo_set_source(cr, g);
    // The path is preserved because the clip for the sheen needs it next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    // The sheen: the upper part of the body, clipped, fading downwards.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    const double inset = (y2 - y1) * 0.12;
    roundedRect(cr, x1 + inset * 1.5, y1 + inset * 0.6, (x2 - x1) - inset * 3, (y2 - y1) * 0.42,
                (y2 - y1) * 0.25);
    // The sheen's alpha reaches zero halfway down the body, so it fades out without an edge.
    cairo_pattern_t* s = cairo_pattern_create_linear(0, y1, 0, y1 + (y2 - y1) * 0.5);
    paint::stop(s, 0.0, style::kPearlGlint, lit ? kLitSheenAlpha : kSheenAlpha);
    paint::stop(s, 1.0, style::kPearlGlint, 0.0);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);

    paint::softOutline(cr, base, style::kOutlineWidth);
    cairo_new_path(cr);
}

void doubleStroke(cairo_t* cr, double firstWidth, style::Rgb first, double firstAlpha, double secondWidth,
                  style::Rgb second, double secondAlpha)
{
    // Both strokes are centred on the path, so the second must be narrower for a rim to show:
    // widths 6 and 2 leave 2 on each side.
    cairo_set_line_width(cr, firstWidth);
    paint::colour(cr, first, firstAlpha);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, secondWidth);
    paint::colour(cr, second, secondAlpha);
    cairo_stroke(cr);
}

void withShadow(cairo_t* cr, const Canvas& shape, double scale)
{
    // The shadow goes first so the shape covers it. The shape is painted at 0, 0 and must already
    // sit where it belongs on cr.
    paint::shadowOf(cr, shape, scale);
    cairo_set_source_surface(cr, shape.surface(), 0, 0);
    cairo_paint(cr);
}

void pill(Canvas& canvas, double margin, style::Rgb body, bool lit)
{
    const double w = canvas.width() - 2 * margin, h = canvas.height() - 2 * margin;
    Canvas shape(canvas.width(), canvas.height());
    // A radius of half the height makes the ends semicircles. The body sits one pixel high, and
    // the gradient passed to glassFill is shifted with it.
    roundedRect(shape.cr(), margin, margin - 1, w, h, h / 2);
    glassFill(shape.cr(), margin - 1, margin - 1 + h, body, lit);
    if (lit)
        paint::glowOf(canvas.cr(), shape, 0.8);
    withShadow(canvas.cr(), shape, 0.6);
}

void lettering(cairo_t* cr, const std::string& text, const char* face, double size, double cx, double y,
               style::Rgb top, style::Rgb bottom, double outline)
{
    paint::textPath(cr, text, face, size, cx, y);
    // The stroke straddles the letter edges and the later fill covers its inner half, so doubling
    // the width leaves `outline` pixels outside.
    cairo_set_line_width(cr, outline * 2);
    paint::colour(cr, style::mix(style::kInk, style::kMidWater, 0.2), 0.95);
    cairo_stroke_preserve(cr);
    // Spans roughly the height of capitals: size 40 on baseline 100 runs from 70 to 102.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.75, 0, y + size * 0.05);
    paint::stop(g, 0.0, top);
    paint::stop(g, 1.0, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
} // namespace widgetart
