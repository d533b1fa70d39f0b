// The memory game's data: a small oyster drawn as a lower valve with a
// pearly inside, its lid that swings up on its hinge at the back (the frames
// of the opening), its floor shadow, the soft plop it makes coming up or
// going and the creak and shimmer of its opening, the tip that explains the
// game, and the test levels that lay pairs of oysters out on the sand.
#include "Canvas.h"
#include "Figure.h"
#include "PuzzleData.h"
#include "Sounds.h"
#include "Style.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using style::Rgb;
constexpr double kPi = 3.14159265358979323846;

// --- the oyster --------------------------------------------------------------------

// One picture of the oyster: its floor point at (kHotX, kHotY); the open lid
// reaches about 80 pixels above it.
constexpr int kBoxW = 128, kBoxH = 120;
constexpr double kHotX = 64, kHotY = 94;
// The oyster in its own space: x right, up, towards the viewer. Its rim is
// kRimX wide and kRimZ deep, narrower at the hinge at the back and waved
// along its lip; the lid is a dome kLidUp high, the lower valve a bowl
// kBowlDown deep; we look down on it at kView radians.
constexpr double kRimX = 52, kRimZ = 30, kLidUp = 22, kBowlDown = 17;
constexpr double kHingeTaper = 0.7, kWave = 0.035;
constexpr int kWaves = 9;
constexpr double kView = 0.63;
// The closed lid overlaps the lower valve's lip a little.
constexpr double kLidOverlap = 1.03;
// The rim's centre stands this far above the floor point on the screen.
constexpr double kRimLift = 4;
// The lid opens to kOpenAngle over the frames, easing out.
constexpr int kLidFrames = 10;
constexpr double kOpenAngle = 1.75;
constexpr double kLidFps = 35;
constexpr double kOysterZ = 0.5;
// The shell's edge shows round the pearly inside.
constexpr double kInsideShare = 0.86;

constexpr Rgb kShell = style::mix(style::hex(0x7D7288), style::kMidWater, 0.2);
constexpr Rgb kShellLight = style::hex(0xC9BFD0);
constexpr Rgb kShellDark = style::mix(style::hex(0x3F3550), style::kInk, 0.3);
constexpr Rgb kNacreLight = style::kPearlGlint;
constexpr Rgb kNacre = style::mix(style::kPearl, style::kPearlShade, 0.5);
constexpr Rgb kNacreDeep = style::mix(style::kPearlShade, style::kBlush, 0.25);

struct P3
{
    double x, y, z;
};

// The screen point of a point of the oyster's space, in picture pixels.
void project(const P3& p, double& sx, double& sy)
{
    sx = kHotX + p.x;
    sy = kHotY - kRimLift - p.y * std::cos(kView) + p.z * std::sin(kView);
}

// Turns a point of the lid about the hinge at the back of the rim.
P3 hinged(const P3& p, double angle)
{
    const double dz = p.z + kRimZ;
    return {p.x, dz * std::sin(angle) + p.y * std::cos(angle),
            dz * std::cos(angle) - p.y * std::sin(angle) - kRimZ};
}

// A point of a valve from the unit disc (u across, w from the hinge at -1
// to the lip at +1) and its height over the rim.
P3 shellPoint(double u, double w, double height, double size = 1.0)
{
    const double r = std::sqrt(u * u + w * w);
    const double a = std::atan2(w, u);
    const double wave = 1 + kWave * r * r * std::sin(kWaves * a) * (w > 0 ? 1.0 : 0.3);
    const double taper = kHingeTaper + (1 - kHingeTaper) * (w + 1) / 2;
    return {kRimX * size * u * taper * wave, height * std::sqrt(std::max(0.0, 1 - r * r)),
            kRimZ * size * w * wave};
}

// The convex outline of points, as a closed path (monotone chain).
void hullPath(cairo_t* cr, std::vector<std::pair<double, double>> pts)
{
    std::sort(pts.begin(), pts.end());
    auto cross = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                    const std::pair<double, double>& b)
    { return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first); };
    std::vector<std::pair<double, double>> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i)
    {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i)
    {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    cairo_new_path(cr);
    for (size_t i = 0; i < hull.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, hull[i].first, hull[i].second);
    cairo_close_path(cr);
}

// Points of a valve's dome (height > 0 up, < 0 a bowl), turned by angle.
std::vector<std::pair<double, double>> domePoints(double height, double angle, double size)
{
    std::vector<std::pair<double, double>> pts;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j)
        {
            const double u = -1 + 2.0 * i / kSteps, w = -1 + 2.0 * j / kSteps;
            if (u * u + w * w > 1)
                continue;
            double sx, sy;
            project(hinged(shellPoint(u, w, height, size), angle), sx, sy);
            pts.emplace_back(sx, sy);
        }
    // The waved lip itself, so its scallops show in the outline.
    constexpr int kRim = 96;
    for (int i = 0; i < kRim; ++i)
    {
        const double a = 2 * kPi * i / kRim;
        double sx, sy;
        project(hinged(shellPoint(std::cos(a), std::sin(a), 0, size), angle), sx, sy);
        pts.emplace_back(sx, sy);
    }
    return pts;
}

// The rim of a valve (its open edge), turned by angle, as a closed path.
void rimPath(cairo_t* cr, double angle, double size = 1.0)
{
    cairo_new_path(cr);
    constexpr int kSteps = 96;
    for (int i = 0; i <= kSteps; ++i)
    {
        const double a = 2 * kPi * i / kSteps;
        double sx, sy;
        project(hinged(shellPoint(std::cos(a), std::sin(a), 0, size), angle), sx, sy);
        (i ? cairo_line_to : cairo_move_to)(cr, sx, sy);
    }
    cairo_close_path(cr);
}

// Growth ridges on the outside: rings of the dome at shares of its radius.
void ridges(cairo_t* cr, double height, double angle, Rgb c, double alpha)
{
    for (double k : {0.42, 0.64, 0.84})
    {
        cairo_new_path(cr);
        constexpr int kSteps = 64;
        for (int i = 0; i <= kSteps; ++i)
        {
            const double a = 2 * kPi * i / kSteps;
            double sx, sy;
            project(hinged(shellPoint(k * std::cos(a), k * std::sin(a), height), angle), sx, sy);
            (i ? cairo_line_to : cairo_move_to)(cr, sx, sy);
        }
        cairo_set_line_width(cr, 1.3);
        paint::colour(cr, c, alpha);
        cairo_stroke(cr);
    }
}

void fillPath(cairo_t* cr, Rgb light, Rgb mid, Rgb dark, double y0, double y1, double outline)
{
    figure::shade(cr, light, mid, dark, kHotX - kRimX * 0.6, y0, kHotX + kRimX * 0.4, y1, outline);
}

// The lower valve: its rough underside and, seen from above, its pearly bowl.
void drawLowerValve(cairo_t* cr)
{
    hullPath(cr, domePoints(-kBowlDown, 0, 1.0));
    fillPath(cr, kShell, style::mix(kShell, kShellDark, 0.4), kShellDark, kHotY - 24, kHotY + 18, 1.8);
    rimPath(cr, 0, kInsideShare);
    cairo_pattern_t* g = cairo_pattern_create_radial(kHotX - 14, kHotY - 14, 2, kHotX, kHotY - 4, kRimX);
    paint::stop(g, 0.0, kNacreLight);
    paint::stop(g, 0.45, kNacre);
    paint::stop(g, 1.0, kNacreDeep);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, kShellLight, 1.2);
    cairo_new_path(cr);
}

// The lid at a frame: while we still look at its back it shows its ridged
// outside; once it has turned up past our line of sight, its pearly inside
// within the shell's edge. The dark hinge joins it to the lower valve.
void drawLid(cairo_t* cr, int frame)
{
    const double t = static_cast<double>(frame) / (kLidFrames - 1);
    const double angle = kOpenAngle * (1 - (1 - t) * (1 - t));
    hullPath(cr, domePoints(kLidUp, angle, kLidOverlap));
    // The light runs over the lid from its top to its lowest edge as it turns.
    fillPath(cr, kShellLight, kShell, kShellDark, kHotY - 34 - 46 * t, kHotY + 12 - 27 * t, 1.8);
    if (angle < kView)
    {
        ridges(cr, kLidUp, angle, kShellDark, 0.45);
        // Light along the lid's crown.
        double sx, sy;
        project(hinged({-12, kLidUp * 0.9, -6}, angle), sx, sy);
        figure::ellipsePath(cr, sx, sy, 15, 3.4, -0.12);
        paint::colour(cr, style::kPearlGlint, 0.4 * (1 - angle / kView));
        cairo_fill(cr);
    }
    else
    {
        rimPath(cr, angle, kInsideShare);
        double tx, ty, bx, by;
        project(hinged({0, 0, kRimZ}, angle), tx, ty);
        project(hinged({0, 0, -kRimZ}, angle), bx, by);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, ty, 0, by);
        paint::stop(g, 0.0, kNacreDeep);
        paint::stop(g, 0.4, kNacre);
        paint::stop(g, 0.8, kNacreLight);
        paint::stop(g, 1.0, kNacre);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::softOutline(cr, kShellLight, 1.0);
        cairo_new_path(cr);
        double hx, hy;
        project({0, 0, -kRimZ}, hx, hy);
        figure::ellipsePath(cr, hx, hy + 1, 9, 3.2);
        paint::colour(cr, kShellDark);
        cairo_fill(cr);
    }
}

Bytes oysterPicture(const std::function<void(cairo_t*)>& draw)
{
    Canvas layer(kBoxW, kBoxH);
    cairo_rectangle(layer.cr(), 1, 1, kBoxW - 2, kBoxH - 2);
    cairo_clip(layer.cr());
    draw(layer.cr());
    return layer.png();
}

void addSprite(ResourceScript& script, const char* name, const char* texture, ScriptRect rect, double hotX,
               double hotY)
{
    ResourceItem sprite = ResourceItem::makeSprite(name, texture, rect, hotX, hotY);
    sprite.z = kOysterZ;
    script.add(kPuzzlePart, kPuzzleHeading, sprite);
}

void drawOyster(DataTree& tree, ResourceScript& script)
{
    tree.add("image/oystermini_shell.png", oysterPicture(drawLowerValve));
    script.add(kPuzzlePart, kPuzzleHeading,
               ResourceItem::makeTexture("tex_oystermini_shell", "oystermini_shell.png"));
    addSprite(script, "oystermini1", "tex_oystermini_shell", {0, 0, kBoxW, kBoxH}, kHotX, kHotY);

    // The lid's frames in one row, the way the game steps through them.
    Canvas lids(kBoxW * kLidFrames, kBoxH);
    for (int f = 0; f < kLidFrames; ++f)
    {
        cairo_t* cr = lids.cr();
        cairo_save(cr);
        cairo_rectangle(cr, f * kBoxW + 1, 1, kBoxW - 2, kBoxH - 2);
        cairo_clip(cr);
        cairo_translate(cr, f * kBoxW, 0);
        drawLid(cr, f);
        cairo_restore(cr);
    }
    tree.add("image/oystermini_lid.png", lids.png());
    script.add(kPuzzlePart, kPuzzleHeading,
               ResourceItem::makeTexture("tex_oystermini_lid", "oystermini_lid.png"));
    ResourceItem lid = ResourceItem::makeAnimation(
        "oysterminiani", "tex_oystermini_lid", {0, 0, kBoxW, kBoxH}, kHotX, kHotY, kLidFrames, kLidFps, 0);
    lid.z = kOysterZ;
    script.add(kPuzzlePart, kPuzzleHeading, lid);

    // The shadow: the game tints it to its own strength.
    constexpr int kShadowW = 120, kShadowH = 34;
    Canvas shadow(kShadowW, kShadowH);
    figure::floorShadow(shadow.cr(), kShadowW, kShadowH, 0.9);
    tree.add("image/oystermini_shadow.png", shadow.png());
    script.add(kPuzzlePart, kPuzzleHeading,
               ResourceItem::makeTexture("tex_oystermini_shadow", "oystermini_shadow.png"));
    addSprite(script, "oystermini2", "tex_oystermini_shadow", {0, 0, kShadowW, kShadowH}, kShadowW / 2.0 - 4,
              kShadowH / 2.0 - 4);
}

// --- sounds ---------------------------------------------------------------------------

constexpr uint64_t kPlopSeed = 501;
constexpr uint64_t kOpenSeed = 502;
constexpr double kPlopDrive = 2.5;

Sound finish(Samples s, double wet)
{
    monoRoom(s, 0.55, 0.5, wet);
    synth::fadeOut(s, 0.12);
    return monoSound(std::move(s));
}

// Coming up through the sand or sinking away: a soft low plop, a puff of
// sand and a few small bubbles.
Sound oysterPlop()
{
    Random random(kPlopSeed);
    Samples s(synth::samplesFor(0.5));
    synth::mixInto(s, synth::bubbleBlip(170, 0.22, 1.4), 0, 0.7f);
    Samples puff = synth::noise(0.14, random);
    synth::bandSweep(puff, 900, 300, 1.2);
    for (size_t i = 0; i < puff.size(); ++i)
        puff[i] *= static_cast<float>(1.0 - static_cast<double>(i) / puff.size());
    synth::mixInto(s, puff, synth::samplesFor(0.01), 0.35f);
    for (int i = 0; i < 3; ++i)
    {
        const double hz = random.range(600, 1100);
        const double at = random.range(0.08, 0.25);
        synth::mixInto(s, synth::bubbleBlip(hz, 0.05, 0.8), synth::samplesFor(at), 0.18f);
    }
    // Rounded off, so its one soft thump reaches the others' loudness under
    // the peak ceiling.
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s)
            v = static_cast<float>(std::tanh(kPlopDrive * v / peak) / std::tanh(kPlopDrive));
    return finish(std::move(s), 0.3);
}

// Opening: the shell's hinge creaks briefly, then its pearly inside shimmers.
Sound oysterOpen()
{
    Random random(kOpenSeed);
    Samples s(synth::samplesFor(0.9));
    Samples creak = synth::noise(0.16, random);
    for (size_t i = 0; i < creak.size(); ++i)
    {
        const double t = static_cast<double>(i) / style::kSampleRate;
        creak[i] *= static_cast<float>(std::pow(0.5 + 0.5 * std::sin(2 * kPi * (90 + 200 * t) * t), 5.0));
    }
    synth::bandSweep(creak, 1200, 1800, 3.0);
    synth::mixInto(s, creak, 0, 0.9f);
    const int notes[] = {81, 85, 88, 93};
    for (int i = 0; i < 4; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(notes[i]), 0.5, 0.45), synth::samplesFor(0.1 + 0.04 * i),
                       0.28f);
    return finish(std::move(s), 0.35);
}

// --- the levels ------------------------------------------------------------------------

struct Oyster
{
    int picture;
    double x, depth;
};

std::string levelText(const char* comment, int seconds, const char* scene, const std::vector<Oyster>& oysters)
{
    std::string text = std::string("// ") + comment + "\nLEVEL 1 {\n    TIME " + std::to_string(seconds) +
                       "\n    MUSIC \"menu.ogg\"\n    AQUARIUM \"" + scene + "\"\n";
    char line[96];
    for (const Oyster& o : oysters)
    {
        std::snprintf(line, sizeof line, "    OYSTER %d %.0f 0 %.0f\n", o.picture, o.x, o.depth);
        text += line;
    }
    return text + "}\n";
}

void writeLevels(DataTree& tree)
{
    // Four pairs in the lagoon: jellyfish, clam, coin and shell.
    const std::vector<Oyster> lagoon = {
        {1, 320, 360}, {3, 460, 470}, {2, 620, 470}, {4, 800, 470},
        {2, 95, 240},  {4, 450, 300}, {1, 650, 300}, {3, 880, 300},
    };
    tree.add("levels/mem_01.lvl",
             levelText("Four pairs of oysters in the lagoon", 180, "level_lagoon", lagoon));
    // Four pairs in the cave, between its rocks and vents: the shell and the
    // three urchins.
    const std::vector<Oyster> cave = {
        {6, 340, 600}, {8, 460, 600}, {4, 690, 600}, {7, 400, 760},
        {4, 330, 360}, {7, 450, 400}, {6, 590, 400}, {8, 730, 400},
    };
    tree.add("levels/mem_02.lvl",
             levelText("Four pairs of oysters in the sea cave", 240, "level_cave", cave));
}
} // namespace

void drawMemoryGame(DataTree& tree, ResourceScript& script)
{
    drawOyster(tree, script);
    addStreamedOgg(tree, "sound/10.ogg", oysterPlop(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/11.ogg", oysterOpen(), style::kOggQualityEffect);
    script.add(
        kTipPart, kTipHeading,
        ResourceItem::makeText("HelpHint_20", toCp1251("Click an oyster to peek\ninside. Find two with\n"
                                                       "the same picture!")));
    writeLevels(tree);
}
