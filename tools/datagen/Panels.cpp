// The results and help panel is one wide glass pane with a scallop crest
// over its top rim and strings of pearls along it; the cups are goblets of
// bronze, silver and gold with a shell on the bowl; the sparkle that sweeps
// the results is a warm four-pointed glint from a sheet of small glints.
#include "Panels.h"

#include "Canvas.h"
#include "PaneArt.h"
#include "PsiWriter.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "Texts.h"
#include "WidgetArt.h"

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kSheetWidth = 1024;

// --- the pane ----------------------------------------------------------------
// The panel draws its figures from 320 left of its centre (the cup) to 280
// right (the values), from 140 above (the cup's top; a help page's title
// reaches 180 above) to 225 below (the Ok button's foot); the pane holds that
// with room to spare, and a margin for the shadow and the crest.
constexpr int kPaneW = 700, kPaneH = 460;
constexpr int kPaneMargin = 30;
constexpr double kPaneRadius = 36;

void pearlString(cairo_t* cr, double x1, double x2, double y, double sag, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const double t = (i + 0.5) / count;
        paint::pearl(cr, x1 + (x2 - x1) * t, y + sag * std::sin(kPi * t), 4.2 - 1.2 * std::fabs(t - 0.5));
    }
}

std::unique_ptr<Canvas> resultPane()
{
    const int w = kPaneW + 2 * kPaneMargin, h = kPaneH + 2 * kPaneMargin;
    auto c = std::make_unique<Canvas>(w, h);
    Canvas shape(w, h);
    cairo_t* s = shape.cr();
    cairo_translate(s, kPaneMargin, kPaneMargin);
    paneart::glassPane(s, 0, 0, kPaneW, kPaneH, kPaneRadius);
    // A thin inner line a little inside the rim.
    widgetart::roundedRect(s, 14, 14, kPaneW - 28, kPaneH - 28, kPaneRadius - 12);
    cairo_set_line_width(s, 1.2);
    paint::colour(s, style::kSeafoam, 0.22);
    cairo_stroke(s);
    // The crest: a scallop over the top rim, pearls running off both sides.
    pearlString(s, 90, kPaneW / 2.0 - 46, 2, 8, 9);
    pearlString(s, kPaneW / 2.0 + 46, kPaneW - 90, 2, 8, 9);
    paint::scallop(s, kPaneW / 2.0, 22, 42, 0.78, 0.9, style::kCoralLight, style::kCoral);
    paint::pearl(s, kPaneW / 2.0, 20, 7);
    widgetart::withShadow(c->cr(), shape, 1.4);
    return c;
}

// --- cups --------------------------------------------------------------------
// Drawn from the picture's top-left corner 320 left and 140 above the
// panel's centre, so the cup stands over its name at 230 left.
constexpr int kCupW = 180, kCupH = 136;

using paneart::kBronze;
using paneart::kGold;
using paneart::kSilver;
using paneart::Metal;
using paneart::metalFill;

std::unique_ptr<Canvas> cup(const Metal& m)
{
    auto c = std::make_unique<Canvas>(kCupW, kCupH);
    Canvas shape(kCupW, kCupH);
    cairo_t* s = shape.cr();
    const double cx = kCupW / 2.0;
    // Handles behind the bowl.
    for (int side : {-1, 1})
    {
        cairo_new_path(s);
        cairo_move_to(s, cx + side * 40, 30);
        cairo_curve_to(s, cx + side * 78, 22, cx + side * 78, 72, cx + side * 34, 74);
        cairo_set_line_width(s, 11);
        paint::colour(s, m.dark);
        cairo_stroke_preserve(s);
        cairo_set_line_width(s, 7);
        paint::colour(s, side < 0 ? m.light : m.body);
        cairo_stroke(s);
    }
    // Foot, stem and knot.
    cairo_new_path(s);
    cairo_move_to(s, cx - 40, 126);
    cairo_curve_to(s, cx - 38, 114, cx - 16, 112, cx - 8, 104);
    cairo_line_to(s, cx + 8, 104);
    cairo_curve_to(s, cx + 16, 112, cx + 38, 114, cx + 40, 126);
    cairo_close_path(s);
    metalFill(s, cx - 40, cx + 40, m);
    cairo_rectangle(s, cx - 7, 84, 14, 22);
    metalFill(s, cx - 7, cx + 7, m);
    cairo_arc(s, cx, 93, 10, 0, 2 * kPi);
    metalFill(s, cx - 10, cx + 10, m);
    // The bowl.
    cairo_new_path(s);
    cairo_move_to(s, cx - 48, 16);
    cairo_curve_to(s, cx - 50, 62, cx - 30, 84, cx, 86);
    cairo_curve_to(s, cx + 30, 84, cx + 50, 62, cx + 48, 16);
    cairo_close_path(s);
    metalFill(s, cx - 50, cx + 50, m);
    // Its rim, seen a little from above.
    cairo_save(s);
    cairo_translate(s, cx, 16);
    cairo_scale(s, 48, 7);
    cairo_arc(s, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(s);
    paint::colour(s, m.dark);
    cairo_fill_preserve(s);
    cairo_set_line_width(s, 2);
    paint::colour(s, m.light, 0.9);
    cairo_stroke(s);
    // A shell on the bowl and a shine down its left side.
    paint::scallop(s, cx, 66, 22, 0.8, 0.85, style::mix(m.light, style::kCoralLight, 0.25), m.body);
    cairo_new_path(s);
    cairo_move_to(s, cx - 34, 28);
    cairo_curve_to(s, cx - 36, 50, cx - 26, 66, cx - 16, 74);
    cairo_set_line_width(s, 4);
    paint::colour(s, style::kPearlGlint, 0.55);
    cairo_stroke(s);
    widgetart::withShadow(c->cr(), shape, 0.8);
    return c;
}

// --- glints ------------------------------------------------------------------
// A sheet of 32-pixel glints in four rows: soft dots, rings, four-pointed
// sparkles and streaks, white so the particles colour them. The results'
// sweep takes the sparkle at (32, 64).
constexpr int kGlint = 32;
constexpr int kGlintsPerRow = 4;

void softDot(cairo_t* cr, double cx, double cy, double r)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, double turn)
{
    softDot(cr, cx, cy, r * 0.55);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * kPi / 4;
        const double len = i % 2 == 0 ? r : r * 0.16;
        cairo_line_to(cr, std::sin(a) * len, -std::cos(a) * len);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

std::unique_ptr<Canvas> glints()
{
    auto c = std::make_unique<Canvas>(kGlint * kGlintsPerRow, kGlint * 4);
    cairo_t* cr = c->cr();
    for (int i = 0; i < kGlintsPerRow; ++i)
    {
        const double cx = kGlint * (i + 0.5), h = kGlint / 2.0;
        softDot(cr, cx, h, 6 + 3 * i);
        cairo_arc(cr, cx, kGlint + h, 6 + 2.5 * i, 0, 2 * kPi);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_stroke(cr);
        sparkle(cr, cx, 2 * kGlint + h, 15 - 1.5 * std::fabs(i - 1.0), i == 1 ? 0 : kPi / 4 * (i % 2));
        cairo_save(cr);
        cairo_translate(cr, cx, 3 * kGlint + h);
        cairo_rotate(cr, kPi / 4 * i);
        cairo_scale(cr, 14, 2.5);
        softDot(cr, 0, 0, 1);
        cairo_restore(cr);
    }
    return c;
}

// --- texts -------------------------------------------------------------------
constexpr const char* kPanelTextPart = "lang/results.vrc";
constexpr const char* kPanelTextHeading = "The results panel's texts, in Windows-1251";

struct PanelText
{
    const char* key;
    const char* text;
};
// "AchieveTOP10" takes the place as its one number; a record line reads
// its text, a blank, the holder's name and a full stop.
constexpr PanelText kPanelTexts[] = {
    {"LevelNr", "Level"},
    {"LevelScore", "Level score"},
    {"TotalScore", "Total score"},
    {"LevelTime2", "Time"},
    {"TimeBonus", "Time bonus"},
    {"TimeRecord", "A new best time for this level!"},
    {"NoTimeRecord", "Best time by"},
    {"ScoreRecord", "A new best score for this level!"},
    {"NoScoreRecord", "Best score by"},
    {"AchieveDolphin", "Your dolphin has grown!"},
    {"AchieveSeahorse", "Your seahorse has grown!"},
    {"AchieveSeastar", "Your sea star has grown!"},
    {"AchieveTurtle", "Your turtle has grown!"},
    {"AchieveTOP10", "You are number %i of the top ten!"},
    {"BronzeCup", "Bronze cup"},
    {"SilverCup", "Silver cup"},
    {"GoldCup", "Gold cup"},
};
} // namespace

void drawPanels(DataTree& tree, ResourceScript& script)
{
    SpriteSheet pane(kSheetWidth);
    pane.add("guiResult", resultPane(), (kPaneW + 2 * kPaneMargin) / 2.0, (kPaneH + 2 * kPaneMargin) / 2.0);
    pane.write(tree, script, kPanelPart, kPanelHeading, "gui_result.png", "tex_gui_result");

    SpriteSheet cups(kSheetWidth);
    cups.add("CupBronze", cup(kBronze), 0, 0);
    cups.add("CupSilver", cup(kSilver), 0, 0);
    cups.add("CupGold", cup(kGold), 0, 0);
    cups.write(tree, script, kPanelPart, kPanelHeading, "gui_cups.png", "tex_gui_cups");

    // Loaded by file name and cut by the code, so it needs no items.
    tree.add("image/particles.png", glints()->png());
}

void writePanelParticles(DataTree& tree)
{
    // Sun-gold sparkles thrown off the sweeping emitter, drifting down a
    // little as they pale and fade; endless until the panel stops them.
    particlewriters::PsiDescription d;
    d.emission = 140;
    d.lifetime = -1;
    d.lifeMin = 0.35f;
    d.lifeMax = 0.75f;
    d.direction = 0;
    d.spread = 6.2831855f;
    d.speedMin = 30;
    d.speedMax = 110;
    d.gravityMin = 40;
    d.gravityMax = 120;
    d.radialMin = -30;
    d.radialMax = 10;
    d.sizeStart = 0.9f;
    d.sizeEnd = 0.15f;
    d.sizeVariation = 0.4f;
    d.spinStart = 1.5f;
    d.spinEnd = 4.0f;
    d.spinVariation = 0.5f;
    const float start[4] = {1.0f, 0.86f, 0.45f, 1.0f};
    const float end[4] = {1.0f, 0.97f, 0.8f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        d.colorStart[i] = start[i];
        d.colorEnd[i] = end[i];
    }
    d.colorVariation = 0.3f;
    d.alphaVariation = 0.2f;
    tree.add("data/statistic.psi", particlewriters::EncodePsi(d));
}

void writePanelTexts(ResourceScript& script)
{
    for (const PanelText& t : kPanelTexts)
        script.add(kPanelTextPart, kPanelTextHeading, ResourceItem::makeText(t.key, toCp1251(t.text)));
}
