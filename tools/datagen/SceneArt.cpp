// The props of the undersea scene (rocks, corals, shells, wreckage, weeds,
// floor shadows and bubble vents), packed into two atlases, and the moving
// light: the caustic web that ripples over the scene and the shaft of a sun
// ray, plus the small bubble the vents release.
#include "SceneArt.h"
#include "Canvas.h"
#include "Figure.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace
{
constexpr double kPi = 3.14159265358979323846;

constexpr const char* kDecorFile = "scene_decor.png";
constexpr const char* kWeedFile = "scene_weeds.png";
constexpr const char* kCausticFile = "caustic.png";
constexpr const char* kSunFile = "sunlight.png";
constexpr const char* kBubbleFile = "ls_bubble.png";

// Fixed sizes: Atlas::place() throws when the props outgrow them, so a longer list may need a
// larger atlas.
constexpr int kDecorAtlasW = 1024, kDecorAtlasH = 1024;
// How dark the props' floor shadows are at their middle.
constexpr double kPropShadowAlpha = 0.55;
constexpr int kWeedAtlasW = 1024, kWeedAtlasH = 512;
// Clear pixels between neighbours, so that filtering at the border of one picture does not pick up
// the next.
constexpr int kAtlasGap = 4;
// The one-pixel ring round every prop: its edge colour this much towards
// ink, at this share of the edge's alpha.
constexpr double kSealDarken = 0.5;
constexpr double kSealAlpha = 0.5;

// The caustic web: frames of a tileable pattern that loops.
constexpr int kCausticW = 256, kCausticH = 96;
constexpr int kCausticFrames = 16;
// Must agree with the rule by which animation frames are found: the sheet is exactly this many
// frames wide, so a row wraps where the layout expects it. 16 frames make a sheet of 1024 by 384.
constexpr int kCausticPerRow = 4;
// 16 frames at this rate make a loop of 1.6 seconds.
constexpr double kCausticFps = 10.0;
constexpr int kCausticCells = 34;
// The sun ray: drawn four times as large, its hot spot at the top.
constexpr int kSunW = 64, kSunH = 200;
// The vent bubble, its hot spot in the middle.
constexpr int kBubbleSize = 48;

// Every scene picture lies at the depth the scene draws its weeds and
// background at, so none hides another through the depth buffer.
constexpr double kSceneZ = 0.5;

// Each atlas and the caustic web seed their own numbers, so a change to the weeds leaves the
// decorations as they were. Within one atlas the props share a stream, so a new or changed prop
// can alter those after it.
constexpr uint64_t kDecorSeed = 4101;
constexpr uint64_t kWeedSeed = 4202;
constexpr uint64_t kCausticSeed = 4303;

// --- packing -----------------------------------------------------------------

// Rows of pictures from the top left, each placed once; the atlas owns the
// canvas they are copied into.
class Atlas
{
  public:
    Atlas(int w, int h) : m_canvas(w, h) {}

    // Copies the picture to the next free spot of the current row and returns where it lies. For
    // example rock_big (240 by 150) goes to (0, 0) and the next four decorations follow to its
    // right until m_x is 880; coral_branch, 180 wide, would end at 1060 of 1024 and opens a new
    // row at y = 150 + 4 = 154.
    ScriptRect place(const Canvas& picture)
    {
        const int w = picture.width(), h = picture.height();
        // The gap after the last picture does not count, so a picture may end exactly at the right
        // edge.
        if (m_x + w > m_canvas.width())
        {
            m_x = 0;
            m_y += m_rowH + kAtlasGap;
            m_rowH = 0;
        }
        // The width is tested as well, since a picture wider than the atlas would not fit even in
        // a fresh row.
        if (m_y + h > m_canvas.height() || w > m_canvas.width())
            throw std::runtime_error("a scene prop does not fit its atlas");
        cairo_set_source_surface(m_canvas.cr(), picture.surface(), m_x, m_y);
        cairo_paint(m_canvas.cr());
        ScriptRect r{static_cast<double>(m_x), static_cast<double>(m_y), static_cast<double>(w),
                     static_cast<double>(h)};
        m_x += w + kAtlasGap;
        // The tallest picture sets where the next row begins; a lower value would let rows
        // overlap.
        m_rowH = std::max(m_rowH, h);
        return r;
    }
    const Canvas& canvas() const { return m_canvas; }

  private:
    Canvas m_canvas;
    // The next free spot and the height of the tallest picture so far in the current row.
    int m_x = 0, m_y = 0, m_rowH = 0;
};

using Painter = std::function<void(cairo_t*, double w, double h, Random&)>;

// One row of a prop table. The name is both the sprite's name in the script and the key
// paintSceneProp() looks up; the hot spot is in pixels from the picture's top left corner, and the
// painter receives w and h as its drawing size.
struct PropSpec
{
    const char* name;
    int w, h;
    double hotX, hotY;
    Painter paint;
};

// --- painting moves ------------------------------------------------------------

void fillLit(cairo_t* cr, double cx, double cy, double r, style::Rgb c, double lift = 0.35,
             double sink = 0.45)
{
    // The small inner circle is shifted towards the light and the outer one stays on the centre,
    // so the bright spot sits off the middle and the ink gathers on the far side.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx + r * style::kLightX, cy + r * style::kLightY,
                                                     r * 0.05, cx, cy, r * 1.15);
    paint::stop(g, 0.0, style::mix(c, style::kSunlight, lift));
    paint::stop(g, 0.55, c);
    paint::stop(g, 1.0, style::mix(c, style::kInk, sink));
    cairo_set_source(cr, g);
    // The path is kept, so the caller can clip to it or outline it next.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this one can be released at once.
    cairo_pattern_destroy(g);
}

// Shade pooling where a form meets the floor, inside the current clip.
void footShade(cairo_t* cr, double from, double bottom, double alpha)
{
    cairo_pattern_t* foot = cairo_pattern_create_linear(0, from, 0, bottom);
    paint::stop(foot, 0.0, style::kInk, 0.0);
    paint::stop(foot, 1.0, style::kInk, alpha);
    cairo_set_source(cr, foot);
    // Paints the whole clip, so the caller must have set one. A gradient continues its end
    // colours: nothing is added above "from", and the full alpha is reached at "bottom".
    cairo_paint(cr);
    cairo_pattern_destroy(foot);
}

// One pixel of a premultiplied ARGB32 image (BGRA bytes): colour c at alpha a.
void putPixel(uint8_t* p, style::Rgb c, double a)
{
    // Each colour is multiplied by the alpha before rounding, as the premultiplied format needs; a
    // must lie in 0..1 or the bytes would wrap. Red 1, green 0.5 and blue 0 at alpha 0.5 are
    // stored as blue 0, green 64, red 128 and alpha 128.
    p[0] = static_cast<uint8_t>(std::lround(c.b * a * 255));
    p[1] = static_cast<uint8_t>(std::lround(c.g * a * 255));
    p[2] = static_cast<uint8_t>(std::lround(c.r * a * 255));
    p[3] = static_cast<uint8_t>(std::lround(a * 255));
}

// A closed lumpy outline around (cx, cy), flat along its bottom.
void lumpPath(cairo_t* cr, double cx, double cy, double rx, double ry, double bottom, Random& random,
              int bumps)
{
    constexpr int kSteps = 96;
    std::vector<double> phase(static_cast<size_t>(bumps));
    // Each wave gets a random start, so rocks of the same size still differ in outline.
    for (double& p : phase)
        p = random.range(0, 2 * kPi);
    for (int i = 0; i <= kSteps; ++i)
    {
        // With y pointing down, the angles from pi to 2 pi run over the top.
        const double a = kPi + kPi * i / kSteps; // the upper half, left to right
        double wobble = 1.0;
        // Higher waves are weaker: four bumps add at most 0.06 + 0.03 + 0.02 + 0.015 = 0.125, so
        // the radius stays within 12.5 percent of its plain value.
        for (int b = 0; b < bumps; ++b)
            wobble += 0.06 / (b + 1) * std::sin(a * (b + 2) + phase[static_cast<size_t>(b)]);
        const double x = cx + std::cos(a) * rx * wobble, y = cy + std::sin(a) * ry * wobble;
        if (i == 0)
            cairo_move_to(cr, x, std::min(y, bottom));
        else
            cairo_line_to(cr, x, std::min(y, bottom));
    }
    // The underside sits flat on the floor with rounded ends.
    cairo_curve_to(cr, cx + rx * 1.02, bottom - ry * 0.05, cx + rx * 0.9, bottom, cx + rx * 0.7, bottom);
    // The flat part of the underside; the curve after it climbs back to the left end, where
    // closing the path joins it to the first wobbled point.
    cairo_line_to(cr, cx - rx * 0.7, bottom);
    cairo_curve_to(cr, cx - rx * 0.9, bottom, cx - rx * 1.02, bottom - ry * 0.05, cx - rx, cy);
    cairo_close_path(cr);
}

// A boulder lit from above, with pits, a lit crest and moss on top.
void rock(cairo_t* cr, double w, double h, Random& random, style::Rgb base, double moss)
{
    // The floor lies 6 pixels above the picture's bottom, which is where the rocks' hot spots sit:
    // rock_big is 150 high and has its hot spot at y = 144. A change here must be matched in
    // decorSpecs().
    const double cx = w / 2, bottom = h - 6, rx = w * 0.46, ry = h * 0.8;
    const double cy = bottom - ry * 0.12;
    lumpPath(cr, cx, cy, rx, ry, bottom, random, 4);
    fillLit(cr, cx - rx * 0.2, cy - ry * 0.45, std::max(rx, ry), base, 0.4, 0.6);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Pits and grain.
    for (int i = 0; i < static_cast<int>(w * h / 500); ++i)
    {
        // Each random number is stored in a variable of its own before use. C++ leaves the order
        // in which call arguments are evaluated open, so two draws inside one call could give
        // another picture with another compiler.
        const double x = random.range(0, w), y = random.range(cy - ry, bottom);
        // The inner max() keeps the upper limit above the lower one for narrow rocks; at 240
        // pixels the pits reach a radius of 6.
        const double r = random.range(1.0, std::max(1.5, w / 40));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        const bool light = random.unit() < 0.35;
        paint::colour(cr, light ? style::mix(base, style::kSand, 0.4) : style::mix(base, style::kInk, 0.55),
                      random.range(0.15, 0.4));
        cairo_fill(cr);
    }
    // Moss and weed fuzz on the lit top.
    for (int i = 0; i < static_cast<int>(moss * w / 3); ++i)
    {
        // Angles from 1.15 pi to 1.85 pi cover the top and leave out both ends near the floor.
        const double a = kPi + random.range(0.15, 0.85) * kPi;
        const double x = cx + std::cos(a) * rx * random.range(0.3, 0.95);
        // Keeping 75 to 100 percent of the height puts the moss close to the crest and not on the
        // flanks' middle.
        const double y = cy + std::sin(a) * ry * random.range(0.75, 1.0);
        const double r = random.range(1.5, w / 30);
        const double green = random.range(0, 0.5);
        const double a2 = random.range(0.3, 0.7);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, style::mix(style::kKelp, style::kLagoon, green), a2);
        cairo_fill(cr);
    }
    footShade(cr, bottom - ry * 0.5, bottom, 0.55);
    cairo_restore(cr);
    paint::softOutline(cr, base, std::max(1.5, w / 110));
    cairo_new_path(cr);
    // The crest catches the light from above and the left.
    cairo_save(cr);
    // The arc is built as a unit circle under a scaled matrix. The matrix is restored before the
    // stroke, because cairo applies the current scale to the line width and would otherwise draw
    // an uneven line. The angles 1.15 pi to 1.6 pi run from the left to just past the top.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx * 0.92, ry * 0.92);
    cairo_arc(cr, 0, 0, 1, kPi * 1.15, kPi * 1.6);
    cairo_restore(cr);
    cairo_set_line_width(cr, std::max(2.0, w / 60));
    paint::colour(cr, style::kSeafoam, 0.35);
    cairo_stroke(cr);
}

// A brain coral: a lit dome furrowed with winding grooves.
void brainCoral(cairo_t* cr, double w, double h, Random& random)
{
    const double cx = w / 2, bottom = h - 5, rx = w * 0.45, ry = h * 0.82;
    cairo_save(cr);
    // Half a unit circle stretched to rx by ry gives the dome, with its flat side on the floor
    // line.
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
    const style::Rgb base = style::mix(style::kCoralLight, style::kSand, 0.35);
    fillLit(cr, cx - rx * 0.25, bottom - ry * 0.6, std::max(rx, ry), base, 0.35, 0.55);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Winding grooves, each with a lit ridge along its upper side.
    for (int i = 0; i < 26; ++i)
    {
        double x = random.range(cx - rx, cx + rx), y = random.range(bottom - ry, bottom);
        double a = random.range(0, 2 * kPi);
        std::vector<std::pair<double, double>> path{{x, y}};
        for (int s = 0; s < 14; ++s)
        {
            // A random walk: each step turns by at most 0.9 radians, so the groove winds without
            // sharp corners. Steps are longer across (w / 28) than down (w / 40), which flattens
            // the grooves.
            a += random.range(-0.9, 0.9);
            x += std::cos(a) * w / 28;
            y += std::sin(a) * w / 40;
            path.emplace_back(x, y);
        }
        for (int pass = 0; pass < 2; ++pass)
        {
            // The second pass repeats the same points a little up and to the left with a thinner
            // light line. At 150 pixels wide the groove is about 3.3 pixels thick and the ridge
            // 1.4, shifted by 1.7.
            const double off = pass == 0 ? 0.0 : -std::max(1.2, w / 90);
            cairo_move_to(cr, path[0].first + off, path[0].second + off);
            for (const auto& [px, py] : path)
                cairo_line_to(cr, px + off, py + off);
            cairo_set_line_width(cr, pass == 0 ? std::max(2.0, w / 45) : std::max(1.0, w / 110));
            if (pass == 0)
                paint::colour(cr, style::mix(base, style::kCoralDeep, 0.55), 0.55);
            else
                paint::colour(cr, style::kPearlGlint, 0.35);
            cairo_stroke(cr);
        }
    }
    footShade(cr, bottom - ry * 0.4, bottom, 0.5);
    cairo_restore(cr);
    paint::softOutline(cr, base, 2.0);
    cairo_new_path(cr);
}

// Branches that fork as they rise, lit on their left flank.
void branch(cairo_t* cr, Random& random, double x, double y, double angle, double length, double width,
            int depth, style::Rgb c)
{
    // The end point swings by up to 0.3 radians off the given direction. The curve leaves along
    // the angle and arrives along the angle plus twice the bend, so a branch bows instead of
    // kinking.
    const double bend = random.range(-0.3, 0.3);
    const double ex = x + std::cos(angle + bend) * length, ey = y + std::sin(angle + bend) * length;
    auto stroke = [&](double dx, double lw, style::Rgb col, double a)
    {
        cairo_move_to(cr, x + dx, y);
        cairo_curve_to(cr, x + dx + std::cos(angle) * length * 0.5, y + std::sin(angle) * length * 0.5,
                       ex + dx - std::cos(angle + bend * 2) * length * 0.3,
                       ey - std::sin(angle + bend * 2) * length * 0.3, ex + dx, ey);
        cairo_set_line_width(cr, lw);
        paint::colour(cr, col, a);
        cairo_stroke(cr);
    };
    // Three strokes over one curve, back to front: a dark one 2 pixels wider that leaves a
    // one-pixel border, the body, and a thin light strip moved to the left. Another order would
    // bury the light or the body.
    stroke(0, width + 2, paint::outlineOf(c), 0.8);
    stroke(0, width, c, 1.0);
    stroke(-width * 0.22, width * 0.35, style::mix(c, style::kSunlight, 0.45), 0.8);
    if (depth == 0)
    {
        // A rounded tip, inside the branch's own outline.
        cairo_arc(cr, ex, ey, width * 0.55 + 1, 0, 2 * kPi);
        paint::colour(cr, paint::outlineOf(c), 0.8);
        cairo_fill(cr);
        cairo_arc(cr, ex, ey, width * 0.55, 0, 2 * kPi);
        paint::colour(cr, style::mix(c, style::kSunlight, 0.55));
        cairo_fill(cr);
        return;
    }
    // Two or three forks are spread evenly round the parent's direction: the factor is -0.5 and
    // 0.5 for two, and -1, 0 and 1 for three.
    const int forks = random.unit() < 0.4 ? 3 : 2;
    for (int f = 0; f < forks; ++f)
    {
        // Drawn before the recursive call, so the numbers a fork takes for itself precede those of
        // its whole subtree.
        const double turn = random.range(0.35, 0.65);
        const double shorter = random.range(0.62, 0.8);
        // Depth falls by one each time and ends at the tip drawn for 0, so the first call must not
        // pass a negative depth. Starting at 3, one stem grows into 15 to 40 branches.
        branch(cr, random, ex, ey, angle + (f - (forks - 1) / 2.0) * turn, length * shorter, width * 0.72,
               depth - 1, c);
    }
}

void branchCoral(cairo_t* cr, double w, double h, Random& random, style::Rgb c)
{
    // Three stems fan out 0.45 radians apart round straight up, which is -pi / 2 as y points down.
    // Each is a shade deeper in colour than the one before and is painted over it.
    const double base = h - 6;
    for (int b = 0; b < 3; ++b)
        branch(cr, random, w / 2 + (b - 1) * w * 0.08, base, -kPi / 2 + (b - 1) * 0.45, h * 0.3, w * 0.075, 3,
               style::mix(c, style::kCoralDeep, 0.12 * b));
    // A rocky foot.
    cairo_save(cr);
    // The foot comes last so that it covers the open lower ends of the stems.
    cairo_translate(cr, w / 2, base + 2);
    cairo_scale(cr, w * 0.2, 8);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    paint::colour(cr, style::mix(style::kCoralDeep, style::kInk, 0.45));
    cairo_fill(cr);
}

// A sea fan: a lattice of fine branches spread like a hand.
void seaFan(cairo_t* cr, double w, double h, Random& random)
{
    const style::Rgb c = style::mix(style::kCoral, style::hex(0xB0487F), 0.65);
    const double bx = w / 2, by = h - 6;
    // Round caps close the joints where one twig ends and the next begins at another angle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A std::function is needed because the lambda calls itself. Capturing by reference is fine
    // here, as it runs only while this function does.
    std::function<void(double, double, double, double, double, int)> twig =
        [&](double x, double y, double a, double len, double lw, int d)
    {
        const double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, ex, ey);
        cairo_set_line_width(cr, lw);
        // The colour is darkest at the root, where d is 5 and 40 percent ink is mixed in, and
        // lightest at the tips with 15 percent.
        paint::colour(cr, style::mix(c, style::kInk, 0.15 + 0.05 * d), 0.9);
        cairo_stroke(cr);
        if (d == 0)
            return;
        // Each twig splits into one to the left and one to the right, so depth 5 gives 63 twigs
        // from each of the five starts. The lengths shrink by 0.78 and add up to about 3.5 times
        // the first one, or 148 of the fan's 210 pixels of height.
        twig(ex, ey, a - random.range(0.15, 0.4), len * 0.78, lw * 0.78, d - 1);
        twig(ex, ey, a + random.range(0.15, 0.4), len * 0.78, lw * 0.78, d - 1);
    };
    for (int i = 0; i < 5; ++i)
        twig(bx, by, -kPi / 2 + (i - 2) * 0.3, h * 0.2, 5.0, 5);
    // The fine mesh between the twigs.
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 60; ++i)
    {
        // Short strokes in random directions, placed by angle and distance from the root, so the
        // mesh fills the same hand shape as the twigs.
        const double a = -kPi / 2 + random.range(-0.95, 0.95), r = h * random.range(0.25, 0.85);
        const double x = bx + std::cos(a) * r, y = by + std::sin(a) * r;
        // The two draws stand in separate statements to keep their order fixed.
        const double dx = random.range(-12, 12);
        const double dy = random.range(-12, 12);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx, y + dy);
        paint::colour(cr, style::mix(c, style::kCoralLight, 0.4), 0.5);
        cairo_stroke(cr);
    }
}

// Tube sponges: open cylinders of several heights.
void tubeSponge(cairo_t* cr, double w, double h, Random& random)
{
    const style::Rgb c = style::mix(style::kReefGold, style::kCoral, 0.35);
    const int tubes = 4;
    for (int i = 0; i < tubes; ++i)
    {
        const double tw = w * random.range(0.16, 0.22);
        // Spaces the tubes' centres evenly from 18 to 82 percent of the width, at about 23, 51, 79
        // and 107 in a picture of 130. The division needs at least two tubes.
        const double x = w * (0.18 + 0.64 * i / (tubes - 1)) - tw / 2;
        const double top = h * random.range(0.05, 0.45), bottom = h - 6;
        cairo_rectangle(cr, x, top, tw, bottom - top);
        // A gradient straight across the tube, lit on the left and dark on the right, makes the
        // flat rectangle look round.
        cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + tw, 0);
        paint::stop(g, 0.0, style::mix(c, style::kSunlight, 0.35));
        paint::stop(g, 0.5, c);
        paint::stop(g, 1.0, style::mix(c, style::kInk, 0.5));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::softOutline(cr, c, 2.0);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x + tw / 2, top);
        cairo_scale(cr, tw / 2, tw / 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint::colour(cr, style::mix(c, style::kSunlight, 0.3));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_translate(cr, x + tw / 2, top + 1);
        cairo_scale(cr, tw / 2 * 0.75, tw / 5 * 0.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint::colour(cr, style::mix(style::kCoralDeep, style::kInk, 0.6));
        cairo_fill(cr);
    }
}

// A conch shell lying on its side, its spire to the left.
void conch(cairo_t* cr, double w, double h, Random&)
{
    // Takes no random numbers, so the conch looks the same for any seed and does not shift the
    // numbers of the props after it. The parameter is there because the prop table calls its
    // painters with one signature.
    const double cy = h * 0.58;
    cairo_move_to(cr, w * 0.06, cy);
    cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.75, h * 0.02, w * 0.95, h * 0.45);
    cairo_curve_to(cr, w * 1.0, h * 0.7, w * 0.8, h * 0.95, w * 0.55, h * 0.9);
    cairo_curve_to(cr, w * 0.35, h * 0.88, w * 0.15, h * 0.75, w * 0.06, cy);
    cairo_close_path(cr);
    fillLit(cr, w * 0.45, h * 0.4, w * 0.5, style::mix(style::kCoralLight, style::kSand, 0.5), 0.45, 0.45);
    paint::softOutline(cr, style::kCoralDeep, 2.0);
    cairo_new_path(cr);
    // The whorls of the spire and the pink lip.
    cairo_set_line_width(cr, 1.6);
    for (int i = 1; i < 5; ++i)
    {
        // The whorl lines stand 9 percent of the width apart, the first at 19 percent, and each
        // starts 2 pixels lower than the one before.
        const double x = w * (0.1 + 0.09 * i);
        cairo_move_to(cr, x, cy - h * 0.28 + i * 2);
        cairo_curve_to(cr, x + 6, cy - h * 0.05, x + 4, cy + h * 0.12, x - 2, cy + h * 0.2);
        paint::colour(cr, style::kCoralDeep, 0.45);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, w * 0.7, h * 0.62);
    cairo_scale(cr, w * 0.2, h * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    paint::colour(cr, style::kCoral, 0.85);
    cairo_fill(cr);
}

// Fits the shared shell painter to the signature of the prop table and leaves the random numbers
// untouched.
void scallopShell(cairo_t* cr, double w, double h, Random&)
{
    paint::scallop(cr, w / 2, h - 6, h * 0.85, 0.95, 0.8, style::kCoralLight, style::kCoralDeep);
}

// A starfish of five tapering arms, studded along its back.
void starfish(cairo_t* cr, double w, double h, Random& random)
{
    const double cx = w / 2, cy = h / 2 + 2, r = std::min(w, h) * 0.46, inner = r * 0.38;
    const double turn = random.range(-0.3, 0.3);
    // Ten corners 36 degrees apart alternate between the tips and the notches at 38 percent of the
    // radius. The eleventh step returns to the first tip, and the factor 0.85 on y flattens the
    // star as if it lay on the floor.
    for (int i = 0; i <= 10; ++i)
    {
        const double a = -kPi / 2 + turn + i * kPi / 5;
        const double rr = (i % 2 == 0) ? r : inner;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.85);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.85);
    }
    cairo_close_path(cr);
    fillLit(cr, cx, cy, r, style::kReefOrange, 0.4, 0.45);
    paint::softOutline(cr, style::kReefOrange, 2.0);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i)
    {
        // Uses the same turn and every second corner angle, so the studs follow the arms. Dividing
        // by 5.5 puts the four studs at 18 to 73 percent of an arm, short of its tip.
        const double a = -kPi / 2 + turn + i * 2 * kPi / 5;
        for (int s = 1; s < 5; ++s)
        {
            cairo_arc(cr, cx + std::cos(a) * r * s / 5.5, cy + std::sin(a) * r * s / 5.5 * 0.85, 1.6, 0,
                      2 * kPi);
            paint::colour(cr, style::kReefGold, 0.9);
            cairo_fill(cr);
        }
    }
}

// A bubble vent: a rocky chimney with a dark, steaming crack in its top.
void vent(cairo_t* cr, double w, double h, Random& random)
{
    const style::Rgb c = style::mix(style::kMidWater, style::kInk, 0.55);
    // The chimney stands 4 pixels above the picture's bottom, on the same row as the hot spot at y
    // = 76 of 80.
    const double bottom = h - 4;
    cairo_move_to(cr, w * 0.02, bottom);
    cairo_curve_to(cr, w * 0.12, h * 0.55, w * 0.3, h * 0.25, w * 0.42, h * 0.14);
    cairo_line_to(cr, w * 0.58, h * 0.14);
    cairo_curve_to(cr, w * 0.7, h * 0.25, w * 0.88, h * 0.55, w * 0.98, bottom);
    cairo_close_path(cr);
    fillLit(cr, w * 0.4, h * 0.3, w * 0.55, c, 0.5, 0.5);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (int i = 0; i < 40; ++i)
    {
        // Position, size, tone and strength are drawn one statement at a time, so the sequence of
        // numbers does not depend on the compiler.
        const double x = random.range(0, w);
        const double y = random.range(h * 0.15, h);
        const double r = random.range(1, 4);
        const bool light = random.unit() < 0.5;
        const double a = random.range(0.12, 0.3);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, light ? style::kSand : style::kInk, a);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    paint::softOutline(cr, c, 2.0);
    cairo_new_path(cr);
    // The opening, with a faint warm glow inside.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.15);
    cairo_scale(cr, w * 0.09, h * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    paint::colour(cr, style::kAbyss);
    // Keeps the path so that the same ellipse can be stroked as a rim.
    cairo_fill_preserve(cr);
    paint::colour(cr, style::kCoralLight, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The broken hull of a wooden ship, lying half sunk in the sand.
void hull(cairo_t* cr, double w, double h, Random& random)
{
    const style::Rgb wood = style::mix(style::hex(0x6B4A33), style::kMidWater, 0.35);
    const double bottom = h - 8;
    // Only traces the path and paints nothing. It is used twice, once to fill and clip and once
    // for the final outline, so both follow the same shape.
    auto outline = [&]
    {
        cairo_move_to(cr, w * 0.02, bottom);
        cairo_curve_to(cr, w * 0.04, h * 0.45, w * 0.2, h * 0.22, w * 0.45, h * 0.2);
        cairo_line_to(cr, w * 0.8, h * 0.08);
        cairo_curve_to(cr, w * 0.9, h * 0.3, w * 0.95, h * 0.6, w * 0.98, bottom);
        cairo_close_path(cr);
    };
    outline();
    fillLit(cr, w * 0.4, h * 0.3, w * 0.6, wood, 0.3, 0.6);
    cairo_save(cr);
    // Planks, hole, ribs and growth are all drawn wider than the hull or at random spots; the clip
    // cuts them to its shape.
    cairo_clip(cr);
    // Planks along the hull.
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i < 12; ++i)
    {
        // The lines climb to the right with the deck: the first goes from 25 percent of the height
        // on the left to 5 percent on the right. They spread a little more on the right, 0.8
        // against 0.7.
        const double t = i / 12.0;
        cairo_move_to(cr, 0, h * (0.25 + t * 0.7));
        cairo_curve_to(cr, w * 0.3, h * (0.18 + t * 0.7), w * 0.6, h * (0.12 + t * 0.72), w,
                       h * (0.05 + t * 0.8));
        paint::colour(cr, style::mix(wood, style::kInk, 0.6), 0.6);
        cairo_stroke(cr);
    }
    // A torn hole showing the dark inside, and ribs across it.
    cairo_move_to(cr, w * 0.5, h * 0.35);
    for (int i = 0; i < 10; ++i)
    {
        // The jitter is a share of the picture's size: 0.03 moves a corner by up to 12.6 pixels
        // across a hull 420 wide, enough to make the ten-sided hole look torn.
        const double jx = random.range(-0.03, 0.03);
        const double jy = random.range(-0.04, 0.04);
        cairo_line_to(cr, w * (0.5 + 0.14 * std::cos(i * kPi / 5) + jx),
                      h * (0.55 + 0.2 * std::sin(i * kPi / 5) + jy));
    }
    cairo_close_path(cr);
    paint::colour(cr, style::kAbyss, 0.92);
    cairo_fill(cr);
    // The ribs come after the hole, so they cross the dark opening; each leans to the right by 2
    // percent of the width.
    cairo_set_line_width(cr, 6.0);
    for (int i = 0; i < 3; ++i)
    {
        cairo_move_to(cr, w * (0.42 + 0.08 * i), h * 0.33);
        cairo_line_to(cr, w * (0.44 + 0.08 * i), h * 0.78);
        paint::colour(cr, style::mix(wood, style::kInk, 0.3));
        cairo_stroke(cr);
    }
    // Weed and barnacles on the top side.
    for (int i = 0; i < 70; ++i)
    {
        const double x = random.range(0, w);
        const double y = random.range(h * 0.1, h * 0.4);
        const double r = random.range(1.5, 4.5);
        const bool weed = random.unit() < 0.6;
        const double a = random.range(0.3, 0.7);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, weed ? style::kKelp : style::kPearlShade, a);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The clip and the strokes have used up the path, and cairo_restore() does not bring a path
    // back, so it is traced again for the outline.
    outline();
    paint::softOutline(cr, wood, 3.0);
    cairo_new_path(cr);
}

// An old anchor, one fluke in the sand, crusted with rust.
void anchor(cairo_t* cr, double w, double h, Random& random)
{
    const style::Rgb iron = style::mix(style::hex(0x7A5646), style::kMidWater, 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Builds shank, stock and arms as one path and sets the line width, but leaves colour and
    // stroke to the caller.
    auto bar = [&](double lw)
    {
        cairo_move_to(cr, w * 0.5, h * 0.12);
        cairo_line_to(cr, w * 0.5, h * 0.82);
        cairo_move_to(cr, w * 0.25, h * 0.25);
        cairo_line_to(cr, w * 0.75, h * 0.25);
        cairo_move_to(cr, w * 0.1, h * 0.6);
        cairo_curve_to(cr, w * 0.15, h * 0.9, w * 0.85, h * 0.9, w * 0.9, h * 0.6);
        cairo_set_line_width(cr, lw);
    };
    // The same path is stroked twice, first wide in the outline colour and then narrower in iron.
    // At 110 pixels wide that is 13.2 and 9.9, which leaves a border of about 1.6 on each side.
    bar(w * 0.12);
    paint::colour(cr, paint::outlineOf(iron));
    cairo_stroke(cr);
    bar(w * 0.09);
    paint::colour(cr, iron);
    cairo_stroke(cr);
    // The ring is stroked in the iron colour still set from the body.
    cairo_arc(cr, w * 0.5, h * 0.08, w * 0.07, 0, 2 * kPi);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    for (int i = 0; i < 30; ++i)
    {
        const double x = w * 0.5 + random.range(-w * 0.4, w * 0.4);
        const double y = random.range(h * 0.2, h * 0.85);
        const double r = random.range(1, 2.5);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, style::kCoralDeep, 0.35);
        cairo_fill(cr);
    }
}

// A clay amphora lying on its side.
void amphora(cairo_t* cr, double w, double h, Random&)
{
    const style::Rgb clay = style::mix(style::hex(0xC0714A), style::kMidWater, 0.3);
    cairo_save(cr);
    // The calls act on the circle in reverse order: it is stretched into an ellipse first, then
    // tilted, then moved. Scaling after the turn would skew the jar. The negative angle lifts its
    // right end, where the neck starts.
    cairo_translate(cr, w / 2, h * 0.55);
    cairo_rotate(cr, -0.25);
    cairo_scale(cr, w * 0.36, h * 0.32);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillLit(cr, w * 0.45, h * 0.45, w * 0.4, clay);
    paint::softOutline(cr, clay, 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.78, h * 0.38);
    cairo_line_to(cr, w * 0.97, h * 0.24);
    cairo_set_line_width(cr, h * 0.16);
    paint::colour(cr, clay);
    cairo_stroke(cr);
    // The dark mouth is a little wider than the neck (radius 0.1 against half a width of 0.08 of
    // the height), so it covers the neck's end.
    cairo_arc(cr, w * 0.97, h * 0.24, h * 0.1, 0, 2 * kPi);
    paint::colour(cr, style::kAbyss);
    cairo_fill(cr);
}

// A rock spire rising from the cave floor, banded by its layers.
void stalagmite(cairo_t* cr, double w, double h, Random& random)
{
    const style::Rgb c = style::mix(style::kDeepWater, style::kSand, 0.25);
    const double bottom = h - 5;
    cairo_move_to(cr, w * 0.05, bottom);
    cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.35, h * 0.2, w * 0.48, h * 0.02);
    cairo_curve_to(cr, w * 0.6, h * 0.25, w * 0.75, h * 0.6, w * 0.95, bottom);
    cairo_close_path(cr);
    fillLit(cr, w * 0.4, h * 0.35, h * 0.5, c, 0.35, 0.55);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i < 12; ++i)
    {
        // The layers lie 7.5 percent of the height apart, about 17 pixels at 230, so a shift of up
        // to 3 either way leaves them in order.
        const double y = h * (0.12 + 0.075 * i) + random.range(-3, 3);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + 4, w * 0.7, y - 4, w, y + 2);
        paint::colour(cr, style::mix(c, style::kInk, 0.45), 0.35);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    paint::softOutline(cr, c, 2.0);
    cairo_new_path(cr);
}

// A soft shadow lying on the floor, its hot spot in the middle.
void floorShadow(cairo_t* cr, double w, double h, Random&)
{
    figure::floorShadow(cr, w, h, kPropShadowAlpha);
}

// --- weeds: upright, straight; the scene sways them row by row ---------------

// Giant kelp: a stipe with long ruffled blades on alternate sides, each on
// a little gas float.
void kelpWeed(cairo_t* cr, double w, double h, Random& random, style::Rgb c)
{
    // The root line matches the hot spots in weedSpecs(), 8 pixels above the bottom: 462 for the
    // picture 470 high and 372 for the one of 380.
    const double cx = w / 2, root = h - 8;
    cairo_move_to(cr, cx, root);
    cairo_curve_to(cr, cx - 3, root - h * 0.3, cx + 3, root - h * 0.6, cx, 10);
    cairo_set_line_width(cr, 4.0);
    paint::colour(cr, style::mix(c, style::kInk, 0.4));
    cairo_stroke(cr);
    // One blade for each full 24 pixels of height: 19 for the tall kelp and 15 for the golden one.
    const int blades = static_cast<int>(h / 24);
    for (int i = 0; i < blades; ++i)
    {
        const double t = 0.05 + 0.93 * i / blades;
        const double y = root - (root - 16) * t;
        const double side = (i % 2 == 0) ? -1 : 1;
        // Blades get shorter towards the top: the last factor falls from about 1.08 at the lowest
        // blade to 0.77 near the top.
        const double len = w * random.range(0.4, 0.5) * (1.1 - t * 0.35);
        const double rise = random.range(50, 70), wide = random.range(9, 13);
        const style::Rgb bc = style::mix(c, style::kReefGold, random.range(0, 0.18));
        // The blade: out and up from the stipe, its edges ruffled.
        const double tipX = cx + side * len, tipY = y - rise;
        const int steps = 14;
        cairo_move_to(cr, cx, y + 3);
        // Traces the lower edge from the stipe to the tip. The reach follows a sine while the
        // height grows evenly, so halfway along the blade is already 71 percent out but only half
        // way up, which bends it upwards. The width term is zero at both ends.
        for (int k = 1; k <= steps; ++k)
        {
            const double u = static_cast<double>(k) / steps;
            const double bx = cx + (tipX - cx) * std::sin(u * kPi / 2), by = y + (tipY - y) * u;
            const double ruffle = std::sin(u * 19 + i) * 1.6;
            cairo_line_to(cr, bx - side * 0 + ruffle, by + wide * std::sin(u * kPi) * 0.5);
        }
        // Comes back along the upper edge. Its ripple runs at another rate than the lower edge's,
        // so the two sides do not run parallel, and the last term thickens the blade at the stipe
        // and fades out towards the tip.
        for (int k = steps; k >= 0; --k)
        {
            const double u = static_cast<double>(k) / steps;
            const double bx = cx + (tipX - cx) * std::sin(u * kPi / 2), by = y + (tipY - y) * u;
            const double ruffle = std::sin(u * 23 + i * 2) * 1.6;
            cairo_line_to(cr, bx + ruffle, by - wide * std::sin(u * kPi) * 0.5 - wide * 0.4 * (1 - u));
        }
        cairo_close_path(cr);
        // The gradient runs along the blade itself, dark at the stipe and pale at the tip,
        // whichever side it grows on.
        cairo_pattern_t* g = cairo_pattern_create_linear(cx, y, tipX, tipY);
        paint::stop(g, 0.0, style::mix(bc, style::kInk, 0.3));
        paint::stop(g, 0.55, bc);
        paint::stop(g, 1.0, style::mix(bc, style::kSeafoam, 0.4));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::softOutline(cr, bc, 1.2);
        cairo_new_path(cr);
        // The midrib, lit, ending inside the blade.
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx + side * len * 0.45, y - rise * 0.25, tipX - side * len * 0.2,
                       tipY + rise * 0.25, tipX - side * len * 0.12, tipY + rise * 0.14);
        cairo_set_line_width(cr, 1.0);
        paint::colour(cr, style::mix(bc, style::kSeafoam, 0.5), 0.6);
        cairo_stroke(cr);
        // The float is painted after its blade and covers the point where the blade leaves the
        // stipe.
        cairo_arc(cr, cx + side * 3, y, 3.4, 0, 2 * kPi);
        paint::colour(cr, style::mix(style::kReefGold, c, 0.45));
        cairo_fill(cr);
    }
    // The holdfast at the root.
    cairo_save(cr);
    cairo_translate(cr, cx, root + 2);
    cairo_scale(cr, w * 0.2, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    paint::colour(cr, style::mix(c, style::kInk, 0.55));
    cairo_fill(cr);
}

// A clump of sea grass: thin blades fanning from one root.
void grassWeed(cairo_t* cr, double w, double h, Random& random, style::Rgb c)
{
    const double cx = w / 2, root = h - 6;
    const int blades = 11;
    for (int i = 0; i < blades; ++i)
    {
        // Runs evenly from -5/11 to 5/11 over the eleven blades, with the middle one at 0. It
        // moves the tip by up to 41 percent of the width but the root by less than 3 pixels, which
        // makes the clump fan out.
        const double spread = (i - (blades - 1) / 2.0) / blades;
        const double top = h * random.range(0.02, 0.35);
        const double tipX = cx + spread * w * 0.9 + random.range(-6, 6);
        const double bw = random.range(3.0, 5.5);
        cairo_move_to(cr, cx - bw + spread * 6, root);
        // One curve climbs the left edge to the tip and the next comes down the right, so a blade
        // is twice bw wide at the root and ends in a point.
        cairo_curve_to(cr, cx + spread * w * 0.2, root - h * 0.4, tipX - bw * 0.3, top + h * 0.2, tipX, top);
        cairo_curve_to(cr, tipX + bw * 0.3, top + h * 0.2, cx + spread * w * 0.2 + bw, root - h * 0.4,
                       cx + bw + spread * 6, root);
        cairo_close_path(cr);
        // The draw sits alone in its statement and comes after those for the shape, so adding one
        // above it would recolour the clump and change the weeds after it.
        const style::Rgb bc = style::mix(c, style::kLagoon, random.range(0, 0.35));
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, root);
        paint::stop(g, 0.0, style::mix(bc, style::kSeafoam, 0.3));
        paint::stop(g, 1.0, style::mix(bc, style::kInk, 0.45));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Bushy red weed: forking stems that end in curled, rounded tips.
void featherWeed(cairo_t* cr, double w, double h, Random& random, style::Rgb c)
{
    const double cx = w / 2, root = h - 6;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    std::function<void(double, double, double, double, double, int)> stem =
        [&](double x, double y, double a, double len, double lw, int d)
    {
        const double bend = random.range(-0.35, 0.35);
        const double ex = x + std::cos(a + bend) * len, ey = y + std::sin(a + bend) * len;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(a) * len * 0.5, y + std::sin(a) * len * 0.5, ex, ey + len * 0.15, ex,
                       ey);
        cairo_set_line_width(cr, lw + 1.5);
        paint::colour(cr, style::mix(c, style::kInk, 0.45), 0.8);
        // Keeps the path, so the body goes over exactly the same curve and leaves a dark border of
        // 0.75 pixels on each side. The tip's two discs differ by the same 0.75.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, lw);
        // Brightens from 0 at the root to 48 percent at the tips. The 4 is the depth the stems
        // start with; a greater starting depth would make the share negative, so the two must
        // change together.
        paint::colour(cr, style::mix(c, style::kCoralLight, 0.12 * (4 - d)));
        cairo_stroke(cr);
        if (d == 0)
        {
            cairo_arc(cr, ex, ey, lw * 0.9 + 0.75, 0, 2 * kPi);
            paint::colour(cr, style::mix(c, style::kInk, 0.45), 0.8);
            cairo_fill(cr);
            cairo_arc(cr, ex, ey, lw * 0.9, 0, 2 * kPi);
            paint::colour(cr, style::mix(c, style::kCoralLight, 0.6));
            cairo_fill(cr);
            return;
        }
        const int forks = random.unit() < 0.3 ? 3 : 2;
        for (int f = 0; f < forks; ++f)
        {
            const double turn = random.range(0.4, 0.7);
            const double shorter = random.range(0.65, 0.8);
            stem(ex, ey, a + (f - (forks - 1) / 2.0) * turn, len * shorter, lw * 0.78, d - 1);
        }
    };
    // Four stems stand 5 pixels and 0.28 radians apart, symmetric round the middle. With depth 4
    // each grows into 31 to 121 pieces.
    for (int s = 0; s < 4; ++s)
        stem(cx + (s - 1.5) * 5, root, -kPi / 2 + (s - 1.5) * 0.28, h * 0.27, 5.0, 4);
}

// --- the caustic web ------------------------------------------------------------

// Frames of a web of bright lines where light focuses through the wavy
// surface: the distance between the nearest and second nearest of points
// that circle in whole turns, so the last frame leads back to the first. The
// picture tiles across, as the band sets copies of it side by side.
Bytes causticSheet()
{
    Random random(kCausticSeed);
    // A point of the web: the centre of its path, the two radii, where on the path it starts and
    // how many rounds it makes in one loop.
    struct Cell
    {
        double x, y, rx, ry, phase;
        int turns;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < kCausticCells; ++i)
    {
        Cell c;
        c.x = random.range(0, kCausticW);
        c.y = random.range(0, kCausticH);
        c.rx = random.range(6, 16);
        c.ry = random.range(4, 10);
        c.phase = random.range(0, 2 * kPi);
        // One or two rounds. The number must be whole, or the point would not be back at its start
        // when the loop repeats.
        c.turns = 1 + random.below(2);
        cells.push_back(c);
    }
    // Rounds up, so a last row that is only partly filled still gets its space.
    const int rows = (kCausticFrames + kCausticPerRow - 1) / kCausticPerRow;
    Canvas sheet(kCausticW * kCausticPerRow, kCausticH * rows);
    // cairo must finish its own drawing before the pixels are written directly, and it is told of
    // the change by cairo_surface_mark_dirty() at the end.
    cairo_surface_flush(sheet.surface());
    uint8_t* data = cairo_image_surface_get_data(sheet.surface());
    const int stride = cairo_image_surface_get_stride(sheet.surface());
    const style::Rgb tint = style::mix(style::kSunlight, style::kSeafoam, 0.35);
    std::vector<double> px(cells.size()), py(cells.size());
    for (int f = 0; f < kCausticFrames; ++f)
    {
        // Divided by the number of frames and not by one less: the step after frame 15 would be
        // frame 0 again, so no picture shows twice in a row.
        const double t = 2 * kPi * f / kCausticFrames;
        for (size_t i = 0; i < cells.size(); ++i)
        {
            px[i] = cells[i].x + cells[i].rx * std::cos(t * cells[i].turns + cells[i].phase);
            py[i] = cells[i].y + cells[i].ry * std::sin(t * cells[i].turns + cells[i].phase);
        }
        // Frames fill the sheet row by row: frame 5 starts at (256, 96).
        const int ox = (f % kCausticPerRow) * kCausticW, oy = (f / kCausticPerRow) * kCausticH;
        for (int y = 0; y < kCausticH; ++y)
            for (int x = 0; x < kCausticW; ++x)
            {
                // The web is bent by slow waves, periodic across, so its
                // lines curve like light through a moving surface.
                const double wx =
                    x + 5.0 * std::sin(y * 0.11 + t) + 3.0 * std::sin(2 * kPi * 3 * x / kCausticW - t);
                // The waves that depend on x make whole periods over the frame's width, three
                // above and two here, so both edges bend alike. Time enters only in whole
                // multiples of t, which keeps the loop closed.
                const double wy =
                    y + 4.0 * std::sin(2 * kPi * 2 * x / kCausticW + t * 2) + 2.0 * std::sin(y * 0.2 - t);
                // The squared distances to the nearest and second nearest point, started above any
                // value the frame can give.
                double d1 = 1e9, d2 = 1e9;
                for (size_t i = 0; i < cells.size(); ++i)
                {
                    // Wrapped across, so the frame tiles side by side.
                    double dx = std::fmod(std::fabs(wx - px[i]), static_cast<double>(kCausticW));
                    // Takes the shorter way round: a distance of 250 across a frame of 256 counts
                    // as 6.
                    dx = std::min(dx, kCausticW - dx);
                    double dy = std::fabs(wy - py[i]);
                    // Can turn negative when the bending carries a pixel beyond the frame, for
                    // example 111 becomes -15. That does no harm, as only the square is used.
                    dy = std::min(dy, kCausticH - dy);
                    // The factor makes vertical distance count for more, so the cells come out
                    // wider than they are high.
                    const double d = dx * dx + dy * dy * 1.8;
                    if (d < d1)
                    {
                        // The old nearest point becomes the second nearest; without this step d2
                        // would miss it.
                        d2 = d1;
                        d1 = d;
                    }
                    else if (d < d2)
                        d2 = d;
                }
                // Zero where two points are equally near, which is exactly on the border between
                // their cells, and growing towards the middle of a cell.
                const double edge = std::sqrt(d2) - std::sqrt(d1);
                // A sharp line plus a wide, weaker glow: 1.35 on the border itself and about 0.43
                // where the distances differ by 2 pixels.
                const double web = std::exp(-edge * edge / 2.2) + 0.35 * std::exp(-edge * edge / 14.0);
                // The band is brightest along the frame's bottom row, where
                // the mirrored half meets it: there the web melts into an
                // even glow so the seam does not show.
                const double v = static_cast<double>(y) / (kCausticH - 1);
                // Stays 0 over the upper 70 percent of the frame and rises to 1 on the bottom row,
                // where the alpha is 0.42 for each column.
                const double melt = std::clamp((v - 0.7) / 0.3, 0.0, 1.0);
                // The clamp is needed because a line can reach 1.35 * 0.95 + 0.06 = 1.34, and
                // putPixel() takes at most 1.
                const double a = std::clamp((1 - melt) * (web * 0.95 + 0.06) + melt * 0.42, 0.0, 1.0);
                putPixel(data + static_cast<size_t>(oy + y) * stride + static_cast<size_t>(ox + x) * 4, tint,
                         a);
            }
    }
    cairo_surface_mark_dirty(sheet.surface());
    return sheet.png();
}

// One sun ray: a narrow bright start at the surface (the hot spot, on top)
// widening and fading as it goes down.
Bytes sunRay()
{
    Canvas ray(kSunW, kSunH);
    cairo_surface_flush(ray.surface());
    uint8_t* data = cairo_image_surface_get_data(ray.surface());
    const int stride = cairo_image_surface_get_stride(ray.surface());
    const style::Rgb c = style::kSunlight;
    for (int y = 0; y < kSunH; ++y)
    {
        const double t = (y + 0.5) / kSunH;
        // The ray widens from about 5 pixels on each side of its middle at the top to 27 at the
        // bottom.
        const double halfWidth = 5.0 + 22.0 * t;
        // The first factor fades the ray in over the top 8 percent, 16 rows, so it has no hard
        // upper edge; the second lets it run out to almost nothing at the bottom.
        const double fade = std::min(1.0, t / 0.08) * std::pow(1.0 - t, 1.6);
        for (int x = 0; x < kSunW; ++x)
        {
            const double dx = (x + 0.5 - kSunW / 2.0) / halfWidth;
            // A bell curve across the ray: at one half width from the middle about a fifth of the
            // brightness is left.
            const double a = std::clamp(fade * std::exp(-dx * dx * 1.6), 0.0, 1.0);
            putPixel(data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, c, a);
        }
    }
    cairo_surface_mark_dirty(ray.surface());
    return ray.png();
}

// The table of decorations: name, size, hot spot and painter. The order matters, as it decides
// both the place in the atlas and which random numbers a prop receives; adding at the end leaves
// the pictures before it unchanged.
std::vector<PropSpec> decorSpecs()
{
    using style::Rgb;
    const Rgb grey = style::mix(style::kMidWater, style::kSand, 0.28);
    const Rgb warm = style::mix(style::kSand, style::kDeepWater, 0.55);
    // The lambdas copy the two rock colours. They are called after this function has returned, so
    // capturing by reference would leave them with dead variables.
    return {
        {"rock_big", 240, 150, 120, 144,
         [=](cairo_t* cr, double w, double h, Random& r) { rock(cr, w, h, r, grey, 1.0); }},
        {"rock_round", 160, 120, 80, 114,
         [=](cairo_t* cr, double w, double h, Random& r) { rock(cr, w, h, r, warm, 0.6); }},
        {"rock_small", 110, 70, 55, 65,
         [=](cairo_t* cr, double w, double h, Random& r) { rock(cr, w, h, r, grey, 0.4); }},
        {"rock_flat", 200, 70, 100, 64,
         [=](cairo_t* cr, double w, double h, Random& r) { rock(cr, w, h, r, warm, 0.8); }},
        {"coral_brain", 150, 100, 75, 95, brainCoral},
        {"coral_branch", 180, 200, 90, 194,
         [](cairo_t* cr, double w, double h, Random& r) { branchCoral(cr, w, h, r, style::kCoral); }},
        {"coral_pink", 150, 170, 75, 164,
         [](cairo_t* cr, double w, double h, Random& r)
         { branchCoral(cr, w, h, r, style::mix(style::kCoralLight, style::hex(0xE06FA0), 0.5)); }},
        {"coral_fan", 200, 210, 100, 204, seaFan},
        {"sponge_tubes", 130, 150, 65, 144, tubeSponge},
        {"shell_conch", 90, 56, 45, 50, conch},
        {"shell_scallop", 70, 56, 35, 52, scallopShell},
        {"starfish", 70, 64, 35, 36, starfish},
        {"vent", 110, 80, 55, 76, vent},
        {"wreck_hull", 420, 230, 210, 222, hull},
        {"anchor", 110, 150, 55, 136, anchor},
        {"amphora", 110, 80, 55, 72, amphora},
        {"stalagmite", 110, 230, 55, 225, stalagmite},
        {"shadow_xl", 440, 60, 220, 30, floorShadow},
        {"shadow_l", 260, 44, 130, 22, floorShadow},
        {"shadow_m", 170, 32, 85, 16, floorShadow},
        {"shadow_s", 100, 22, 50, 11, floorShadow},
    };
}

// Each lambda binds a colour to a shared weed painter. The hot spots lie on the root line of their
// painter. All five fit side by side in one row, 576 of 1024 pixels wide with the gaps, and the
// tallest takes 470 of 512.
std::vector<PropSpec> weedSpecs()
{
    return {
        {"weed_kelp", 120, 470, 60, 462,
         [](cairo_t* cr, double w, double h, Random& r) { kelpWeed(cr, w, h, r, style::kKelp); }},
        {"weed_kelp_gold", 110, 380, 55, 372,
         [](cairo_t* cr, double w, double h, Random& r)
         { kelpWeed(cr, w, h, r, style::mix(style::kKelp, style::kReefGold, 0.45)); }},
        {"weed_grass", 120, 180, 60, 174,
         [](cairo_t* cr, double w, double h, Random& r) { grassWeed(cr, w, h, r, style::kKelp); }},
        {"weed_grass_light", 100, 130, 50, 124,
         [](cairo_t* cr, double w, double h, Random& r)
         { grassWeed(cr, w, h, r, style::mix(style::kKelp, style::kLagoon, 0.4)); }},
        {"weed_red", 110, 220, 55, 214,
         [](cairo_t* cr, double w, double h, Random& r) { featherWeed(cr, w, h, r, style::kCoralDeep); }},
    };
}

// Rings a prop's silhouette with one pixel of its own edge colour darkened
// towards ink, at half the edge's alpha: a soft outline on every side, so
// whatever filtering mixes in beside the edge is never darker than the edge.
void sealEdges(Canvas& picture)
{
    cairo_surface_flush(picture.surface());
    uint8_t* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    const int w = picture.width(), h = picture.height();
    // Neighbours are read from this copy. Reading the picture being changed would take fresh ring
    // pixels for part of the prop, and the ring would spread to the right and down.
    const std::vector<uint8_t> before(data, data + static_cast<size_t>(stride) * h);
    auto alphaAt = [&](int x, int y) { return before[static_cast<size_t>(y) * stride + x * 4 + 3]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Only fully clear pixels join the ring; the prop's own pixels, even faint ones, stay
            // as painted.
            if (alphaAt(x, y) != 0)
                continue;
            int bx = -1, by = -1, best = 0;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            // Picks the most opaque of the four direct neighbours inside the picture. On a tie the
            // first wins, in the order left, right, above, below.
            for (int k = 0; k < 4; ++k)
                if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h && alphaAt(nx[k], ny[k]) > best)
                {
                    best = alphaAt(nx[k], ny[k]);
                    bx = nx[k];
                    by = ny[k];
                }
            if (best == 0)
                continue;
            const uint8_t* n = &before[static_cast<size_t>(by) * stride + bx * 4];
            const double a = best / 255.0;
            // Undoes the premultiplying to get the plain colour back: a red byte of 64 at alpha
            // 128 is 0.25 / 0.5, or about 0.5. The alpha cannot be zero here, as clear neighbours
            // were skipped above.
            const style::Rgb edge{n[2] / 255.0 / a, n[1] / 255.0 / a, n[0] / 255.0 / a};
            // Beside a solid edge the ring gets alpha 128; putPixel() multiplies the colour by the
            // new alpha again.
            putPixel(data + static_cast<size_t>(y) * stride + x * 4,
                     style::mix(edge, style::kInk, kSealDarken), a * kSealAlpha);
        }
    cairo_surface_mark_dirty(picture.surface());
}

std::unique_ptr<Canvas> paintProp(const PropSpec& spec, Random& random)
{
    auto picture = std::make_unique<Canvas>(spec.w, spec.h);
    // The outermost pixels stay clear for the ring that seals the edges.
    cairo_rectangle(picture->cr(), 1, 1, spec.w - 2, spec.h - 2);
    cairo_clip(picture->cr());
    // The painter takes as many random numbers as it needs, so a change inside one painter also
    // changes the props painted after it from the same Random.
    spec.paint(picture->cr(), spec.w, spec.h, random);
    // Must follow the painting, as the ring is built from the finished silhouette.
    sealEdges(*picture);
    return picture;
}

// Paints the props of a table one after another, packs them into one atlas and enters a texture
// plus one sprite for each prop, or two with mirrorTwins. Each sprite is also appended to out with
// its size and hot spot. A prop that does not fit ends the run with the exception from
// Atlas::place().
void packProps(DataTree& tree, ResourceScript& script, const std::vector<PropSpec>& specs, int atlasW,
               int atlasH, const char* textureName, const char* file, uint64_t seed, bool mirrorTwins,
               std::vector<SceneProp>& out)
{
    Atlas atlas(atlasW, atlasH);
    Random random(seed);
    script.add(kScenePart, kSceneHeading, ResourceItem::makeTexture(textureName, file));
    for (const PropSpec& spec : specs)
    {
        const std::unique_ptr<Canvas> picture = paintProp(spec, random);
        const ScriptRect rect = atlas.place(*picture);
        ResourceItem sprite = ResourceItem::makeSprite(spec.name, textureName, rect, spec.hotX, spec.hotY);
        sprite.z = kSceneZ;
        // The item is passed by value, so the script keeps a copy and this one can be renamed for
        // the twin.
        script.add(kScenePart, kSceneHeading, sprite);
        out.push_back({spec.name, spec.w, spec.h, spec.hotX, spec.hotY});
        // A still decoration sets its flip on the shared sprite, so one that
        // stands mirrored beside an unmirrored twin needs a sprite of its own.
        if (mirrorTwins)
        {
            // The twin uses the same rectangle of the atlas, so it costs a script entry but no
            // picture space.
            sprite.name = std::string(spec.name) + kMirroredSuffix;
            script.add(kScenePart, kSceneHeading, sprite);
            out.push_back({sprite.name, spec.w, spec.h, spec.hotX, spec.hotY});
        }
    }
    // Written only after the loop, when all pictures are in place. The tree takes the path with
    // its folder, while the texture item names the bare file.
    tree.add(std::string("image/") + file, atlas.canvas().png());
}
} // namespace

// Paints a single prop outside the atlases. It starts from its own seed, so the random details can
// differ from the packed picture of the same name. An unknown name gives a null pointer, which the
// caller must test for.
std::unique_ptr<Canvas> paintSceneProp(const std::string& name, uint64_t seed)
{
    Random random(seed);
    for (const std::vector<PropSpec>& specs : {decorSpecs(), weedSpecs()})
        for (const PropSpec& spec : specs)
            if (name == spec.name)
                return paintProp(spec, random);
    return nullptr;
}

// Fills the tree and the script with the scene's pictures and returns the atlas props, twins
// included. The caustic web, the sun ray and the bubble are entered in the script but are not part
// of the returned list.
std::vector<SceneProp> drawSceneProps(DataTree& tree, ResourceScript& script)
{
    std::vector<SceneProp> props;
    packProps(tree, script, decorSpecs(), kDecorAtlasW, kDecorAtlasH, "tex_scene_decor", kDecorFile,
              kDecorSeed, true, props);
    packProps(tree, script, weedSpecs(), kWeedAtlasW, kWeedAtlasH, "tex_scene_weeds", kWeedFile, kWeedSeed,
              false, props);

    // The light adds to what lies under it.
    tree.add(std::string("image/") + kCausticFile, causticSheet());
    script.add(kScenePart, kSceneHeading, ResourceItem::makeTexture("tex_caustic", kCausticFile));
    // The rectangle is the first frame only; the others are found from it by the frame layout that
    // check() also follows, across four columns and then down.
    ResourceItem caustic = ResourceItem::makeAnimation("caustic", "tex_caustic", {0, 0, kCausticW, kCausticH},
                                                       0, 0, kCausticFrames, kCausticFps, kModeLoop);
    caustic.blend = 0;
    caustic.z = kSceneZ;
    script.add(kScenePart, kSceneHeading, caustic);

    tree.add(std::string("image/") + kSunFile, sunRay());
    script.add(kScenePart, kSceneHeading, ResourceItem::makeTexture("tex_sunlight", kSunFile));
    // The hot spot (32, 0) is the middle of the top edge, so the ray hangs down from the point
    // where it is placed.
    ResourceItem sun =
        ResourceItem::makeSprite("sunlight", "tex_sunlight", {0, 0, kSunW, kSunH}, kSunW / 2.0, 0);
    sun.blend = 0;
    sun.z = kSceneZ;
    script.add(kScenePart, kSceneHeading, sun);

    Canvas bubble(kBubbleSize, kBubbleSize);
    // The radius of 48 / 2 - 2 = 22 leaves 2 pixels free towards each side of the picture.
    paint::bubble(bubble.cr(), kBubbleSize / 2.0, kBubbleSize / 2.0, kBubbleSize / 2.0 - 2, 1.0, 0.5, 0.3);
    tree.add(std::string("image/") + kBubbleFile, bubble.png());
    script.add(kScenePart, kSceneHeading, ResourceItem::makeTexture("tex_ls_bubble", kBubbleFile));
    ResourceItem bubbleItem = ResourceItem::makeSprite(
        "ls_bubble", "tex_ls_bubble", {0, 0, kBubbleSize, kBubbleSize}, kBubbleSize / 2.0, kBubbleSize / 2.0);
    // Only the depth is set. Unlike the web and the ray, the bubble keeps the default alpha
    // blending and covers what lies behind it by its alpha.
    bubbleItem.z = kSceneZ;
    script.add(kScenePart, kSceneHeading, bubbleItem);
    return props;
}
