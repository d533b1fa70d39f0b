// The journey runs in five sweeps across the sand, near to far, so the
// first pearls lie big in the shallows at the bottom of the screen and the
// last ones small towards the horizon, where Orvia's home shell glows. Each
// stretch of the trail passes its own landmarks, as the level names tell:
// the reef, the kelp forest, the wrecks, the caves, the lagoons, the slope,
// the trenches and the way back to the light.
#include "MapJourney.h"

#include "LevelsJourney.h"

#include "Canvas.h"
#include "Random.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace mapjourney
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kScreenH = style::kScreenH;

// The trail's control points on the screen: five sweeps joined by turns.
struct Point
{
    double x, y;
};
const Point kTrail[] = {
    {70, 742},  {260, 724}, {480, 738}, {690, 720}, {850, 730}, {905, 700}, // the shallows, left to right
    {860, 664}, {680, 650}, {470, 666}, {260, 648}, {110, 656}, {64, 624},  // back along the reef
    {140, 590}, {360, 580}, {580, 594}, {760, 578}, {870, 566}, {900, 540}, // kelp and wrecks
    {830, 516}, {640, 508}, {430, 520}, {250, 506}, {170, 490}, {190, 466}, // caves and lagoons
    {330, 452}, {520, 458}, {700, 446}, {830, 452}, {890, 440},             // the slope, the deep, the light
};
// Where on the trail (0..1 of its length, counted in floor distance) the
// first and the last pearl lie, so the trail reaches a little beyond both.
constexpr double kFirstAt = 0.015, kLastAt = 0.965;
constexpr int kSamples = 4000;

// What the pearls' boxes and the map's speech bubbles must respect (the
// values the game uses).
constexpr double kHoverHalf = 15, kFinishedScale = 0.7, kNextScale = 1.5;
constexpr double kBarBottom = 84;
constexpr double kSpeechRise = 170, kSpeechScale = 0.7;
constexpr double kSpeechW = 540, kSpeechAbove = 215, kSpeechBelow = 21;
constexpr double kSpeechOffsets[] = {55, 85};

double depthAt(double y) { return (kScreenH - y) * kHorizon / 384.0; }
double perspectiveAt(double depth) { return 1.2 / ((depth + 768.0) / 768.0); }

Point catmull(const Point& a, const Point& b, const Point& c, const Point& d, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double p0, double p1, double p2, double p3) {
        return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}

// The trail sampled densely, first control point to last.
const std::vector<Point>& trail()
{
    static const std::vector<Point> points = [] {
        std::vector<Point> out;
        const int n = static_cast<int>(std::size(kTrail));
        const int perSpan = kSamples / (n - 1);
        for (int i = 0; i + 1 < n; ++i)
        {
            const Point& a = kTrail[std::max(0, i - 1)];
            const Point& d = kTrail[std::min(n - 1, i + 2)];
            for (int s = 0; s < perSpan; ++s)
                out.push_back(catmull(a, kTrail[i], kTrail[i + 1], d, static_cast<double>(s) / perSpan));
        }
        out.push_back(kTrail[n - 1]);
        return out;
    }();
    return points;
}

// The floor distance from the start to each sample: screen steps divided by
// the perspective there, so far pearls stand closer on the screen.
std::vector<double> floorLengths()
{
    const std::vector<Point>& t = trail();
    std::vector<double> s(t.size(), 0.0);
    for (size_t i = 1; i < t.size(); ++i)
    {
        const double step = std::hypot(t[i].x - t[i - 1].x, t[i].y - t[i - 1].y);
        s[i] = s[i - 1] + step / perspectiveAt(depthAt(0.5 * (t[i].y + t[i - 1].y)));
    }
    return s;
}

struct Box
{
    double left, top, right, bottom;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box hoverBox(const PearlPlace& p, double scale)
{
    const double half = kHoverHalf * scale * p.perspective;
    return {p.x - half, p.y - half, p.x + half, p.y + half};
}

void check(const std::vector<PearlPlace>& places)
{
    for (size_t i = 0; i < places.size(); ++i)
    {
        for (size_t j = 0; j < i; ++j)
            if (hoverBox(places[i], kFinishedScale).overlaps(hoverBox(places[j], kFinishedScale)) ||
                hoverBox(places[i], kNextScale).overlaps(hoverBox(places[j], kFinishedScale)))
                throw std::runtime_error("map: the pearls of levels " + std::to_string(j + 1) + " and " +
                                         std::to_string(i + 1) + " overlap");
        for (double offset : kSpeechOffsets)
        {
            double x = places[i].x + offset;
            if (x > 462 && x < 562)
                x += 20;
            const double y = places[i].y - kSpeechRise;
            const double w = kSpeechW * kSpeechScale;
            const Box speech = x > 512 ? Box{x - w, y - kSpeechAbove * kSpeechScale, x, y + kSpeechBelow * kSpeechScale}
                                       : Box{x, y - kSpeechAbove * kSpeechScale, x + w, y + kSpeechBelow * kSpeechScale};
            if (speech.left < 0 || speech.right > style::kScreenW || speech.top < kBarBottom)
                throw std::runtime_error("map: the speech at level " + std::to_string(i + 1) + " leaves the screen");
        }
    }
}
} // namespace

const std::vector<PearlPlace>& pearlPlaces()
{
    static const std::vector<PearlPlace> places = [] {
        const std::vector<Point>& t = trail();
        const std::vector<double> s = floorLengths();
        std::vector<PearlPlace> out;
        size_t at = 0;
        for (int level = 0; level < kLevels; ++level)
        {
            const double want = s.back() * (kFirstAt + (kLastAt - kFirstAt) * level / (kLevels - 1));
            while (at + 1 < s.size() && s[at + 1] < want)
                ++at;
            PearlPlace p;
            // Whole pixels and a depth of one decimal, as the list writes them.
            p.x = std::round(t[at].x);
            p.depth = std::round(depthAt(t[at].y) * 10) / 10;
            p.y = kScreenH - 384.0 / kHorizon * p.depth;
            p.perspective = perspectiveAt(p.depth);
            out.push_back(p);
        }
        check(out);
        return out;
    }();
    return places;
}

namespace
{
// The stretches of the journey, by the first level of each (1-based).
enum Stretch
{
    REEF,
    KELP,
    WRECK,
    CAVE,
    LAGOON,
    SLOPE,
    TRENCH,
    LIGHT,
};
constexpr int kStretchStart[] = {1, 16, 25, 34, 41, 52, 59, 71};

int stretchOf(int level) // 1-based
{
    int s = 0;
    for (int i = 0; i < static_cast<int>(std::size(kStretchStart)); ++i)
        if (level >= kStretchStart[i])
            s = i;
    return s;
}

// Where on the screen a level's pearl lies, and its perspective.
const PearlPlace& at(int level) { return pearlPlaces()[static_cast<size_t>(level - 1)]; }

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The trail itself: a band of pale, sunlit sand, wider where it is near.
void paintTrail(cairo_t* cr)
{
    const std::vector<Point>& t = trail();
    Canvas band(style::kScreenW, style::kScreenH), light(style::kScreenW, style::kScreenH);
    for (size_t i = 0; i < t.size(); i += 3)
    {
        const double p = perspectiveAt(depthAt(t[i].y));
        ellipse(band.cr(), t[i].x, t[i].y, 30 * p, 11 * p);
        paint::colour(band.cr(), style::mix(style::kSand, style::kPearl, 0.55), 0.5);
        cairo_fill(band.cr());
        ellipse(light.cr(), t[i].x, t[i].y - 1.5 * p, 14 * p, 4.5 * p);
        paint::colour(light.cr(), style::kSunlight, 0.55);
        cairo_fill(light.cr());
    }
    band.blur(4);
    light.blur(3);
    // A soft darker rim first, so the band reads as a worn path.
    paint::blurredCopy(cr, band, 0, 2, 6, style::mix(style::kSand, style::kDeepWater, 0.55), 0.35);
    cairo_set_source_surface(cr, band.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, light.surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.8);
}

// Small stones and shells along both edges of the trail.
void paintEdges(cairo_t* cr, Random& random)
{
    const std::vector<Point>& t = trail();
    for (size_t i = 8; i + 8 < t.size(); i += 14)
    {
        const double dx = t[i + 8].x - t[i - 8].x, dy = t[i + 8].y - t[i - 8].y;
        const double len = std::max(1e-6, std::hypot(dx, dy));
        const double nx = -dy / len, ny = dx / len;
        const double p = perspectiveAt(depthAt(t[i].y));
        const double side = random.unit() < 0.5 ? -1 : 1;
        const double off = random.range(26, 36) * p;
        const double x = t[i].x + side * nx * off, y = t[i].y + side * ny * off * 0.4;
        const double r = random.range(1.6, 3.2) * p;
        const bool shell = random.unit() < 0.25;
        ellipse(cr, x, y, r * 1.3, r * 0.8);
        paint::colour(cr, shell ? style::kCoralLight : style::mix(style::kSand, style::kInk, 0.35), 0.75);
        cairo_fill(cr);
        ellipse(cr, x - 0.4 * r, y - 0.3 * r, r * 0.5, r * 0.3);
        paint::colour(cr, style::kPearlGlint, 0.5);
        cairo_fill(cr);
    }
}

// The hollow in the sand where each pearl will lie, ringed with light.
void paintHollows(cairo_t* cr)
{
    for (int level = 1; level <= kLevels; ++level)
    {
        const PearlPlace& p = at(level);
        const double s = p.perspective;
        ellipse(cr, p.x, p.y + 1 * s, 17 * s, 6.5 * s);
        paint::colour(cr, style::mix(style::kSand, style::kDeepWater, 0.45), 0.45);
        cairo_fill(cr);
        ellipse(cr, p.x, p.y + 1 * s, 17 * s, 6.5 * s);
        cairo_set_line_width(cr, 1.4 * s);
        paint::colour(cr, style::kSunlight, 0.7);
        cairo_stroke(cr);
    }
}

void coralTuft(cairo_t* cr, Random& random, double x, double y, double s, style::Rgb c)
{
    for (int b = 0; b < 5; ++b)
    {
        const double a = -kPi / 2 + random.range(-0.8, 0.8);
        const double len = random.range(14, 24) * s;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(a) * len * 0.3, y + std::sin(a) * len * 0.5, x + std::cos(a) * len * 0.8,
                       y + std::sin(a) * len * 0.7, x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_set_line_width(cr, 3.2 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        paint::colour(cr, c, 0.95);
        cairo_stroke(cr);
    }
}

void kelpStand(cairo_t* cr, Random& random, double x, double y, double s)
{
    for (int k = 0; k < 3; ++k)
    {
        const double dx = random.range(-8, 8) * s, h = random.range(50, 80) * s;
        const double phase = random.unit();
        paint::kelp(cr, x + dx, y, h, 5 * s, 6 * s, phase, style::mix(style::kKelp, style::kKelpDark, 0.3));
    }
}

void plank(cairo_t* cr, double x, double y, double s, double tilt)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_rectangle(cr, -24 * s, -4 * s, 48 * s, 8 * s);
    paint::colour(cr, style::hex(0x6B4A33), 0.9);
    cairo_fill_preserve(cr);
    paint::softOutline(cr, style::hex(0x6B4A33), 1.2);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void rock(cairo_t* cr, Random& random, double x, double y, double s)
{
    const double w = random.range(14, 22) * s, h = random.range(9, 14) * s;
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w, y - h, x - w * 0.2, y - h * 1.3, x + w * 0.4, y - h);
    cairo_curve_to(cr, x + w, y - h * 0.6, x + w, y, x + w, y);
    cairo_close_path(cr);
    paint::colour(cr, style::mix(style::kDeepWater, style::kSand, 0.35), 0.95);
    cairo_fill_preserve(cr);
    paint::softOutline(cr, style::mix(style::kDeepWater, style::kSand, 0.35), 1.2);
    cairo_new_path(cr);
}

void vent(cairo_t* cr, double x, double y, double s)
{
    cairo_move_to(cr, x - 9 * s, y);
    cairo_line_to(cr, x - 4 * s, y - 26 * s);
    cairo_line_to(cr, x + 4 * s, y - 26 * s);
    cairo_line_to(cr, x + 9 * s, y);
    cairo_close_path(cr);
    paint::colour(cr, style::mix(style::kInk, style::kSand, 0.3), 0.95);
    cairo_fill(cr);
    for (int b = 0; b < 4; ++b)
        paint::bubble(cr, x + (b % 2 ? 3 : -2) * s, y - (32 + 10 * b) * s, (2.2 + 0.5 * b) * s);
}

// Beside every few pearls, a landmark of its stretch, on the far side of
// the trail from the next sweep.
void paintLandmarks(cairo_t* cr, Random& random)
{
    for (int level = 2; level <= kLevels; level += 3)
    {
        const PearlPlace& p = at(level);
        const double s = p.perspective;
        const double side = (level / 3) % 2 ? 1 : -1;
        const double x = p.x + side * 26 * s, y = p.y + (level % 2 ? 14 : -12) * s;
        switch (stretchOf(level))
        {
        case REEF: coralTuft(cr, random, x, y, s, level % 2 ? style::kCoral : style::kReefOrange); break;
        case KELP: kelpStand(cr, random, x, y, s); break;
        case WRECK: plank(cr, x, y, s, random.range(-0.5, 0.5)); break;
        case CAVE: rock(cr, random, x, y, s); break;
        case LAGOON: coralTuft(cr, random, x, y, s * 0.8, style::kLagoon); break;
        case SLOPE: vent(cr, x, y, s); break;
        case TRENCH: rock(cr, random, x, y, s * 0.8); break;
        case LIGHT: coralTuft(cr, random, x, y, s, style::kReefGold); break;
        }
    }
}

// The trenches lie in shadow, with lanternfish lights; the way back rises
// into a shaft of sunlight that ends at the home shell.
void paintDepthAndLight(cairo_t* cr, Random& random)
{
    for (int level = kStretchStart[TRENCH]; level < kStretchStart[LIGHT]; ++level)
    {
        const PearlPlace& p = at(level);
        cairo_pattern_t* g = cairo_pattern_create_radial(p.x, p.y, 0, p.x, p.y, 60 * p.perspective);
        paint::stop(g, 0, style::kAbyss, 0.22);
        paint::stop(g, 1, style::kAbyss, 0);
        cairo_set_source(cr, g);
        ellipse(cr, p.x, p.y, 60 * p.perspective, 30 * p.perspective);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        const double lx = p.x + random.range(-30, 30) * p.perspective;
        const double ly = p.y - random.range(8, 26) * p.perspective;
        ellipse(cr, lx, ly, 1.6, 1.6);
        paint::colour(cr, style::kSeafoam, 0.85);
        cairo_fill(cr);
    }
    const PearlPlace& last = at(kLevels);
    const double hx = last.x + 36 * last.perspective, hy = last.y - 4;
    cairo_move_to(cr, hx - 70, 0);
    cairo_line_to(cr, hx + 30, 0);
    cairo_line_to(cr, hx + 60, hy);
    cairo_line_to(cr, hx - 60, hy);
    cairo_close_path(cr);
    cairo_pattern_t* shaft = cairo_pattern_create_linear(0, 0, 0, hy);
    paint::stop(shaft, 0, style::kSunlight, 0.0);
    paint::stop(shaft, 0.6, style::kSunlight, 0.12);
    paint::stop(shaft, 1, style::kSunlight, 0.3);
    cairo_set_source(cr, shaft);
    cairo_fill(cr);
    cairo_pattern_destroy(shaft);
    // The home: a great open scallop with a glowing pearl in it.
    Canvas glow(style::kScreenW, style::kScreenH);
    ellipse(glow.cr(), hx, hy - 14, 34, 22);
    paint::colour(glow.cr(), style::kSunlight, 0.9);
    cairo_fill(glow.cr());
    glow.blur(10);
    cairo_set_source_surface(cr, glow.surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.9);
    paint::scallop(cr, hx, hy, 30, 0.9, 0.8, style::kCoralLight, style::kCoral);
    paint::pearl(cr, hx, hy - 10, 6);
}
} // namespace

void paintJourney(cairo_t* cr)
{
    Random random(51050);
    paintDepthAndLight(cr, random);
    paintTrail(cr);
    paintEdges(cr, random);
    paintHollows(cr);
    paintLandmarks(cr, random);
}
} // namespace mapjourney

namespace
{
std::string number(double v, int decimals)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}
} // namespace

void writeLevelList(DataTree& tree)
{
    journey::writeJourneyLevels(tree);
    const std::vector<journey::Level>& levels = journey::levels();
    const std::vector<mapjourney::PearlPlace>& places = mapjourney::pearlPlaces();
    std::string list = "// The 80 levels of the map, in the order of the journey: each names its\n"
                       "// game and level file, and where its pearl lies (scene x and depth).\n";
    for (int level = 1; level <= mapjourney::kLevels; ++level)
    {
        const journey::Level& l = levels[static_cast<size_t>(level - 1)];
        const char* game = l.game == journey::HOG ? "HOG" : l.game == journey::MEMORY ? "MEMORY" : "MATH3";
        const mapjourney::PearlPlace& p = places[static_cast<size_t>(level - 1)];
        char name[32];
        std::snprintf(name, sizeof name, "Level %02d", level);
        list += "LEVEL \"" + std::string(name) + "\" {\n";
        list += "    GAME " + std::string(game) + " \"" + l.stem + "\"\n";
        list += "    OTHER 0 0 0 0\n";
        list += "    PEARL " + number(p.x, 0) + " " + number(p.depth, 1) + "\n";
        list += "}\n";
    }
    tree.add("levels/level_list.txt", list);
}
