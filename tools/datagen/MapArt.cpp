// The level map's pictures: the pearls lie on a small scallop shell whose
// metal tells the cup won (natural shell for none, then bronze, silver and
// gold), with a soft twinkling glow for popping in and for the mouse; the
// statistics panel is one wide glass pane in three insets, and each
// achievement ladder is a round medallion with its animal, in weathered
// stone until it is won and then in bronze, silver and gold.
#include "Canvas.h"
#include "MapData.h"
#include "PaneArt.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "WidgetArt.h"

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kFrame = 64;
// The floor point of a pearl frame (the game's hot spot) and the pearl's
// middle above it.
constexpr double kFloorX = 32, kFloorY = 39;
constexpr double kPearlY = 27, kPearlR = 11;
constexpr int kGlowFrames = 12;

using paneart::kBronze;
using paneart::kGold;
using paneart::kSilver;
using paneart::Metal;
const Metal kShell = {style::kCoralLight, style::mix(style::kCoral, style::kSand, 0.4), style::kCoralDeep};
const Metal kStone = {style::hex(0xB8C2C8), style::hex(0x7D8A94), style::hex(0x3E4A56)};

// Frame f of the pearl strip: a pearl resting in a shell of that metal.
void pearlFrame(cairo_t* cr, double ox, const Metal& m)
{
    cairo_save(cr);
    cairo_translate(cr, ox, 0);
    // The shell's ribbed cup under the pearl.
    cairo_move_to(cr, kFloorX - 20, kFloorY - 8);
    cairo_curve_to(cr, kFloorX - 18, kFloorY + 4, kFloorX + 18, kFloorY + 4, kFloorX + 20, kFloorY - 8);
    cairo_curve_to(cr, kFloorX + 10, kFloorY - 3, kFloorX - 10, kFloorY - 3, kFloorX - 20, kFloorY - 8);
    cairo_close_path(cr);
    paneart::metalFill(cr, kFloorX - 20, kFloorX + 20, m, 1.5);
    for (int rib = -2; rib <= 2; ++rib)
    {
        cairo_move_to(cr, kFloorX + rib * 3.0, kFloorY + 1);
        cairo_line_to(cr, kFloorX + rib * 7.5, kFloorY - 6);
    }
    cairo_set_line_width(cr, 1);
    paint::colour(cr, m.dark, 0.5);
    cairo_stroke(cr);
    paint::pearl(cr, kFloorX, kPearlY, kPearlR);
    cairo_restore(cr);
}

std::unique_ptr<Canvas> pearlStrip()
{
    auto c = std::make_unique<Canvas>(4 * kFrame, kFrame);
    const Metal* metals[4] = {&kShell, &kBronze, &kSilver, &kGold};
    for (int f = 0; f < 4; ++f)
        pearlFrame(c->cr(), f * kFrame, *metals[f]);
    return c;
}

// Frame f of the glow: a soft halo round the pearl with four rays turning
// and twinkling, one turn of a quarter over the twelve frames.
std::unique_ptr<Canvas> glowStrip()
{
    auto c = std::make_unique<Canvas>(kGlowFrames * kFrame, kFrame);
    cairo_t* cr = c->cr();
    for (int f = 0; f < kGlowFrames; ++f)
    {
        const double cx = f * kFrame + kFloorX, cy = kPearlY;
        const double t = static_cast<double>(f) / kGlowFrames;
        const double pulse = 0.75 + 0.25 * std::cos(2 * kPi * t);
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 27);
        paint::stop(halo, 0, style::kPearlGlint, 0.85 * pulse);
        paint::stop(halo, 0.45, style::kSunlight, 0.45 * pulse);
        paint::stop(halo, 1, style::kSeafoam, 0);
        cairo_set_source(cr, halo);
        cairo_arc(cr, cx, cy, 27, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
        for (int r = 0; r < 4; ++r)
        {
            const double a = r * kPi / 2 + t * kPi / 2;
            const double len = (r % 2 ? 20 : 27) * pulse;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, -2.2);
            cairo_line_to(cr, len, 0);
            cairo_line_to(cr, 0, 2.2);
            cairo_close_path(cr);
            cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, len, 0);
            paint::stop(ray, 0, style::kPearlGlint, 0.9);
            paint::stop(ray, 1, style::kPearlGlint, 0);
            cairo_set_source(cr, ray);
            cairo_fill(cr);
            cairo_pattern_destroy(ray);
            cairo_restore(cr);
        }
    }
    return c;
}

// --- the statistics pane -----------------------------------------------------
// The panel writes the top ten from 450 left of its centre to 95 left (the
// scores), the cups below it down to 275, the ladders from 70 right of its
// centre (their medallions) to about 450 right, its titles 305 above and its
// Ok button 335 below: the pane holds it all in three insets.
constexpr int kPaneW = 980, kPaneH = 736, kPaneMargin = 16;
constexpr double kPaneRadius = 40;

void inset(cairo_t* cr, double x, double y, double w, double h)
{
    widgetart::roundedRect(cr, x, y, w, h, 22);
    paint::colour(cr, style::kAbyss, 0.32);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    paint::colour(cr, style::kSeafoam, 0.3);
    cairo_stroke(cr);
}

std::unique_ptr<Canvas> achievePane()
{
    const int w = kPaneW + 2 * kPaneMargin, h = kPaneH + 2 * kPaneMargin;
    auto c = std::make_unique<Canvas>(w, h);
    Canvas shape(w, h);
    cairo_t* s = shape.cr();
    cairo_translate(s, kPaneMargin, kPaneMargin);
    paneart::glassPane(s, 0, 0, kPaneW, kPaneH, kPaneRadius);
    // Insets in pane pixels; the pane's centre is (490, 368).
    const double cx = kPaneW / 2.0, cy = kPaneH / 2.0;
    inset(s, cx - 472, cy - 340, 432, 345); // the top ten
    inset(s, cx - 472, cy + 30, 432, 262);  // the cups
    inset(s, cx + 22, cy - 340, 450, 632);  // the ladders
    for (int row = 0; row < 10; ++row)
        paneart::groove(s, cx - 455, cx - 60, cy - 250 + 25 * row + 24, 0.8);
    paint::pearl(s, cx, 14, 7);
    paint::pearl(s, cx - 24, 12, 4.5);
    paint::pearl(s, cx + 24, 12, 4.5);
    widgetart::withShadow(c->cr(), shape, 1.4);
    return c;
}

// --- the ladders -------------------------------------------------------------
// A medallion of 150 x 150; its hot spot lies 31 left of the picture and 38
// down, so at the panel's scale of 0.66 the medallion's middle stands 70
// right of where the panel draws it and 24 below, beside its texts.
constexpr int kMedal = 150;
constexpr double kMedalHotX = -31, kMedalHotY = 38;
constexpr double kMedalR = 62;

void dolphin(cairo_t* cr)
{
    // An arching leap: the back, the melon and the short beak, the belly
    // back to the tail stock, then the flukes, the dorsal and a flipper;
    // drawn a little smaller so the flukes stay on the medallion's face.
    cairo_scale(cr, 0.84, 0.84);
    cairo_move_to(cr, -44, 20);
    cairo_curve_to(cr, -30, -8, 0, -30, 28, -20);
    cairo_curve_to(cr, 36, -17, 40, -14, 50, -13);
    cairo_line_to(cr, 51, -8);
    cairo_curve_to(cr, 42, -6, 36, -4, 30, -1);
    cairo_curve_to(cr, 10, 10, -18, 18, -36, 26);
    cairo_close_path(cr);
    cairo_move_to(cr, -38, 22);
    cairo_curve_to(cr, -46, 12, -52, 8, -60, 8);
    cairo_curve_to(cr, -54, 18, -52, 24, -48, 28);
    cairo_curve_to(cr, -54, 32, -58, 38, -60, 44);
    cairo_curve_to(cr, -50, 40, -42, 34, -36, 28);
    cairo_close_path(cr);
    cairo_move_to(cr, -8, -24);
    cairo_curve_to(cr, -8, -33, -4, -40, 6, -43);
    cairo_curve_to(cr, 3, -35, 6, -29, 12, -25);
    cairo_close_path(cr);
    cairo_move_to(cr, 8, 3);
    cairo_curve_to(cr, 6, 10, 2, 16, -2, 19);
    cairo_curve_to(cr, 8, 17, 14, 11, 18, 5);
    cairo_close_path(cr);
}

void seahorse(cairo_t* cr)
{
    cairo_move_to(cr, 4, -46);
    cairo_curve_to(cr, 22, -48, 30, -34, 20, -26);
    cairo_line_to(cr, 36, -22);
    cairo_line_to(cr, 20, -16);
    cairo_curve_to(cr, 26, 0, 20, 20, 6, 28);
    cairo_curve_to(cr, -8, 36, -2, 50, 12, 44);
    cairo_curve_to(cr, 6, 56, -20, 52, -16, 34);
    cairo_curve_to(cr, -12, 18, 0, 10, -6, -6);
    cairo_curve_to(cr, -12, -20, -10, -40, 4, -46);
    cairo_close_path(cr);
}

void seastar(cairo_t* cr)
{
    for (int i = 0; i < 10; ++i)
    {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? 18 : 48;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

void turtle(cairo_t* cr)
{
    cairo_save(cr);
    cairo_scale(cr, 1.0, 0.78);
    cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 42, -4, 11, 0, 2 * kPi);
    for (int side : {-1, 1})
        for (int end : {-1, 1})
        {
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, end * 22, side * 30);
            cairo_rotate(cr, end * side * 0.6);
            cairo_scale(cr, 1.0, 0.5);
            cairo_arc(cr, 0, 0, 13, 0, 2 * kPi);
            cairo_restore(cr);
        }
}

using Figure = void (*)(cairo_t*);

std::unique_ptr<Canvas> medallion(Figure figure, const Metal& m, bool won)
{
    auto c = std::make_unique<Canvas>(kMedal, kMedal);
    Canvas shape(kMedal, kMedal);
    cairo_t* s = shape.cr();
    const double cx = kMedal / 2.0, cy = kMedal / 2.0;
    cairo_arc(s, cx, cy, kMedalR, 0, 2 * kPi);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - 20, cy - 24, 4, cx, cy, kMedalR);
    paint::stop(face, 0, m.light);
    paint::stop(face, 0.55, m.body);
    paint::stop(face, 1, m.dark);
    cairo_set_source(s, face);
    cairo_fill_preserve(s);
    cairo_pattern_destroy(face);
    cairo_set_line_width(s, 5);
    paint::colour(s, m.dark, 0.9);
    cairo_stroke(s);
    cairo_arc(s, cx, cy, kMedalR - 8, 0, 2 * kPi);
    cairo_set_line_width(s, 1.5);
    paint::colour(s, m.light, 0.7);
    cairo_stroke(s);
    // The animal, raised out of the face.
    cairo_save(s);
    cairo_translate(s, cx, cy);
    figure(s);
    cairo_restore(s);
    paint::colour(s, won ? m.light : style::mix(m.dark, m.body, 0.4), won ? 1.0 : 0.9);
    cairo_fill_preserve(s);
    paint::softOutline(s, m.dark, 2.0);
    cairo_new_path(s);
    if (won)
        for (int i = 0; i < 3; ++i)
            paint::pearl(s, cx - 18 + 18 * i, cy + kMedalR - 12, 4);
    widgetart::withShadow(c->cr(), shape, 1.0);
    return c;
}
} // namespace

void drawMapArt(DataTree& tree, ResourceScript& script)
{
    tree.add("image/pearls.png", pearlStrip()->png());
    script.add(kMapPart, kMapHeading, ResourceItem::makeTexture("pearls", "pearls.png"));
    tree.add("image/pearls_sel.png", glowStrip()->png());
    script.add(kMapPart, kMapHeading, ResourceItem::makeTexture("pearls_sel", "pearls_sel.png"));

    SpriteSheet pane(1024);
    pane.add("guiAchieve", achievePane(), (kPaneW + 2 * kPaneMargin) / 2.0, (kPaneH + 2 * kPaneMargin) / 2.0);
    pane.write(tree, script, kMapPart, kMapHeading, "gui_achieve.png", "tex_gui_achieve");

    const char* names[4] = {"Dolphin", "Seahorse", "Seastar", "Turtle"};
    const Figure figures[4] = {dolphin, seahorse, seastar, turtle};
    const char* grades[4] = {"Gray", "Bronze", "Silver", "Gold"};
    const Metal* metals[4] = {&kStone, &kBronze, &kSilver, &kGold};
    SpriteSheet ladders(1024);
    for (int l = 0; l < 4; ++l)
        for (int g = 0; g < 4; ++g)
            ladders.add(std::string(names[l]) + grades[g], medallion(figures[l], *metals[g], g > 0), kMedalHotX,
                        kMedalHotY);
    ladders.write(tree, script, kMapPart, kMapHeading, "gui_ladders.png", "tex_gui_ladders");
}
