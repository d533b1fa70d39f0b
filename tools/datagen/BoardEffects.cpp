// The effects of the match-3 board: sparkles, shines, the lightning bolt
// and its spark, the bomb blast, the gold that flies off a cleared cell and
// the score pop-ups. Light effects are drawn for additive blending (their
// colour is what they add), the others for plain alpha blending.
#include "Art.h"
#include "BoardPaint.h"
#include "Canvas.h"
#include "Random.h"
#include "Style.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using boardpaint::addAnimation;
using boardpaint::addSprite;
using boardpaint::kAdditive;
using boardpaint::kFrame;
using boardpaint::kPi;
using boardpaint::softGlow;
using boardpaint::strip;
using boardpaint::twinkle;
using style::Rgb;
constexpr double kC = boardpaint::kCentre;

// The bolt: frames this tall hang from the hot spot at their top centre.
constexpr int kBoltW = 48;
constexpr int kBoltH = 256;
constexpr int kBoltFrames = 4;
// The frame number is added to this seed and to the next one, so each frame gets a shape of its
// own that depends on nothing but its number.
constexpr uint64_t kBoltSeed = 411;
constexpr uint64_t kSparkSeed = 412;

// The Universal's sparkle: a twinkle that flares up and dies, once.
void sparkle(cairo_t* cr, int, double t)
{
    // Rises from 0 to 1 over the first 35% of the run and falls back to 0 over the rest. With t =
    // 0.175 it gives 0.5, and with t = 0.675 it gives 0.5 again on the way down. Both ends give 0,
    // and since it also drives the opacity, the first and last frames of the strip come out empty.
    const double up = t < 0.35 ? t / 0.35 : 1.0 - (t - 0.35) / 0.65;
    softGlow(cr, kC, kC, 8 + 14 * up, style::kSeafoam, 0.6 * up);
    twinkle(cr, kC, kC, 6 + 24 * up, t * 1.2, style::kSeafoam, up);
}

// The shine: a ring spreading out with a glint in it, once.
void shine(cairo_t* cr, int, double t)
{
    const double fade = 1.0 - t;
    // The ring thins from 3.5 to 0.5 while its radius grows from 6 to 28 and its opacity falls to
    // nothing, so the last frame ends without a visible ring.
    cairo_set_line_width(cr, 3.0 * fade + 0.5);
    cairo_arc(cr, kC, kC, 6 + 22 * t, 0, 2 * kPi);
    paint::colour(cr, style::kSunlight, 0.8 * fade);
    cairo_stroke(cr);
    // The glint is over before the ring is: it peaks near t = 0.36 and reaches zero near t = 0.71.
    // The min holds the angle at pi from there on; without it the sine would turn negative and
    // hand negative sizes and opacities to the calls below.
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
        // The three draws stay separate statements in a fixed order, because swapping them or
        // adding one between them changes every ray that follows.
        const double a = random.range(0, 2 * kPi);
        const double len = random.range(12, 28);
        const double bend = random.range(-0.35, 0.35);
        cairo_move_to(cr, kC, kC);
        // The halfway point is swung off the ray's direction by up to 0.35 radians, about 20
        // degrees, which puts a kink in the ray while its tip stays on the direction itself.
        cairo_line_to(cr, kC + std::cos(a + bend) * len * 0.5, kC + std::sin(a + bend) * len * 0.5);
        cairo_line_to(cr, kC + std::cos(a) * len, kC + std::sin(a) * len);
        cairo_set_line_width(cr, 3.0);
        paint::colour(cr, style::kLagoon, 0.7);
        // Keeps the path, so the thin bright stroke below runs along the middle of this wider
        // coloured one.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        paint::colour(cr, style::kPearlGlint, 0.95);
        cairo_stroke(cr);
    }
    // Drawn last so that it covers the point where all the rays meet.
    softGlow(cr, kC, kC, 11, style::kPearlGlint, 1.0);
}

// One bolt from the top centre to the bottom centre, jagged by halving.
void bolt(cairo_t* cr, int frame, double)
{
    Random random(kBoltSeed + static_cast<uint64_t>(frame));
    constexpr int kLevels = 6;
    // Both ends start in the middle of the frame, and no pass moves them. The top therefore stays
    // at x = 24, under the hot spot given in drawBoardEffects, whatever the seed.
    std::vector<double> xs = {kBoltW / 2.0, kBoltW / 2.0};
    for (int level = 0; level < kLevels; ++level)
    {
        std::vector<double> next;
        // Each pass puts a shifted midpoint into every gap, taking the point count from 2 through
        // 3, 5, 9, 17 and 33 to 65. The shift shrinks from 13 to 6.5 and on to about 2.2, so early
        // passes set the large bends and later ones add fine jags.
        const double amplitude = 13.0 / (level + 1);
        for (size_t i = 0; i + 1 < xs.size(); ++i)
        {
            next.push_back(xs[i]);
            const double jitter = random.range(-amplitude, amplitude);
            // Holding x between 6 and 42 leaves room at the sides for the width of the strokes.
            next.push_back(std::clamp((xs[i] + xs[i + 1]) / 2 + jitter, 6.0, kBoltW - 6.0));
        }
        next.push_back(xs.back());
        xs = std::move(next);
    }
    auto path = [&]
    {
        for (size_t i = 0; i < xs.size(); ++i)
        {
            // Spreads the points evenly from top to bottom: with 65 of them they lie 4 pixels
            // apart, from 0 to 256.
            const double y = kBoltH * static_cast<double>(i) / (xs.size() - 1);
            if (i == 0)
                cairo_move_to(cr, xs[i], y);
            else
                cairo_line_to(cr, xs[i], y);
        }
    };
    // The halo gets a canvas of its own, one frame in size, so that the blur touches neither the
    // sharp strokes nor the neighbouring frames in the strip.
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
    // The stroke above used up the path, so it is built again for the thin core.
    path();
    cairo_set_line_width(cr, 1.3);
    paint::colour(cr, style::kPearlGlint, 1.0);
    cairo_stroke(cr);
}

// The shock wave: a bright ring with soft edges.
void shockWave(cairo_t* cr)
{
    // The opacity is zero at the centre, full at 82% of the radius and zero again at the rim, so
    // the edge of the filled circle never shows.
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
        // Rays stand 45 degrees apart, the even ones at full length and the odd ones at 70%. All
        // eight gather in one path and are filled together under a gradient that fades towards the
        // tips. The picture itself is still; no turning or fading is drawn here.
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

// Nugget and ice go onto a layer first, so the shadow is made from their joint shape. The caller
// owns the returned canvas.
std::unique_ptr<Canvas> goldSprite(bool iced)
{
    Canvas layer(kFrame, kFrame);
    cairo_t* cr = layer.cr();
    boardpaint::goldNugget(cr, kC, kC + 1, 17);
    // A cube of ice round the nugget.
    if (iced)
        boardpaint::iceBlock(cr, kC - 23, kC - 23, 46);
    auto out = std::make_unique<Canvas>(kFrame, kFrame);
    // The shadow has to be laid down before the layer is painted, or it would cover the gold.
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
    paint::stop(g, 0.5, style::kGold);
    paint::stop(g, 1.0, style::kReefOrange);
    cairo_set_source(cr, g);
    // Keeps the letter outlines for the ink stroke, which is centred on them and so covers 1.2
    // pixels of gold on the inner side.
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

} // namespace

// Paints every effect and registers it under its name. For animations, the frame count and frame
// size given to strip must match those given to addAnimation, since nothing here compares them.
// The sparkle and the shine each last half a second (8 frames at 16 and 10 at 20 per second),
// while the spark and the bolt loop.
void drawBoardEffects(DataTree& tree, ResourceScript& script)
{
    const ScriptRect cell{0, 0, kFrame, kFrame};
    addAnimation(tree, script, "aniSplash", "fx_sparkle.png", *strip(8, kFrame, kFrame, sparkle), cell, kC, kC, 8, 16,
                 0, kAdditive);
    addAnimation(tree, script, "aniSijanie", "fx_shine.png", *strip(10, kFrame, kFrame, shine), cell, kC, kC, 10, 20,
                 0, kAdditive);
    addAnimation(tree, script, "aniLihting", "fx_spark.png", *strip(6, kFrame, kFrame, spark), cell, kC, kC, 6, 20,
                 kModeLoop, kAdditive);
    // The hot spot is the middle of the top edge, not the centre as for the other animations, so
    // the bolt hangs down from the place it is put.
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
