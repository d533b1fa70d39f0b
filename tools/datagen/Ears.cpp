// The two ornaments over the top corners of the screen: kelp fronds down
// the edge, a scallop shell and pearls round the corner. The right
// one is the left one mirrored; both share one picture.
#include "Art.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kEarW = 176;
constexpr int kEarH = 144;
constexpr const char* kFile = "gui_ears.png";
constexpr double kPi = 3.14159265358979323846;

struct Point
{
    double x, y;
};

Point bezier(const Point (&p)[4], double t)
{
    const double u = 1 - t;
    return {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
            u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

// A kelp ribbon along a curve, widest near its root and tapering to its tip.
void ribbon(cairo_t* cr, const Point (&p)[4], double width)
{
    constexpr int kSteps = 40;
    Point left[kSteps + 1], right[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i)
    {
        const double t = static_cast<double>(i) / kSteps;
        const Point a = bezier(p, std::max(0.0, t - 0.01)), b = bezier(p, std::min(1.0, t + 0.01));
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        const double half = width * (0.25 + 0.75 * std::sin(kPi * std::min(1.0, 0.2 + t))) * (1.05 - t) / 2;
        const Point c = bezier(p, t);
        left[i] = {c.x - dy / len * half, c.y + dx / len * half};
        right[i] = {c.x + dy / len * half, c.y - dx / len * half};
    }
    cairo_new_path(cr);
    for (const Point& q : left)
        cairo_line_to(cr, q.x, q.y);
    for (int i = kSteps; i >= 0; --i)
        cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kEarH);
    paint::stop(g, 0.0, style::mix(style::kKelp, style::kSeafoam, 0.3));
    paint::stop(g, 1.0, style::kKelpDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kKelpDark, 1.4);
    cairo_new_path(cr);
    // The midrib catches the light.
    for (int i = 0; i <= kSteps * 9 / 10; ++i)
    {
        const Point c = bezier(p, static_cast<double>(i) / kSteps);
        cairo_line_to(cr, c.x, c.y);
    }
    cairo_set_line_width(cr, 1.0);
    paint::colour(cr, style::kSeafoam, 0.45);
    cairo_stroke(cr);
}

// A whole scallop seen from outside, hinge at (x, y), opening along angle.
void scallopShell(cairo_t* cr, double x, double y, double angle, double radius)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The two small wings at the hinge that give the shell its ears.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -radius * 0.34, -radius * 0.06);
    cairo_line_to(cr, -radius * 0.3, -radius * 0.26);
    cairo_line_to(cr, radius * 0.3, -radius * 0.26);
    cairo_line_to(cr, radius * 0.34, -radius * 0.06);
    cairo_close_path(cr);
    paint::colour(cr, style::mix(style::kCoral, style::kCoralDeep, 0.4));
    cairo_fill_preserve(cr);
    paint::softOutline(cr, style::kCoralDeep, 1.6);
    cairo_new_path(cr);
    paint::scallop(cr, 0, 0, radius, 0.72, 1.0, style::kCoralLight, style::kCoral);
    cairo_restore(cr);
}

// The ear frames the bars' corner socket without covering it (a disc of
// about 40 pixels round (60, 33), where Play, Pause and Menu sit), and keeps
// left of x 136, where the bars' plates and their writing begin.
void drawEar(cairo_t* cr)
{
    Canvas shape(kEarW, kEarH);
    cairo_t* s = shape.cr();
    // Two fronds: one down the screen's edge, one curling out under the socket.
    const Point edgeFrond[4] = {{6, 4}, {-4, 46}, {2, 96}, {26, 136}};
    const Point curlFrond[4] = {{2, 66}, {12, 104}, {36, 126}, {74, 138}};
    ribbon(s, edgeFrond, 15);
    ribbon(s, curlFrond, 12);
    // The shell rests against the edge under the socket and opens into the
    // screen; a pearl sits in the very corner, and three more along the top
    // between the socket and the plates.
    scallopShell(s, 3, 122, 0.3 * kPi, 46);
    paint::pearl(s, 9, 9, 7.5);
    for (int i = 0; i < 3; ++i)
        paint::pearl(s, 103 + i * 12.5, 9 - i, 4.6 - 0.7 * i);
    paint::bubbleTrail(s, 70, 86, 26, 46, 5, 6, 41);

    paint::shadowOf(cr, shape);
    cairo_set_source_surface(cr, shape.surface(), 0, 0);
    cairo_paint(cr);
}
} // namespace

void drawEars(DataTree& tree, ResourceScript& script)
{
    Canvas sheet(2 * kEarW, kEarH);
    Canvas ear(kEarW, kEarH);
    drawEar(ear.cr());
    cairo_t* cr = sheet.cr();
    cairo_set_source_surface(cr, ear.surface(), 0, 0);
    cairo_paint(cr);
    // The right ear: the same picture mirrored into the second half.
    cairo_save(cr);
    cairo_translate(cr, 2 * kEarW, 0);
    cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, ear.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    tree.add(std::string("image/") + kFile, sheet.png());
    script.add(kGuiPart, kGuiHeading, ResourceItem::makeTexture("tex_ears", kFile));
    // Drawn at (0, 0) and (1024, 0): the left ear hangs from its top-left
    // corner, the right one from its top-right corner.
    script.add(kGuiPart, kGuiHeading,
               ResourceItem::makeSprite("guiLeftEar", "tex_ears", {0, 0, kEarW, kEarH}, 0, 0));
    script.add(kGuiPart, kGuiHeading,
               ResourceItem::makeSprite("guiRightEar", "tex_ears", {kEarW, 0, kEarW, kEarH}, kEarW, 0));
}
