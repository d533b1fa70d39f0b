// The backgrounds of the undersea scene, one per family of scenes: deep
// water lit from the surface, shafts of light, a far layer of reef, kelp,
// wreck or cave walls fading into the blue, and a sandy floor that runs
// towards the viewer with dappled light on it. The scene's props, weeds and
// moving light are drawn over these by the game.
#include "Canvas.h"
#include "MapJourney.h"
#include "Random.h"
#include "SceneArt.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double W = style::kScreenW;
constexpr double H = style::kScreenH;

enum class Far
{
    REEF,
    KELP,
    WRECK,
    CAVE,
    LAGOON,
    PLAIN,
};

struct Theme
{
    const char* name;
    style::Rgb surface, mid, deep; // the water from the top down to the horizon
    style::Rgb sandFar, sandNear;
    double horizonY; // where the floor meets the far water
    double sunX;     // where the light comes in at the surface
    double rays;     // strength of the painted light shafts
    double dapple;   // strength of the light pattern on the floor
    Far far;
    uint64_t seed;
};

const Theme kThemes[] = {
    {"mainmenu", style::kShallows, style::kMidWater, style::kDeepWater,
     style::mix(style::kSand, style::kMidWater, 0.6), style::kSand, 430, 470, 0.55, 0.5, Far::REEF, 5101},
    {"map", style::kTeal, style::kShallows, style::kMidWater,
     style::mix(style::kSand, style::kShallows, 0.55), style::mix(style::kSand, style::kSeafoam, 0.15), 400,
     600, 0.45, 0.55, Far::PLAIN, 5102},
    {"about", style::kMidWater, style::kDeepWater, style::kAbyss,
     style::mix(style::kSand, style::kDeepWater, 0.7), style::mix(style::kSand, style::kMidWater, 0.3), 470,
     380, 0.4, 0.35, Far::KELP, 5103},
    {"reef", style::kShallows, style::kMidWater, style::kDeepWater,
     style::mix(style::kSand, style::kMidWater, 0.55), style::kSand, 420, 380, 0.6, 0.55, Far::REEF, 5104},
    {"kelp", style::mix(style::kTeal, style::kKelp, 0.35),
     style::mix(style::kMidWater, style::kKelpDark, 0.4),
     style::mix(style::kDeepWater, style::kKelpDark, 0.35), style::mix(style::kSand, style::kKelpDark, 0.6),
     style::mix(style::kSand, style::kKelp, 0.25), 440, 560, 0.55, 0.45, Far::KELP, 5105},
    {"wreck", style::kMidWater, style::kDeepWater, style::mix(style::kDeepWater, style::kAbyss, 0.5),
     style::mix(style::kSand, style::kDeepWater, 0.7), style::mix(style::kSand, style::kMidWater, 0.35), 450,
     640, 0.5, 0.35, Far::WRECK, 5106},
    {"cave", style::mix(style::kShallows, style::kTeal, 0.4), style::kMidWater, style::kDeepWater,
     style::mix(style::kSand, style::kDeepWater, 0.65), style::mix(style::kSand, style::kMidWater, 0.3), 450,
     512, 0.75, 0.5, Far::CAVE, 5107},
    {"lagoon", style::kLagoon, style::kTeal, style::kShallows, style::mix(style::kSand, style::kTeal, 0.35),
     style::mix(style::kSand, style::kPearl, 0.25), 400, 420, 0.45, 0.7, Far::LAGOON, 5108},
};

// The water: the theme's colours from the surface down, a bright band of
// the surface itself seen from below, and the glow where the sun comes in.
void waterBody(cairo_t* cr, const Theme& t, Random& random)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, t.horizonY + 60);
    paint::stop(g, 0.0, style::mix(t.surface, style::kSeafoam, 0.25));
    paint::stop(g, 0.12, t.surface);
    paint::stop(g, 0.55, t.mid);
    paint::stop(g, 1.0, t.deep);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    cairo_pattern_t* sun = cairo_pattern_create_radial(t.sunX, -90, 10, t.sunX, -90, H * 0.85);
    paint::stop(sun, 0.0, style::kSunlight, 0.7);
    paint::stop(sun, 0.35, style::kSeafoam, 0.25);
    paint::stop(sun, 1.0, style::kSeafoam, 0.0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);

    // The underside of the waves: wavy bright lines near the top.
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 22; ++i)
    {
        const double y = random.range(4, 70), x0 = random.range(-80, W), len = random.range(80, 260);
        const double a =
            0.35 * (1 - y / 80) * (0.5 + 0.5 * std::exp(-std::pow((x0 + len / 2 - t.sunX) / 350, 2)));
        cairo_move_to(cr, x0, y);
        for (int s = 1; s <= 12; ++s)
            cairo_line_to(cr, x0 + len * s / 12.0, y + std::sin(s * 1.3 + i) * 3.0);
        paint::colour(cr, style::kSeafoam, a);
        cairo_stroke(cr);
    }
}

// A distant shape fades into the water behind it.
style::Rgb farTint(const Theme& t, double distance)
{
    return style::mix(style::mix(t.deep, style::kInk, 0.35), t.mid, distance);
}

void farReef(cairo_t* cr, const Theme& t, Random& random, bool outcrop = true)
{
    // Two rows of coral heads and branches, the farther one paler.
    for (int row = 0; row < 2; ++row)
    {
        const double base = t.horizonY + 10 + row * 18;
        const style::Rgb c = farTint(t, row == 0 ? 0.55 : 0.25);
        for (int i = 0; i < 16; ++i)
        {
            const double x = W * (i + random.range(0, 1)) / 16.0;
            const double r = random.range(25, 70) * (row == 0 ? 0.7 : 1.0);
            cairo_save(cr);
            cairo_translate(cr, x, base);
            cairo_scale(cr, r * random.range(1.0, 1.8), r);
            cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
            cairo_restore(cr);
            paint::colour(cr, c);
            cairo_fill(cr);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 9; ++i)
        {
            const double x = random.range(0, W), hgt = random.range(40, 110) * (row == 0 ? 0.7 : 1.0);
            for (int b = 0; b < 5; ++b)
            {
                const double a = -kPi / 2 + random.range(-0.7, 0.7);
                cairo_move_to(cr, x, base);
                cairo_curve_to(cr, x, base - hgt * 0.4, x + std::cos(a) * hgt * 0.6, base - hgt * 0.6,
                               x + std::cos(a) * hgt, base + std::sin(a) * hgt);
                cairo_set_line_width(cr, random.range(4, 9));
                paint::colour(cr, c);
                cairo_stroke(cr);
            }
        }
    }
    if (!outcrop)
        return;
    // A big rock outcrop rising at one side, with a little light on its top.
    const double side = random.unit() < 0.5 ? -1 : 1;
    const double cx = W / 2 + side * W * 0.42;
    cairo_move_to(cr, cx - 260, t.horizonY + 40);
    cairo_curve_to(cr, cx - 200, t.horizonY - 120, cx - 90, t.horizonY - 230, cx + 10, t.horizonY - 210);
    cairo_curve_to(cr, cx + 120, t.horizonY - 190, cx + 220, t.horizonY - 90, cx + 280, t.horizonY + 40);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, t.horizonY - 230, 0, t.horizonY + 40);
    paint::stop(g, 0.0, style::mix(farTint(t, 0.3), style::kSeafoam, 0.2));
    paint::stop(g, 0.3, farTint(t, 0.2));
    paint::stop(g, 1.0, farTint(t, 0.05));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Ledges and hollows across its face, lit from above.
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 26; ++i)
    {
        const double y = t.horizonY - 220 + random.range(0, 250), x = cx + random.range(-260, 260);
        const double len = random.range(40, 120);
        cairo_move_to(cr, x - len / 2, y);
        cairo_curve_to(cr, x - len / 4, y - 6, x + len / 4, y - 4, x + len / 2, y + 3);
        cairo_set_line_width(cr, random.range(3, 8));
        const bool lit = random.unit() < 0.5;
        paint::colour(cr, lit ? style::mix(farTint(t, 0.35), style::kSeafoam, 0.15) : farTint(t, 0.0), 0.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void kelpForest(cairo_t* cr, const Theme& t, Random& random, double nearness)
{
    const int stalks = nearness < 0.5 ? 26 : 9;
    for (int i = 0; i < stalks; ++i)
    {
        double x = random.range(0, W);
        // The middle of the view stays open.
        if (nearness > 0.5 && std::fabs(x - W / 2) < 260)
            x = x < W / 2 ? x - 260 : x + 260;
        const double base = t.horizonY + 20 + nearness * 60;
        const double top = random.range(-40, 120);
        const double width = (nearness < 0.5 ? 7 : 16) * random.range(0.7, 1.3);
        const style::Rgb c =
            nearness < 0.5 ? farTint(t, 0.45) : style::mix(farTint(t, 0.1), style::kKelpDark, 0.5);
        const double phase = random.range(0, 2 * kPi);
        paint::kelp(cr, x, base, base - top, width, 18 + 10 * nearness, phase, c);
    }
}

void farWreck(cairo_t* cr, const Theme& t, Random& random)
{
    farReef(cr, t, random);
    // A sunken ship's hull and broken masts in the middle distance.
    const style::Rgb c = farTint(t, 0.2);
    const double cx = W * 0.58, by = t.horizonY + 30;
    cairo_move_to(cr, cx - 300, by);
    cairo_curve_to(cr, cx - 290, by - 90, cx - 150, by - 140, cx + 40, by - 150);
    cairo_line_to(cr, cx + 250, by - 190);
    cairo_curve_to(cr, cx + 290, by - 110, cx + 300, by - 40, cx + 300, by);
    cairo_close_path(cr);
    paint::colour(cr, c);
    cairo_fill(cr);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, cx - 40, by - 148);
    cairo_line_to(cr, cx - 130, by - 380);
    cairo_move_to(cr, cx + 140, by - 170);
    cairo_line_to(cr, cx + 190, by - 320);
    cairo_move_to(cr, cx - 110, by - 320);
    cairo_line_to(cr, cx - 20, by - 290);
    paint::colour(cr, c);
    cairo_stroke(cr);
    // Rigging hanging loose.
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 4; ++i)
    {
        cairo_move_to(cr, cx - 130 + i * 25, by - 380 + i * 60);
        cairo_curve_to(cr, cx - 60 + i * 20, by - 300 + i * 40, cx + 20, by - 200, cx + 120 + i * 10,
                       by - 172);
        paint::colour(cr, c, 0.7);
        cairo_stroke(cr);
    }
    // Portholes catching a little light.
    for (int i = 0; i < 5; ++i)
    {
        cairo_arc(cr, cx - 150 + i * 70, by - 80 - i * 10, 7, 0, 2 * kPi);
        paint::colour(cr, style::mix(c, style::kSeafoam, 0.25));
        cairo_fill(cr);
    }
}

// Cave walls close in from both sides and the roof; the light falls in
// through an opening above the middle. The rock is drawn on a layer of its
// own: shaded, pitted, and lit softly along the edges that face the light.
void caveWalls(cairo_t* cr, const Theme& t, Random& random)
{
    const style::Rgb wall = style::mix(style::kAbyss, style::kDeepWater, 0.5);
    Canvas rock(static_cast<int>(W), static_cast<int>(H));
    cairo_t* r = rock.cr();
    auto outline = [&]
    {
        cairo_new_path(r);
        cairo_move_to(r, 0, 0);
        cairo_line_to(r, t.sunX - 190, 0);
        cairo_curve_to(r, t.sunX - 240, 70, t.sunX - 380, 130, t.sunX - 470, 260);
        for (int i = 0; i <= 12; ++i)
        {
            const double y = 260 + i * (H - 260) / 12.0;
            cairo_line_to(r, 40 + 60 * std::sin(i * 0.9) + 8 * std::sin(i * 2.3) + (i > 8 ? (i - 8) * 12 : 0),
                          y);
        }
        cairo_line_to(r, 0, H);
        cairo_close_path(r);
        cairo_move_to(r, W, 0);
        cairo_line_to(r, t.sunX + 190, 0);
        cairo_curve_to(r, t.sunX + 250, 60, t.sunX + 390, 140, t.sunX + 460, 250);
        for (int i = 0; i <= 12; ++i)
        {
            const double y = 250 + i * (H - 250) / 12.0;
            cairo_line_to(
                r, W - 40 - 60 * std::sin(i * 0.8 + 1) - 8 * std::sin(i * 2.1) - (i > 8 ? (i - 8) * 12 : 0),
                y);
        }
        cairo_line_to(r, W, H);
        cairo_close_path(r);
    };
    outline();
    cairo_pattern_t* g = cairo_pattern_create_radial(t.sunX, 0, 100, t.sunX, 0, W * 0.75);
    paint::stop(g, 0.0, style::mix(wall, style::kMidWater, 0.55));
    paint::stop(g, 0.5, wall);
    paint::stop(g, 1.0, style::mix(wall, style::kInk, 0.6));
    cairo_set_source(r, g);
    cairo_fill_preserve(r);
    cairo_pattern_destroy(g);
    cairo_save(r);
    cairo_clip(r);
    // Pits, knobs and ledges in the rock.
    for (int i = 0; i < 420; ++i)
    {
        const double x = random.range(0, W), y = random.range(0, H), rad = random.range(3, 22);
        cairo_save(r);
        cairo_translate(r, x, y);
        cairo_scale(r, rad * random.range(1.0, 2.2), rad);
        cairo_arc(r, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(r);
        const bool lit = random.unit() < 0.4;
        paint::colour(r, lit ? style::mix(wall, style::kMidWater, 0.6) : style::mix(wall, style::kInk, 0.7),
                      random.range(0.15, 0.4));
        cairo_fill(r);
    }
    cairo_restore(r);
    // Stalactites: tapering, curved, lit on the side facing the opening.
    for (int i = 0; i < 14; ++i)
    {
        const bool left = i % 2 == 0;
        const double x = left ? random.range(40, t.sunX - 280) : random.range(t.sunX + 280, W - 40);
        const double top = 40 + std::fabs(x - t.sunX) * 0.35 + random.range(-20, 20);
        const double len = random.range(50, 150), w = random.range(10, 24), lean = random.range(-8, 8);
        cairo_move_to(r, x - w, top - 50);
        cairo_curve_to(r, x - w * 0.8, top + len * 0.4, x + lean - 3, top + len * 0.8, x + lean, top + len);
        cairo_curve_to(r, x + lean + 3, top + len * 0.8, x + w * 0.8, top + len * 0.4, x + w, top - 50);
        cairo_close_path(r);
        const double towards = x < t.sunX ? 1 : -1;
        cairo_pattern_t* sg = cairo_pattern_create_linear(x - w * towards, 0, x + w * towards, 0);
        paint::stop(sg, 0.0, style::mix(wall, style::kInk, 0.5));
        paint::stop(sg, 0.7, style::mix(wall, style::kMidWater, 0.35));
        paint::stop(sg, 1.0, style::mix(wall, style::kSeafoam, 0.3));
        cairo_set_source(r, sg);
        cairo_fill(r);
        cairo_pattern_destroy(sg);
    }
    // The rims that face the light glow softly.
    Canvas rim(static_cast<int>(W), static_cast<int>(H));
    cairo_t* rr = rim.cr();
    std::swap(r, rr);
    outline();
    std::swap(r, rr);
    cairo_set_line_width(rr, 10);
    paint::colour(rr, style::kSeafoam, 0.5);
    cairo_stroke(rr);
    rim.blur(6);
    cairo_set_source_surface(cr, rock.surface(), 0, 0);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    cairo_set_source_surface(cr, rim.surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_restore(cr);
}

void lagoonFar(cairo_t* cr, const Theme& t, Random& random)
{
    // Low sandbanks and meadows of sea grass in the pale distance.
    for (int i = 0; i < 5; ++i)
    {
        const double x = random.range(0, W), r = random.range(150, 320);
        cairo_save(cr);
        cairo_translate(cr, x, t.horizonY + 15);
        cairo_scale(cr, r, random.range(18, 40));
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        paint::colour(cr, style::mix(t.sandFar, t.mid, 0.5));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i < 260; ++i)
    {
        const double x = random.range(0, W), y = t.horizonY + random.range(0, 20), h = random.range(8, 30);
        cairo_move_to(cr, x, y);
        const double bend = random.range(-5, 5);
        const double tip = random.range(-8, 8);
        cairo_curve_to(cr, x, y - h * 0.5, x + bend, y - h * 0.8, x + tip, y - h);
        paint::colour(cr, style::mix(style::kKelp, t.mid, 0.55), 0.7);
        cairo_stroke(cr);
    }
    farReef(cr, t, random);
}

// The haze that swallows the far layer where it meets the floor.
void horizonHaze(cairo_t* cr, const Theme& t)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, t.horizonY - 180, 0, t.horizonY + 60);
    paint::stop(g, 0.0, t.mid, 0.0);
    paint::stop(g, 0.7, t.mid, 0.35);
    paint::stop(g, 1.0, t.deep, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The floor: sand from the horizon to the bottom edge, hazy far off and
// warm near, with ripples whose spacing grows towards the viewer.
void sandFloor(cairo_t* cr, const Theme& t, Random& random)
{
    auto crest = [&](double x)
    { return t.horizonY + 8 * std::sin(x / W * 4.3 + 1.1) + 4 * std::sin(x / W * 11.0); };
    cairo_move_to(cr, 0, H);
    for (int i = 0; i <= 64; ++i)
        cairo_line_to(cr, W * i / 64.0, crest(W * i / 64.0));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, t.horizonY, 0, H);
    paint::stop(g, 0.0, style::mix(t.sandFar, t.deep, 0.25));
    paint::stop(g, 0.35, t.sandFar);
    paint::stop(g, 1.0, t.sandNear);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // Ripples: long gentle waves across, dark in their troughs and lit on
    // their crests, closer together far off.
    for (int j = 0; j < 34; ++j)
    {
        const double f = std::pow((j + 0.5) / 34.0, 1.7);
        const double y0 = t.horizonY + 6 + (H - t.horizonY) * f;
        const double amp = 1.5 + 5 * f, lw = 0.8 + 3.2 * f;
        const double phase = random.range(0, 2 * kPi), wave = random.range(0.006, 0.012);
        for (int pass = 0; pass < 2; ++pass)
        {
            cairo_move_to(cr, -10, y0);
            for (int s = 0; s <= 80; ++s)
            {
                const double x = -10 + (W + 20) * s / 80.0;
                cairo_line_to(cr, x, y0 + amp * std::sin(x * wave + phase) + (pass ? -lw : 0));
            }
            cairo_set_line_width(cr, lw);
            if (pass == 0)
                paint::colour(cr, style::mix(t.sandFar, style::kInk, 0.5), 0.16 + 0.1 * f);
            else
                paint::colour(cr, style::mix(t.sandNear, style::kPearlGlint, 0.5), 0.12 + 0.12 * f);
            cairo_stroke(cr);
        }
    }
    // Pebbles and broken shells, larger near the viewer.
    for (int p = 0; p < 70; ++p)
    {
        const double f = random.unit();
        const double y = t.horizonY + 10 + (H - t.horizonY - 10) * f * f;
        const double x = random.range(0, W), r = (1.2 + 7 * f * f) * random.range(0.6, 1.3);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
        const bool shell = random.unit() < 0.3;
        cairo_pattern_t* pg = cairo_pattern_create_linear(0, y - r, 0, y + r);
        paint::stop(pg, 0.0, shell ? style::kPearl : style::mix(style::kPearlShade, t.sandFar, 0.4));
        paint::stop(pg, 1.0, style::mix(style::kInk, t.sandFar, 0.4));
        cairo_set_source(cr, pg);
        cairo_fill(cr);
        cairo_pattern_destroy(pg);
    }
}

// Light focused by the waves dappling the floor: the same kind of web as
// the caustic band, laid down in perspective, stronger near the sun. One
// point jittered in each square of a grid, so only the nine squares around
// a pixel need looking at.
void floorDapple(Canvas& canvas, const Theme& t, Random& random)
{
    constexpr int kCols = 24, kRows = 16;
    constexpr double kCell = 64.0;
    std::vector<double> px(kCols * kRows), py(kCols * kRows);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i)
        {
            px[j * kCols + i] = (i + random.range(0.1, 0.9)) * kCell;
            py[j * kCols + i] = (j + random.range(0.1, 0.9)) * kCell;
        }
    Canvas mask(static_cast<int>(W), static_cast<int>(H));
    cairo_surface_flush(mask.surface());
    uint8_t* data = cairo_image_surface_get_data(mask.surface());
    const int stride = cairo_image_surface_get_stride(mask.surface());
    const double swirl = random.range(0, 2 * kPi);
    const int top = static_cast<int>(t.horizonY) + 10;
    const style::Rgb light = style::mix(style::kSunlight, style::kSeafoam, 0.3);
    for (int y = top; y < static_cast<int>(H); ++y)
    {
        // Rows far off are squeezed: the floor's depth grows towards the top.
        const double f = (y - t.horizonY) / (H - t.horizonY);
        const double v = (kRows - 1) * kCell * (1.0 - std::pow(1.0 - f, 0.7)) + kCell * 0.5;
        const double spread = 0.4 + 0.6 * f;
        for (int x = 0; x < static_cast<int>(W); ++x)
        {
            const double u =
                kCols * kCell / 2 + (x - W / 2) / spread * 0.5 + 6 * std::sin(v * 0.05 + x * 0.004);
            const int gi = static_cast<int>(u / kCell), gj = static_cast<int>(v / kCell);
            double d1 = 1e18, d2 = 1e18;
            for (int j = std::max(0, gj - 1); j <= std::min(kRows - 1, gj + 1); ++j)
                for (int i = std::max(0, gi - 1); i <= std::min(kCols - 1, gi + 1); ++i)
                {
                    const double dx = u - px[j * kCols + i], dy = v - py[j * kCols + i];
                    const double d = dx * dx + dy * dy;
                    if (d < d1)
                    {
                        d2 = d1;
                        d1 = d;
                    }
                    else if (d < d2)
                        d2 = d;
                }
            const double edge = (std::sqrt(d2) - std::sqrt(d1)) * spread * 0.5;
            const double sunNear = std::exp(-std::pow((x - t.sunX) / 420.0, 2));
            // Patches of stronger and weaker light drift over the floor.
            const double patch = 0.55 + 0.45 * std::sin(x / 140.0 + swirl) * std::sin(v / 90.0 + x / 310.0);
            const double a = std::clamp(0.45 * t.dapple * std::exp(-edge * edge / 4.0) * (0.3 + 0.7 * f) *
                                            (0.4 + 0.6 * sunNear) * patch,
                                        0.0, 1.0);
            uint8_t* p = data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
            p[0] = p[1] = p[2] = p[3] = static_cast<uint8_t>(std::lround(255 * a));
        }
    }
    cairo_surface_mark_dirty(mask.surface());
    mask.blur(1.6);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    paint::colour(cr, light);
    cairo_mask_surface(cr, mask.surface(), 0, 0);
    cairo_restore(cr);
}

// Specks drifting in the water, catching the light.
void marineSnow(cairo_t* cr, Random& random)
{
    for (int i = 0; i < 170; ++i)
    {
        const double x = random.range(0, W);
        const double y = random.range(0, H * 0.8);
        const double r = random.range(0.5, 1.9);
        const double a = random.range(0.08, 0.35);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, style::kSeafoam, a);
        cairo_fill(cr);
    }
}

void vignette(cairo_t* cr)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H * 0.45, H * 0.35, W / 2, H * 0.45, W * 0.75);
    paint::stop(g, 0.0, style::kInk, 0.0);
    paint::stop(g, 1.0, style::kInk, 0.5);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

Bytes backdrop(const Theme& t)
{
    Random random(t.seed);
    Canvas canvas(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = canvas.cr();
    waterBody(cr, t, random);
    paint::lightRays(cr, W, H * 0.9, t.sunX, 8, t.seed + 1, t.rays);

    // The far layer, softened a little by the water between.
    Canvas farLayer(static_cast<int>(W), static_cast<int>(H));
    switch (t.far)
    {
    case Far::REEF:
        farReef(farLayer.cr(), t, random);
        break;
    case Far::KELP:
        kelpForest(farLayer.cr(), t, random, 0.0);
        break;
    case Far::WRECK:
        farWreck(farLayer.cr(), t, random);
        break;
    case Far::LAGOON:
        lagoonFar(farLayer.cr(), t, random);
        break;
    case Far::PLAIN:
        farReef(farLayer.cr(), t, random, false);
        break;
    case Far::CAVE:
        break;
    }
    farLayer.blur(1.5);
    cairo_set_source_surface(cr, farLayer.surface(), 0, 0);
    cairo_paint(cr);
    horizonHaze(cr, t);
    sandFloor(cr, t, random);
    floorDapple(canvas, t, random);
    // The map's floor carries the trail of the journey and its pearls.
    if (t.far == Far::PLAIN)
        mapjourney::paintJourney(cr);
    if (t.far == Far::KELP)
        kelpForest(cr, t, random, 1.0);
    if (t.far == Far::CAVE)
        caveWalls(cr, t, random);
    marineSnow(cr, random);
    vignette(cr);
    return canvas.jpeg(style::kJpegQuality);
}
} // namespace

void drawSceneBackdrops(DataTree& tree, ResourceScript& script)
{
    for (const Theme& t : kThemes)
    {
        const std::string file = std::string("bg_") + t.name + ".jpg";
        tree.add("image/" + file, backdrop(t));
        script.add(kScenePart, kSceneHeading, ResourceItem::makeTexture(std::string("bg_") + t.name, file));
    }
}
