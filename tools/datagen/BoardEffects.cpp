// The effects of the match-3 board: sparkles, shines, the lightning bolt
// and its spark, the bomb blast, the gold that flies off a cleared cell and
// the score pop-ups. Light effects are drawn for additive blending (their
// colour is what they add), the others for plain alpha blending.
#include "Art.h"
#include "Canvas.h"
#include "Random.h"
#include "Style.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using style::Rgb;
constexpr double kPi = 3.14159265358979323846;
constexpr int kFrame = 64;
constexpr double kC = kFrame / 2.0;
constexpr int kAdditive = 0; // blend bits: colour multiplied, alpha added

// The bolt: frames this tall hang from the hot spot at their top centre.
constexpr int kBoltW = 48;
constexpr int kBoltH = 256;
constexpr int kBoltFrames = 4;
constexpr uint64_t kBoltSeed = 411;
constexpr uint64_t kSparkSeed = 412;

constexpr Rgb kGold = style::hex(0xFFC93C);
constexpr Rgb kGoldDeep = style::hex(0xB8791A);
constexpr Rgb kIce = style::hex(0xBFEFFF);

using DrawFrame = std::function<void(cairo_t*, int frame, double t)>;

std::unique_ptr<Canvas> strip(int frames, int w, int h, const DrawFrame& draw)
{
    auto out = std::make_unique<Canvas>(w * frames, h);
    Canvas& sheet = *out;
    for (int f = 0; f < frames; ++f)
    {
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), f * w, 0);
        cairo_rectangle(sheet.cr(), 0, 0, w, h);
        cairo_clip(sheet.cr());
        draw(sheet.cr(), f, frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0);
        cairo_restore(sheet.cr());
    }
    return out;
}

// A soft round glow of colour c, fading to nothing at radius r.
void softGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    paint::stop(g, 0.0, c, alpha);
    paint::stop(g, 0.35, c, alpha * 0.5);
    paint::stop(g, 1.0, c, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A four-pointed twinkle: thin rays of length r, turned by `turn`.
void twinkle(cairo_t* cr, double x, double y, double r, double turn, Rgb c, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    for (int i = 0; i < 4; ++i)
    {
        const double w = r * (i % 2 == 0 ? 0.13 : 0.09);
        const double len = r * (i % 2 == 0 ? 1.0 : 0.7);
        cairo_move_to(cr, 0, -w);
        cairo_curve_to(cr, len * 0.3, -w * 0.3, len * 0.6, 0, len, 0);
        cairo_curve_to(cr, len * 0.6, 0, len * 0.3, w * 0.3, 0, w);
        cairo_close_path(cr);
        cairo_rotate(cr, kPi / 2);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    paint::stop(g, 0.0, style::kPearlGlint, alpha);
    paint::stop(g, 0.4, c, alpha * 0.9);
    paint::stop(g, 1.0, c, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The Universal's sparkle: a twinkle that flares up and dies, once.
void sparkle(cairo_t* cr, int, double t)
{
    const double up = t < 0.35 ? t / 0.35 : 1.0 - (t - 0.35) / 0.65;
    softGlow(cr, kC, kC, 8 + 14 * up, style::kSeafoam, 0.6 * up);
    twinkle(cr, kC, kC, 6 + 24 * up, t * 1.2, style::kSeafoam, up);
}

// The shine: a ring spreading out with a glint in it, once.
void shine(cairo_t* cr, int, double t)
{
    const double fade = 1.0 - t;
    cairo_set_line_width(cr, 3.0 * fade + 0.5);
    cairo_arc(cr, kC, kC, 6 + 22 * t, 0, 2 * kPi);
    paint::colour(cr, style::kSunlight, 0.8 * fade);
    cairo_stroke(cr);
    const double flare = std::sin(kPi * std::min(1.0, t * 1.4));
    softGlow(cr, kC, kC, 10 + 10 * flare, style::kSunlight, 0.7 * flare);
    twinkle(cr, kC, kC, 8 + 20 * flare, 0.4 + t * 0.8, style::kSunlight, flare);
}

// The spark where a bolt strikes: a hot white core throwing short rays.
void spark(cairo_t* cr, int frame, double)
{
    Random random(kSparkSeed + static_cast<uint64_t>(frame));
    softGlow(cr, kC, kC, 30, style::kLagoon, 0.55);
    const int rays = 7;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < rays; ++i)
    {
        const double a = random.range(0, 2 * kPi);
        const double len = random.range(12, 28);
        const double bend = random.range(-0.35, 0.35);
        cairo_move_to(cr, kC, kC);
        cairo_line_to(cr, kC + std::cos(a + bend) * len * 0.5, kC + std::sin(a + bend) * len * 0.5);
        cairo_line_to(cr, kC + std::cos(a) * len, kC + std::sin(a) * len);
        cairo_set_line_width(cr, 3.0);
        paint::colour(cr, style::kLagoon, 0.7);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        paint::colour(cr, style::kPearlGlint, 0.95);
        cairo_stroke(cr);
    }
    softGlow(cr, kC, kC, 11, style::kPearlGlint, 1.0);
}

// One bolt from the top centre to the bottom centre, jagged by halving.
void bolt(cairo_t* cr, int frame, double)
{
    Random random(kBoltSeed + static_cast<uint64_t>(frame));
    constexpr int kLevels = 6;
    std::vector<double> xs = {kBoltW / 2.0, kBoltW / 2.0};
    for (int level = 0; level < kLevels; ++level)
    {
        std::vector<double> next;
        const double amplitude = 13.0 / (level + 1);
        for (size_t i = 0; i + 1 < xs.size(); ++i)
        {
            next.push_back(xs[i]);
            const double jitter = random.range(-amplitude, amplitude);
            next.push_back(std::clamp((xs[i] + xs[i + 1]) / 2 + jitter, 6.0, kBoltW - 6.0));
        }
        next.push_back(xs.back());
        xs = std::move(next);
    }
    auto path = [&]
    {
        for (size_t i = 0; i < xs.size(); ++i)
        {
            const double y = kBoltH * static_cast<double>(i) / (xs.size() - 1);
            if (i == 0)
                cairo_move_to(cr, xs[i], y);
            else
                cairo_line_to(cr, xs[i], y);
        }
    };
    Canvas glow(kBoltW, kBoltH);
    {
        cairo_t* g = glow.cr();
        for (size_t i = 0; i < xs.size(); ++i)
        {
            const double y = kBoltH * static_cast<double>(i) / (xs.size() - 1);
            if (i == 0)
                cairo_move_to(g, xs[i], y);
            else
                cairo_line_to(g, xs[i], y);
        }
        cairo_set_line_width(g, 7.0);
        paint::colour(g, style::kLagoon, 1.0);
        cairo_stroke(g);
    }
    glow.blur(5.0);
    cairo_set_source_surface(cr, glow.surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    cairo_set_line_width(cr, 3.2);
    paint::colour(cr, style::kSeafoam, 0.95);
    cairo_stroke(cr);
    path();
    cairo_set_line_width(cr, 1.3);
    paint::colour(cr, style::kPearlGlint, 1.0);
    cairo_stroke(cr);
}

// The shock wave: a bright ring with soft edges.
void shockWave(cairo_t* cr)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(kC, kC, 0, kC, kC, kC);
    paint::stop(g, 0.0, style::kSunlight, 0.0);
    paint::stop(g, 0.55, style::kSunlight, 0.15);
    paint::stop(g, 0.82, style::kPearlGlint, 1.0);
    paint::stop(g, 1.0, style::kSunlight, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, kC, kC, kC, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The blast glow: a soft eight-rayed burst that turns as it fades.
void blastGlow(cairo_t* cr)
{
    softGlow(cr, kC, kC, kC, style::kPearlGlint, 0.8);
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * kPi / 4;
        const double len = i % 2 == 0 ? kC : kC * 0.7;
        cairo_move_to(cr, kC + std::cos(a - 0.16) * 6, kC + std::sin(a - 0.16) * 6);
        cairo_line_to(cr, kC + std::cos(a) * len, kC + std::sin(a) * len);
        cairo_line_to(cr, kC + std::cos(a + 0.16) * 6, kC + std::sin(a + 0.16) * 6);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(kC, kC, 0, kC, kC, kC);
    paint::stop(g, 0.0, style::kPearlGlint, 1.0);
    paint::stop(g, 1.0, style::kPearlGlint, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A gold nugget, lit from above.
void nugget(cairo_t* cr, double cx, double cy, double r)
{
    const double pts[7][2] = {{-1.0, 0.1}, {-0.6, -0.7}, {0.1, -0.9}, {0.85, -0.45},
                              {1.0, 0.35}, {0.35, 0.85}, {-0.55, 0.75}};
    for (int i = 0; i < 7; ++i)
    {
        const int j = (i + 1) % 7;
        const double mx = (pts[i][0] + pts[j][0]) / 2 * r, my = (pts[i][1] + pts[j][1]) / 2 * r;
        if (i == 0)
            cairo_move_to(cr, cx + mx, cy + my);
        cairo_curve_to(cr, cx + pts[j][0] * r, cy + pts[j][1] * r, cx + pts[j][0] * r, cy + pts[j][1] * r,
                       cx + (pts[j][0] + pts[(j + 1) % 7][0]) / 2 * r, cy + (pts[j][1] + pts[(j + 1) % 7][1]) / 2 * r);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.05, cx, cy, r * 1.2);
    paint::stop(g, 0.0, style::kSunlight);
    paint::stop(g, 0.45, kGold);
    paint::stop(g, 1.0, kGoldDeep);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, kGoldDeep, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.45, cy - r * 0.3);
    cairo_line_to(cr, cx - r * 0.1, cy - r * 0.55);
    cairo_set_line_width(cr, 2.0);
    paint::colour(cr, style::kPearlGlint, 0.9);
    cairo_stroke(cr);
}

std::unique_ptr<Canvas> goldSprite(bool iced)
{
    Canvas layer(kFrame, kFrame);
    cairo_t* cr = layer.cr();
    nugget(cr, kC, kC + 1, 17);
    if (iced)
    {
        // A cube of ice round the nugget.
        cairo_rectangle(cr, kC - 23, kC - 23, 46, 46);
        cairo_pattern_t* g = cairo_pattern_create_linear(kC - 23, kC - 23, kC + 23, kC + 23);
        paint::stop(g, 0.0, style::kPearlGlint, 0.65);
        paint::stop(g, 0.5, kIce, 0.35);
        paint::stop(g, 1.0, style::kLagoon, 0.55);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::softOutline(cr, style::kShallows, 2.0);
        cairo_new_path(cr);
        cairo_move_to(cr, kC - 18, kC - 8);
        cairo_line_to(cr, kC - 8, kC - 18);
        cairo_move_to(cr, kC - 18, kC + 2);
        cairo_line_to(cr, kC + 2, kC - 18);
        cairo_set_line_width(cr, 2.0);
        paint::colour(cr, style::kPearlGlint, 0.8);
        cairo_stroke(cr);
    }
    auto out = std::make_unique<Canvas>(kFrame, kFrame);
    paint::shadowOf(out->cr(), layer, 0.8);
    cairo_set_source_surface(out->cr(), layer.surface(), 0, 0);
    cairo_paint(out->cr());
    return out;
}

// "+5" and "+3": gold figures with an ink edge and a seafoam glow.
std::unique_ptr<Canvas> scoreSprite(const char* text)
{
    constexpr int kW = 64, kH = 48;
    Canvas layer(kW, kH);
    cairo_t* cr = layer.cr();
    paint::textPath(cr, text, style::kLabelFace, 34, kW / 2.0, kH / 2.0 + 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, kH - 6);
    paint::stop(g, 0.0, style::kSunlight);
    paint::stop(g, 0.5, kGold);
    paint::stop(g, 1.0, style::kReefOrange);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2.4);
    paint::colour(cr, style::kInk, 0.95);
    cairo_stroke(cr);
    auto out = std::make_unique<Canvas>(kW, kH);
    paint::glowOf(out->cr(), layer, 0.6);
    cairo_set_source_surface(out->cr(), layer.surface(), 0, 0);
    cairo_paint(out->cr());
    return out;
}

void addAnimation(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Canvas& sheet,
                  ScriptRect frame, double hotX, double hotY, int frames, double fps, int mode, int blend)
{
    tree.add(std::string("image/") + file, sheet.png());
    const std::string texture = std::string("tex_") + name;
    script.add(kBoardPart, kBoardHeading, ResourceItem::makeTexture(texture, file));
    ResourceItem item = ResourceItem::makeAnimation(name, texture, frame, hotX, hotY, frames, fps, mode);
    item.blend = blend;
    script.add(kBoardPart, kBoardHeading, item);
}

void addSprite(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Canvas& picture,
               int blend)
{
    tree.add(std::string("image/") + file, picture.png());
    const std::string texture = std::string("tex_") + name;
    script.add(kBoardPart, kBoardHeading, ResourceItem::makeTexture(texture, file));
    const double w = picture.width(), h = picture.height();
    ResourceItem item = ResourceItem::makeSprite(name, texture, {0, 0, w, h}, w / 2, h / 2);
    item.blend = blend;
    script.add(kBoardPart, kBoardHeading, item);
}
} // namespace

void drawBoardEffects(DataTree& tree, ResourceScript& script)
{
    const ScriptRect cell{0, 0, kFrame, kFrame};
    addAnimation(tree, script, "aniSplash", "fx_sparkle.png", *strip(8, kFrame, kFrame, sparkle), cell, kC, kC, 8, 16,
                 0, kAdditive);
    addAnimation(tree, script, "aniSijanie", "fx_shine.png", *strip(10, kFrame, kFrame, shine), cell, kC, kC, 10, 20,
                 0, kAdditive);
    addAnimation(tree, script, "aniLihting", "fx_spark.png", *strip(6, kFrame, kFrame, spark), cell, kC, kC, 6, 20,
                 kModeLoop, kAdditive);
    addAnimation(tree, script, "lightning", "fx_bolt.png", *strip(kBoltFrames, kBoltW, kBoltH, bolt),
                 {0, 0, kBoltW, kBoltH}, kBoltW / 2.0, 0, kBoltFrames, 20, kModeLoop, kAdditive);

    Canvas wave(kFrame, kFrame), glow(kFrame, kFrame);
    shockWave(wave.cr());
    blastGlow(glow.cr());
    addSprite(tree, script, "bombwave", "fx_bombwave.png", wave, kAdditive);
    addSprite(tree, script, "bombglow", "fx_bombglow.png", glow, kAdditive);
    addSprite(tree, script, "sprGold", "fx_gold.png", *goldSprite(false), kBlendAlpha);
    addSprite(tree, script, "sprGoldIce", "fx_gold_ice.png", *goldSprite(true), kBlendAlpha);
    addSprite(tree, script, "sprPlus5", "fx_plus5.png", *scoreSprite("+5"), kBlendAlpha);
    addSprite(tree, script, "sprPlus3", "fx_plus3.png", *scoreSprite("+3"), kBlendAlpha);
}
