/*
 * Paints animation frames into one sheet picture and supplies the path, fill and floor shadow
 * helpers for drawing them. drawSheet gives each frame its own layer, lets the caller's function
 * paint it, then copies it with its optional shadow into the grid cell that frameX and frameY
 * locate. The path helpers leave their path current and shade consumes it, so a shape is outlined
 * first and shaded next.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>

namespace figure
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Pixels cut from each side of a frame, so neighbours stay 4 apart and anything drawn in a box's
// outermost 2 is lost.
constexpr double kRim = 2.0;
} // namespace

double Sheet::frameX(int n) const { return (n % columns) * frameW; }
double Sheet::frameY(int n) const { return (n / columns) * frameH; }

Sheet drawSheet(const Box& box, int frames, const DrawFrame& draw, int maxWidth, bool shadow)
{
    Sheet sheet;
    sheet.frameW = box.w;
    sheet.frameH = box.h;
    // At least one column, even for a box wider than maxWidth, keeps the divisions by columns
    // valid. Ten frames 300 wide in 2048 give 6 columns and 2 rows.
    sheet.columns = std::max(1, std::min(frames, static_cast<int>(maxWidth / box.w)));
    sheet.rows = (frames + sheet.columns - 1) / sheet.columns;
    const int fw = static_cast<int>(box.w), fh = static_cast<int>(box.h);
    Canvas out(fw * sheet.columns, fh * sheet.rows);
    for (int f = 0; f < frames; ++f)
    {
        Canvas layer(fw, fh);
        cairo_translate(layer.cr(), -box.x, -box.y);
        draw(layer.cr(), f);
        cairo_t* cr = out.cr();
        cairo_save(cr);
        // A clear rim round every frame: scaled drawing filters across the
        // frame's edge, and nothing of a neighbour may show there.
        cairo_rectangle(cr, sheet.frameX(f) + kRim, sheet.frameY(f) + kRim, fw - 2 * kRim, fh - 2 * kRim);
        cairo_clip(cr);
        cairo_translate(cr, sheet.frameX(f), sheet.frameY(f));
        if (shadow)
            paint::shadowOf(cr, layer);
        cairo_set_source_surface(cr, layer.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    sheet.png = out.png();
    return sheet;
}

void capsulePath(cairo_t* cr, double ax, double ay, double bx, double by, double ra, double rb)
{
    const double angle = std::atan2(by - ay, bx - ax);
    cairo_new_path(cr);
    // cairo_arc joins each arc to the current point with a straight line, which draws the limb's
    // sides.
    cairo_arc(cr, bx, by, rb, angle - kPi / 2, angle + kPi / 2);
    cairo_arc(cr, ax, ay, ra, angle + kPi / 2, angle + 3 * kPi / 2);
    cairo_close_path(cr);
}

void shade(cairo_t* cr, style::Rgb light, style::Rgb mid, style::Rgb dark, double x0, double y0, double x1,
           double y1, double outline)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    paint::stop(g, 0.0, light);
    paint::stop(g, 0.45, mid);
    paint::stop(g, 1.0, dark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0)
        paint::softOutline(cr, mid, outline);
    cairo_new_path(cr);
}

void floorShadow(cairo_t* cr, double w, double h, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    paint::stop(g, 0.0, style::kInk, alpha);
    paint::stop(g, 0.6, style::kInk, alpha * 0.55);
    paint::stop(g, 1.0, style::kInk, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle)
{
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring keeps the path but drops the scaling, so a later stroke has an even width.
    cairo_restore(cr);
}
} // namespace figure
