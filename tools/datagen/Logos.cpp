// The start-up pictures. They are drawn at screen size and stored at the
// logo size, which the logo screen stretches back to the full screen.
#include "Art.h"
#include "Canvas.h"
#include "Random.h"

#include <cmath>
#include <utility>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double W = style::kScreenW;
constexpr double H = style::kScreenH;

constexpr uint64_t kTitleSeed = 11;
constexpr uint64_t kMarkSeed = 23;
constexpr uint64_t kReefSeed = 37;

constexpr const char* kTitle = "Tidewander";
constexpr const char* kEngineMark = "vorn";
constexpr const char* kEngineLine = "E N G I N E";

// Stores a screen-sized picture at the logo size.
Bytes asLogo(const Canvas& screen)
{
    Canvas logo(style::kLogoW, style::kLogoH);
    cairo_t* cr = logo.cr();
    cairo_scale(cr, style::kLogoW / W, style::kLogoH / H);
    cairo_set_source_surface(cr, screen.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    return logo.jpeg(style::kJpegQuality);
}

// The open shell with its pearl, glowing; the pearl sits at (cx, cy).
void shellWithPearl(cairo_t* cr, double cx, double cy, double size)
{
    Canvas glowLayer(static_cast<int>(W), static_cast<int>(H));
    cairo_arc(glowLayer.cr(), cx, cy, size * 0.5, 0, 2 * kPi);
    paint::colour(glowLayer.cr(), style::kPearlGlint);
    cairo_fill(glowLayer.cr());
    paint::blurredCopy(cr, glowLayer, 0, 0, size * 0.45, style::kSeafoam, 0.55);
    paint::blurredCopy(cr, glowLayer, 0, 0, size * 0.15, style::kSunlight, 0.5);

    // Upper valve behind the pearl, tipped back.
    paint::scallop(cr, cx, cy + size * 0.5, size * 1.4, 1.1, 0.88, style::kCoralLight, style::kCoralDeep);
    paint::pearl(cr, cx, cy, size * 0.4);
    // Lower valve in front: a shallow bowl.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + size * 0.48);
    cairo_scale(cr, size * 1.4, size * 0.55);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy + size * 0.48, 0, cy + size * 0.95);
    paint::stop(g, 0.0, style::kCoral);
    paint::stop(g, 1.0, style::mix(style::kCoralDeep, style::kInk, 0.3));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kCoralDeep, 3.0);
    cairo_new_path(cr);
    // Its ribs run down to the hinge.
    cairo_set_line_width(cr, size * 0.025);
    for (int i = 1; i < 12; ++i)
    {
        const double u = i / 12.0 * 2 - 1;
        cairo_move_to(cr, cx + u * size * 1.32, cy + size * 0.5);
        cairo_line_to(cr, cx + u * size * 0.18, cy + size * 1.0);
        paint::colour(cr, paint::outlineOf(style::kCoralDeep), 0.3);
        cairo_stroke(cr);
    }
    // Its lip catches the light.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + size * 0.48);
    cairo_scale(cr, size * 1.4, size * 0.55);
    cairo_arc(cr, 0, 0, 0.97, 0.05 * kPi, 0.95 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, size * 0.04);
    paint::colour(cr, style::kCoralLight, 0.8);
    cairo_stroke(cr);
}

// A small fish silhouette facing right (flip < 0 faces left).
void fish(cairo_t* cr, double x, double y, double length, double flip, style::Rgb c, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, flip * length, length);
    cairo_move_to(cr, 0.5, 0);
    cairo_curve_to(cr, 0.35, -0.22, -0.15, -0.22, -0.32, 0);
    cairo_line_to(cr, -0.5, -0.16);
    cairo_line_to(cr, -0.45, 0);
    cairo_line_to(cr, -0.5, 0.16);
    cairo_line_to(cr, -0.32, 0);
    cairo_curve_to(cr, -0.15, 0.2, 0.35, 0.2, 0.5, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    paint::colour(cr, c, alpha);
    cairo_fill(cr);
}

// A nautilus cut open to show its pearly chambers: the engine's mark.
void nautilus(cairo_t* cr, double cx, double cy, double radius)
{
    constexpr int kChambers = 22;
    constexpr double kGrowth = 0.175; // per radian of the logarithmic spiral
    constexpr double kEnd = 6 * kPi;  // the aperture faces right
    constexpr double kTilt = -0.35;
    constexpr int kSteps = 240;
    auto r = [&](double t) { return radius * std::exp(kGrowth * (t - kEnd)); };
    auto at = [&](double t, double f = 1.0)
    { return std::make_pair(std::cos(t) * r(t) * f, std::sin(t) * r(t) * f); };

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kTilt);
    // The silhouette: one turn of the outer whorl, closed by the aperture.
    cairo_new_path(cr);
    for (int i = 0; i <= kSteps; ++i)
    {
        auto [x, y] = at(kEnd - 2 * kPi + 2 * kPi * i / kSteps);
        cairo_line_to(cr, x, y);
    }
    const double outer = r(kEnd), inner = r(kEnd - 2 * kPi);
    cairo_curve_to(cr, outer * 0.98, outer * 0.18, inner * 1.25, inner * 0.35, inner, 0);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(
        radius * style::kLightX * 0.5, radius * style::kLightY * 0.5, radius * 0.05, 0, 0, radius * 1.05);
    paint::stop(g, 0.0, style::kPearlGlint);
    paint::stop(g, 0.55, style::kPearl);
    paint::stop(g, 1.0, style::kPearlShade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kPearlShade, radius * 0.025);
    cairo_new_path(cr);
    // The chamber walls, curving back from the outer wall to the inner whorl.
    cairo_set_line_width(cr, radius * 0.02);
    for (int k = 1; k <= kChambers; ++k)
    {
        const double t = kEnd - 0.5 - (k - 1) * (4 * kPi - 0.6) / kChambers;
        const double ro = r(t), ri = r(t - 2 * kPi);
        const double mid = (ro + ri) / 2;
        cairo_move_to(cr, std::cos(t) * ro * 0.98, std::sin(t) * ro * 0.98);
        cairo_curve_to(cr, std::cos(t - 0.18) * mid, std::sin(t - 0.18) * mid,
                       std::cos(t - 0.12) * (ri * 1.1), std::sin(t - 0.12) * (ri * 1.1), std::cos(t) * ri,
                       std::sin(t) * ri);
        paint::colour(cr, style::kCoral, 0.6);
        cairo_stroke(cr);
    }
    // The inner whorl.
    cairo_new_path(cr);
    for (int i = 0; i <= 2 * kSteps; ++i)
    {
        auto [x, y] = at(kEnd - 4 * kPi + 2 * kPi * i / kSteps);
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, radius * 0.03);
    paint::colour(cr, paint::outlineOf(style::kPearlShade), 0.8);
    cairo_stroke(cr);
    // Light along the upper rim.
    cairo_new_path(cr);
    for (int i = kSteps * 9 / 16; i <= kSteps * 15 / 16; ++i)
    {
        auto [x, y] = at(kEnd - 2 * kPi + 2 * kPi * i / kSteps, 0.95);
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, radius * 0.04);
    paint::colour(cr, style::kPearlGlint, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void backdrop(cairo_t* cr, uint64_t seed, double rayStrength)
{
    paint::water(cr, W, H);
    paint::lightRays(cr, W, H, W * 0.5, 11, seed, rayStrength);
}

// The title picture: the game's name over the pearl in its shell.
void drawTitle(Canvas& c)
{
    cairo_t* cr = c.cr();
    backdrop(cr, kTitleSeed, 0.55);
    paint::seaFloor(cr, W, H, H * 0.7, kTitleSeed);
    Random random(kTitleSeed);
    for (int i = 0; i < 7; ++i)
    {
        const double x = random.range(60, 964);
        const double y = random.range(330, 470);
        const double length = random.range(28, 46);
        const double facing = random.unit() < 0.5 ? -1 : 1;
        fish(cr, x, y, length, facing, style::mix(style::kDeepWater, style::kInk, 0.4), 0.55);
    }
    paint::bubbleTrail(cr, 140, 220, 110, 480, 14, 16, kTitleSeed + 1);
    paint::bubbleTrail(cr, 780, 180, 120, 500, 16, 18, kTitleSeed + 2);
    shellWithPearl(cr, W * 0.5, H * 0.64, 120);
    paint::pearlLettering(cr, W, H, kTitle, style::kTitleFace, 124, W * 0.5, H * 0.34);
}

// The engine's mark: a nautilus and the engine's name.
void drawEngineMark(Canvas& c)
{
    cairo_t* cr = c.cr();
    backdrop(cr, kMarkSeed, 0.35);
    // A dark vignette so the mark stands alone.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H * 0.45, H * 0.2, W / 2, H * 0.45, H * 0.85);
    paint::stop(v, 0.0, style::kAbyss, 0.0);
    paint::stop(v, 1.0, style::kAbyss, 0.75);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);

    Canvas layer(static_cast<int>(W), static_cast<int>(H));
    cairo_arc(layer.cr(), W / 2, H * 0.4, 150, 0, 2 * kPi);
    paint::colour(layer.cr(), style::kPearl);
    cairo_fill(layer.cr());
    paint::blurredCopy(cr, layer, 0, 0, 60, style::kLagoon, 0.35);
    nautilus(cr, W / 2, H * 0.41, 190);
    paint::bubbleTrail(cr, W / 2 + 120, 60, 60, 200, 7, 10, kMarkSeed);
    paint::pearlLettering(cr, W, H, kEngineMark, style::kLabelFace, 120, W / 2, H * 0.77);
    paint::textPath(cr, kEngineLine, style::kLabelFace, 30, W / 2, H * 0.86);
    paint::colour(cr, style::kSeafoam, 0.85);
    cairo_fill(cr);
}

// The quiet picture after the logos: looking up from the reef to the light.
void drawReef(Canvas& c)
{
    cairo_t* cr = c.cr();
    backdrop(cr, kReefSeed, 0.8);
    // The surface, rippling far above.
    for (int i = 0; i < 5; ++i)
    {
        cairo_move_to(cr, 0, 40 + i * 22);
        for (int x = 0; x <= 1024; x += 16)
            cairo_line_to(cr, x, 40 + i * 22 + std::sin(x * 0.021 + i * 1.7) * (6 - i));
        cairo_set_line_width(cr, 3.0 - i * 0.45);
        paint::colour(cr, style::kSunlight, 0.22 - i * 0.035);
        cairo_stroke(cr);
    }
    Random random(kReefSeed);
    // A school of fish turning through the light.
    for (int i = 0; i < 34; ++i)
    {
        const double t = i / 34.0;
        const double x = 220 + t * 620 + random.range(-30, 30);
        const double y = 300 - std::sin(t * kPi) * 120 + random.range(-28, 28);
        fish(cr, x, y, random.range(22, 34), 1, style::mix(style::kMidWater, style::kInk, 0.5), 0.75);
    }
    // Kelp swaying up from the floor at both sides.
    for (int k = 0; k < 9; ++k)
    {
        const double base = k < 5 ? 40 + k * 42 : 1024 - 40 - (k - 5) * 46;
        const double height = random.range(300, 520);
        const double width = random.range(12, 20);
        const double sway = random.range(16, 30);
        const double depth = random.range(0.2, 0.5);
        paint::kelp(cr, base, H, height, width, sway, k * 1.3,
                    style::mix(style::kKelpDark, style::kDeepWater, depth));
    }
    paint::seaFloor(cr, W, H, H * 0.8, kReefSeed);
    paint::bubbleTrail(cr, 470, 260, 90, 440, 18, 14, kReefSeed + 1);
    shellWithPearl(cr, W * 0.5, H * 0.84, 62);
}
} // namespace

void drawLogo(DataTree& tree)
{
    Canvas title(static_cast<int>(W), static_cast<int>(H));
    drawTitle(title);
    const Bytes titleLogo = asLogo(title);
    Canvas mark(static_cast<int>(W), static_cast<int>(H));
    drawEngineMark(mark);
    const Bytes markLogo = asLogo(mark);
    Canvas reef(static_cast<int>(W), static_cast<int>(H));
    drawReef(reef);

    tree.add("fsdata/splash1.jpg", titleLogo);
    tree.add("fsdata/splash2.jpg", markLogo);
    // What the program entry makes of them at every start, so the tree is
    // complete before the game has run once.
    tree.add("logo/logo1.jpg", markLogo);
    tree.add("logo/logo2.jpg", titleLogo);
    tree.add("image/logo7.jpg", asLogo(reef));
}
