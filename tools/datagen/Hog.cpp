// The hidden-object game's data: everyday things lost on the sea floor
// (an anchor, a bottle with a message, a key, a compass, a spyglass, a
// teacup...), the canvas sail that lists what is still to be found, the
// heroine's three tutorial tips with their chime, and the test levels that
// hide the items among the scenery of the reef and the wreck.
#include "Canvas.h"
#include "Figure.h"
#include "PuzzleData.h"
#include "Sounds.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "Texts.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using style::Rgb;
constexpr double kPi = 3.14159265358979323846;

// --- the items ---------------------------------------------------------------

// Items lie under water: a touch of the water's colour over every one.
constexpr double kWaterTint = 0.14;
// Room round each picture for its shadow, which falls down and right.
constexpr int kShadowRoom = 6;
// The item sheet's width.
constexpr int kSheetW = 512;
// One z for the whole item sheet and for the sail's sprite, so changing it moves both at once.
constexpr double kItemZ = 0.5;

// The palette is worked out at compile time, which holds only while style::hex and style::mix stay
// constexpr. The iron takes in some of the water's colour here, and the tint that itemPicture lays
// over every item comes on top of that.
constexpr Rgb kIron = style::mix(style::hex(0x6E6A72), style::kMidWater, 0.25);
constexpr Rgb kRust = style::hex(0xA8563A);
constexpr Rgb kBrass = style::hex(0xD9A441);
constexpr Rgb kBrassDark = style::mix(style::hex(0x8A5A1E), style::kInk, 0.15);
constexpr Rgb kBronze = style::hex(0xB0743A);
constexpr Rgb kLeather = style::hex(0x8A5433);
constexpr Rgb kLeatherDark = style::hex(0x4E2A1C);
constexpr Rgb kLeatherLight = style::hex(0xC28456);
constexpr Rgb kBottleGreen = style::hex(0x3FA36B);
constexpr Rgb kPorcelain = style::hex(0xF4F1EA);
constexpr Rgb kChinaBlue = style::hex(0x3561B8);
constexpr Rgb kSilver = style::hex(0xC9D3DC);
constexpr Rgb kGem = style::hex(0xE23A5A);
constexpr Rgb kParchment = style::hex(0xEBD9A8);

using Painter = std::function<void(cairo_t*, double w, double h)>;

// One row of the items() table. The sprite name is the link to the levels: a Placed entry refers
// to an item by this text, so a renamed item must be renamed in writeLevels too. The painter is
// called with w - 2 and h - 2, not with w and h themselves.
struct Item
{
    const char* sprite;
    int w, h; // of the thing itself; the picture adds room for its shadow
    Painter paint;
};

// cairo_fill uses up the current path, so a caller may begin its next arc or rectangle straight
// away. To fill and then stroke the same shape, the shape has to be laid down again, as glasses
// and lantern do.
void rgbaFill(cairo_t* cr, Rgb c, double a = 1.0)
{
    paint::colour(cr, c, a);
    cairo_fill(cr);
}

// Fills the path lit from the upper left, then outlines it softly.
void litFill(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double outline = 1.6)
{
    // The two points are the ends of the light's line, from the bright end to the inked end.
    // Callers that give both the same x get shading straight down, which suits tubes, shafts and
    // bands; a diagonal pair suits round bodies. Painters go on to the next arc without
    // cairo_new_path, so they count on the path being used up here.
    figure::shade(cr, style::mix(c, style::kSunlight, 0.45), c, style::mix(c, style::kInk, 0.45), x0, y0, x1,
                  y1, outline);
}

// A highlight must come after the shape it sits on, as it is simply a pale ellipse blended over
// what is already there.
void glint(cairo_t* cr, double x, double y, double rx, double ry, double angle, double alpha = 0.8)
{
    figure::ellipsePath(cr, x, y, rx, ry, angle);
    rgbaFill(cr, style::kPearlGlint, alpha);
}

void anchor(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shank, stock and curved arms are three open pieces of one path, stroked again at each width.
    // Widest goes first: 7.5 under 5.0 leaves 1.25 pixels of outline showing on either side, and
    // the 1.6 stroke then runs down the middle as a lit edge. In any other order the wide strokes
    // would bury the narrow ones.
    auto frame = [&](double width, Rgb c)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, h * 0.2);
        cairo_line_to(cr, cx, h * 0.86);
        cairo_move_to(cr, w * 0.2, h * 0.3);
        cairo_line_to(cr, w * 0.8, h * 0.3);
        cairo_move_to(cr, w * 0.1, h * 0.58);
        cairo_curve_to(cr, w * 0.14, h * 0.92, w * 0.86, h * 0.92, w * 0.9, h * 0.58);
        cairo_set_line_width(cr, width);
        paint::colour(cr, c);
        cairo_stroke(cr);
    };
    frame(7.5, paint::outlineOf(kIron));
    frame(5.0, kIron);
    frame(1.6, style::mix(kIron, style::kSunlight, 0.4));
    // The flukes, two arrow heads, and the ring on top.
    for (int side : {-1, 1})
    {
        // The centre plus or minus 0.4 of the width gives 0.1 and 0.9 of it, exactly where the arm
        // curve in frame ends. Move one and the other has to follow.
        const double fx = cx + side * w * 0.4, fy = h * 0.58;
        cairo_new_path(cr);
        cairo_move_to(cr, fx, fy - 7);
        cairo_line_to(cr, fx + side * 5, fy + 4);
        cairo_line_to(cr, fx - side * 5, fy + 3);
        cairo_close_path(cr);
        litFill(cr, kIron, fx - 5, fy - 7, fx + 5, fy + 4, 1.4);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, h * 0.12, 5.5, 0, 2 * kPi);
    cairo_set_line_width(cr, 3.2);
    paint::colour(cr, paint::outlineOf(kIron));
    // The preserved path lets the thinner iron stroke follow the same circle; 3.2 under 2.0 leaves
    // an outline of 0.6 pixels on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    paint::colour(cr, kIron);
    cairo_stroke(cr);
    // Rust blooms.
    const double spots[][3] = {
        {0.5, 0.5, 2.2}, {0.32, 0.3, 1.8}, {0.7, 0.82, 2.0}, {0.2, 0.7, 1.6}, {0.5, 0.75, 1.5}};
    // Positions are fractions of the picture, radii are pixels, so the blooms keep their size if
    // the anchor's box changes.
    for (const auto& s : spots)
    {
        cairo_arc(cr, w * s[0], h * s[1], s[2], 0, 2 * kPi);
        rgbaFill(cr, kRust, 0.55);
    }
}

void bottle(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The bottle is laid out flat round the origin, base at -L and mouth at +L, then turned by
    // about 18 degrees. With y running down, a negative angle lifts the neck. Gradients set up
    // before cairo_restore turn along with the shape.
    cairo_rotate(cr, -0.32);
    const double L = w * 0.43, R = h * 0.3;
    // Body and neck as one rounded outline.
    cairo_new_path(cr);
    cairo_move_to(cr, -L, -R * 0.8);
    cairo_curve_to(cr, -L, -R * 1.05, -L * 0.9, -R, -L * 0.8, -R);
    cairo_line_to(cr, L * 0.25, -R);
    cairo_curve_to(cr, L * 0.5, -R, L * 0.55, -R * 0.4, L * 0.75, -R * 0.38);
    cairo_line_to(cr, L, -R * 0.38);
    cairo_line_to(cr, L, R * 0.38);
    cairo_line_to(cr, L * 0.75, R * 0.38);
    cairo_curve_to(cr, L * 0.55, R * 0.4, L * 0.5, R, L * 0.25, R);
    cairo_line_to(cr, -L * 0.8, R);
    cairo_curve_to(cr, -L * 0.9, R, -L, R * 1.05, -L, R * 0.8);
    cairo_close_path(cr);
    // All three stops have an alpha below 1, so the glass stays see-through in the finished
    // picture. The fill keeps the path because softOutline needs the same contour.
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, -R, 0, R);
    paint::stop(glass, 0.0, style::mix(kBottleGreen, style::kSeafoam, 0.5), 0.85);
    paint::stop(glass, 0.5, kBottleGreen, 0.8);
    paint::stop(glass, 1.0, style::mix(kBottleGreen, style::kInk, 0.5), 0.9);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern it draws with, so ours can be dropped at
    // once; skipping this would leak one pattern per call.
    cairo_pattern_destroy(glass);
    paint::softOutline(cr, kBottleGreen, 1.6);
    // Starts the paper on an empty path, whatever softOutline leaves behind.
    cairo_new_path(cr);
    // The rolled message inside, tied with a red thread.
    cairo_rectangle(cr, -L * 0.62, -R * 0.42, L * 0.82, R * 0.84);
    litFill(cr, kParchment, 0, -R * 0.42, 0, R * 0.42, 1.0);
    cairo_rectangle(cr, -L * 0.2, -R * 0.44, 2.2, R * 0.88);
    rgbaFill(cr, style::kCoralDeep, 0.9);
    // Glass over it, and the cork.
    cairo_rectangle(cr, -L * 0.85, -R * 0.95, L * 1.05, R * 0.4);
    // This thin wash falls on the paper as well as on the body, which puts the message behind the
    // glass. It has to be drawn after the message for that reason.
    rgbaFill(cr, style::kSeafoam, 0.25);
    // The cork begins at 0.86 of L, inside the neck that ends at L, and sticks out to 1.08 of L.
    cairo_rectangle(cr, L * 0.86, -R * 0.3, L * 0.22, R * 0.6);
    litFill(cr, kLeatherLight, 0, -R * 0.3, 0, R * 0.3, 1.2);
    glint(cr, -L * 0.25, -R * 0.72, L * 0.45, R * 0.12, 0.0, 0.75);
    cairo_restore(cr);
}

void key(cairo_t* cr, double w, double h)
{
    const double cy = h / 2;
    cairo_new_path(cr);
    // An ornate bow of three lobes round a hole.
    const double lobes[][2] = {{9, -6.5}, {9, 6.5}, {3.5, 0}};
    for (const auto& l : lobes)
    {
        // Without a new sub-path cairo_arc would join the end of the last circle to the start of
        // the next with a straight line. All four circles turn the same way, so under cairo's
        // default winding rule their overlaps stay filled.
        cairo_new_sub_path(cr);
        cairo_arc(cr, l[0], cy + l[1], 5.0, 0, 2 * kPi);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 11, cy, 7.5, 0, 2 * kPi);
    litFill(cr, kBronze, 4, cy - 12, 18, cy + 12, 1.5);
    // The hole is a dark disc painted on the bow, not an opening; nothing behind the key shows
    // through it.
    cairo_arc(cr, 11, cy, 3.0, 0, 2 * kPi);
    rgbaFill(cr, style::mix(kBronze, style::kInk, 0.7));
    // Shaft and bit.
    cairo_rectangle(cr, 18, cy - 2.4, w - 26, 4.8);
    // Bow and bit are set in pixels and the shaft takes up the rest, so a wider box gives a longer
    // shaft. It starts at 18, just inside the bow's right edge at 11 + 7.5 = 18.5, which leaves no
    // gap between them.
    litFill(cr, kBronze, 0, cy - 2.4, 0, cy + 2.4, 1.3);
    cairo_rectangle(cr, w - 14, cy + 1, 4, 7);
    cairo_rectangle(cr, w - 8.5, cy + 1, 3.5, 5);
    litFill(cr, kBronze, w - 14, cy, w - 5, cy + 8, 1.2);
    cairo_rectangle(cr, 19, cy - 2.4, w - 28, 1.4);
    rgbaFill(cr, style::kSunlight, 0.55);
}

void compass(cairo_t* cr, double w, double h)
{
    // The radius follows the width alone, and the centre sits 2 pixels low to make room for the
    // knob. At the painted size of 44 by 48 that is a centre of (22, 26) and a radius of 20: the
    // knob's top comes to 26 - 20 - 1 - 4 = 1 and the case ends at 46. A box that is less tall for
    // its width would lose one of the two.
    const double cx = w / 2, cy = h / 2 + 2, r = w / 2 - 2;
    // The lid's hinge knob on top.
    cairo_arc(cr, cx, cy - r - 1, 4, 0, 2 * kPi);
    litFill(cr, kBrass, cx - 4, cy - r - 5, cx + 4, cy - r + 3, 1.2);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    litFill(cr, kBrass, cx - r, cy - r, cx + r, cy + r, 1.6);
    cairo_arc(cr, cx, cy, r * 0.76, 0, 2 * kPi);
    litFill(cr, kPorcelain, cx - r, cy - r, cx + r, cy + r, 1.2);
    // Marks round the face.
    for (int i = 0; i < 8; ++i)
    {
        // Even steps are the four main directions and get the longer mark, from 0.56 to 0.7 of the
        // radius; the diagonals start at 0.62. All end short of the face's edge at 0.76.
        const double a = i * kPi / 4, r1 = r * (i % 2 ? 0.62 : 0.56), r2 = r * 0.7;
        cairo_move_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
        cairo_line_to(cr, cx + std::cos(a) * r2, cy + std::sin(a) * r2);
    }
    cairo_set_line_width(cr, 1.2);
    paint::colour(cr, style::kInk, 0.7);
    cairo_stroke(cr);
    // The needle: red to the north-east, blue behind.
    const double a = -0.9;
    // (nx, ny) points along the needle and (-ny, nx) across it. Both halves stand on the same
    // base, 3.2 pixels to each side of the centre, so they meet without a gap. The angle is
    // negative because y runs down: -0.9 points up and to the right.
    const double nx = std::cos(a), ny = std::sin(a);
    cairo_move_to(cr, cx + nx * r * 0.6, cy + ny * r * 0.6);
    cairo_line_to(cr, cx - ny * 3.2, cy + nx * 3.2);
    cairo_line_to(cr, cx + ny * 3.2, cy - nx * 3.2);
    cairo_close_path(cr);
    rgbaFill(cr, style::kCoralDeep);
    cairo_move_to(cr, cx - nx * r * 0.6, cy - ny * r * 0.6);
    cairo_line_to(cr, cx - ny * 3.2, cy + nx * 3.2);
    cairo_line_to(cr, cx + ny * 3.2, cy - nx * 3.2);
    cairo_close_path(cr);
    rgbaFill(cr, kChinaBlue);
    cairo_arc(cr, cx, cy, 2.2, 0, 2 * kPi);
    rgbaFill(cr, kBrassDark);
    glint(cr, cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.12, -0.6, 0.7);
}

void spyglass(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // A positive turn, about 16 degrees, is clockwise on the screen: the eyepiece end rises and
    // the lens end sinks.
    cairo_rotate(cr, 0.28);
    const double L = w * 0.44;
    // Three tubes, thinner towards the eyepiece on the left.
    struct Tube
    {
        double x0, x1, r;
        Rgb c;
    } tubes[] = {{-L, -L * 0.35, h * 0.16, kBrass},
                 {-L * 0.4, L * 0.3, h * 0.2, kBrass},
                 {L * 0.25, L, h * 0.25, kLeather}};
    // Neighbouring tubes overlap, the first ending at -0.35 L where the second has begun at -0.4
    // L. Since they are drawn from thin to thick, each wider tube covers the end of the one that
    // slides into it; reversing the table would undo that.
    for (const Tube& t : tubes)
    {
        cairo_rectangle(cr, t.x0, -t.r, t.x1 - t.x0, 2 * t.r);
        litFill(cr, t.c, 0, -t.r, 0, t.r, 1.4);
    }
    // Brass rings and the big lens.
    for (double x : {-L * 0.38, L * 0.27, L * 0.97})
    {
        // A ring is 0.56 of the height tall against 0.5 for the widest tube, so it stands proud of
        // all three. The first two rings sit over the joints and hide the tubes' cut ends.
        cairo_rectangle(cr, x - 2, -h * 0.28, 4, h * 0.56);
        litFill(cr, kBrass, 0, -h * 0.28, 0, h * 0.28, 1.0);
    }
    figure::ellipsePath(cr, L + 1, 0, 2.2, h * 0.24);
    rgbaFill(cr, style::kSeafoam, 0.9);
    cairo_rectangle(cr, -L * 0.4, -h * 0.15, L * 0.7, 1.6);
    rgbaFill(cr, style::kSunlight, 0.6);
    cairo_restore(cr);
}

void teacup(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    // The saucer.
    figure::ellipsePath(cr, cx, h * 0.8, w * 0.46, h * 0.14);
    litFill(cr, kPorcelain, 0, h * 0.66, 0, h * 0.94, 1.4);
    figure::ellipsePath(cr, cx, h * 0.78, w * 0.3, h * 0.07);
    rgbaFill(cr, style::mix(kPorcelain, kChinaBlue, 0.25));
    // The handle on the right.
    cairo_new_path(cr);
    // From -pi/2 through 0 to pi/2 is the right-hand half of a circle, open towards the cup. The
    // bowl is painted later and covers whatever part of the handle reaches under it.
    cairo_arc(cr, cx + w * 0.3, h * 0.42, h * 0.15, -kPi / 2, kPi / 2);
    cairo_set_line_width(cr, 3.6);
    paint::colour(cr, paint::outlineOf(kPorcelain));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    paint::colour(cr, kPorcelain);
    cairo_stroke(cr);
    // The cup, a rounded bowl under an open rim.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.32, h * 0.2);
    cairo_curve_to(cr, cx - w * 0.32, h * 0.62, cx - w * 0.18, h * 0.76, cx, h * 0.76);
    cairo_curve_to(cr, cx + w * 0.18, h * 0.76, cx + w * 0.32, h * 0.62, cx + w * 0.32, h * 0.2);
    cairo_close_path(cr);
    litFill(cr, kPorcelain, cx - w * 0.3, h * 0.2, cx + w * 0.3, h * 0.76, 1.5);
    // A blue band and flowers, the rim's inside.
    cairo_rectangle(cr, cx - w * 0.315, h * 0.27, w * 0.63, 2.6);
    rgbaFill(cr, kChinaBlue, 0.9);
    for (double fx : {-0.16, 0.0, 0.16})
    {
        cairo_arc(cr, cx + fx * w, h * 0.5, 2.4, 0, 2 * kPi);
        rgbaFill(cr, kChinaBlue, 0.85);
    }
    // As wide as the bowl's top and centred on its flat upper edge, this ellipse turns the
    // straight cut into an opening seen from slightly above. It must come after the bowl.
    figure::ellipsePath(cr, cx, h * 0.2, w * 0.32, h * 0.07);
    litFill(cr, style::mix(kPorcelain, kLeather, 0.35), cx, h * 0.13, cx, h * 0.27, 1.2);
    glint(cr, cx - w * 0.2, h * 0.42, 1.6, h * 0.12, 0.1, 0.8);
}

void pouch(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    // The sack, gathered at the neck.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 6, h * 0.3);
    cairo_curve_to(cr, cx - w * 0.45, h * 0.42, cx - w * 0.48, h * 0.92, cx, h * 0.92);
    cairo_curve_to(cr, cx + w * 0.48, h * 0.92, cx + w * 0.45, h * 0.42, cx + 6, h * 0.3);
    cairo_close_path(cr);
    litFill(cr, kLeather, cx - w * 0.3, h * 0.35, cx + w * 0.3, h * 0.92, 1.6);
    // The ruffle above the string.
    cairo_new_path(cr);
    // The ruffle stands on the same two neck points as the sack, 6 pixels either side of the
    // middle at 0.3 of the height. The red string, 16 pixels wide, then covers the seam between
    // them.
    cairo_move_to(cr, cx - 6, h * 0.3);
    cairo_line_to(cr, cx - 11, h * 0.08);
    cairo_line_to(cr, cx - 3, h * 0.16);
    cairo_line_to(cr, cx + 2, h * 0.05);
    cairo_line_to(cr, cx + 5, h * 0.16);
    cairo_line_to(cr, cx + 11, h * 0.09);
    cairo_line_to(cr, cx + 6, h * 0.3);
    cairo_close_path(cr);
    litFill(cr, kLeatherLight, cx - 10, h * 0.05, cx + 10, h * 0.3, 1.3);
    cairo_rectangle(cr, cx - 8, h * 0.27, 16, 3.2);
    rgbaFill(cr, style::kCoralDeep);
    // Coins spilling at its foot.
    const double coins[][2] = {{0.26, 0.86}, {0.72, 0.88}, {0.84, 0.74}};
    for (const auto& c : coins)
    {
        figure::ellipsePath(cr, w * c[0], h * c[1], 6, 3.6, 0.2);
        litFill(cr, style::kReefGold, w * c[0] - 6, h * c[1] - 4, w * c[0] + 6, h * c[1] + 4, 1.2);
    }
    cairo_move_to(cr, cx - 10, h * 0.5);
    cairo_curve_to(cr, cx - 8, h * 0.62, cx - 4, h * 0.7, cx, h * 0.72);
    cairo_set_line_width(cr, 1.2);
    paint::colour(cr, kLeatherDark, 0.6);
    cairo_stroke(cr);
}

void starfish(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2 + 1, r1 = w * 0.47, r0 = w * 0.19;
    const Rgb c = style::mix(style::kReefOrange, style::kReefGold, 0.45);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i)
    {
        // Ten points go round in steps of 36 degrees, tips at even i and hollows at odd i. The
        // extra 0.15 leans the star a little off the upright.
        const double a = -kPi / 2 + 0.15 + i * kPi / 5, r = i % 2 ? r0 : r1;
        const double ax = cx + std::cos(a) * r, ay = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, ax, ay);
        else
        {
            // Both control points are the same spot, half a step back at the mean of the two
            // radii, which bends the side of the arm softly. At a painted width of 46 the tips lie
            // at 21.6, the hollows at 8.7 and the control point at 15.2.
            const double pa = -kPi / 2 + 0.15 + (i - 0.5) * kPi / 5, pr = (r0 + r1) * 0.5;
            cairo_curve_to(cr, cx + std::cos(pa) * pr, cy + std::sin(pa) * pr, cx + std::cos(pa) * pr,
                           cy + std::sin(pa) * pr, ax, ay);
        }
    }
    cairo_close_path(cr);
    litFill(cr, c, cx - r1, cy - r1, cx + r1, cy + r1, 1.6);
    // Rows of bumps down every arm.
    for (int arm = 0; arm < 5; ++arm)
    {
        // The same start angle and lean as the outline, in double steps, so each row runs out to a
        // tip. Change the lean in the loop above and it must change here.
        const double a = -kPi / 2 + 0.15 + arm * 2 * kPi / 5;
        for (int k = 1; k <= 3; ++k)
        {
            // The bumps sit at 0.42, 0.64 and 0.86 of the arm's length and shrink outwards, with
            // radii of 1.6, 1.3 and 1.0.
            const double r = r1 * (0.2 + 0.22 * k);
            cairo_arc(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.9 - 0.3 * k, 0, 2 * kPi);
            rgbaFill(cr, style::kSunlight, 0.75);
        }
    }
    cairo_arc(cr, cx, cy, 2.6, 0, 2 * kPi);
    rgbaFill(cr, style::kCoralDeep, 0.8);
}

void boot(cairo_t* cr, double w, double h)
{
    // The shaft, the foot pointing left, and the sole.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.42, h * 0.05);
    cairo_line_to(cr, w * 0.9, h * 0.05);
    cairo_line_to(cr, w * 0.92, h * 0.84);
    cairo_line_to(cr, w * 0.08, h * 0.86);
    cairo_curve_to(cr, w * 0.02, h * 0.86, w * 0.02, h * 0.66, w * 0.16, h * 0.62);
    cairo_curve_to(cr, w * 0.32, h * 0.58, w * 0.42, h * 0.52, w * 0.42, h * 0.4);
    cairo_close_path(cr);
    litFill(cr, kLeather, w * 0.2, h * 0.05, w * 0.9, h * 0.86, 1.7);
    cairo_rectangle(cr, w * 0.05, h * 0.84, w * 0.89, h * 0.1);
    // The sole starts at 0.84 of the height, a little above the upper's lowest edge at 0.86, and
    // is painted over it, so no gap opens between the two.
    litFill(cr, kLeatherDark, 0, h * 0.84, 0, h * 0.94, 1.3);
    cairo_rectangle(cr, w * 0.4, h * 0.02, w * 0.53, h * 0.1);
    litFill(cr, kLeatherLight, 0, h * 0.02, 0, h * 0.12, 1.2);
    // Laces.
    for (int i = 0; i < 4; ++i)
    {
        // The four laces start at 0.2, 0.3, 0.4 and 0.5 of the height. They gather in one path and
        // are stroked together after the loop.
        const double y = h * (0.2 + 0.1 * i);
        cairo_move_to(cr, w * 0.44, y);
        cairo_line_to(cr, w * 0.6, y + h * 0.05);
    }
    cairo_set_line_width(cr, 1.5);
    paint::colour(cr, kParchment, 0.9);
    cairo_stroke(cr);
    glint(cr, w * 0.8, h * 0.35, 1.6, h * 0.2, 0.0, 0.4);
}

void lantern(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    // The carrying ring, the cap, the glass with its glow, the base.
    cairo_new_path(cr);
    cairo_arc(cr, cx, h * 0.1, 5, 0, 2 * kPi);
    cairo_set_line_width(cr, 2.2);
    paint::colour(cr, kIron);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.38, h * 0.3);
    cairo_line_to(cr, cx, h * 0.16);
    cairo_line_to(cr, cx + w * 0.38, h * 0.3);
    cairo_close_path(cr);
    litFill(cr, kIron, cx - w * 0.4, h * 0.16, cx + w * 0.4, h * 0.3, 1.4);
    cairo_rectangle(cr, cx - w * 0.32, h * 0.3, w * 0.64, h * 0.5);
    // The glow runs from a point just below the glass's middle out to 0.4 of the width. At 36 by
    // 56 that is 14.4 pixels while the corners lie about 18 away; a cairo gradient carries on with
    // its last colour, so the corners stay orange.
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, h * 0.56, 1, cx, h * 0.56, w * 0.4);
    paint::stop(light, 0.0, style::kSunlight);
    paint::stop(light, 0.5, style::kReefGold);
    paint::stop(light, 1.0, style::kReefOrange);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    // The fill has used up the first rectangle, so the frame needs it again, this time together
    // with the middle bar.
    cairo_rectangle(cr, cx - w * 0.32, h * 0.3, w * 0.64, h * 0.5);
    cairo_move_to(cr, cx, h * 0.3);
    cairo_line_to(cr, cx, h * 0.8);
    cairo_set_line_width(cr, 2.0);
    paint::colour(cr, style::mix(kIron, style::kInk, 0.4));
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - w * 0.42, h * 0.8, w * 0.84, h * 0.12);
    litFill(cr, kIron, 0, h * 0.8, 0, h * 0.92, 1.4);
    glint(cr, cx - w * 0.18, h * 0.45, 1.5, h * 0.08, 0.0, 0.7);
}

void ring(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h * 0.6;
    cairo_new_path(cr);
    figure::ellipsePath(cr, cx, cy, w * 0.42, h * 0.32);
    // One ellipse is stroked three times, widest first: outline, gold, then a thin lit line along
    // the middle. The two preserving strokes keep the path for the next, and the plain one clears
    // it.
    cairo_set_line_width(cr, 5.2);
    paint::colour(cr, paint::outlineOf(style::kReefGold));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.6);
    paint::colour(cr, style::kReefGold);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    paint::colour(cr, style::kSunlight);
    cairo_stroke(cr);
    // The gem in its claws on top.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, h * 0.06);
    cairo_line_to(cr, cx + 7, h * 0.22);
    cairo_line_to(cr, cx, h * 0.38);
    cairo_line_to(cr, cx - 7, h * 0.22);
    cairo_close_path(cr);
    // The gem goes on after the band and reaches down to 0.38 of the height, past the band's top
    // at 0.6 - 0.32 = 0.28, so it looks set into the ring and not balanced on it.
    litFill(cr, kGem, cx - 7, h * 0.06, cx + 7, h * 0.38, 1.3);
    glint(cr, cx - 2, h * 0.17, 1.6, 2.4, 0.5, 0.85);
}

void spoon(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.18);
    const double L = w * 0.45;
    // The handle widening to its end, and the bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, -L * 0.25, -1.4);
    cairo_line_to(cr, L * 0.85, -3.4);
    // The arc starts at the very point the line above has reached and ends straight below it,
    // which rounds the handle's end without an extra edge.
    cairo_arc(cr, L * 0.85, 0, 3.4, -kPi / 2, kPi / 2);
    cairo_line_to(cr, -L * 0.25, 1.4);
    cairo_close_path(cr);
    litFill(cr, kSilver, 0, -3.4, 0, 3.4, 1.3);
    // The bowl covers -L to -0.16 L and the handle begins at -0.25 L, so the bowl, painted second,
    // hides the handle's blunt start.
    figure::ellipsePath(cr, -L * 0.58, 0, L * 0.42, h * 0.3);
    litFill(cr, kSilver, -L, -h * 0.3, -L * 0.16, h * 0.3, 1.5);
    glint(cr, -L * 0.66, -h * 0.1, L * 0.2, h * 0.08, -0.1, 0.85);
    cairo_restore(cr);
}

void bell(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    // The rope loop, the crown, the flared body, the clapper.
    cairo_new_path(cr);
    cairo_arc(cr, cx, h * 0.1, 4.2, 0, 2 * kPi);
    cairo_set_line_width(cr, 2.4);
    paint::colour(cr, kParchment);
    cairo_stroke(cr);
    cairo_arc(cr, cx, h * 0.88, 4.2, 0, 2 * kPi);
    // The clapper is painted before the body, whose lower lip then covers its top.
    litFill(cr, kBrassDark, cx - 4, h * 0.84, cx + 4, h * 0.92, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.18, h * 0.2);
    cairo_curve_to(cr, cx - w * 0.3, h * 0.22, cx - w * 0.28, h * 0.6, cx - w * 0.46, h * 0.8);
    cairo_line_to(cr, cx + w * 0.46, h * 0.8);
    cairo_curve_to(cr, cx + w * 0.28, h * 0.6, cx + w * 0.3, h * 0.22, cx + w * 0.18, h * 0.2);
    cairo_close_path(cr);
    litFill(cr, kBrass, cx - w * 0.4, h * 0.2, cx + w * 0.4, h * 0.8, 1.6);
    cairo_rectangle(cr, cx - w * 0.44, h * 0.72, w * 0.88, 3);
    rgbaFill(cr, kBrassDark, 0.8);
    glint(cr, cx - w * 0.14, h * 0.42, 1.8, h * 0.16, 0.15, 0.7);
}

void glasses(cairo_t* cr, double w, double h)
{
    // Lenses are spaced by the width but sized by the height. The bridge has room only while r is
    // below 0.24 of the width; at 56 by 24 it is 8.6 against 13.4.
    const double cy = h * 0.55, r = h * 0.36;
    for (double x : {w * 0.26, w * 0.74})
    {
        cairo_arc(cr, x, cy, r, 0, 2 * kPi);
        rgbaFill(cr, style::kSeafoam, 0.35);
        // The tint has used up the first circle, so it is laid down again for the rim's two
        // strokes.
        cairo_arc(cr, x, cy, r, 0, 2 * kPi);
        cairo_set_line_width(cr, 2.6);
        paint::colour(cr, paint::outlineOf(kBrass));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.6);
        paint::colour(cr, kBrass);
        cairo_stroke(cr);
        glint(cr, x - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.12, -0.7, 0.8);
    }
    // The bridge and the folded arms.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.26 + r, cy - 2);
    cairo_curve_to(cr, w * 0.45, cy - r * 0.7, w * 0.55, cy - r * 0.7, w * 0.74 - r, cy - 2);
    cairo_move_to(cr, w * 0.26 - r, cy - 1);
    cairo_line_to(cr, w * 0.04, cy - r * 0.9);
    cairo_move_to(cr, w * 0.74 + r, cy - 1);
    cairo_line_to(cr, w * 0.96, cy - r * 0.9);
    cairo_set_line_width(cr, 1.8);
    paint::colour(cr, kBrassDark);
    cairo_stroke(cr);
}

// Built once, on the first call, and handed out by reference from then on. A new item needs a row
// here and its painter above; drawItems then picks it up by itself.
const std::vector<Item>& items()
{
    static const std::vector<Item> all = {
        {"hog_anchor", 44, 60, anchor},   {"hog_bottle", 66, 40, bottle},     {"hog_key", 58, 30, key},
        {"hog_compass", 46, 50, compass}, {"hog_spyglass", 78, 34, spyglass}, {"hog_teacup", 56, 42, teacup},
        {"hog_pouch", 48, 48, pouch},     {"hog_starfish", 48, 48, starfish}, {"hog_boot", 46, 54, boot},
        {"hog_lantern", 38, 58, lantern}, {"hog_ring", 32, 32, ring},         {"hog_spoon", 62, 24, spoon},
        {"hog_bell", 42, 48, bell},       {"hog_glasses", 58, 26, glasses},
    };
    return all;
}

// The thing with its shadow, a touch of the water over it and a clear rim.
std::unique_ptr<Canvas> itemPicture(const Item& item)
{
    // The anchor, 44 by 60, gets a canvas of 50 by 66. Its painter works in 42 by 58 starting at
    // (1, 1), while the clip runs on to 45 and 61, which leaves two pixels on the right and below
    // for outlines that spill over.
    const int w = item.w + kShadowRoom, h = item.h + kShadowRoom;
    Canvas layer(w, h);
    cairo_t* lc = layer.cr();
    cairo_rectangle(lc, 1, 1, item.w, item.h);
    cairo_clip(lc);
    cairo_translate(lc, 1, 1);
    item.paint(lc, item.w - 2, item.h - 2);
    cairo_reset_clip(lc);
    cairo_identity_matrix(lc);
    // ATOP colours the pixels already painted and leaves their transparency alone. With the
    // default operator the water would fill the empty background too, and the item would become a
    // tinted rectangle. Clip and matrix are reset first so that the tint covers the whole layer.
    cairo_set_operator(lc, CAIRO_OPERATOR_ATOP);
    paint::colour(lc, style::kMidWater, kWaterTint);
    cairo_paint(lc);
    // A second canvas is needed because the shadow is made from the finished item yet has to lie
    // under it. The clip keeps the outermost pixel on all sides transparent, however far the
    // shadow spreads.
    auto out = std::make_unique<Canvas>(w, h);
    cairo_rectangle(out->cr(), 1, 1, w - 2, h - 2);
    cairo_clip(out->cr());
    paint::shadowOf(out->cr(), layer);
    cairo_set_source_surface(out->cr(), layer.surface(), 0, 0);
    cairo_paint(out->cr());
    return out;
}

void drawItems(DataTree& tree, ResourceScript& script)
{
    // The canvas is larger to the right and below only, so half of its size would be off the
    // item's middle. The anchor's spot is (23, 31) on a 50 by 66 picture, where the canvas centre
    // would be (25, 33). The sheet is written once all pictures are in it.
    SpriteSheet sheet(kSheetW);
    for (const Item& item : items())
    {
        // The hot spot is the middle of the thing itself.
        sheet.add(item.sprite, itemPicture(item), 1 + item.w / 2.0, 1 + item.h / 2.0);
    }
    sheet.write(tree, script, kPuzzlePart, kPuzzleHeading, "hog_items.png", "tex_hog_items", kItemZ);
}

// --- the sail ------------------------------------------------------------------

// The panel's picture: its left part (the yard's end) peeks in at the top
// right while it is hidden; the names are written on the cloth from 110
// pixels in and 80 down, each line 8 further right and 30 lower.
constexpr int kSailW = 272, kSailH = 264;
// The yard covers 62 to 76. The cloth's top at 70 lies behind it, and the first name at 80 starts
// just below it; keep that order when moving any of them.
constexpr double kYardY = 62, kYardH = 14;
// The cloth's left edge slants from (kClothTopX, kClothTop) to
// (kClothBottomX, kClothBottom); its bottom edge bellies down.
constexpr double kClothTop = 70, kClothTopX = 64;
constexpr double kClothBottom = 250, kClothBottomX = 126;
// How far the bottom curve's control points are pulled down, not how far the cloth sags. The ends
// lie at 246 and 250 and both control points at 260, so the curve gets to about 257 at its lowest,
// which leaves some 7 pixels of the picture for the rope's thickness and the shadow.
constexpr double kBelly = 10;
constexpr Rgb kCanvasLight = style::mix(style::kPearl, style::kSunlight, 0.5);
constexpr Rgb kCanvas = style::mix(style::kPearl, style::kSand, 0.35);
constexpr Rgb kCanvasShade = style::mix(style::kSand, kLeather, 0.25);
constexpr Rgb kWood = style::hex(0x8A5A34);
constexpr Rgb kRope = style::hex(0xC9A46A);

void clothPath(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, kClothTopX, kClothTop);
    // The cloth runs 2 pixels past the picture on the right, so no edge shows there and the sail
    // seems to go on beyond it.
    cairo_line_to(cr, kSailW + 2, kClothTop);
    cairo_line_to(cr, kSailW + 2, kClothBottom - 4);
    cairo_curve_to(cr, 230, kClothBottom + kBelly, 170, kClothBottom + kBelly, kClothBottomX, kClothBottom);
    cairo_curve_to(cr, 108, 190, 80, 120, kClothTopX, kClothTop);
    cairo_close_path(cr);
}

Bytes sailPicture()
{
    Canvas layer(kSailW, kSailH);
    cairo_t* cr = layer.cr();
    // The cloth, lit from the upper left, shaded where it bellies.
    clothPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(kClothTopX, kClothTop, kSailW, kClothBottom + kBelly);
    paint::stop(g, 0.0, kCanvasLight);
    paint::stop(g, 0.55, kCanvas);
    paint::stop(g, 1.0, kCanvasShade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // The clip holds seams and fold to the cloth, because cairo_paint below would otherwise cover
    // the whole layer. It is lifted again before the rope is drawn, as half the rope's width lies
    // outside the cloth.
    cairo_clip_preserve(cr);
    // Faint seams between the cloth's panels, a fold of shade along the belly.
    for (double x = 150; x < kSailW; x += 48)
    {
        cairo_move_to(cr, x - 10, kClothTop);
        cairo_curve_to(cr, x - 4, 140, x + 2, 200, x + 6, kClothBottom + kBelly);
    }
    cairo_set_line_width(cr, 1.0);
    paint::colour(cr, kCanvasShade, 0.35);
    cairo_stroke(cr);
    // The shade grows from nothing at 210 to half strength at 260. Above 210 the gradient goes on
    // with its first stop, which is fully clear, so the upper cloth is untouched.
    cairo_pattern_t* fold = cairo_pattern_create_linear(0, kClothBottom - 40, 0, kClothBottom + kBelly);
    paint::stop(fold, 0.0, kCanvasShade, 0.0);
    paint::stop(fold, 1.0, kCanvasShade, 0.5);
    cairo_set_source(cr, fold);
    cairo_paint(cr);
    cairo_pattern_destroy(fold);
    cairo_restore(cr);
    // The bolt rope round the free edges.
    cairo_new_path(cr);
    // These are the bottom and left curves of clothPath, point for point; a change to one must be
    // made in the other or the rope leaves the cloth's edge. The top is left out because the yard
    // covers it, the right side because it is off the picture.
    cairo_move_to(cr, kSailW + 2, kClothBottom - 4);
    cairo_curve_to(cr, 230, kClothBottom + kBelly, 170, kClothBottom + kBelly, kClothBottomX, kClothBottom);
    cairo_curve_to(cr, 108, 190, 80, 120, kClothTopX, kClothTop);
    cairo_set_line_width(cr, 4.0);
    paint::colour(cr, paint::outlineOf(kRope));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    paint::colour(cr, kRope);
    cairo_stroke(cr);
    // The yard it hangs from, and the ties that hold it.
    cairo_rectangle(cr, 30, kYardY, kSailW, kYardH);
    // Starting at 30 with the picture's full width, the yard runs off the right-hand side, so just
    // its left end is seen.
    litFill(cr, kWood, 0, kYardY, 0, kYardY + kYardH, 1.6);
    // From pi/2 to 3 pi/2 the arc goes from the bottom by way of the left to the top, and rounds
    // the yard's end out to x = 23.
    cairo_arc(cr, 30, kYardY + kYardH / 2, kYardH / 2, kPi / 2, 3 * kPi / 2);
    litFill(cr, kWood, 24, kYardY, 36, kYardY + kYardH, 1.6);
    // Seven ties, from x = 78 to 258 in steps of 30. Each runs from 61 to 78, past the yard on
    // both sides, so it seems to go round the wood and grip the cloth.
    for (double x = kClothTopX + 14; x < kSailW; x += 30)
    {
        cairo_rectangle(cr, x, kYardY - 1, 4, kYardH + 3);
        litFill(cr, kRope, x, 0, x + 4, 0, 1.0);
    }
    // A shell sewn on the corner as the sail's mark.
    cairo_save(cr);
    cairo_translate(cr, 240, 232);
    paint::scallop(cr, 0, 8, 14, 0.9, 0.9, style::kCoralLight, style::kCoralDeep);
    cairo_restore(cr);

    // The shadow goes on a fresh canvas first and the finished sail over it. Unlike the items
    // there is no clear rim, since the sail has to reach the right edge.
    Canvas out(kSailW, kSailH);
    paint::shadowOf(out.cr(), layer);
    cairo_set_source_surface(out.cr(), layer.surface(), 0, 0);
    cairo_paint(out.cr());
    return out.png();
}

void drawSail(DataTree& tree, ResourceScript& script)
{
    tree.add("image/hog_sail.png", sailPicture());
    script.add(kPuzzlePart, kPuzzleHeading, ResourceItem::makeTexture("tex_hog_sail", "hog_sail.png"));
    // The sprite takes in the whole picture and finds it through the texture's name, which must
    // match the line above. The texture in turn gives the file name without the image folder that
    // the tree entry has.
    ResourceItem sail = ResourceItem::makeSprite("aquaParus", "tex_hog_sail", {0, 0, kSailW, kSailH}, 0, 0);
    sail.z = kItemZ;
    script.add(kPuzzlePart, kPuzzleHeading, sail);
}

// --- the tips and their chime ------------------------------------------------

void addTip(ResourceScript& script, const char* key, const char* utf8)
{
    // The tips are written in UTF-8 here and stored in code page 1251, so a tip can use only
    // characters which that code page has. Line breaks are set by hand in the text.
    script.add(kTipPart, kTipHeading, ResourceItem::makeText(key, toCp1251(utf8)));
}

// --- the levels --------------------------------------------------------------------

struct Placed
{
    const char* sprite;
    double x, y, depth, scale;
    const char* name;
};

// Puts the level together as plain text: a comment line, the header, one STATIC line per thing in
// the order given, and the closing brace. An empty list gives a level with just its header. The
// comment must stay on one line, as only its start is marked as a comment.
std::string levelText(const char* comment, int seconds, const char* scene, const std::vector<Placed>& placed)
{
    std::string text = std::string("// ") + comment + "\nLEVEL 1 {\n    TIME " + std::to_string(seconds) +
                       "\n    MUSIC \"menu.ogg\"\n    AQUARIUM \"" + scene + "\"\n";
    // Room for one line. snprintf cuts off what does not fit, the line break included, and two
    // entries would then run together. The longest line now, the spyglass, takes 54 characters.
    char line[160];
    for (const Placed& p : placed)
    {
        // Position and depth are rounded to whole numbers and the scale to two decimals, so the
        // anchor ends in 192 572 440 1.05 "Anchor". Finer values in the tables would be lost here.
        std::snprintf(line, sizeof line, "    STATIC \"%s\" %.0f %.0f %.0f %.2f \"%s\"\n", p.sprite, p.x, p.y,
                      p.depth, p.scale, p.name);
        text += line;
    }
    return text + "}\n";
}

void writeLevels(DataTree& tree)
{
    // On the reef: tucked behind corals and rocks, three keys among them.
    const std::vector<Placed> reef = {
        {"hog_anchor", 192, 572, 440, 1.05, "Anchor"},  {"hog_bottle", 672, 545, 570, 1.0, "Bottle"},
        {"hog_key", 215, 700, 210, 1.1, "Key"},         {"hog_compass", 858, 548, 510, 1.0, "Compass"},
        {"hog_teacup", 385, 640, 330, 1.05, "Teacup"},  {"hog_pouch", 702, 650, 310, 1.1, "Purse"},
        {"hog_key", 598, 470, 710, 0.95, "Key"},        {"hog_boot", 178, 505, 530, 1.0, "Boot"},
        {"hog_lantern", 745, 498, 650, 1.0, "Lantern"}, {"hog_key", 930, 718, 90, 1.15, "Key"},
    };
    // Both level files say LEVEL 1, as levelText has the number built in; it is the file name that
    // tells them apart.
    tree.add("levels/hog_01.lvl", levelText("Hidden objects on the coral reef", 240, "level_reef", reef));
    // By the wreck: things fallen from the ship, two rings and two starfish.
    const std::vector<Placed> wreck = {
        {"hog_spyglass", 525, 530, 650, 1.0, "Spyglass"},  {"hog_bell", 560, 468, 660, 1.0, "Bell"},
        {"hog_glasses", 250, 638, 310, 1.1, "Glasses"}, {"hog_spoon", 740, 700, 140, 1.1, "Spoon"},
        {"hog_ring", 352, 700, 150, 1.15, "Ring"},         {"hog_starfish", 945, 668, 230, 1.05, "Seastar"},
        {"hog_boot", 672, 560, 560, 1.05, "Boot"},         {"hog_ring", 902, 604, 370, 1.05, "Ring"},
        {"hog_bottle", 150, 598, 310, 1.0, "Bottle"},      {"hog_starfish", 585, 728, 65, 1.1, "Seastar"},
    };
    tree.add("levels/hog_02.lvl", levelText("Hidden objects by the sunken ship", 240, "level_wreck", wreck));
}
} // namespace

// The one function here that other code can call. It adds pictures, texts and levels to the tree
// and script it is given and keeps nothing but the static item table. The levels name the sprites
// that drawItems registers, so the two belong together even though neither calls the other.
void drawHiddenObjectGame(DataTree& tree, ResourceScript& script)
{
    drawItems(tree, script);
    drawSail(tree, script);
    addTip(script, "HelpHint_30",
           "Things are lost all over\nthe sea floor! What to look\nfor is written on the sail.");
    addTip(script, "HelpHint_31",
           "Spot one? Click it! Only\nthe names on the sail count,\nso look for those first.");
    addTip(script, "HelpHint_32",
           "Careful: many wrong clicks\nin a row cost you time.\nStuck? Ask for a hint!");
    writeLevels(tree);
}
