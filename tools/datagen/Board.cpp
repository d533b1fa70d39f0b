// The match-3 board's own layers, in 64-pixel frames with the hot spot at
// the centre: the tiles "aniGmap" (the floor tray with its sockets, the
// sandstone ledge that frames it and the props that stand where there is no
// floor), the gold "aniGold" (the nugget of "sprGold" in a gilded socket,
// then under a block of ice), the stones "aniKamni" and locks "aniChain"
// that cover a piece stage by stage, the gold shine "aniBlesk1", the cell
// highlight "aniSelect" and the chain arrow "aniArrow".
#include "Art.h"
#include "BoardPaint.h"
#include "Canvas.h"
#include "Random.h"
#include "SceneArt.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using boardpaint::addAnimation;
using boardpaint::kAdditive;
using boardpaint::kFrame;
using boardpaint::kPi;
using boardpaint::strip;
using style::Rgb;
constexpr double kC = boardpaint::kCentre;

// The tile sheet: 47 frames in rows of 8.
constexpr int kTileFrames = kBoardTileFloor;
constexpr int kTilesPerRow = 8;

// The tray under the floor: a deep, slightly clear blue, so the scene shows
// faintly in the seams between the sockets.
constexpr Rgb kTray = style::mix(style::kDeepWater, style::kAbyss, 0.45);
constexpr double kTrayAlpha = 0.72;
constexpr Rgb kSocketLight = style::mix(style::kMidWater, style::kShallows, 0.5);
constexpr Rgb kSocketDark = style::mix(style::kDeepWater, style::kAbyss, 0.15);
constexpr double kSocketAlpha = 0.93;
constexpr double kSocketInset = 2.5;
constexpr double kSocketRadius = 11.0;

// The ledge: sandstone this wide along the floor, a soft shadow beyond it.
constexpr double kLedgeWidth = 14.0;
constexpr double kLedgeShadow = 6.0;
constexpr double kLedgeShadowAlpha = 0.4;
constexpr Rgb kLedgeStone = style::mix(style::kSand, style::kCoralLight, 0.22);
constexpr Rgb kLedgeLip = style::mix(kLedgeStone, style::kSunlight, 0.55);
constexpr Rgb kLedgeDark = style::mix(kLedgeStone, style::kInk, 0.42);

// A prop stands on a mound of sand in the lower part of its cell.
constexpr double kPropBoxW = 60.0, kPropBoxH = 55.0;
constexpr double kPropFoot = 58.5;
constexpr uint64_t kPropSeed = 4701;

// Stones: a shell stone (two stages) and a coin stone (three).
constexpr Rgb kShellStone = style::mix(style::kMidWater, style::kSand, 0.42);
constexpr Rgb kCoinStone = style::mix(style::kSand, style::kCoralDeep, 0.3);
constexpr double kStoneRadius = 27.5;
constexpr uint64_t kShellStoneSeed = 4711;
constexpr uint64_t kCoinStoneSeed = 4712;
constexpr uint64_t kCrackSeed = 4713;

// Locks: steel chains across the piece, one more per lock, and a padlock.
constexpr Rgb kSteel = style::mix(style::kPearlShade, style::kMidWater, 0.3);
constexpr Rgb kPadlock = style::mix(style::kReefGold, style::kSand, 0.35);
constexpr double kLinkStep = 7.2;

// The shine sweeps the gold once; the highlight and the arrow loop.
constexpr int kShineFrames = 14;
constexpr double kShineFps = 20;
constexpr int kSelectFrames = 10;
constexpr double kSelectFps = 15;
constexpr int kArrowFrames = 8;
constexpr double kArrowFps = 12;

// --- shared shapes -------------------------------------------------------------

void roundedSquare(cairo_t* cr, double inset, double radius)
{
    const double a = inset, b = kFrame - inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, b - radius, a + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, b - radius, b - radius, radius, 0, kPi / 2);
    cairo_arc(cr, a + radius, b - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, a + radius, a + radius, radius, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void socketPath(cairo_t* cr)
{
    roundedSquare(cr, kSocketInset, kSocketRadius);
}

void tray(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, kFrame, kFrame);
    paint::colour(cr, kTray, kTrayAlpha);
    cairo_fill(cr);
}

// The rim of a socket: lit up and left, in shade down and right.
void socketRim(cairo_t* cr, Rgb light, Rgb dark, double alpha)
{
    socketPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kFrame, kFrame);
    paint::stop(g, 0.0, light, alpha);
    paint::stop(g, 0.5, light, alpha * 0.25);
    paint::stop(g, 1.0, dark, alpha);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
}

// A picture with its soft drop shadow, drawn onto cr.
void withShadow(cairo_t* cr, const Canvas& layer, double shadowScale)
{
    paint::shadowOf(cr, layer, shadowScale);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint(cr);
}

// One pixel of a premultiplied ARGB32 image (BGRA bytes), colour c at alpha a.
void putPixel(uint8_t* p, Rgb c, double a)
{
    a = std::clamp(a, 0.0, 1.0);
    p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0, 1.0) * a * 255));
    p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0, 1.0) * a * 255));
    p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0, 1.0) * a * 255));
    p[3] = static_cast<uint8_t>(std::lround(a * 255));
}

double smooth(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Mottling that repeats every cell in both directions, so ledges join
// seamlessly from cell to cell.
double mottle(double x, double y)
{
    const double k = 2 * kPi / kFrame;
    return 0.45 * std::sin(k * (3 * x + y) + 0.7) + 0.35 * std::sin(k * (-2 * x + 5 * y) + 2.1) +
           0.25 * std::sin(k * (7 * x - 4 * y) + 4.0) + 0.2 * std::sin(k * (9 * x + 8 * y) + 1.3);
}

// --- the floor and its ledge ------------------------------------------------------

void floorTile(cairo_t* cr)
{
    tray(cr);
    socketPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kC + style::kLightX * 30, kC + style::kLightY * 30, 2, kC, kC,
                                                     40);
    paint::stop(g, 0.0, kSocketLight, kSocketAlpha);
    paint::stop(g, 1.0, kSocketDark, kSocketAlpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Faint sand settled in the socket's lower corners.
    socketPath(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, kFrame * 0.55, 0, kFrame);
    paint::stop(sand, 0.0, style::kSand, 0.0);
    paint::stop(sand, 1.0, style::kSand, 0.14);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    socketRim(cr, style::kSeafoam, style::kInk, 0.45);
}

// Where a ledge cell finds floor: sides (1 up, 2 right, 4 down, 8 left) or,
// for a corner cap, one diagonal (0 down-right, 1 down-left, 2 up-left, 3
// up-right).
struct Ledge
{
    int sides = 0;
    int corner = -1;
};

double floorDistance(double x, double y, const Ledge& l)
{
    double d = 1e9;
    if (l.sides & 1)
        d = std::min(d, y);
    if (l.sides & 2)
        d = std::min(d, kFrame - x);
    if (l.sides & 4)
        d = std::min(d, kFrame - y);
    if (l.sides & 8)
        d = std::min(d, x);
    switch (l.corner)
    {
    case 0:
        d = std::min(d, std::hypot(kFrame - x, kFrame - y));
        break;
    case 1:
        d = std::min(d, std::hypot(x, kFrame - y));
        break;
    case 2:
        d = std::min(d, std::hypot(x, y));
        break;
    case 3:
        d = std::min(d, std::hypot(kFrame - x, y));
        break;
    default:
        break;
    }
    return d;
}

// Drawn pixel by pixel from the distance to the floor: a bright lip along
// the floor, the stone darkening outwards to a soft rim, a shadow beyond.
// A cell with floor all round is one block of stone.
void ledgeTile(Canvas& canvas, const Ledge& l)
{
    const bool solid = l.sides == 15;
    cairo_surface_flush(canvas.surface());
    uint8_t* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int py = 0; py < kFrame; ++py)
        for (int px = 0; px < kFrame; ++px)
        {
            const double x = px + 0.5, y = py + 0.5;
            const double d = floorDistance(x, y, l);
            const double u = solid ? std::min(d / kLedgeWidth, 0.7) : d / kLedgeWidth;
            const double stone = solid ? 1.0 : std::clamp(kLedgeWidth + 0.5 - d, 0.0, 1.0);
            const double shadow =
                solid ? 0.0 : kLedgeShadowAlpha * std::pow(std::clamp(1.0 - (d - kLedgeWidth) / kLedgeShadow, 0.0, 1.0), 2);
            Rgb c = style::mix(kLedgeLip, kLedgeStone, smooth(0.0, 0.28, u));
            c = style::mix(c, kLedgeDark, smooth(0.5, 1.0, u));
            const double m = mottle(x, y);
            c = style::mix(c, m > 0 ? style::kSunlight : style::kInk, std::fabs(m) * 0.09);
            // Small pits where the mottling runs deepest.
            if (mottle(y * 1.0 + 11, x * 1.0 + 5) < -0.95)
                c = style::mix(c, style::kInk, 0.25);
            if (!solid && u > 0.86)
                c = style::mix(c, style::kInk, smooth(0.86, 1.0, u) * 0.45);
            // Stone over its own shadow.
            const double a = stone + shadow * (1.0 - stone);
            const Rgb out = a > 0 ? style::mix(style::kInk, c, stone / a) : c;
            putPixel(data + static_cast<size_t>(py) * stride + px * 4, out, a);
        }
    cairo_surface_mark_dirty(canvas.surface());
}

// A scene prop shrunk into the cell, standing on a small mound of sand.
void propTile(Canvas& canvas, const char* name, bool mirrored, uint64_t seed)
{
    Canvas layer(kFrame, kFrame);
    cairo_t* cr = layer.cr();
    cairo_save(cr);
    cairo_translate(cr, kC, kPropFoot);
    cairo_scale(cr, 1, 0.2);
    cairo_arc(cr, 0, 0, 23, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kC - 6, kPropFoot - 4, 1, kC, kPropFoot, 26);
    paint::stop(g, 0.0, style::mix(style::kSand, style::kSunlight, 0.4));
    paint::stop(g, 0.8, style::kSand);
    paint::stop(g, 1.0, style::mix(style::kSand, style::kInk, 0.3), 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    const std::unique_ptr<Canvas> prop = paintSceneProp(name, seed);
    if (prop)
    {
        const double s = std::min(kPropBoxW / prop->width(), kPropBoxH / prop->height());
        cairo_save(cr);
        cairo_translate(cr, kC, kPropFoot + 2);
        cairo_scale(cr, mirrored ? -s : s, s);
        cairo_set_source_surface(cr, prop->surface(), -prop->width() / 2.0, -prop->height());
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    withShadow(canvas.cr(), layer, 0.6);
}

struct Prop
{
    const char* name;
    bool mirrored;
};

// Tiles kBoardTileFirstProp onwards, in order.
const Prop kProps[] = {
    {"rock_big", false},       {"rock_round", false},   {"rock_small", false},    {"rock_flat", false},
    {"coral_brain", false},    {"coral_branch", false}, {"coral_pink", false},    {"coral_fan", false},
    {"sponge_tubes", false},   {"shell_conch", false},  {"shell_scallop", false}, {"amphora", false},
    {"anchor", false},         {"stalagmite", false},   {"weed_kelp", false},     {"weed_kelp_gold", false},
    {"weed_grass", false},     {"weed_grass_light", false}, {"weed_red", false},  {"rock_round", true},
    {"coral_branch", true},    {"coral_pink", true},    {"coral_fan", true},      {"sponge_tubes", true},
    {"shell_conch", true},     {"anchor", true},        {"weed_red", true},
};
static_assert(sizeof kProps / sizeof kProps[0] == kBoardTileFloor - kBoardTileFirstProp,
              "one prop for every tile between the ledges and the floor");

// Tile n of the sheet (1..47).
void tile(Canvas& canvas, int n)
{
    if (n == kBoardTileFloor)
        floorTile(canvas.cr());
    else if (n <= kBoardTileLastSide)
        ledgeTile(canvas, Ledge{n, -1});
    else if (n < kBoardTileFirstProp)
        ledgeTile(canvas, Ledge{0, n - kBoardTileFirstCorner});
    else
    {
        const Prop& p = kProps[n - kBoardTileFirstProp];
        propTile(canvas, p.name, p.mirrored, kPropSeed + static_cast<uint64_t>(n));
    }
}

std::unique_ptr<Canvas> tileSheet()
{
    const int rows = (kTileFrames + kTilesPerRow - 1) / kTilesPerRow;
    auto sheet = std::make_unique<Canvas>(kFrame * kTilesPerRow, kFrame * rows);
    for (int f = 0; f < kTileFrames; ++f)
    {
        Canvas cell(kFrame, kFrame);
        tile(cell, f + 1);
        cairo_set_source_surface(sheet->cr(), cell.surface(), (f % kTilesPerRow) * kFrame, (f / kTilesPerRow) * kFrame);
        cairo_paint(sheet->cr());
    }
    return sheet;
}

// --- gold --------------------------------------------------------------------------

// The socket gilded, with nuggets in its corners (they show round a piece)
// and the flying nugget's twin in the middle.
void goldTile(cairo_t* cr, int frame, double)
{
    tray(cr);
    socketPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kC + style::kLightX * 30, kC + style::kLightY * 30, 2, kC, kC,
                                                     42);
    paint::stop(g, 0.0, style::mix(style::kGold, style::kSunlight, 0.55));
    paint::stop(g, 0.5, style::kGold);
    paint::stop(g, 1.0, style::mix(style::kGoldDeep, style::kInk, 0.15));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Hammered gleams over the gilt.
    Random random(4720);
    for (int i = 0; i < 26; ++i)
    {
        const double x = random.range(7, kFrame - 7);
        const double y = random.range(7, kFrame - 7);
        const double r = random.range(1.0, 2.4);
        const bool light = random.unit() < 0.5;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, light ? style::kSunlight : style::kGoldDeep, light ? 0.45 : 0.3);
        cairo_fill(cr);
    }
    socketRim(cr, style::kSunlight, style::kGoldDeep, 0.9);
    const double corners[4][3] = {{12, 12, 6.0}, {52.5, 13, 5.0}, {51, 51.5, 6.5}, {12.5, 52, 5.0}};
    for (const auto& k : corners)
        boardpaint::goldNugget(cr, k[0], k[1], k[2]);
    boardpaint::goldNugget(cr, kC, kC + 1, 17);
    if (frame == 1)
        boardpaint::iceBlock(cr, 4, 4, kFrame - 8);
}

// --- stones ------------------------------------------------------------------------

void boulderPath(cairo_t* cr, Random& random, double r)
{
    constexpr int kPoints = 11;
    double pts[kPoints][2];
    for (int i = 0; i < kPoints; ++i)
    {
        const double a = 2 * kPi * i / kPoints + random.range(-0.12, 0.12);
        const double rr = r * random.range(0.93, 1.0);
        pts[i][0] = kC + std::cos(a) * rr;
        pts[i][1] = kC + 1 + std::sin(a) * rr * 0.96;
    }
    for (int i = 0; i < kPoints; ++i)
    {
        const double* p = pts[i];
        const double* q = pts[(i + 1) % kPoints];
        const double mx = (p[0] + q[0]) / 2, my = (p[1] + q[1]) / 2;
        if (i == 0)
            cairo_move_to(cr, (pts[kPoints - 1][0] + p[0]) / 2, (pts[kPoints - 1][1] + p[1]) / 2);
        cairo_curve_to(cr, p[0], p[1], p[0], p[1], mx, my);
    }
    cairo_close_path(cr);
}

void litStone(cairo_t* cr, Rgb base)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(kC + style::kLightX * 24, kC + style::kLightY * 24, 2, kC, kC,
                                                     kStoneRadius * 1.25);
    paint::stop(g, 0.0, style::mix(base, style::kSunlight, 0.5));
    paint::stop(g, 0.5, base);
    paint::stop(g, 1.0, style::mix(base, style::kInk, 0.55));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Freckles and pits on a stone's face, inside the current clip.
void speckle(cairo_t* cr, Random& random, Rgb base, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const double x = random.range(8, kFrame - 8);
        const double y = random.range(8, kFrame - 8);
        const double r = random.range(0.8, 2.2);
        const bool light = random.unit() < 0.4;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        paint::colour(cr, light ? style::mix(base, style::kSunlight, 0.5) : style::mix(base, style::kInk, 0.5), 0.5);
        cairo_fill(cr);
    }
}

// A spiral shell pressed into the stone, as a fossil.
void fossil(cairo_t* cr, Rgb base)
{
    const double cx = kC + 2, cy = kC + 2;
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_new_path(cr);
        for (int i = 0; i <= 120; ++i)
        {
            const double t = i / 120.0;
            const double a = t * 3.2 * 2 * kPi;
            const double r = 1.5 + 15.0 * t;
            const double x = cx + std::cos(a) * r + (pass == 0 ? 0.9 : 0), y = cy + std::sin(a) * r + (pass == 0 ? 0.9 : 0);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, pass == 0 ? 2.4 : 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (pass == 0)
            paint::colour(cr, style::mix(base, style::kSunlight, 0.45), 0.7);
        else
            paint::colour(cr, style::mix(base, style::kInk, 0.55), 0.85);
        cairo_stroke(cr);
    }
}

// A coin's edge poking out of the stone.
void embeddedCoin(cairo_t* cr, double x, double y, double r, double turn)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - r, y - r, x + r, y + r);
    paint::stop(g, 0.0, style::mix(style::kGold, style::kSunlight, 0.6));
    paint::stop(g, 0.6, style::kGold);
    paint::stop(g, 1.0, style::kGoldDeep);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kGoldDeep, 1.4);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.0);
    paint::colour(cr, style::kGoldDeep, 0.7);
    cairo_stroke(cr);
}

// Cracks running in from the rim: the first `count` of one fixed set, so a
// later stage keeps the cracks of the one before.
void cracks(cairo_t* cr, int count, Rgb base)
{
    Random random(kCrackSeed);
    for (int k = 0; k < count; ++k)
    {
        double a = random.range(0, 2 * kPi);
        double x = kC + std::cos(a) * kStoneRadius, y = kC + 1 + std::sin(a) * kStoneRadius;
        std::vector<std::pair<double, double>> pts = {{x, y}};
        double heading = a + kPi + random.range(-0.5, 0.5);
        const int steps = 5 + random.below(3);
        for (int s = 0; s < steps; ++s)
        {
            const double len = random.range(4.0, 7.0);
            heading += random.range(-0.7, 0.7);
            x += std::cos(heading) * len;
            y += std::sin(heading) * len;
            pts.push_back({x, y});
        }
        for (int pass = 0; pass < 2; ++pass)
        {
            const double o = pass == 0 ? 1.0 : 0.0;
            cairo_move_to(cr, pts[0].first + o, pts[0].second + o);
            for (size_t i = 1; i < pts.size(); ++i)
                cairo_line_to(cr, pts[i].first + o, pts[i].second + o);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            if (pass == 0)
            {
                cairo_set_line_width(cr, 1.2);
                paint::colour(cr, style::mix(base, style::kSunlight, 0.5), 0.55);
            }
            else
            {
                cairo_set_line_width(cr, 2.3);
                paint::colour(cr, style::kInk, 0.85);
            }
            cairo_stroke(cr);
        }
    }
}

// Frames 0-1: the shell stone whole and cracked; 2-4: the coin stone whole,
// cracked, and split open on its coins.
void stoneTile(cairo_t* cr, int frame, double)
{
    const bool shell = frame < 2;
    const Rgb base = shell ? kShellStone : kCoinStone;
    const int stage = shell ? frame : frame - 2;
    Canvas layer(kFrame, kFrame);
    cairo_t* lc = layer.cr();
    Random random(shell ? kShellStoneSeed : kCoinStoneSeed);
    boulderPath(lc, random, kStoneRadius);
    litStone(lc, base);
    cairo_save(lc);
    cairo_clip_preserve(lc);
    speckle(lc, random, base, 22);
    if (shell)
        fossil(lc, base);
    else
    {
        const double coins[3][4] = {{22, 40, 7.5, 0.3}, {41, 26, 6.5, -0.5}, {38, 45, 6.0, 0.9}};
        const int shown = stage == 2 ? 3 : 2;
        for (int i = 0; i < shown; ++i)
            embeddedCoin(lc, coins[i][0], coins[i][1], coins[i][2] + (stage == 2 ? 1.0 : 0.0), coins[i][3]);
    }
    cracks(lc, shell ? stage * 4 : stage * 2 + (stage == 2 ? 1 : 0), base);
    // A highlight on the brow.
    cairo_new_path(lc);
    cairo_arc(lc, kC - 8, kC - 11, 9, kPi * 1.05, kPi * 1.6);
    cairo_set_line_width(lc, 2.2);
    paint::colour(lc, style::kSunlight, 0.35);
    cairo_stroke(lc);
    cairo_restore(lc);
    paint::softOutline(lc, base, 2.0);
    cairo_new_path(lc);
    withShadow(cr, layer, 0.85);
}

// --- locks ---------------------------------------------------------------------------

// One chain from (x0, y0) to (x1, y1): links alternately face on and edge on.
void chainLine(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double turn = std::atan2(y1 - y0, x1 - x0);
    const int links = static_cast<int>(len / kLinkStep);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, turn);
    const double start = (len - (links - 1) * kLinkStep) / 2;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < links; ++i)
        {
            const bool face = i % 2 == 0;
            if (face != (pass == 0))
                continue;
            const double cx = start + i * kLinkStep;
            cairo_save(cr);
            cairo_translate(cr, cx, 0);
            if (face)
            {
                cairo_scale(cr, 1.0, 0.62);
                cairo_arc(cr, 0, 0, 5.6, 0, 2 * kPi);
                cairo_restore(cr);
                cairo_set_line_width(cr, 4.4);
                paint::colour(cr, style::mix(kSteel, style::kInk, 0.6));
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 2.6);
                paint::colour(cr, kSteel);
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 0.9);
                paint::colour(cr, style::kPearlGlint, 0.8);
                cairo_stroke(cr);
            }
            else
            {
                cairo_move_to(cr, -4.6, 0);
                cairo_line_to(cr, 4.6, 0);
                cairo_restore(cr);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_width(cr, 4.6);
                paint::colour(cr, style::mix(kSteel, style::kInk, 0.6));
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 2.8);
                paint::colour(cr, style::mix(kSteel, style::kSunlight, 0.25));
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 0.9);
                paint::colour(cr, style::kPearlGlint, 0.9);
                cairo_stroke(cr);
            }
        }
    cairo_restore(cr);
}

void padlock(cairo_t* cr, double x, double y)
{
    // The shackle, then the body.
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 3, 4.2, kPi, 2 * kPi);
    cairo_line_to(cr, x + 4.2, y);
    cairo_move_to(cr, x - 4.2, y);
    cairo_line_to(cr, x - 4.2, y - 3);
    cairo_set_line_width(cr, 3.4);
    paint::colour(cr, style::mix(kSteel, style::kInk, 0.6));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    paint::colour(cr, kSteel);
    cairo_stroke(cr);
    const double w = 13, h = 10.5, r = 2.5;
    const double l = x - w / 2, t = y - 1;
    cairo_new_sub_path(cr);
    cairo_arc(cr, l + w - r, t + r, r, -kPi / 2, 0);
    cairo_arc(cr, l + w - r, t + h - r, r, 0, kPi / 2);
    cairo_arc(cr, l + r, t + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, l + r, t + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(l, t, l + w, t + h);
    paint::stop(g, 0.0, style::mix(kPadlock, style::kSunlight, 0.5));
    paint::stop(g, 0.6, kPadlock);
    paint::stop(g, 1.0, style::mix(kPadlock, style::kInk, 0.4));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, kPadlock, 1.5);
    cairo_new_path(cr);
    cairo_arc(cr, x, t + 4, 1.5, 0, 2 * kPi);
    cairo_move_to(cr, x, t + 4);
    cairo_line_to(cr, x, t + 7.5);
    cairo_set_line_width(cr, 1.4);
    paint::colour(cr, style::kInk, 0.9);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// Frame n holds n + 1 chains over the piece and the padlock that keeps them.
void lockTile(cairo_t* cr, int frame, double)
{
    Canvas layer(kFrame, kFrame);
    cairo_t* lc = layer.cr();
    constexpr double a = 5, b = kFrame - 5;
    chainLine(lc, a, a, b, b);
    if (frame >= 1)
        chainLine(lc, b, a, a, b);
    if (frame >= 2)
        chainLine(lc, 3, kC, kFrame - 3, kC);
    padlock(lc, kC + 12, kC + 12);
    withShadow(cr, layer, 0.7);
}

// --- light ---------------------------------------------------------------------------

// A band of light sweeping the gold from its top left to its bottom right,
// a twinkle flaring on the way.
void shineTile(cairo_t* cr, int, double t)
{
    const double at = -18 + t * (kFrame + 36);
    socketPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(at - 9, at - 9, at + 9, at + 9);
    const double fade = std::sin(kPi * t);
    paint::stop(g, 0.0, style::kSunlight, 0.0);
    paint::stop(g, 0.5, style::kSunlight, 0.8 * fade);
    paint::stop(g, 1.0, style::kSunlight, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double flare = std::max(0.0, 1.0 - std::fabs(t - 0.55) / 0.3);
    if (flare > 0)
    {
        boardpaint::softGlow(cr, 45, 19, 9 + 6 * flare, style::kSunlight, 0.6 * flare);
        boardpaint::twinkle(cr, 45, 19, 6 + 12 * flare, 0.3 + t, style::kSunlight, flare);
    }
}

// The highlighted cell: a seafoam ring round the socket that breathes.
void selectTile(cairo_t* cr, int frame, double)
{
    const double pulse = 0.5 + 0.5 * std::sin(2 * kPi * frame / kSelectFrames);
    roundedSquare(cr, kSocketInset + 1, kSocketRadius - 1);
    paint::colour(cr, style::kSeafoam, 0.18 + 0.1 * pulse);
    cairo_fill(cr);
    Canvas glow(kFrame, kFrame);
    roundedSquare(glow.cr(), kSocketInset + 2, kSocketRadius - 1);
    cairo_set_line_width(glow.cr(), 4);
    paint::colour(glow.cr(), style::kSeafoam, 1.0);
    cairo_stroke(glow.cr());
    glow.blur(3);
    cairo_set_source_surface(cr, glow.surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.55 + 0.35 * pulse);
    roundedSquare(cr, kSocketInset + 2, kSocketRadius - 1);
    cairo_set_line_width(cr, 2.2);
    paint::colour(cr, style::kPearlGlint, 0.75 + 0.25 * pulse);
    cairo_stroke(cr);
}

// The way to the next chain cell: a chevron at the cell's right edge,
// pointing right, nudging forward and back.
void arrowTile(cairo_t* cr, int frame, double)
{
    const double o = 2.5 * std::sin(2 * kPi * frame / kArrowFrames);
    Canvas layer(kFrame, kFrame);
    cairo_t* lc = layer.cr();
    const double tip = 58 + o, back = 44 + o, notch = 49 + o;
    cairo_move_to(lc, back, kC - 11);
    cairo_line_to(lc, tip, kC);
    cairo_line_to(lc, back, kC + 11);
    cairo_line_to(lc, notch, kC);
    cairo_close_path(lc);
    cairo_pattern_t* g = cairo_pattern_create_linear(back, kC - 11, tip, kC + 11);
    paint::stop(g, 0.0, style::kSunlight);
    paint::stop(g, 0.6, style::kReefGold);
    paint::stop(g, 1.0, style::kReefOrange);
    cairo_set_source(lc, g);
    cairo_fill_preserve(lc);
    cairo_pattern_destroy(g);
    cairo_set_line_join(lc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(lc, 1.8);
    paint::colour(lc, style::kInk, 0.9);
    cairo_stroke(lc);
    paint::glowOf(cr, layer, 0.8);
    withShadow(cr, layer, 0.6);
}
} // namespace

void drawBoard(DataTree& tree, ResourceScript& script)
{
    const ScriptRect cell{0, 0, kFrame, kFrame};
    addAnimation(tree, script, "aniGmap", "board_tiles.png", *tileSheet(), cell, kC, kC, kTileFrames, 1, 0,
                 kBlendAlpha);
    addAnimation(tree, script, "aniGold", "board_gold.png", *strip(2, kFrame, kFrame, goldTile), cell, kC, kC, 2, 1,
                 0, kBlendAlpha);
    addAnimation(tree, script, "aniKamni", "board_stones.png", *strip(5, kFrame, kFrame, stoneTile), cell, kC, kC, 5,
                 1, 0, kBlendAlpha);
    addAnimation(tree, script, "aniChain", "board_locks.png", *strip(3, kFrame, kFrame, lockTile), cell, kC, kC, 3, 1,
                 0, kBlendAlpha);
    addAnimation(tree, script, "aniBlesk1", "board_shine.png", *strip(kShineFrames, kFrame, kFrame, shineTile), cell,
                 kC, kC, kShineFrames, kShineFps, 0, kAdditive);
    addAnimation(tree, script, "aniSelect", "board_select.png", *strip(kSelectFrames, kFrame, kFrame, selectTile),
                 cell, kC, kC, kSelectFrames, kSelectFps, kModeLoop, kAdditive);
    addAnimation(tree, script, "aniArrow", "board_arrow.png", *strip(kArrowFrames, kFrame, kFrame, arrowTile), cell,
                 kC, kC, kArrowFrames, kArrowFps, kModeLoop, kBlendAlpha);
}
