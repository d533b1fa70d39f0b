// The match-3 pieces: one animation per kind in 64-pixel frames with the
// hot spot at the centre. Every kind has a shape of its own as well as a
// colour (spiral shell, five-armed star, pincushion, club urchin, needle
// urchin, clam with pearl, cut gem, crate, sea mine, stopwatch, storm
// cloud), so the board reads without telling colours apart.
#include "Art.h"
#include "Canvas.h"
#include "Style.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using style::Rgb;
constexpr double kPi = 3.14159265358979323846;
constexpr int kCell = 64;
constexpr double kC = kCell / 2.0;
// Pieces keep inside this radius so their shadows stay in the frame.
constexpr double kR = 26.5;
constexpr double kShadowScale = 0.8;

// Piece palette beyond the style's own colours.
constexpr Rgb kStarOrange = style::hex(0xFF7033);
constexpr Rgb kUrchinBlue = style::hex(0x2F7DE1);
constexpr Rgb kUrchinViolet = style::hex(0xA24BD6);
constexpr Rgb kUrchinBlack = style::hex(0x1E2437);
constexpr Rgb kShellCream = style::hex(0xF7E3C4);
constexpr Rgb kShellStripe = style::hex(0xD9723F);
constexpr Rgb kClamShell = style::hex(0x8FB3A8);
constexpr Rgb kWood = style::hex(0xB9824A);
constexpr Rgb kWoodDark = style::hex(0x7A4F2A);
constexpr Rgb kIron = style::hex(0x3C4656);
constexpr Rgb kMineRed = style::hex(0xFF3B2F);
constexpr Rgb kBrass = style::hex(0xE8B84A);
constexpr Rgb kCloud = style::hex(0x5B6787);
constexpr Rgb kBolt = style::hex(0xFFE55C);

using DrawFrame = std::function<void(cairo_t*, double phase)>;

void move(cairo_t* cr, double a, double r)
{
    cairo_move_to(cr, kC + std::cos(a) * r, kC + std::sin(a) * r);
}
void line(cairo_t* cr, double a, double r)
{
    cairo_line_to(cr, kC + std::cos(a) * r, kC + std::sin(a) * r);
}

// Fills the current path lit from above and left: bright up-left, the
// colour in the middle, darker down-right; keeps the path.
void litFill(cairo_t* cr, double cx, double cy, double r, Rgb base, double shine = 0.55)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx + style::kLightX * r * 0.9, cy + style::kLightY * r * 0.9,
                                                     r * 0.05, cx, cy, r * 1.25);
    paint::stop(g, 0.0, style::mix(base, style::kSunlight, shine));
    paint::stop(g, 0.5, base);
    paint::stop(g, 1.0, style::mix(base, style::kInk, 0.5));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// A soft white glint, an ellipse turned by `turn`.
void glint(cairo_t* cr, double x, double y, double rx, double ry, double turn, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    paint::colour(cr, style::kPearlGlint, alpha);
    cairo_fill(cr);
}

// A thin seafoam rim down the right of a dark round form, so it stands out
// against deep water.
void rimLight(cairo_t* cr, double cx, double cy, double r)
{
    cairo_set_line_width(cr, 1.8);
    cairo_arc(cr, cx, cy, r - 1.4, -0.15 * kPi, 0.6 * kPi);
    paint::colour(cr, style::kSeafoam, 0.55);
    cairo_stroke(cr);
}

// Draws every frame on its own layer and lays it into the sheet with the
// style's drop shadow.
std::unique_ptr<Canvas> sheetOf(int frames, const DrawFrame& draw)
{
    auto out = std::make_unique<Canvas>(kCell * frames, kCell);
    Canvas& sheet = *out;
    for (int f = 0; f < frames; ++f)
    {
        Canvas layer(kCell, kCell);
        draw(layer.cr(), static_cast<double>(f) / frames);
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), f * kCell, 0);
        paint::shadowOf(sheet.cr(), layer, kShadowScale);
        cairo_set_source_surface(sheet.cr(), layer.surface(), 0, 0);
        cairo_paint(sheet.cr());
        cairo_restore(sheet.cr());
    }
    return out;
}

// --- the kinds ---------------------------------------------------------------

// Universal: a cut gem whose colours run through the rainbow, a light
// sweeping across its facets.
void drawGem(cairo_t* cr, double phase)
{
    const double w = kR * 0.92, h = kR * 1.02;
    const double px[4] = {kC, kC + w, kC, kC - w};
    const double py[4] = {kC - h, kC, kC + h, kC};
    const Rgb hues[6] = {style::hex(0xFF6F8E), style::hex(0xFFC14D), style::hex(0x7BE06A),
                         style::hex(0x4FD1E5), style::hex(0x6C7BFF), style::hex(0xD46BFF)};
    // Four facets around a table in the middle, each a hue of its own that
    // turns with the phase.
    const double tx = w * 0.42, ty = h * 0.42;
    const double qx[4] = {kC, kC + tx, kC, kC - tx};
    const double qy[4] = {kC - ty, kC, kC + ty, kC};
    for (int i = 0; i < 4; ++i)
    {
        const int j = (i + 1) % 4;
        cairo_move_to(cr, px[i], py[i]);
        cairo_line_to(cr, px[j], py[j]);
        cairo_line_to(cr, qx[j], qy[j]);
        cairo_line_to(cr, qx[i], qy[i]);
        cairo_close_path(cr);
        const double k = std::fmod(i * 1.5 + phase * 6.0, 6.0);
        const int a = static_cast<int>(k) % 6, b = (a + 1) % 6;
        const Rgb c = style::mix(hues[a], hues[b], k - std::floor(k));
        const double lit = i == 0 || i == 3 ? 0.35 : 0.0;
        paint::colour(cr, style::mix(style::mix(c, style::kPearlGlint, lit), style::kInk, i == 1 ? 0.15 : 0.0));
        cairo_fill(cr);
    }
    cairo_move_to(cr, qx[0], qy[0]);
    for (int i = 1; i < 4; ++i)
        cairo_line_to(cr, qx[i], qy[i]);
    cairo_close_path(cr);
    cairo_pattern_t* t = cairo_pattern_create_linear(kC - tx, kC - ty, kC + tx, kC + ty);
    paint::stop(t, 0.0, style::kPearlGlint);
    paint::stop(t, 1.0, style::kSeafoam);
    cairo_set_source(cr, t);
    cairo_fill(cr);
    cairo_pattern_destroy(t);
    // The outline, then the sweep of light across it.
    cairo_move_to(cr, px[0], py[0]);
    for (int i = 1; i < 4; ++i)
        cairo_line_to(cr, px[i], py[i]);
    cairo_close_path(cr);
    paint::colour(cr, style::kInk, 0.85);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke_preserve(cr);
    cairo_clip(cr);
    const double sx = kC - 2 * w + phase * 4 * w;
    cairo_pattern_t* s = cairo_pattern_create_linear(sx - 8, 0, sx + 8, 0);
    paint::stop(s, 0.0, style::kPearlGlint, 0.0);
    paint::stop(s, 0.5, style::kPearlGlint, 0.75);
    paint::stop(s, 1.0, style::kPearlGlint, 0.0);
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    cairo_reset_clip(cr);
    glint(cr, kC - w * 0.35, kC - h * 0.4, 3.0, 1.6, -0.8, 0.9);
}

// The crate: planks, a cross brace and iron corners.
void drawCrate(cairo_t* cr, double)
{
    const double s = kR * 0.9;
    cairo_rectangle(cr, kC - s, kC - s, 2 * s, 2 * s);
    litFill(cr, kC, kC, s, kWood, 0.35);
    paint::softOutline(cr, kWoodDark, 2.2);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < 4; ++i)
    {
        const double y = kC - s + i * s / 2;
        cairo_move_to(cr, kC - s + 2, y);
        cairo_line_to(cr, kC + s - 2, y);
    }
    paint::colour(cr, kWoodDark, 0.7);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5.0);
    cairo_move_to(cr, kC - s + 4, kC - s + 4);
    cairo_line_to(cr, kC + s - 4, kC + s - 4);
    paint::colour(cr, style::mix(kWood, style::kSunlight, 0.2));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    paint::colour(cr, kWoodDark, 0.9);
    cairo_stroke(cr);
    for (int cx = -1; cx <= 1; cx += 2)
        for (int cy = -1; cy <= 1; cy += 2)
        {
            cairo_rectangle(cr, kC + cx * s - (cx > 0 ? 7 : 0), kC + cy * s - (cy > 0 ? 7 : 0), 7, 7);
            litFill(cr, kC + cx * s, kC + cy * s, 5, kIron, 0.5);
            cairo_new_path(cr);
            cairo_arc(cr, kC + cx * (s - 3.5), kC + cy * (s - 3.5), 1.2, 0, 2 * kPi);
            paint::colour(cr, style::kSunlight, 0.8);
            cairo_fill(cr);
        }
}

// The shell: a spiral whelk, its pointed spire up and left, banded in
// coral, with a pink mouth opening down the right.
void drawShell(cairo_t* cr, double)
{
    const double tipX = kC - 17, tipY = kC - 22;
    auto outline = [&]
    {
        cairo_move_to(cr, tipX, tipY);
        cairo_curve_to(cr, kC - 20, kC - 12, kC - 25, kC + 2, kC - 18, kC + 14);
        cairo_curve_to(cr, kC - 11, kC + 26, kC + 10, kC + 27, kC + 20, kC + 14);
        cairo_curve_to(cr, kC + 27, kC + 4, kC + 22, kC - 10, kC + 10, kC - 13);
        cairo_curve_to(cr, kC, kC - 15, kC - 8, kC - 18, tipX, tipY);
        cairo_close_path(cr);
    };
    outline();
    cairo_pattern_t* g = cairo_pattern_create_linear(kC - 20, kC - 20, kC + 20, kC + 22);
    paint::stop(g, 0.0, style::mix(kShellCream, style::kPearlGlint, 0.4));
    paint::stop(g, 0.55, kShellCream);
    paint::stop(g, 1.0, style::mix(kShellStripe, style::kInk, 0.15));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // The whorls: each suture a curve across the shell, narrower towards
    // the tip, with a band of colour under it.
    const double sutures[4][4] = {{-19, -14, -4, -17}, {-22, -5, 6, -11}, {-22, 6, 16, -3}, {-18, 17, 23, 9}};
    for (const auto& su : sutures)
    {
        cairo_move_to(cr, kC + su[0], kC + su[1]);
        cairo_curve_to(cr, kC + su[0] + 8, kC + su[1] + 6, kC + su[2] - 6, kC + su[3] + 7, kC + su[2], kC + su[3]);
        cairo_set_line_width(cr, 4.5);
        paint::colour(cr, kShellStripe, 0.55);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        paint::colour(cr, style::mix(kShellStripe, style::kInk, 0.45), 0.85);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    outline();
    paint::softOutline(cr, kShellStripe, 2.0);
    cairo_new_path(cr);
    // The mouth, down the right side, and its lip.
    cairo_move_to(cr, kC + 14, kC - 6);
    cairo_curve_to(cr, kC + 23, kC + 2, kC + 21, kC + 15, kC + 11, kC + 21);
    cairo_curve_to(cr, kC + 7, kC + 12, kC + 8, kC + 2, kC + 14, kC - 6);
    cairo_close_path(cr);
    cairo_pattern_t* m = cairo_pattern_create_linear(kC + 8, 0, kC + 22, 0);
    paint::stop(m, 0.0, style::kCoralDeep);
    paint::stop(m, 1.0, style::kCoralLight);
    cairo_set_source(cr, m);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(m);
    paint::softOutline(cr, style::kCoralDeep, 1.4);
    cairo_new_path(cr);
    glint(cr, kC - 10, kC - 6, 4.5, 2.0, -1.0, 0.85);
}

// The starfish: five round-tipped arms that breathe and turn a little.
void drawStar(cairo_t* cr, double phase)
{
    const double turn = 0.09 * std::sin(2 * kPi * phase) - kPi / 2;
    const double outer = kR * (1.0 + 0.03 * std::sin(4 * kPi * phase));
    const double inner = kR * 0.42;
    for (int i = 0; i < 10; ++i)
    {
        const double a = turn + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        const double a0 = turn + (i - 1) * kPi / 5;
        const double r0 = i % 2 == 0 ? inner : outer;
        if (i == 0)
            move(cr, a, r);
        else
        {
            // Arms bow outwards between their tips and the valleys.
            const double am = (a + a0) / 2;
            cairo_curve_to(cr, kC + std::cos(am) * (r0 + r) * 0.58, kC + std::sin(am) * (r0 + r) * 0.58,
                           kC + std::cos(am) * (r0 + r) * 0.58, kC + std::sin(am) * (r0 + r) * 0.58,
                           kC + std::cos(a) * r, kC + std::sin(a) * r);
        }
    }
    {
        const double a = turn, a0 = turn + 9 * kPi / 5, am = (a + a0 + 2 * kPi) / 2;
        cairo_curve_to(cr, kC + std::cos(am) * (inner + outer) * 0.58, kC + std::sin(am) * (inner + outer) * 0.58,
                       kC + std::cos(am) * (inner + outer) * 0.58, kC + std::sin(am) * (inner + outer) * 0.58,
                       kC + std::cos(a) * outer, kC + std::sin(a) * outer);
    }
    cairo_close_path(cr);
    litFill(cr, kC, kC, kR, kStarOrange, 0.5);
    paint::softOutline(cr, kStarOrange, 2.2);
    cairo_new_path(cr);
    // Bumps along each arm.
    for (int i = 0; i < 5; ++i)
    {
        const double a = turn + i * 2 * kPi / 5;
        for (int k = 1; k <= 3; ++k)
        {
            const double r = kR * (0.2 + 0.22 * k);
            cairo_arc(cr, kC + std::cos(a) * r, kC + std::sin(a) * r, 2.1 - 0.35 * k, 0, 2 * kPi);
            paint::colour(cr, style::kCoralLight, 0.9);
            cairo_fill(cr);
        }
    }
    cairo_arc(cr, kC, kC, 3.2, 0, 2 * kPi);
    paint::colour(cr, style::kReefGold);
    cairo_fill(cr);
}

// A round urchin body lit from above.
void urchinBody(cairo_t* cr, double r, Rgb c)
{
    cairo_arc(cr, kC, kC, r, 0, 2 * kPi);
    litFill(cr, kC, kC, r, c, 0.45);
    paint::softOutline(cr, c, 1.6);
    cairo_new_path(cr);
}

// The blue urchin: a pincushion of many short spines around a body with a
// pale five-petal pattern.
void drawUrchinBlue(cairo_t* cr, double phase)
{
    const int spines = 40;
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < spines; ++i)
    {
        const double a = i * 2 * kPi / spines;
        const double sway = 0.07 * std::sin(2 * kPi * phase + i * 0.9);
        move(cr, a, kR * 0.55);
        line(cr, a + sway, kR * (0.98 + 0.04 * std::sin(i * 2.3)));
        paint::colour(cr, style::mix(kUrchinBlue, style::kSeafoam, 0.35));
        cairo_stroke(cr);
    }
    urchinBody(cr, kR * 0.72, kUrchinBlue);
    for (int i = 0; i < 5; ++i)
    {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        cairo_save(cr);
        cairo_translate(cr, kC + std::cos(a) * kR * 0.33, kC + std::sin(a) * kR * 0.33);
        cairo_rotate(cr, a);
        cairo_scale(cr, kR * 0.28, kR * 0.11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint::colour(cr, style::kSeafoam, 0.85);
        cairo_fill(cr);
    }
    glint(cr, kC - kR * 0.28, kC - kR * 0.34, 3.5, 2.0, -0.7, 0.7);
}

// The violet urchin: a few thick clubbed spines, like a flower.
void drawUrchinViolet(cairo_t* cr, double phase)
{
    const int clubs = 7;
    for (int i = 0; i < clubs; ++i)
    {
        const double a = -kPi / 2 + i * 2 * kPi / clubs + 0.06 * std::sin(2 * kPi * phase + i);
        const double len = kR * 0.8;
        cairo_set_line_width(cr, 6.5);
        move(cr, a, kR * 0.3);
        line(cr, a, len);
        paint::colour(cr, style::mix(kUrchinViolet, style::kInk, 0.35));
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4.0);
        move(cr, a, kR * 0.3);
        line(cr, a, len);
        paint::colour(cr, style::mix(kUrchinViolet, style::kCoralLight, 0.25));
        cairo_stroke(cr);
        const double tx = kC + std::cos(a) * len, ty = kC + std::sin(a) * len;
        cairo_arc(cr, tx, ty, 5.2, 0, 2 * kPi);
        litFill(cr, tx, ty, 5.2, style::mix(kUrchinViolet, style::kCoralLight, 0.35), 0.6);
        paint::softOutline(cr, kUrchinViolet, 1.3);
        cairo_new_path(cr);
    }
    urchinBody(cr, kR * 0.45, kUrchinViolet);
    cairo_arc(cr, kC, kC, kR * 0.14, 0, 2 * kPi);
    paint::colour(cr, style::kPearl, 0.9);
    cairo_fill(cr);
}

// The black urchin: long needles, sharp and dark; it is never chained.
void drawUrchinBlack(cairo_t* cr, double phase)
{
    const int needles = 22;
    for (int i = 0; i < needles; ++i)
    {
        const double a = i * 2 * kPi / needles + 0.05 * std::sin(2 * kPi * phase + i * 1.7);
        const double len = kR * (i % 2 == 0 ? 1.02 : 0.86);
        const double base = 2.3;
        const double bx = kC + std::cos(a) * kR * 0.4, by = kC + std::sin(a) * kR * 0.4;
        const double nx = -std::sin(a) * base, ny = std::cos(a) * base;
        cairo_move_to(cr, bx + nx, by + ny);
        line(cr, a, len);
        cairo_line_to(cr, bx - nx, by - ny);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(bx, by, kC + std::cos(a) * len, kC + std::sin(a) * len);
        paint::stop(g, 0.0, kUrchinBlack);
        paint::stop(g, 1.0, style::mix(kUrchinBlack, style::kPearlShade, 0.75));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    urchinBody(cr, kR * 0.5, style::mix(kUrchinBlack, style::kDeepWater, 0.3));
    rimLight(cr, kC, kC, kR * 0.5);
    // Two small red glints warn it off.
    for (int s = -1; s <= 1; s += 2)
    {
        cairo_arc(cr, kC + s * 4.0, kC - 1.0, 1.7, 0, 2 * kPi);
        paint::colour(cr, style::kCoral);
        cairo_fill(cr);
    }
    glint(cr, kC - kR * 0.2, kC - kR * 0.26, 2.6, 1.4, -0.7, 0.5);
}

// The clam: a ribbed fan rising over a pearl that sits in the lower valve;
// the fan lifts and settles as it breathes.
void drawClam(cairo_t* cr, double phase)
{
    const double lift = 1.5 + 1.5 * std::sin(2 * kPi * phase);
    paint::scallop(cr, kC, kC + kR * 0.5 - lift, kR * 1.22, 1.12, 0.82, style::mix(kClamShell, style::kSeafoam, 0.5),
                   style::mix(kClamShell, style::kInk, 0.25));
    paint::pearl(cr, kC, kC + kR * 0.36, kR * 0.34);
    // The lower valve's lip, in front of the pearl's lower half.
    const double top = kC + kR * 0.5, w = kR * 0.98, depth = kR * 0.42;
    cairo_move_to(cr, kC - w, top);
    cairo_curve_to(cr, kC - w * 0.6, top + depth * 1.3, kC + w * 0.6, top + depth * 1.3, kC + w, top);
    cairo_curve_to(cr, kC + w * 0.5, top + depth * 0.35, kC - w * 0.5, top + depth * 0.35, kC - w, top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + depth);
    paint::stop(g, 0.0, style::mix(kClamShell, style::kPearl, 0.3));
    paint::stop(g, 1.0, style::mix(kClamShell, style::kInk, 0.35));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, kClamShell, 1.6);
    cairo_new_path(cr);
}

// The sea mine: an iron ball with horns and a lamp that blinks red.
void drawMine(cairo_t* cr, double phase)
{
    const double r = kR * 0.72;
    for (int i = 0; i < 8; ++i)
    {
        const double a = -kPi / 2 + i * kPi / 4;
        cairo_set_line_width(cr, 4.0);
        move(cr, a, r * 0.8);
        line(cr, a, r * 1.32);
        paint::colour(cr, style::mix(kIron, style::kInk, 0.3));
        cairo_stroke(cr);
        const double tx = kC + std::cos(a) * r * 1.36, ty = kC + std::sin(a) * r * 1.36;
        cairo_arc(cr, tx, ty, 3.0, 0, 2 * kPi);
        litFill(cr, tx, ty, 3.0, style::mix(kIron, style::kPearlShade, 0.4), 0.6);
        cairo_new_path(cr);
    }
    cairo_arc(cr, kC, kC, r, 0, 2 * kPi);
    litFill(cr, kC, kC, r, kIron, 0.45);
    paint::softOutline(cr, kIron, 2.0);
    cairo_new_path(cr);
    rimLight(cr, kC, kC, r);
    // A riveted band round the middle.
    cairo_set_line_width(cr, 2.2);
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 0, r * 0.98, 0, kPi);
    cairo_restore(cr);
    paint::colour(cr, style::mix(kIron, style::kPearlShade, 0.5), 0.9);
    cairo_stroke(cr);
    // The lamp: bright, then dim.
    const double lit = 0.5 + 0.5 * std::cos(2 * kPi * phase);
    cairo_pattern_t* glow = cairo_pattern_create_radial(kC, kC - r * 0.35, 0, kC, kC - r * 0.35, 12.0);
    paint::stop(glow, 0.0, kMineRed, 0.8 * lit);
    paint::stop(glow, 1.0, kMineRed, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, kC, kC - r * 0.35, 12.0, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, kC, kC - r * 0.35, 4.4, 0, 2 * kPi);
    paint::colour(cr, style::mix(style::mix(kMineRed, style::kInk, 0.5), style::kSunlight, lit * 0.6));
    cairo_fill(cr);
    glint(cr, kC - r * 0.45, kC - r * 0.1, 2.6, 1.5, -0.9, 0.55);
}

// The stopwatch: a brass case with its crown, a pale face and a hand that
// goes round.
void drawWatch(cairo_t* cr, double phase)
{
    const double r = kR * 0.86;
    const double cy = kC + 2;
    cairo_rectangle(cr, kC - 3.5, cy - r - 7, 7, 6);
    litFill(cr, kC, cy - r - 4, 4, kBrass);
    cairo_new_path(cr);
    cairo_arc(cr, kC, cy - r - 8, 3.0, 0, 2 * kPi);
    litFill(cr, kC, cy - r - 8, 3, kBrass);
    cairo_new_path(cr);
    cairo_arc(cr, kC, cy, r, 0, 2 * kPi);
    litFill(cr, kC, cy, r, kBrass, 0.6);
    paint::softOutline(cr, kBrass, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, kC, cy, r * 0.78, 0, 2 * kPi);
    cairo_pattern_t* face = cairo_pattern_create_radial(kC - 4, cy - 5, 1, kC, cy, r * 0.8);
    paint::stop(face, 0.0, style::kPearlGlint);
    paint::stop(face, 1.0, style::mix(style::kPearl, style::kSeafoam, 0.4));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 12; ++i)
    {
        const double a = i * kPi / 6;
        const double in = i % 3 == 0 ? 0.55 : 0.64;
        cairo_move_to(cr, kC + std::cos(a) * r * in, cy + std::sin(a) * r * in);
        cairo_line_to(cr, kC + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
        paint::colour(cr, style::kInk, 0.8);
        cairo_stroke(cr);
    }
    const double a = -kPi / 2 + 2 * kPi * phase;
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, kC, cy);
    cairo_line_to(cr, kC + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
    paint::colour(cr, style::kCoralDeep);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, kC, cy);
    cairo_line_to(cr, kC + r * 0.3, cy - r * 0.22);
    paint::colour(cr, style::kInk);
    cairo_stroke(cr);
    cairo_arc(cr, kC, cy, 2.2, 0, 2 * kPi);
    paint::colour(cr, style::kInk);
    cairo_fill(cr);
    glint(cr, kC - r * 0.42, cy - r * 0.45, 3.0, 1.6, -0.7, 0.8);
}

// The storm: a thundercloud with a zig-zag bolt that flickers under it.
void drawStorm(cairo_t* cr, double phase)
{
    const double flash = 0.55 + 0.45 * std::fabs(std::sin(3 * kPi * phase));
    // The bolt, hanging from the cloud.
    cairo_move_to(cr, kC + 3, kC - 4);
    cairo_line_to(cr, kC - 11, kC + 13);
    cairo_line_to(cr, kC - 1, kC + 13);
    cairo_line_to(cr, kC - 8, kC + kR + 2);
    cairo_line_to(cr, kC + 12, kC + 6);
    cairo_line_to(cr, kC + 2, kC + 6);
    cairo_line_to(cr, kC + 10, kC - 4);
    cairo_close_path(cr);
    cairo_pattern_t* b = cairo_pattern_create_linear(0, kC - 4, 0, kC + kR);
    paint::stop(b, 0.0, style::mix(kBolt, style::kPearlGlint, 0.6 * flash));
    paint::stop(b, 1.0, style::mix(kBolt, style::kReefOrange, 0.4 * (1 - flash)));
    cairo_set_source(cr, b);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(b);
    paint::softOutline(cr, style::kCoralDeep, 1.6);
    cairo_new_path(cr);
    // The cloud: overlapping puffs, outlined only round the outside (the
    // outline is stroked wide first and the fill covers its inner half).
    const double puffs[6][3] = {{-14, 0, 10}, {-4, -9, 12.5}, {10, -6, 10.5}, {19, 3, 7.5}, {-21, 5, 6.5}, {3, 3, 10}};
    auto cloud = [&]
    {
        cairo_new_path(cr);
        for (const auto& p : puffs)
        {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kC + p[0], kC + p[1] - 6, p[2], 0, 2 * kPi);
        }
    };
    cloud();
    cairo_set_line_width(cr, 4.0);
    paint::colour(cr, style::mix(kCloud, style::kInk, 0.6), 0.9);
    cairo_stroke(cr);
    cloud();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kC - 28, 0, kC + 10);
    paint::stop(g, 0.0, style::mix(kCloud, style::kPearlShade, 0.5 + 0.3 * flash));
    paint::stop(g, 0.6, kCloud);
    paint::stop(g, 1.0, style::mix(kCloud, style::kInk, 0.45));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glint(cr, kC - 7, kC - 19, 5.0, 2.4, -0.3, 0.5 * flash);
    glint(cr, kC + 9, kC - 15, 3.0, 1.5, -0.3, 0.35 * flash);
}

struct Kind
{
    const char* name;
    const char* file;
    int frames;
    double fps;
    int mode;
    void (*draw)(cairo_t*, double);
};

const Kind kKinds[] = {
    {"aniRom", "piece_gem.png", 12, 10, kModeLoop, drawGem},
    {"aniBox", "piece_crate.png", 1, 1, 0, drawCrate},
    {"rakuska", "piece_shell.png", 1, 1, kModeLoop, drawShell},
    {"aniStar", "piece_star.png", 12, 8, kModeLoop, drawStar},
    {"seaurchin_black", "piece_urchin_black.png", 8, 6, kModeLoop, drawUrchinBlack},
    {"seaurchin_blue", "piece_urchin_blue.png", 8, 6, kModeLoop, drawUrchinBlue},
    {"seaurchin_violet", "piece_urchin_violet.png", 8, 6, kModeLoop, drawUrchinViolet},
    {"aniUstrica", "piece_clam.png", 12, 8, kModeLoop, drawClam},
    {"bomb", "piece_mine.png", 8, 6, kModeLoop, drawMine},
    {"clock", "piece_watch.png", 12, 6, kModeLoop, drawWatch},
    {"groza", "piece_storm.png", 8, 8, kModeLoop, drawStorm},
};
} // namespace

void drawPieces(DataTree& tree, ResourceScript& script)
{
    for (const Kind& k : kKinds)
    {
        const std::unique_ptr<Canvas> sheet = sheetOf(k.frames, k.draw);
        tree.add(std::string("image/") + k.file, sheet->png());
        const std::string texture = std::string("tex_") + k.name;
        script.add(kBoardPart, kBoardHeading, ResourceItem::makeTexture(texture, k.file));
        script.add(kBoardPart, kBoardHeading,
                   ResourceItem::makeAnimation(k.name, texture, {0, 0, kCell, kCell}, kC, kC, k.frames, k.fps,
                                               k.mode));
    }
}
