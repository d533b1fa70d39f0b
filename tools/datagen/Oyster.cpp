// The main-menu oyster: a big coral scallop lying on the sand. Its lower
// valve is one picture, "oyster"; its upper valve lifting on the hinge is the
// frame-list animation "oyster", from shut to standing open behind the menu,
// which fades in at frame 9. Both are drawn round the oyster's point on the
// floor: the lower valve's top-left lies 148 left of and 55 above it, the
// animation's hot spot is the point itself.
#include "Art.h"
#include "Canvas.h"
#include "Figure.h"
#include "VafFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kPart = "script/oyster.vrc";
constexpr const char* kHeading = "The main-menu oyster";
constexpr const char* kName = "oyster";
constexpr const char* kBaseFile = "oyster_base.png";

// The lower valve's picture and where its corner lies against the point.
constexpr int kBaseW = 296, kBaseH = 150;
constexpr double kBaseX = -148, kBaseY = -55;

// The shell's mouth on the floor, round the point: the rim of the lower
// valve, whose back is the hinge.
constexpr double kRimY = 6;
constexpr double kRimRx = 140, kRimRy = 26;
constexpr double kHingeY = kRimY - kRimRy;
// The lower valve's belly reaches this far down.
constexpr double kBellyRy = 70;
constexpr int kRibs = 13;
// How much the view looks down on the floor: a length lying towards the
// viewer shows this share of itself on the screen.
constexpr double kFloorTilt = 0.23;

// The upper valve in its own plane: an oval from the hinge, as long as the
// mouth is deep, a little larger so its lip covers the lower rim when shut,
// domed up to kDome at its middle.
constexpr double kValveRu = kRimRx + 3;
constexpr double kValveRv = (kRimRy * 2 + 2) / kFloorTilt / 2;
constexpr double kDome = 30;
// The wings either side of the hinge, in the valve's plane: as wide as
// kEarHalf at the hinge line, reaching kEarLength along the valve.
constexpr double kEarHalf = 64, kEarTipHalf = 44, kEarLength = 34, kEarBack = 5;
// Standing open, the valve leans a little back past upright.
constexpr double kOpenDegrees = 100;
constexpr int kFrames = 12;
constexpr double kFps = 15;
constexpr figure::Box kValveBox{-160, -290, 320, 370};
constexpr int kEdgeSteps = 160;

const style::Rgb kShell = style::kCoral;
const style::Rgb kShellLight = style::kCoralLight;
const style::Rgb kShellDark = style::mix(style::kCoralDeep, style::kInk, 0.25);
const style::Rgb kNacre = style::kPearl;
const style::Rgb kNacreShade = style::mix(style::kPearlShade, style::kCoralLight, 0.25);

// A scalloped edge: the radius swells a little on every rib.
double wave(double angle)
{
    return 1.0 + 0.03 * std::fabs(std::sin(angle * kRibs / 2));
}

// The upper valve lifted by theta (radians) on its hinge, as it shows on
// the screen: a point (u, v) of its plane (u across, v from the hinge)
// lands at (u, hinge + v x lean + dome x rise).
struct Valve
{
    double lean; // > 0: the lip lies in front of the hinge (shut, outer face up)
    double rise; // the dome's screen share (negative: up)

    explicit Valve(double theta)
        : lean(kFloorTilt * std::cos(theta) - std::sin(theta)),
          rise(-kFloorTilt * std::sin(theta) - std::cos(theta))
    {
    }

    // The edge point at angle a round the oval (a = -pi/2 is the hinge).
    static void edge(double a, double& u, double& v)
    {
        const double w = wave(a + kPi / 2);
        u = kValveRu * std::cos(a) * w;
        v = kValveRv * (1 + std::sin(a)) * w;
    }
    static double dome(double u, double v)
    {
        const double du = u / kValveRu, dv = (v - kValveRv) / kValveRv;
        return kDome * std::max(0.0, 1 - du * du - dv * dv);
    }
    void at(double u, double v, bool domed, double& x, double& y) const
    {
        x = u;
        y = kHingeY + v * lean + (domed ? dome(u, v) * rise : 0.0);
    }
    // The outline as a path; domed includes the dome's bulge.
    void outline(cairo_t* cr, bool domed) const
    {
        cairo_new_path(cr);
        for (int i = 0; i <= kEdgeSteps; ++i)
        {
            const double a = -kPi / 2 + 2 * kPi * i / kEdgeSteps;
            double u, v, x, y;
            edge(a, u, v);
            at(u, v, domed, x, y);
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    }
    // The outline of the domed surface as the eye sees it: across every
    // column of the screen, from the highest to the lowest point of the
    // valve there, so a shut lid shows its dome above its rim.
    void silhouette(cairo_t* cr) const
    {
        constexpr int kColumns = 110;
        constexpr int kAround = 1200;
        constexpr int kAlong = 80;
        constexpr double kSpan = kValveRu * 1.06;
        std::vector<double> top(kColumns + 1, 1e9), bottom(kColumns + 1, -1e9);
        for (int i = 0; i <= kAround; ++i)
        {
            double eu, ev;
            edge(-kPi / 2 + 2 * kPi * i / kAround, eu, ev);
            for (int k = 1; k <= kAlong; ++k)
            {
                double x, y;
                at(eu * k / kAlong, ev * k / kAlong, true, x, y);
                const int c = static_cast<int>(std::lround((x + kSpan) / (2 * kSpan) * kColumns));
                top[c] = std::min(top[c], y);
                bottom[c] = std::max(bottom[c], y);
            }
        }
        cairo_new_path(cr);
        for (int c = 0; c <= kColumns; ++c)
            if (top[c] < 1e8)
                cairo_line_to(cr, -kSpan + 2 * kSpan * c / kColumns, top[c]);
        for (int c = kColumns; c >= 0; --c)
            if (top[c] < 1e8)
                cairo_line_to(cr, -kSpan + 2 * kSpan * c / kColumns, bottom[c]);
        cairo_close_path(cr);
    }
    // A rib from near the hinge out to the edge at angle a.
    void rib(cairo_t* cr, double a, bool domed, double from, double to) const
    {
        double eu, ev;
        edge(a, eu, ev);
        cairo_new_path(cr);
        for (int i = 0; i <= 24; ++i)
        {
            const double t = from + (to - from) * i / 24.0;
            double x, y;
            at(eu * t, ev * t, domed, x, y);
            cairo_line_to(cr, x, y);
        }
    }
};

// The angle round the oval of the rib n of kRibs, spread over the front.
double ribAngle(int n)
{
    return -kPi / 2 + kPi * 0.12 + (2 * kPi - kPi * 0.24) * (n + 0.5) / kRibs;
}

// The wings at the hinge, in the colours of the face that shows, with a
// few fine ridges along them.
void ears(cairo_t* cr, const Valve& valve, bool outer)
{
    const double corners[4][2] = {
        {-kEarHalf, -kEarBack}, {kEarHalf, -kEarBack}, {kEarTipHalf, kEarLength}, {-kEarTipHalf, kEarLength}};
    cairo_new_path(cr);
    for (const auto& c : corners)
    {
        double x, y;
        valve.at(c[0], c[1], false, x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    const style::Rgb face = outer ? kShell : kNacreShade;
    paint::colour(cr, face);
    cairo_fill_preserve(cr);
    paint::softOutline(cr, kShellDark, 2.5);
    cairo_new_path(cr);
    for (int i = 1; i < 4; ++i)
    {
        const double v = -kEarBack + (kEarLength + kEarBack) * i / 4.0;
        const double half = kEarHalf + (kEarTipHalf - kEarHalf) * i / 4.0 - 6;
        double x1, y1, x2, y2;
        valve.at(-half, v, false, x1, y1);
        valve.at(half, v, false, x2, y2);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    }
    cairo_set_line_width(cr, 1.5);
    paint::colour(cr, outer ? kShellDark : kShell, 0.35);
    cairo_stroke(cr);
}

// Fills the current path with a pattern, keeping the path; frees the pattern.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

// One stroke along rib n of the valve, from `from` to `to` of its length,
// turned by `shift` round the oval.
void ribStroke(cairo_t* cr, const Valve& valve, int n, double shift, bool domed, double from, double to,
               double width, style::Rgb c, double alpha)
{
    valve.rib(cr, ribAngle(n) + shift, domed, from, to);
    cairo_set_line_width(cr, width);
    paint::colour(cr, c, alpha);
    cairo_stroke(cr);
}

// The outer face: coral, lit from above, with its ribs.
void outerFace(cairo_t* cr, const Valve& valve)
{
    valve.silhouette(cr);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    paint::stop(g, 0.0, kShellLight);
    paint::stop(g, 0.55, kShell);
    paint::stop(g, 1.0, style::kCoralDeep);
    fillWith(cr, g);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int n = 0; n < kRibs; ++n)
    {
        ribStroke(cr, valve, n, 0, true, 0.1, 1.05, 5.0, kShellDark, 0.28);
        ribStroke(cr, valve, n, -0.035, true, 0.12, 1.0, 2.5, kShellLight, 0.45);
    }
    cairo_restore(cr);
    valve.silhouette(cr);
    paint::softOutline(cr, kShellDark, 3.0);
    cairo_new_path(cr);
}

// The inner face, seen once the valve has lifted past edge-on: pearly, pink
// towards the hinge, with a cool sheen and faint grooves, and a coral lip.
void innerFace(cairo_t* cr, const Valve& valve)
{
    valve.outline(cr, false);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    const double cy = (y1 + y2) / 2;
    cairo_pattern_t* g =
        cairo_pattern_create_radial(-18, cy - (y2 - y1) * 0.1, 4, 0, cy, std::max(y2 - y1, x2 - x1) * 0.62);
    paint::stop(g, 0.0, style::kPearlGlint);
    paint::stop(g, 0.5, kNacre);
    paint::stop(g, 0.85, kNacreShade);
    paint::stop(g, 1.0, style::mix(kNacreShade, style::kCoral, 0.35));
    fillWith(cr, g);
    cairo_save(cr);
    cairo_clip(cr);
    // The sheen of nacre, warm to one side and cool to the other.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(x1, y1, x2, y2);
    paint::stop(sheen, 0.0, style::kCoralLight, 0.0);
    paint::stop(sheen, 0.35, style::kCoralLight, 0.22);
    paint::stop(sheen, 0.65, style::kSeafoam, 0.25);
    paint::stop(sheen, 1.0, style::kSeafoam, 0.0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int n = 0; n < kRibs; ++n)
        ribStroke(cr, valve, n, 0, false, 0.15, 1.0, 3.0, kNacreShade, 0.45);
    cairo_restore(cr);
    valve.outline(cr, false);
    cairo_set_line_width(cr, 6.0);
    paint::colour(cr, kShell);
    cairo_stroke_preserve(cr);
    paint::softOutline(cr, kShellDark, 2.5);
    cairo_new_path(cr);
}

void upperValve(cairo_t* cr, int frame)
{
    // Eased: the lid starts slowly, swings and settles.
    const double t = static_cast<double>(frame) / (kFrames - 1);
    const double eased = t * t * (3 - 2 * t);
    const Valve valve(kOpenDegrees * kPi / 180 * eased);
    // The dome's back shows while the lid is barely lifted; past edge-on the
    // open mouth shows the inner face in front of it.
    ears(cr, valve, valve.lean >= 0);
    outerFace(cr, valve);
    if (valve.lean < 0)
        innerFace(cr, valve);
}

// The rim of the lower valve as a scalloped ellipse path.
void rimPath(cairo_t* cr, double grow)
{
    cairo_new_path(cr);
    for (int i = 0; i <= kEdgeSteps; ++i)
    {
        const double a = 2 * kPi * i / kEdgeSteps;
        const double w = wave(a) + grow;
        cairo_line_to(cr, kRimRx * std::cos(a) * w, kRimY + kRimRy * std::sin(a) * w);
    }
    cairo_close_path(cr);
}

// The lower valve: its ribbed belly, the nacre inside and the lit lip.
void lowerValve(cairo_t* cr)
{
    // Its shadow on the sand.
    cairo_save(cr);
    cairo_translate(cr, -kRimRx, kRimY + kBellyRy - 20);
    figure::floorShadow(cr, 2 * kRimRx, 40, 0.5);
    cairo_restore(cr);

    // The belly: the lower half of a deep scalloped ellipse.
    cairo_new_path(cr);
    for (int i = 0; i <= kEdgeSteps; ++i)
    {
        const double a = kPi * i / kEdgeSteps;
        const double w = wave(a);
        cairo_line_to(cr, kRimRx * std::cos(a) * w, kRimY + kBellyRy * std::sin(a) * w);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kRimY, 0, kRimY + kBellyRy);
    paint::stop(g, 0.0, kShell);
    paint::stop(g, 1.0, style::mix(style::kCoralDeep, style::kInk, 0.35));
    fillWith(cr, g);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Ribs run down from the lip towards the hinge under the belly.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int n = 0; n <= kRibs; ++n)
    {
        const double a = kPi * (n + 0.5) / (kRibs + 1);
        const double x = kRimRx * std::cos(a), y = kRimY + kRimRy * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x * 0.18, kRimY + kBellyRy * 1.05);
        cairo_set_line_width(cr, 5.0);
        paint::colour(cr, kShellDark, 0.3);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x * 0.18 - 2, kRimY + kBellyRy);
        cairo_set_line_width(cr, 2.0);
        paint::colour(cr, kShellLight, 0.35);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    paint::softOutline(cr, kShellDark, 3.0);
    cairo_new_path(cr);

    // The nacre inside, in the lid's shade at the back.
    rimPath(cr, 0.0);
    cairo_pattern_t* nacre = cairo_pattern_create_linear(0, kRimY - kRimRy, 0, kRimY + kRimRy);
    paint::stop(nacre, 0.0, style::mix(kNacreShade, style::kMidWater, 0.45));
    paint::stop(nacre, 0.55, kNacreShade);
    paint::stop(nacre, 1.0, kNacre);
    fillWith(cr, nacre);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(-kRimRx, 0, kRimRx, 0);
    paint::stop(sheen, 0.0, style::kSeafoam, 0.0);
    paint::stop(sheen, 0.4, style::kSeafoam, 0.2);
    paint::stop(sheen, 0.7, style::kCoralLight, 0.2);
    paint::stop(sheen, 1.0, style::kCoralLight, 0.0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    // The lip: thick and lit along the front, thin at the back.
    rimPath(cr, 0.0);
    cairo_set_line_width(cr, 5.0);
    paint::colour(cr, kShell);
    cairo_stroke_preserve(cr);
    paint::softOutline(cr, kShellDark, 2.0);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_rectangle(cr, -kRimRx - 10, kRimY, 2 * kRimRx + 20, kRimRy + 10);
    cairo_clip(cr);
    rimPath(cr, 0.01);
    cairo_set_line_width(cr, 2.0);
    paint::colour(cr, kShellLight, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}
} // namespace

void drawOyster(DataTree& tree, ResourceScript& script)
{
    Canvas base(kBaseW, kBaseH);
    cairo_translate(base.cr(), -kBaseX, -kBaseY);
    lowerValve(base.cr());
    tree.add(std::string("image/") + kBaseFile, base.png());
    script.add(kPart, kHeading, ResourceItem::makeTexture("tex_oyster", kBaseFile));
    script.add(kPart, kHeading, ResourceItem::makeSprite(kName, "tex_oyster", {0, 0, kBaseW, kBaseH}, 0, 0));

    const figure::Sheet sheet = figure::drawSheet(kValveBox, kFrames, upperValve);
    addSheetVaf(tree, script, kPart, kHeading, kName, kValveBox, sheet, kFrames, kFps, 0);
}
