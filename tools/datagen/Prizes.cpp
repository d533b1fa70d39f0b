// The prizes the games let loose and the map's octopus: the hidden pearl
// with its ray glow and trail of bubbles, the tumbling gold coin, the
// jellyfish, the treasure chest (open and closed), the golden key, the
// bubble a picture rides in, the soft floor shadow, and the octopus.
#include "Art.h"
#include "Figure.h"
#include "Particles.h"
#include "PsfvWriter.h"
#include "VafFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using figure::Box;
using style::Rgb;

// Both strings go with each script item added below, so pictures, animations and the octopus all
// land in one script part under one heading.
constexpr const char* kPart = "script/prizes.vrc";
constexpr const char* kHeading = "Prizes, their glow and shadow, and the octopus";
constexpr double kPi = 3.14159265358979323846;

// --- single pictures ---------------------------------------------------------------

constexpr int kPearlSize = 96;
// On the 96 pixel canvas the centre is at 48, so a radius of 40 leaves an 8 pixel border for the
// halo. A larger pearl would eat into the glow before it reached the edge.
constexpr double kPearlRadius = 40.0;
constexpr int kGlowSize = 64;
constexpr int kShadowW = 96, kShadowH = 36;
// The characters tint their shadow faint themselves; the picture is dark.
constexpr double kShadowAlpha = 0.85;
constexpr int kCarrierSize = 96;
// Leaves 4 pixels between the bubble and each edge of its 96 pixel picture, so that its outline is
// not cut off.
constexpr double kCarrierRadius = 44.0;

// The picture's texture item is named after its file.
void addPicture(DataTree& tree, ResourceScript& script, const std::string& name, const std::string& file,
                const Canvas& c, double hotX, double hotY)
{
    // The extension is cut at the last dot, so "hidden_pearl.png" gives "tex_hidden_pearl". The
    // sprite below refers to the texture by this same string, so the two items must go on sharing
    // it.
    const std::string texture = "tex_" + file.substr(0, file.rfind('.'));
    tree.add("image/" + file, c.png());
    script.add(kPart, kHeading, ResourceItem::makeTexture(texture, file));
    // The source rectangle is the whole canvas, and the hot spot is in the picture's own pixels,
    // counted from its top left corner.
    script.add(kPart, kHeading,
               ResourceItem::makeSprite(name, texture, {0, 0, static_cast<double>(c.width()),
                                                              static_cast<double>(c.height())},
                                        hotX, hotY));
}

void drawHiddenPearl(DataTree& tree, ResourceScript& script)
{
    const double c = kPearlSize / 2.0;
    Canvas pearl(kPearlSize, kPearlSize);
    // A soft halo of nacre light round it.
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, kPearlRadius * 0.8, c, c, c);
    // The gradient runs from radius 32 to 48 while the pearl covers everything up to 40. The halo
    // therefore first shows half way along its fade, at about 0.25 alpha, and reaches nothing
    // exactly at the picture's edge, which leaves no visible rim.
    paint::stop(halo, 0.0, style::kSeafoam, 0.5);
    paint::stop(halo, 1.0, style::kSeafoam, 0.0);
    cairo_arc(pearl.cr(), c, c, c, 0, 2 * kPi);
    cairo_set_source(pearl.cr(), halo);
    cairo_fill(pearl.cr());
    cairo_pattern_destroy(halo);
    // Painted after the halo, so that the pearl hides the halo's bright inner part.
    paint::pearl(pearl.cr(), c, c, kPearlRadius);
    addPicture(tree, script, "HiddenPearl", "hidden_pearl.png", pearl, c, c);
}

// A star of light: a soft core with eight rays, long and short in turn.
void drawRayGlow(DataTree& tree, ResourceScript& script)
{
    const double c = kGlowSize / 2.0;
    Canvas glow(kGlowSize, kGlowSize);
    cairo_t* cr = glow.cr();
    cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, c);
    paint::stop(core, 0.0, style::kPearlGlint, 0.95);
    paint::stop(core, 0.18, style::kSunlight, 0.7);
    paint::stop(core, 0.5, style::kSunlight, 0.18);
    paint::stop(core, 1.0, style::kSeafoam, 0.0);
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    for (int i = 0; i < 8; ++i)
    {
        // Even rays lie along the axes and odd ones on the diagonals. With c at 32, the long rays
        // reach 30.7 pixels and the short ones 19.8, so both end inside the canvas. The value w is
        // the half angle of the ray's base, measured at radius 3, which makes the base about half
        // a pixel wide.
        const double a = i * kPi / 4, len = (i % 2 ? 0.62 : 0.96) * c, w = i % 2 ? 0.06 : 0.09;
        cairo_new_path(cr);
        cairo_move_to(cr, c + std::cos(a - w) * 3, c + std::sin(a - w) * 3);
        cairo_line_to(cr, c + std::cos(a) * len, c + std::sin(a) * len);
        cairo_line_to(cr, c + std::cos(a + w) * 3, c + std::sin(a + w) * 3);
        cairo_close_path(cr);
        // Each ray needs its own gradient because the fade must end at that ray's tip; one shared
        // gradient would leave the short rays with a hard point.
        cairo_pattern_t* ray = cairo_pattern_create_radial(c, c, 0, c, c, len);
        paint::stop(ray, 0.0, style::kPearlGlint, 0.9);
        paint::stop(ray, 1.0, style::kSunlight, 0.0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    addPicture(tree, script, "RayGlow", "ray_glow.png", glow, c, c);
}

void drawFloorShadow(DataTree& tree, ResourceScript& script)
{
    Canvas shadow(kShadowW, kShadowH);
    figure::floorShadow(shadow.cr(), kShadowW, kShadowH, kShadowAlpha);
    addPicture(tree, script, "fish_shadow", "floor_shadow.png", shadow, kShadowW / 2.0, kShadowH / 2.0);
}

// The bubble a picture rides up in: clear in the middle, so the picture
// drawn first shows through.
void drawCarrierBubble(DataTree& tree, ResourceScript& script)
{
    Canvas bubble(kCarrierSize, kCarrierSize);
    paint::bubble(bubble.cr(), kCarrierSize / 2.0, kCarrierSize / 2.0, kCarrierRadius, 1.0, 0.4, 0.3);
    addPicture(tree, script, "bubbles", "carrier_bubble.png", bubble, kCarrierSize / 2.0, kCarrierSize / 2.0);
}

// --- the coin ------------------------------------------------------------------------

constexpr Box kCoinBox{-26, -26, 52, 52};
// Frames 0 to 18 are the tumble, and 19 and 20 are the two resting poses. Changing the length of
// the tumble means moving this count and kCoinRestFirst together.
constexpr int kCoinFrames = 21;
constexpr int kCoinRestFirst = 19;
constexpr double kCoinRadius = 18.0, kCoinThickness = 3.5;
constexpr double kCoinFps = 30.0;
constexpr Rgb kGoldDark = style::mix(style::kReefGold, style::kCoralDeep, 0.45);

// One face of the coin, squashed to `ratio` of its height: a rim, a scallop
// emblem and a glint.
void coinFace(cairo_t* cr, double ratio, bool front)
{
    cairo_save(cr);
    // A scale of zero cannot be inverted and would put the cairo context into an error state, so
    // the ratio has a floor. The present frames stay above it: the nearest to edge-on are 5 and
    // 14, at a ratio of about 0.083.
    cairo_scale(cr, 1.0, std::max(ratio, 0.02));
    figure::ellipsePath(cr, 0, 0, kCoinRadius, kCoinRadius);
    cairo_pattern_t* g = cairo_pattern_create_linear(-kCoinRadius, -kCoinRadius, kCoinRadius, kCoinRadius);
    paint::stop(g, 0.0, style::kSunlight);
    paint::stop(g, 0.45, style::kReefGold);
    paint::stop(g, 1.0, kGoldDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, 0, 0, kCoinRadius * 0.78, 0, 2 * kPi);
    // The stroke is made while the squash is still in force, so the ring's line thins with the
    // face: at a ratio of 0.5 it is 1.6 wide at the sides but 0.8 at top and bottom.
    cairo_set_line_width(cr, 1.6);
    paint::colour(cr, kGoldDark, 0.8);
    cairo_stroke(cr);
    if (front)
        paint::scallop(cr, 0, kCoinRadius * 0.45, kCoinRadius * 0.8, 0.9, 1.0, style::kSunlight, kGoldDark);
    else
    {
        // The back: a little star.
        cairo_new_path(cr);
        // Ten points 36 degrees apart, outer and inner in turn, give a five-pointed star. It
        // starts at minus a quarter turn, which is straight up because y grows downwards. The path
        // is empty at first, so the first line_to merely sets the starting point.
        for (int i = 0; i < 10; ++i)
        {
            const double a = -kPi / 2 + i * kPi / 5, r = (i % 2 ? 0.3 : 0.62) * kCoinRadius;
            cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        }
        cairo_close_path(cr);
        paint::colour(cr, kGoldDark, 0.75);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The coin turned by `angle` about its level axis: its rim shows as it
// tilts away.
void drawCoinAt(cairo_t* cr, double angle)
{
    // The cosine does two jobs: its sign tells which face is seen and its size tells how far that
    // face is squashed. Full on it is 1, and past a quarter turn it goes negative and the back is
    // drawn.
    const double ratio = std::cos(angle);
    const bool front = ratio >= 0;
    const double r = std::fabs(ratio);
    // The edge, a band below (or above) the face.
    const double edge = kCoinThickness * std::sin(angle);
    // The body ellipse moves by half the edge one way and the face by half the other way, and the
    // gap between them is the visible rim. At 1.2 radians the ratio is 0.36 and the edge 3.26, so
    // the body reaches down to 9.8 while the face stops at 4.9. The floor of 0.4 keeps the ellipse
    // from collapsing when the coin is edge-on.
    figure::ellipsePath(cr, 0, edge * 0.5, kCoinRadius, std::max(r * kCoinRadius, 0.4) + std::fabs(edge) * 0.5);
    figure::shade(cr, style::kReefGold, kGoldDark, style::mix(kGoldDark, style::kInk, 0.3), 0, -kCoinRadius, 0,
                  kCoinRadius, 1.2);
    cairo_save(cr);
    cairo_translate(cr, 0, -edge * 0.5);
    coinFace(cr, r, front);
    cairo_restore(cr);
    // The glint on the face.
    figure::ellipsePath(cr, -kCoinRadius * 0.35, -edge * 0.5 - r * kCoinRadius * 0.4, kCoinRadius * 0.25,
                        std::max(r * kCoinRadius * 0.12, 0.5), -0.4);
    // The glint fades with the ratio, so it disappears as the face turns away from the viewer.
    paint::colour(cr, style::kPearlGlint, 0.8 * r);
    cairo_fill(cr);
}

// The coin tumbles end over end; its last two frames are the ways it lies
// on the sand (heads, then tails). The game draws it turned a quarter round,
// so each frame is drawn turned back by as much.
void drawCoinFrame(cairo_t* cr, int frame)
{
    // Applies to the resting frames too, so it must come before the branch. It is still set on
    // return, so the caller has to keep one frame's transform from reaching the next.
    cairo_rotate(cr, -kPi / 2);
    if (frame >= kCoinRestFirst)
    {
        const double lying = 1.2;
        // An angle and its supplement have the same sine and opposite cosines. Both resting frames
        // therefore share one outline, squashed to about 0.36, and differ only in the face that
        // shows.
        drawCoinAt(cr, frame == kCoinRestFirst ? lying : kPi - lying);
        return;
    }
    // Divides by the number of tumbling frames, not by the whole count. The 19 steps of about 18.9
    // degrees make one full turn, and the step after frame 18 would be frame 0 again, so no pose
    // is doubled at the seam.
    drawCoinAt(cr, 2 * kPi * frame / kCoinRestFirst);
}

// --- the jellyfish --------------------------------------------------------------------

constexpr Box kJellyBox{-48, -48, 96, 124};
constexpr int kJellyFrames = 16;
constexpr double kJellyFps = 12.0;
constexpr Rgb kJelly = style::mix(style::kStarfish, style::kIris, 0.35);

void drawJellyfish(cairo_t* cr, int frame)
{
    // One full turn over the 16 frames. Everything that moves takes a sine of t plus a fixed
    // offset, so the last frame leads back into the first; a term with a fractional multiple of t
    // would make the loop jump.
    const double t = 2 * kPi * frame / kJellyFrames;
    // The bell squeezes and relaxes; the tentacles trail in waves.
    const double squeeze = 0.5 + 0.5 * std::sin(t);
    // The two sizes move against each other: relaxed the bell is 30 by 24, and fully squeezed it
    // is 25 by 28, so it seems to keep its bulk.
    const double bw = 30 - 5 * squeeze, bh = 24 + 4 * squeeze;
    for (int k = 0; k < 5; ++k)
    {
        // The roots are spaced by the bell's current width, so the tentacles draw together as it
        // squeezes.
        const double x0 = (k - 2) * bw * 0.32;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 2);
        for (int i = 1; i <= 12; ++i)
        {
            const double s = i / 12.0;
            // The sway is multiplied by s, so it is zero at the root, which stays attached, and up
            // to 5 at the tip. Subtracting s * 5 delays the lower points, which makes the wave
            // travel down the tentacle, and k keeps the five out of step. The tips end between y
            // 54 and 60, inside the box's lower edge at 76.
            cairo_line_to(cr, x0 * (1 - 0.3 * s) + std::sin(t - s * 5 + k) * 5 * s, 2 + s * (58 - 6 * squeeze));
        }
        cairo_set_line_width(cr, k % 2 ? 2.2 : 3.2);
        paint::colour(cr, style::mix(kJelly, style::kPearlGlint, 0.35), 0.75);
        cairo_stroke(cr);
    }
    // The frilly rim under the bell.
    for (int i = 0; i < 7; ++i)
    {
        const double x = (i - 3) * bw / 3.4;
        figure::ellipsePath(cr, x, 4 + std::sin(t + i) * 1.2, 4.6, 3.2);
        paint::colour(cr, kJelly, 0.7);
        cairo_fill(cr);
    }
    // The bell.
    cairo_new_path(cr);
    cairo_move_to(cr, -bw, 4);
    // The curve does not reach its control points: with bh at 24 they lie at -30, but the top of
    // the bell comes to about -21.5. The second curve runs back with a shallow hollow underneath.
    cairo_curve_to(cr, -bw, -bh * 1.25, bw, -bh * 1.25, bw, 4);
    cairo_curve_to(cr, bw * 0.5, 0, -bw * 0.5, 0, -bw, 4);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-bw * 0.3, -bh * 0.6, 2, 0, -bh * 0.3, bw * 1.2);
    paint::stop(g, 0.0, style::kPearlGlint, 0.95);
    paint::stop(g, 0.45, style::mix(kJelly, style::kPearlGlint, 0.4), 0.85);
    paint::stop(g, 1.0, kJelly, 0.75);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, kJelly, 1.8);
    // Drops any path still held, since cairo_arc would otherwise draw a line from the current
    // point to the first eye.
    cairo_new_path(cr);
    // A sleepy happy face, and its inner glow spots.
    for (int e = -1; e <= 1; e += 2)
    {
        cairo_arc(cr, e * 8, -bh * 0.35, 2.6, 0, 2 * kPi);
        paint::colour(cr, style::kInk, 0.85);
        cairo_fill(cr);
        cairo_arc(cr, e * 8 - 0.8, -bh * 0.35 - 0.9, 0.9, 0, 2 * kPi);
        paint::colour(cr, style::kPearlGlint);
        cairo_fill(cr);
        figure::ellipsePath(cr, e * 14, -bh * 0.2, 3.5, 2.2);
        paint::colour(cr, style::kBlush, 0.5);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y growing downwards, the angles from 0.2 to 0.8 of a half turn pass through the bottom
    // of the circle, so the arc is a smile.
    cairo_arc(cr, 0, -bh * 0.28, 3.5, 0.2 * kPi, 0.8 * kPi);
    cairo_set_line_width(cr, 1.4);
    paint::colour(cr, style::kInk, 0.8);
    cairo_stroke(cr);
    figure::ellipsePath(cr, -bw * 0.35, -bh * 0.85, bw * 0.25, bh * 0.12, -0.4);
    paint::colour(cr, style::kPearlGlint, 0.6);
    cairo_fill(cr);
}

// --- the chest --------------------------------------------------------------------------

// The chest stands on the floor point's level: its body below the hot spot,
// the open lid and the light of its treasure above.
constexpr Box kChestBox{-96, -140, 192, 192};
// The box around the chest ends at y 52, so the body's bottom at 46 leaves 6 units for its
// outline. The lid, heap and lock are all placed from kChestBodyTop.
constexpr double kChestW = 76, kChestBodyTop = -6, kChestBottom = 46;
constexpr Rgb kWood = style::hex(0xA8603A);
constexpr Rgb kWoodLight = style::hex(0xD88A55);
constexpr Rgb kWoodDark = style::hex(0x5E2E22);

// Takes two opposite corners, not a size, and shades from the top edge to the bottom one.
void band(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, x0, y0, x0, y1, 1.2);
}

void chestBody(cairo_t* cr)
{
    cairo_rectangle(cr, -kChestW, kChestBodyTop, 2 * kChestW, kChestBottom - kChestBodyTop);
    figure::shade(cr, kWoodLight, kWood, kWoodDark, -kChestW, kChestBodyTop, kChestW * 0.6, kChestBottom, 2.2);
    // Planks.
    cairo_set_line_width(cr, 1.2);
    // Gives lines at 7, 20 and 33; the next would be 46, the bottom edge itself, and the strict
    // comparison leaves it out. All three are gathered into one path and stroked together.
    for (double y = kChestBodyTop + 13; y < kChestBottom; y += 13)
    {
        cairo_move_to(cr, -kChestW + 2, y);
        cairo_line_to(cr, kChestW - 2, y);
    }
    paint::colour(cr, kWoodDark, 0.5);
    cairo_stroke(cr);
    // The bands run from 0.58 to 0.72 of the half width on each side. The straps on the closed lid
    // use the same fractions, so the two must change together or the metal will not line up.
    band(cr, -kChestW * 0.72, kChestBodyTop, -kChestW * 0.58, kChestBottom);
    band(cr, kChestW * 0.58, kChestBodyTop, kChestW * 0.72, kChestBottom);
}

void chestLidClosed(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -kChestW - 3, kChestBodyTop + 2);
    cairo_curve_to(cr, -kChestW - 3, -56, kChestW + 3, -56, kChestW + 3, kChestBodyTop + 2);
    cairo_close_path(cr);
    figure::shade(cr, kWoodLight, kWood, kWoodDark, -kChestW, -50, kChestW * 0.5, kChestBodyTop, 2.2);
    // The straps are made by clipping to two upright strips and painting the lid's shape again in
    // gold, so that their ends follow its curve. The path below must stay the same as the one
    // above. The strips span y -60 to 10, which covers the lid from its top at about -43 to its
    // lower edge at -4.
    cairo_save(cr);
    cairo_rectangle(cr, -kChestW * 0.72, -60, kChestW * 0.14, 70);
    cairo_rectangle(cr, kChestW * 0.58, -60, kChestW * 0.14, 70);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -kChestW - 3, kChestBodyTop + 2);
    cairo_curve_to(cr, -kChestW - 3, -56, kChestW + 3, -56, kChestW + 3, kChestBodyTop + 2);
    cairo_close_path(cr);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, 0, -50, 0, kChestBodyTop, 1.2);
    // The clip has to be lifted before the lock is drawn. The lock lies between -10 and 10, while
    // the strips begin 44 units out, so under the clip nothing of it would show.
    cairo_restore(cr);
    // The lock.
    cairo_new_path(cr);
    cairo_rectangle(cr, -10, kChestBodyTop - 8, 20, 22);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, -10, kChestBodyTop - 8, 10,
                  kChestBodyTop + 14, 1.4);
    // Circle and slot are one path with a single fill, so they merge into one keyhole.
    cairo_arc(cr, 0, kChestBodyTop + 1, 3, 0, 2 * kPi);
    cairo_rectangle(cr, -1.3, kChestBodyTop + 1, 2.6, 7);
    paint::colour(cr, kWoodDark);
    cairo_fill(cr);
}

void chestOpen(cairo_t* cr)
{
    // The lid thrown back, its inside dark.
    cairo_new_path(cr);
    cairo_move_to(cr, -kChestW - 3, kChestBodyTop + 2);
    cairo_curve_to(cr, -kChestW - 14, -70, -kChestW + 10, -118, -kChestW + 18, -122);
    cairo_line_to(cr, kChestW + 18, -122);
    cairo_curve_to(cr, kChestW + 10, -118, kChestW - 14, -70, kChestW + 3, kChestBodyTop + 2);
    cairo_close_path(cr);
    figure::shade(cr, kWood, kWoodDark, style::mix(kWoodDark, style::kInk, 0.4), 0, -122, 0, kChestBodyTop, 2.2);
    // Treasure heaped above the rim: gold, pearls, a glow.
    cairo_pattern_t* light = cairo_pattern_create_radial(0, -40, 4, 0, -30, 80);
    paint::stop(light, 0.0, style::kPearlGlint, 0.9);
    paint::stop(light, 0.4, style::kSunlight, 0.55);
    paint::stop(light, 1.0, style::kSunlight, 0.0);
    // The light goes over the dark lid and under the gold. Its gradient falls to nothing at the
    // circle's edge, so the circle itself cannot be seen.
    cairo_arc(cr, 0, -30, 80, 0, 2 * kPi);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    cairo_new_path(cr);
    // The heap's lower edge lies at -2, 4 units below the rim, where the body painted later covers
    // it. Its crest comes to about -21.5, and the coins below are placed along that line.
    cairo_move_to(cr, -kChestW + 2, kChestBodyTop + 4);
    cairo_curve_to(cr, -kChestW * 0.6, -26, kChestW * 0.6, -30, kChestW - 2, kChestBodyTop + 4);
    cairo_close_path(cr);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, 0, -26, 0, kChestBodyTop, 1.2);
    // Centres of the loose coins, each drawn as a flat ellipse 16 wide and 7 high as if seen
    // nearly from the side.
    const double coins[][2] = {{-40, -10}, {-22, -18}, {-4, -22}, {16, -19}, {34, -12}, {50, -8}, {-54, -6}};
    for (const auto& c : coins)
    {
        figure::ellipsePath(cr, c[0], c[1], 8, 3.5);
        figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, c[0] - 8, c[1], c[0] + 8, c[1], 1.0);
    }
    paint::pearl(cr, -12, -26, 7);
    paint::pearl(cr, 26, -24, 5.5);
}

// Frame 0 is the open chest and frame 1 the closed one. The order of painting matters: the open
// lid and treasure go behind the body, which hides their lower edges, while the closed lid goes in
// front, overlapping the body by 2 units with its lock hanging over the planks.
void drawChest(cairo_t* cr, int frame)
{
    if (frame == 0)
        chestOpen(cr);
    chestBody(cr);
    if (frame == 1)
        chestLidClosed(cr);
}

// --- the key ---------------------------------------------------------------------------

constexpr Box kKeyBox{-32, -32, 64, 64};
constexpr int kKeyFrames = 12;
constexpr double kKeyFps = 12.0;

void drawKey(cairo_t* cr, int frame)
{
    cairo_save(cr);
    // Tilts the whole key by about 34 degrees, so the numbers below describe a key lying level,
    // with its bow on the left and its bit on the right.
    cairo_rotate(cr, -0.6);
    // Bow (a ring round a pearl), shaft and bit.
    cairo_new_path(cr);
    cairo_arc(cr, -14, 0, 10, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    // The inner circle runs the opposite way to the outer one, so under cairo's default winding
    // rule it cuts a hole and does not fill in. The new sub path before it prevents a joining line
    // between the circles.
    cairo_arc_negative(cr, -14, 0, 5.5, 2 * kPi, 0);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, -24, -10, -4, 10, 1.4);
    cairo_rectangle(cr, -5, -2.6, 30, 5.2);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, 0, -2.6, 0, 2.6, 1.2);
    cairo_rectangle(cr, 16, 2, 4, 8);
    cairo_rectangle(cr, 22, 2, 4, 6);
    figure::shade(cr, style::kSunlight, style::kReefGold, kGoldDark, 16, 2, 26, 10, 1.2);
    paint::pearl(cr, -14, 0, 4.2);
    // A glint that runs along the key and rests off it.
    const double at = -30 + frame * 9.0;
    // The bright band is 12 wide and moves 9 a frame. At frame 0 it spans -36 to -24 and only
    // touches the bow's left edge; at frame 6 it spans 18 to 30, and from frame 7 it is past the
    // shaft's end at 25. The key thus gleams in frames 1 to 6 and rests for the other six.
    cairo_pattern_t* glint = cairo_pattern_create_linear(at - 6, 0, at + 6, 0);
    paint::stop(glint, 0.0, style::kPearlGlint, 0.0);
    paint::stop(glint, 0.5, style::kPearlGlint, 0.85);
    paint::stop(glint, 1.0, style::kPearlGlint, 0.0);
    // The glint is kept to the upper part of the shaft and the upper half of the bow. The half
    // circle is filled whole, so the light passes over the pearl as well.
    cairo_rectangle(cr, -5, -2.6, 30, 2.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -14, 0, 10, kPi, 2 * kPi);
    cairo_set_source(cr, glint);
    cairo_fill(cr);
    cairo_pattern_destroy(glint);
    cairo_restore(cr);
}

// --- the octopus ------------------------------------------------------------------------

constexpr Box kOctopusBox{-80, -150, 160, 160};
constexpr int kOctopusFrames = 20;
constexpr double kOctopusFps = 10.0;
constexpr Rgb kOctopus = style::hex(0xF27A8E);
constexpr Rgb kOctopusLight = style::hex(0xFFB3BF);
constexpr Rgb kOctopusDark = style::hex(0xA8405C);

struct Pt2
{
    double x, y;
};

void drawOctopus(cairo_t* cr, int frame)
{
    const double t = 2 * kPi * frame / kOctopusFrames;
    // Shared by the arm roots, the head, its spots and the face, so that they rise and fall as
    // one, 3 units either way.
    const double bob = std::sin(t) * 3;
    // Eight arms fanning out below the head, each curling up at its tip and
    // waving on its own; the far ones darker.
    constexpr int kArms = 8, kSteps = 20;
    // Paints the outermost pair first and works inwards, so the middle arms overlap their
    // neighbours. The values are arm numbers from left to right, not depths.
    const int order[kArms] = {0, 7, 1, 6, 2, 5, 3, 4};
    for (int n = 0; n < kArms; ++n)
    {
        const int a = order[n];
        const double u = (a - (kArms - 1) / 2.0) / ((kArms - 1) / 2.0); // -1 .. 1 across
        const double side = u < 0 ? -1.0 : 1.0;
        const double baseX = u * 22, baseY = -52 + bob;
        // A quarter turn points straight down, because y grows downwards. The outermost right arm
        // starts at about 0.37 radians, nearly level to the right, and the outermost left one
        // mirrors it.
        double heading = kPi / 2 - u * 1.2;
        const double len = 62 - std::fabs(u) * 8;
        std::vector<Pt2> mid{{baseX, baseY}};
        for (int i = 1; i <= kSteps; ++i)
        {
            const double s = static_cast<double>(i) / kSteps;
            // The bend adds up from step to step and grows with the square of s, so an arm leaves
            // the head almost straight and curls near its tip. Over 20 steps it comes to about
            // 1.55 radians, and side makes both halves curl outwards and up. The sine adds the
            // wave, shifted by 0.9 from arm to arm.
            heading -= side * (0.02 + 0.16 * s * s) + std::sin(t + a * 0.9 + s * 2) * 0.05;
            Pt2 next{mid.back().x + std::cos(heading) * len / kSteps, mid.back().y + std::sin(heading) * len / kSteps};
            // Keeps the centre line from sinking through the floor at y 0. The held point is the
            // one the next step starts from, so a low arm slides along the floor instead of
            // passing through it.
            next.y = std::min(next.y, -3.0);
            mid.push_back(next);
        }
        cairo_new_path(cr);
        // Half the arm's thickness, from 8 at the root to 1.44 at the tip. The lambda can use
        // kSteps without capturing it only because it is a compile-time constant.
        const auto width = [](int i) { return 8.0 * (1 - 0.82 * i / kSteps); };
        // Walks along one side of the arm, stepping out at right angles to the direction between
        // the two neighbouring points. At the ends the index is clamped, so the point itself
        // stands in for the missing neighbour. The small floor on l avoids a division by zero
        // should the neighbours coincide.
        for (int i = 0; i <= kSteps; ++i)
        {
            const Pt2 d{mid[std::min(i + 1, kSteps)].x - mid[std::max(i - 1, 0)].x,
                        mid[std::min(i + 1, kSteps)].y - mid[std::max(i - 1, 0)].y};
            const double l = std::max(1e-6, std::hypot(d.x, d.y));
            cairo_line_to(cr, mid[i].x - d.y / l * width(i), mid[i].y + d.x / l * width(i));
        }
        // Comes back from tip to root on the other side, so the outline closes without crossing
        // itself.
        for (int i = kSteps; i >= 0; --i)
        {
            const Pt2 d{mid[std::min(i + 1, kSteps)].x - mid[std::max(i - 1, 0)].x,
                        mid[std::min(i + 1, kSteps)].y - mid[std::max(i - 1, 0)].y};
            const double l = std::max(1e-6, std::hypot(d.x, d.y));
            cairo_line_to(cr, mid[i].x + d.y / l * width(i), mid[i].y - d.x / l * width(i));
        }
        cairo_close_path(cr);
        const bool farArm = std::fabs(u) < 0.5;
        const Rgb c = farArm ? style::mix(kOctopus, kOctopusDark, 0.35) : kOctopus;
        figure::shade(cr, kOctopusLight, c, kOctopusDark, baseX, baseY - 10, baseX + side * 30, -4, 1.6);
        // Suckers along the inside of the curl.
        for (int i = 5; i < kSteps; i += 3)
        {
            const Pt2 d{mid[i + 1].x - mid[i - 1].x, mid[i + 1].y - mid[i - 1].y};
            const double l = std::max(1e-6, std::hypot(d.x, d.y));
            const double w = width(i) * 0.55 * side;
            cairo_arc(cr, mid[i].x + d.y / l * w, mid[i].y - d.x / l * w, width(i) * 0.28, 0, 2 * kPi);
            paint::colour(cr, kOctopusLight, 0.85);
            cairo_fill(cr);
        }
    }
    // The head, a round soft dome.
    const double hy = -86 + bob;
    // Painted after the arms so that it hides their roots: at rest the head reaches down to -40,
    // while the arms start at -52.
    figure::ellipsePath(cr, 0, hy, 40, 46);
    cairo_pattern_t* g = cairo_pattern_create_radial(-14, hy - 20, 4, 0, hy, 52);
    paint::stop(g, 0.0, kOctopusLight);
    paint::stop(g, 0.55, kOctopus);
    paint::stop(g, 1.0, kOctopusDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, kOctopus, 2.2);
    cairo_new_path(cr);
    // Each entry is x, y and size, with y given for the head at rest, which is why only bob is
    // added and not hy.
    for (const auto& s : {std::array<double, 3>{-18, -120, 4}, {14, -124, 3.2}, {24, -104, 3.6}, {-26, -98, 2.8}})
    {
        figure::ellipsePath(cr, s[0], s[1] + bob, s[2], s[2] * 0.8);
        paint::colour(cr, kOctopusLight, 0.6);
        cairo_fill(cr);
    }
    // Big friendly eyes that blink once in the loop, and a small smile.
    const bool blink = frame == kOctopusFrames - 3 || frame == kOctopusFrames - 2;
    for (int e = -1; e <= 1; e += 2)
    {
        const double ex = e * 15, ey = hy + 8;
        // The eyes are shut in frames 17 and 18, about a fifth of a second at 10 frames a second.
        // Frame 19 has them open again before the loop returns to frame 0.
        if (blink)
        {
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey - 2, 7, 0.15 * kPi, 0.85 * kPi);
            cairo_set_line_width(cr, 2.2);
            paint::colour(cr, style::kInk);
            cairo_stroke(cr);
            continue;
        }
        figure::ellipsePath(cr, ex, ey, 9, 10.5);
        paint::colour(cr, style::kPearlGlint);
        cairo_fill_preserve(cr);
        paint::softOutline(cr, kOctopusDark, 1.4);
        cairo_new_path(cr);
        figure::ellipsePath(cr, ex + 1.5, ey + 1.5, 5, 6.5);
        paint::colour(cr, style::kInk);
        cairo_fill(cr);
        cairo_arc(cr, ex - 0.5, ey - 1.5, 2, 0, 2 * kPi);
        paint::colour(cr, style::kPearlGlint);
        cairo_fill(cr);
        figure::ellipsePath(cr, ex + e * 8, ey + 13, 5, 3);
        paint::colour(cr, style::kBlush, 0.55);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, hy + 18, 5, 0.15 * kPi, 0.85 * kPi);
    cairo_set_line_width(cr, 2.0);
    paint::colour(cr, style::kMouthDark);
    cairo_stroke(cr);
}

// --- the pearl's trail of bubbles --------------------------------------------------------

// Fired as a hidden pearl starts to sink, on a ring round it (the pearl sets
// its width): small bubbles that rise and wobble out, until it lands.
std::vector<uint8_t> pearlTrail()
{
    using namespace particlefile::psfv;
    using particlewriters::Constant;
    constexpr uint8_t kOverLife = 1;
    particlewriters::PsfvDescription d;
    d.version = kVersionFloats;
    d.blend = kBlendAlpha;
    d.duration = -1.0f;
    d.maxParticles = 120;
    d.area = 0;
    d.motion = 0;
    // Gives each curve a defined value, so that the ones not named below are written as constant
    // zero. It has to come before the assignments, or it would wipe them out.
    for (auto& curve : d.curves)
        curve = Constant(0.0f);
    d[CURVE_LIFE_MIN] = Constant(0.8f);
    d[CURVE_LIFE_MAX] = Constant(1.6f);
    // Negative values pull upwards, which makes the bubbles rise. The minimum is the lower number
    // and therefore the stronger pull.
    d[CURVE_GRAVITY_MIN] = Constant(-120.0f);
    d[CURVE_GRAVITY_MAX] = Constant(-50.0f);
    d[CURVE_RADIAL_MIN] = Constant(5.0f);
    d[CURVE_RADIAL_MAX] = Constant(30.0f);
    // Each key holds the value first and then the point in the bubble's life, from 0 to 1. Here
    // the bubble grows quickly to 0.22 and more slowly to 0.28.
    d[CURVE_SIZE] = {kOverLife, {{0.08f, 0.0f}, {0.22f, 0.6f}, {0.28f, 1.0f}}};
    d[CURVE_SIZE_SCALE] = Constant(1.0f);
    d[CURVE_SIZE_VARIATION] = Constant(0.6f);
    d.color = {0, {{0x00FFFFFF, 0.0f}}};
    // Starts and ends at zero, so that no bubble pops into view or vanishes at once; it is
    // strongest, at 230, after 15 hundredths of its life.
    d[CURVE_ALPHA] = {kOverLife, {{0.0f, 0.0f}, {230.0f, 0.15f}, {160.0f, 0.7f}, {0.0f, 1.0f}}};
    d[CURVE_EMISSION_RATE] = Constant(45.0f);
    // A full turn in radians, so the bubbles leave in all directions.
    d[CURVE_SPREAD] = Constant(6.2831855f);
    d[CURVE_SPEED_MIN] = Constant(10.0f);
    d[CURVE_SPEED_MAX] = Constant(40.0f);
    d[CURVE_AREA_WIDTH] = Constant(32.0f);
    d[CURVE_AREA_HEIGHT] = Constant(32.0f);
    d[CURVE_RING_ANGLE] = Constant(6.2831855f);
    return particlewriters::EncodePsfv(d);
}

void addAnimation(DataTree& tree, ResourceScript& script, const std::string& name, const std::string& file,
                  const Box& box, int frames, double fps, int mode, const figure::DrawFrame& draw)
{
    const figure::Sheet sheet = figure::drawSheet(box, frames, draw);
    tree.add("image/" + file, sheet.png);
    // Here the texture is named after the item and not after its file, unlike in addPicture:
    // coin.png gives "tex_aniMonet".
    script.add(kPart, kHeading, ResourceItem::makeTexture("tex_" + name, file));
    // A box is given in drawing units round the origin, so negating its corner yields the origin's
    // place within a cell. For the chest at -96, -140 the hot spot is 96, 140. The rectangle is
    // the size of a single frame, not of the whole sheet.
    script.add(kPart, kHeading,
               ResourceItem::makeAnimation(name, "tex_" + name, {0, 0, box.w, box.h}, -box.x, -box.y, frames,
                                           fps, mode));
}
} // namespace

void drawPrizes(DataTree& tree, ResourceScript& script)
{
    drawHiddenPearl(tree, script);
    drawRayGlow(tree, script);
    drawFloorShadow(tree, script);
    drawCarrierBubble(tree, script);
    addAnimation(tree, script, "aniMonet", "coin.png", kCoinBox, kCoinFrames, kCoinFps, kModeLoop, drawCoinFrame);
    addAnimation(tree, script, "aniMeduza", "jellyfish.png", kJellyBox, kJellyFrames, kJellyFps, kModeLoop,
                 drawJellyfish);
    // The two frames are separate states of the chest, so it is registered with mode 0 and not as
    // a loop like the others.
    addAnimation(tree, script, "sunduk", "chest.png", kChestBox, 2, 1.0, 0, drawChest);
    addAnimation(tree, script, "key", "key.png", kKeyBox, kKeyFrames, kKeyFps, kModeLoop, drawKey);
    // The octopus goes through addSheetVaf instead of addAnimation. The frame count is passed both
    // to the drawing and to the registration, and the two must agree.
    addSheetVaf(tree, script, kPart, kHeading, "osmi", kOctopusBox,
                figure::drawSheet(kOctopusBox, kOctopusFrames, drawOctopus), kOctopusFrames, kOctopusFps,
                kModeLoop);
    // The encoded effect is put straight into the data tree; no script item is added for it here.
    tree.add("data/particle4.psfv", pearlTrail());
}
