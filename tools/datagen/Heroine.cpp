// The heroine, Orvia: a young mermaid with plum hair, violet eyes, a pink
// starfish clip and a teal tail, drawn from one pose rig (hips, torso, head,
// two arms reaching for their hands' targets, a waving tail, streaming hair)
// into her four frame-list animations: hovering upright ("orvia0"), darting
// in to fetch a pearl ("orvia1"), picking it up ("orvia2") and carrying it
// off ("orvia3"). Her hips are the hot spot of every frame; the action
// frames face right (the game mirrors them) and hold the pearl at the near
// hand, about 30 units ahead of and 14 below the hips.
#include "Art.h"
#include "Figure.h"
#include "VafFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using figure::Box;
using style::Rgb;

constexpr const char* kPart = "script/heroine.vrc";
constexpr const char* kHeading = "The heroine";
constexpr double kPi = 3.14159265358979323846;

// Her proportions, in units of the picture at scale 1.
constexpr double kTorso = 44.0;    // hips to shoulders
constexpr double kNeck = 5.0;
constexpr double kHeadR = 19.5;
constexpr double kUpperArm = 19.0, kForearm = 18.0;
constexpr double kTailLength = 118.0;
constexpr int kTailSteps = 24;
constexpr double kFlukeLength = 30.0;
constexpr int kHairLocks = 7;

// What her frames show: upright, and lying along the swim.
constexpr Box kUprightBox{-128, -136, 236, 290};
constexpr Box kSwimBox{-164, -72, 248, 142};

// Frame counts and rates. The fetch is stepped by the distance to the pearl
// (frame 34 is the arrival); the pick-up plays once and pulls the pearl to
// her hand from frame 35 on.
constexpr int kHoverFrames = 32;
constexpr double kHoverFps = 16.0;
constexpr int kFetchFrames = 36;
constexpr int kFetchArrival = 34;
constexpr int kPickUpFrames = 48;
constexpr int kPickUpPull = 35;
constexpr double kActionFps = 24.0;
// The action frames are drawn a little smaller than the hovering ones: the
// game draws them nearer, over the board.
constexpr double kActionScale = 0.8;
constexpr int kCarryFrames = 16;
constexpr double kCarryFps = 16.0;

struct Pt
{
    double x, y;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
Pt dir(double a) { return {std::cos(a), std::sin(a)}; }
Pt perp(Pt a) { return {-a.y, a.x}; }
double length(Pt a) { return std::hypot(a.x, a.y); }
Pt rotate(Pt p, double a) { return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)}; }
double smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
double mixd(double a, double b, double t) { return a + (b - a) * t; }
Pt mixp(Pt a, Pt b, double t) { return {mixd(a.x, b.x, t), mixd(a.y, b.y, t)}; }

// One pose of the rig. Angles are screen directions (y down): -pi/2 is up,
// 0 is to the right. The hips are at the origin.
struct Pose
{
    double torso = -kPi / 2;  // from the hips to the shoulders
    double head = 0.0;        // how far the head is turned from upright
    double tail = kPi / 2;    // from the hips along the tail
    double tailAmp = 8.0;     // the wave along the tail
    double tailPhase = 0.0;
    double tailCurl = 0.2;    // a steady bend of the tail towards the near side
    Pt nearHand{22, -20};
    Pt farHand{-20, -18};
    double hairFlow = -kPi / 2 - 0.8; // where the hair streams
    double frontLock = kPi / 2 + 0.2; // where the lock before her shoulder falls
    double hairPhase = 0.0;
    double hairLength = 1.0;
    double blink = 0.0;
    double mouth = 0.0; // 0 a smile, 1 a happy open mouth
    double look = 0.0;  // the eyes' turn, -1 .. 1
};

Rgb far(Rgb c) { return style::mix(c, style::kCoralDeep, 0.14); }

// --- limbs -----------------------------------------------------------------------

// The elbow of an arm from s to the hand target t, bending to one side.
Pt elbowOf(Pt s, Pt& t, double bend)
{
    Pt d = t - s;
    double len = length(d);
    const double reach = kUpperArm + kForearm - 0.5;
    if (len > reach)
    {
        t = s + d * (reach / len);
        d = t - s;
        len = reach;
    }
    len = std::max(len, 4.0);
    const double cosA = std::clamp((kUpperArm * kUpperArm + len * len - kForearm * kForearm) / (2 * kUpperArm * len),
                                   -1.0, 1.0);
    const double a = std::atan2(d.y, d.x) + bend * std::acos(cosA);
    return s + dir(a) * kUpperArm;
}

void drawArm(cairo_t* cr, Pt shoulder, Pt hand, double bend, bool farSide)
{
    const Pt elbow = elbowOf(shoulder, hand, bend);
    const Rgb light = farSide ? far(style::kSkinLight) : style::kSkinLight;
    const Rgb mid = farSide ? far(style::kSkin) : style::kSkin;
    const Rgb dark = farSide ? far(style::kSkinShade) : style::kSkinShade;
    figure::capsulePath(cr, elbow.x, elbow.y, hand.x, hand.y, 3.6, 3.0);
    figure::shade(cr, light, mid, dark, elbow.x - 4, elbow.y - 4, hand.x + 4, hand.y + 4, 1.5);
    figure::capsulePath(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, 4.6, 3.7);
    figure::shade(cr, light, mid, dark, shoulder.x - 4, shoulder.y - 4, elbow.x + 4, elbow.y + 4, 1.5);
    // The hand: a soft mitten turned along the forearm.
    const Pt along = hand - elbow;
    figure::ellipsePath(cr, hand.x + along.x * 0.08, hand.y + along.y * 0.08, 4.8, 3.9, std::atan2(along.y, along.x));
    figure::shade(cr, light, mid, dark, hand.x - 4, hand.y - 4, hand.x + 4, hand.y + 4, 1.4);
}

// --- the tail ------------------------------------------------------------------------

struct TailPoint
{
    Pt p;
    double halfWidth;
    Pt across;
};

std::vector<TailPoint> tailSpine(const Pose& pose)
{
    std::vector<TailPoint> spine;
    const Pt along = dir(pose.tail), side = perp(along);
    for (int i = 0; i <= kTailSteps; ++i)
    {
        const double s = static_cast<double>(i) / kTailSteps;
        const double wave = pose.tailAmp * std::pow(s, 1.5) * std::sin(pose.tailPhase - 4.2 * s);
        const double curl = pose.tailCurl * s * s * kTailLength * 0.4;
        const Pt p = along * (kTailLength * s) + side * (wave + curl);
        // Full at the hips, slimming to the fluke.
        const double w = s < 0.15   ? mixd(14.5, 16.0, s / 0.15)
                         : s < 0.55 ? mixd(16.0, 10.5, (s - 0.15) / 0.4)
                                    : mixd(10.5, 3.4, std::pow((s - 0.55) / 0.45, 0.9));
        spine.push_back({p, w, {0, 0}});
    }
    for (size_t i = 0; i < spine.size(); ++i)
    {
        const Pt a = spine[i == 0 ? 0 : i - 1].p, b = spine[std::min(i + 1, spine.size() - 1)].p;
        const Pt d = b - a;
        spine[i].across = perp(d * (1.0 / std::max(1e-6, length(d))));
    }
    return spine;
}

void drawFluke(cairo_t* cr, const std::vector<TailPoint>& spine, double phase)
{
    const TailPoint& end = spine.back();
    const Pt d = end.p - spine[spine.size() - 3].p;
    const double a = std::atan2(d.y, d.x);
    cairo_save(cr);
    cairo_translate(cr, end.p.x, end.p.y);
    cairo_rotate(cr, a);
    for (int side = -1; side <= 1; side += 2)
    {
        const double flap = 0.08 * std::sin(phase - 4.4 + side);
        cairo_new_path(cr);
        cairo_move_to(cr, -2, side * 2.0);
        cairo_curve_to(cr, kFlukeLength * 0.3, side * 6.0, kFlukeLength * 0.7, side * (kFlukeLength * 0.55 + flap * 30),
                       kFlukeLength * 1.05, side * (kFlukeLength * 0.75 + flap * 40));
        cairo_curve_to(cr, kFlukeLength * 0.75, side * kFlukeLength * 0.35, kFlukeLength * 0.72, side * 3.0,
                       kFlukeLength * 0.55, 0);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kFlukeLength, side * kFlukeLength * 0.6);
        paint::stop(g, 0.0, style::kTailLight, 0.95);
        paint::stop(g, 0.6, style::kFin, 0.85);
        paint::stop(g, 1.0, style::kStarfish, 0.7);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::softOutline(cr, style::kTail, 1.5);
        cairo_new_path(cr);
        // Fin rays.
        cairo_set_line_width(cr, 0.9);
        for (int r = 1; r <= 4; ++r)
        {
            const double t = r / 5.0;
            cairo_move_to(cr, 2, side * 2.0);
            cairo_line_to(cr, kFlukeLength * (0.55 + 0.45 * t), side * (kFlukeLength * 0.75 * t + flap * 40 * t));
        }
        paint::colour(cr, style::kTail, 0.35);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void tailPath(cairo_t* cr, const std::vector<TailPoint>& spine)
{
    cairo_new_path(cr);
    for (const TailPoint& t : spine)
    {
        const Pt q = t.p + t.across * t.halfWidth;
        cairo_line_to(cr, q.x, q.y);
    }
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
    {
        const Pt q = it->p - it->across * it->halfWidth;
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
}

void drawTail(cairo_t* cr, const Pose& pose)
{
    const std::vector<TailPoint> spine = tailSpine(pose);
    drawFluke(cr, spine, pose.tailPhase);
    tailPath(cr, spine);
    const Pt end = spine.back().p;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, end.x, end.y);
    paint::stop(g, 0.0, style::kTail);
    paint::stop(g, 0.7, style::mix(style::kTail, style::kTailDark, 0.35));
    paint::stop(g, 1.0, style::kTailDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The lit side of the tail, and rows of scales along it.
    cairo_new_path(cr);
    for (const TailPoint& t : spine)
    {
        const Pt q = t.p + t.across * (t.halfWidth * 0.95);
        cairo_line_to(cr, q.x, q.y);
    }
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
    {
        const Pt q = it->p + it->across * (it->halfWidth * 0.25);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    paint::colour(cr, style::kTailLight, 0.35);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    for (size_t i = 2; i + 2 < spine.size(); i += 2)
    {
        const TailPoint& t = spine[i];
        const Pt back = spine[i - 1].p - t.p;
        const double a = std::atan2(back.y, back.x);
        for (int k = -1; k <= 1; ++k)
        {
            const Pt c = t.p + t.across * (t.halfWidth * 0.55 * k + (i % 4 ? t.halfWidth * 0.27 : 0));
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y, t.halfWidth * 0.32, a - 1.3, a + 1.3);
            paint::colour(cr, style::kTailLight, 0.45);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    tailPath(cr, spine);
    paint::softOutline(cr, style::kTail, 1.8);
    cairo_new_path(cr);
}

// Fin frills round the hips, where the tail begins.
void drawHipFrills(cairo_t* cr, const Pose& pose)
{
    const Pt t = dir(pose.tail), n = perp(t);
    for (int k = -1; k <= 1; ++k)
    {
        const Pt root = n * (k * 9.0) + t * 2.0;
        const Pt tip = root + t * 17.0 + n * (k * 7.0 + std::sin(pose.tailPhase + k) * 2.0);
        cairo_new_path(cr);
        cairo_move_to(cr, root.x + n.x * 7, root.y + n.y * 7);
        cairo_curve_to(cr, tip.x + n.x * 6, tip.y + n.y * 6, tip.x + n.x * 2, tip.y + n.y * 2, tip.x, tip.y);
        cairo_curve_to(cr, tip.x - n.x * 2, tip.y - n.y * 2, tip.x - n.x * 6, tip.y - n.y * 6, root.x - n.x * 7,
                       root.y - n.y * 7);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(root.x, root.y, tip.x, tip.y);
        paint::stop(g, 0.0, style::kTailLight, 0.95);
        paint::stop(g, 1.0, style::kFin, 0.8);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        paint::softOutline(cr, style::kTail, 1.2);
        cairo_new_path(cr);
    }
}

// --- the body -------------------------------------------------------------------------

struct Frame
{
    Pt up, side;     // the torso's axis and its near side
    Pt shoulders;    // between the shoulders
    Pt nearShoulder, farShoulder;
    Pt neck, head;
};

Frame frameOf(const Pose& pose)
{
    Frame f;
    f.up = dir(pose.torso);
    // Upright the near side is to her right (the picture's), lying along the
    // swim it is below.
    f.side = perp(f.up);
    f.shoulders = f.up * kTorso;
    f.nearShoulder = f.shoulders + f.side * 12.0 - f.up * 2.5;
    f.farShoulder = f.shoulders - f.side * 9.5 - f.up * 2.5;
    f.neck = f.shoulders + f.up * kNeck;
    f.head = f.neck + rotate({0, -kHeadR + 2}, pose.head);
    return f;
}

void drawTorso(cairo_t* cr, const Frame& f)
{
    // Half widths from the hips up: hips, waist, chest, shoulders.
    const double u[] = {0, 14, 28, 38, kTorso + 1};
    const double w[] = {14.0, 10.0, 12.5, 13.5, 9.0};
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i)
    {
        const Pt p = f.up * u[i] + f.side * w[i];
        cairo_line_to(cr, p.x, p.y);
    }
    for (int i = 4; i >= 0; --i)
    {
        const Pt p = f.up * u[i] - f.side * (w[i] * 0.85);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    const Pt lit = f.up * 30 - f.side * 8, dark = f.up * 6 + f.side * 12;
    figure::shade(cr, style::kSkinLight, style::kSkin, style::kSkinShade, lit.x, lit.y, dark.x, dark.y, 1.8);
    // The neck.
    figure::capsulePath(cr, f.shoulders.x, f.shoulders.y, f.neck.x, f.neck.y, 5.0, 4.5);
    figure::shade(cr, style::kSkinLight, style::kSkin, style::kSkinShade, f.neck.x - 4, f.neck.y, f.neck.x + 4,
                  f.neck.y, 0);
    // The navel.
    const Pt navel = f.up * 11 + f.side * 1.5;
    figure::ellipsePath(cr, navel.x, navel.y, 1.1, 1.5, std::atan2(f.up.y, f.up.x) + kPi / 2);
    paint::colour(cr, style::kSkinShade, 0.9);
    cairo_fill(cr);
}

// The seashell top: two little scallops with a pearl between them.
void drawShellTop(cairo_t* cr, const Frame& f)
{
    const double a = std::atan2(f.up.y, f.up.x) + kPi / 2;
    for (int k = 0; k < 2; ++k)
    {
        const Pt c = f.up * 31.0 + f.side * (k == 0 ? 6.0 : -5.0);
        const double r = k == 0 ? 7.5 : 6.5;
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, a);
        paint::scallop(cr, 0, 4.5, r * 1.25, 0.95, 0.9, style::kPearlGlint, style::kStarfish);
        cairo_restore(cr);
    }
    const Pt p = f.up * 30.0 + f.side * 0.5;
    paint::pearl(cr, p.x, p.y, 2.2);
}

// --- the head ---------------------------------------------------------------------------

void drawEye(cairo_t* cr, double ex, double ey, double size, const Pose& pose)
{
    const double look = pose.look * 1.2;
    // White, iris, pupil, glints.
    figure::ellipsePath(cr, ex, ey, 3.8 * size, 4.8 * size);
    paint::colour(cr, style::kPearlGlint);
    cairo_fill(cr);
    cairo_save(cr);
    figure::ellipsePath(cr, ex, ey, 3.8 * size, 4.8 * size);
    cairo_clip(cr);
    figure::ellipsePath(cr, ex + look, ey + 0.5, 3.1 * size, 4.0 * size);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ey - 4 * size, 0, ey + 4 * size);
    paint::stop(g, 0.0, style::mix(style::kIris, style::kInk, 0.45));
    paint::stop(g, 1.0, style::mix(style::kIris, style::kPearlGlint, 0.3));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    figure::ellipsePath(cr, ex + look, ey + 0.6, 1.6 * size, 2.2 * size);
    paint::colour(cr, style::kInk);
    cairo_fill(cr);
    cairo_arc(cr, ex + look - 1.2 * size, ey - 1.4 * size, 1.25 * size, 0, 2 * kPi);
    paint::colour(cr, style::kPearlGlint);
    cairo_fill(cr);
    cairo_arc(cr, ex + look + 1.1 * size, ey + 1.6 * size, 0.6 * size, 0, 2 * kPi);
    paint::colour(cr, style::kPearlGlint, 0.8);
    cairo_fill(cr);
    // The lid comes down over the eye as she blinks.
    if (pose.blink > 0)
    {
        cairo_rectangle(cr, ex - 6 * size, ey - 6 * size, 12 * size, 10.6 * size * pose.blink);
        paint::colour(cr, style::kSkin);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Lashes: a bold upper line with a flick at the outer corner, or the
    // closed eye's smiling curve.
    const double top = ey - 4.8 * size + 9.6 * size * pose.blink;
    cairo_new_path(cr);
    if (pose.blink > 0.85)
    {
        cairo_move_to(cr, ex - 4 * size, ey);
        cairo_curve_to(cr, ex - 2 * size, ey + 2.4 * size, ex + 2 * size, ey + 2.4 * size, ex + 4.2 * size, ey - 0.3);
    }
    else
    {
        cairo_move_to(cr, ex - 4.3 * size, top + 2.0 * size);
        cairo_curve_to(cr, ex - 2.8 * size, top - 1.0 * size, ex + 2.8 * size, top - 1.0 * size, ex + 4.3 * size,
                       top + 2.0 * size);
        cairo_line_to(cr, ex + 5.3 * size, top + 1.0 * size);
    }
    cairo_set_line_width(cr, 1.25 * size);
    paint::colour(cr, style::kHairDark);
    cairo_stroke(cr);
}

// A lock of hair from root, streaming along flow and curving by bend as it
// goes, waving with phase.
void hairLock(cairo_t* cr, Pt root, double flow, double bend, double len, double width, double phase, Rgb c)
{
    constexpr int kSteps = 18;
    std::vector<Pt> mid{root};
    std::vector<Pt> sides;
    std::vector<double> half;
    for (int i = 1; i <= kSteps; ++i)
    {
        const double s = static_cast<double>(i) / kSteps;
        const double a = flow + bend * s + std::sin(phase + s * 4.5) * 0.5 * s;
        mid.push_back(mid.back() + dir(a) * (len / kSteps));
    }
    for (int i = 0; i <= kSteps; ++i)
    {
        const double s = static_cast<double>(i) / kSteps;
        const Pt d = mid[std::min(i + 1, kSteps)] - mid[std::max(i - 1, 0)];
        sides.push_back(perp(d * (1.0 / std::max(1e-6, length(d)))));
        // Full near the root, tapering to a soft point.
        half.push_back(width * std::sqrt(std::max(0.0, 1.0 - s)) * (0.75 + 0.25 * std::sin(kPi * std::min(1.0, s * 3))));
    }
    cairo_new_path(cr);
    for (int i = 0; i <= kSteps; ++i)
    {
        const Pt q = mid[i] + sides[i] * half[i];
        cairo_line_to(cr, q.x, q.y);
    }
    for (int i = kSteps; i >= 0; --i)
    {
        const Pt q = mid[i] - sides[i] * half[i];
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    figure::shade(cr, style::mix(c, style::kHairLight, 0.3), c, style::mix(c, style::kHairDark, 0.5), root.x, root.y,
                  mid.back().x, mid.back().y, 1.3);
    // A shine along the lock.
    cairo_new_path(cr);
    for (int i = 1; i < kSteps * 3 / 4; ++i)
    {
        const Pt q = mid[i] + sides[i] * (half[i] * 0.3);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_set_line_width(cr, std::max(0.8, width * 0.16));
    paint::colour(cr, style::kHairLight, 0.5);
    cairo_stroke(cr);
}

// The locks behind her head, floating out in the water.
void drawBackHair(cairo_t* cr, const Pose& pose, const Frame& f)
{
    for (int k = 0; k < kHairLocks; ++k)
    {
        const double across = (k - (kHairLocks - 1) / 2.0) / (kHairLocks - 1);
        const Pt root = f.head + rotate({across * 24.0, -6.0 + std::fabs(across) * 6}, pose.head);
        const double len = (74.0 + 18.0 * std::sin(k * 1.7 + 0.5)) * pose.hairLength;
        hairLock(cr, root, pose.hairFlow - across * 0.7, across * 0.4 - 0.5, len, 10.0, pose.hairPhase + k * 0.8,
                 k % 2 ? style::kHair : style::mix(style::kHair, style::kHairDark, 0.3));
    }
}

// A five-armed starfish, the clip in her hair.
void starfish(cairo_t* cr, double cx, double cy, double r, double turn)
{
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i)
    {
        const double a = turn - kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    figure::shade(cr, style::kCoralLight, style::kStarfish, style::kCoralDeep, cx - r, cy - r, cx + r, cy + r, 1.2);
    for (int i = 0; i < 5; ++i)
    {
        const double a = turn - kPi / 2 + i * 2 * kPi / 5;
        cairo_arc(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, 0.8, 0, 2 * kPi);
        paint::colour(cr, style::kPearlGlint, 0.8);
        cairo_fill(cr);
    }
}

void drawHead(cairo_t* cr, const Pose& pose, const Frame& f)
{
    cairo_save(cr);
    cairo_translate(cr, f.head.x, f.head.y);
    cairo_rotate(cr, pose.head);
    // The face: round with a soft chin, turned a little to the right.
    cairo_new_path(cr);
    cairo_move_to(cr, -kHeadR, -2);
    cairo_curve_to(cr, -kHeadR, -kHeadR * 1.3, kHeadR, -kHeadR * 1.3, kHeadR, -2);
    cairo_curve_to(cr, kHeadR, 9, 8, kHeadR, 1.5, kHeadR);
    cairo_curve_to(cr, -7, kHeadR, -kHeadR, 9, -kHeadR, -2);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-5, -6, 2, 0, 0, kHeadR * 1.2);
    paint::stop(g, 0.0, style::kSkinLight);
    paint::stop(g, 0.6, style::kSkin);
    paint::stop(g, 1.0, style::kSkinShade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kSkin, 1.8);
    cairo_new_path(cr);
    // Cheeks.
    for (const Pt c : {Pt{-9, 7}, Pt{12, 7}})
    {
        cairo_pattern_t* b = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 5.5);
        paint::stop(b, 0.0, style::kBlush, 0.55);
        paint::stop(b, 1.0, style::kBlush, 0.0);
        figure::ellipsePath(cr, c.x, c.y, 5.5, 3.6);
        cairo_set_source(cr, b);
        cairo_fill(cr);
        cairo_pattern_destroy(b);
    }
    drawEye(cr, -5.5, 1.5, 0.92, pose);
    drawEye(cr, 7.5, 1.5, 1.05, pose);
    // Brows, nose and mouth.
    cairo_set_line_width(cr, 1.1);
    paint::colour(cr, style::kHairDark, 0.55);
    cairo_move_to(cr, -9.5, -8.6);
    cairo_curve_to(cr, -8, -11.0, -4.5, -11.2, -2.8, -10.0);
    cairo_move_to(cr, 4.2, -10.2);
    cairo_curve_to(cr, 6.2, -11.6, 9.8, -11.4, 11.8, -8.8);
    cairo_stroke(cr);
    cairo_arc(cr, 2.5, 8.0, 0.9, 0, 2 * kPi);
    paint::colour(cr, style::kSkinShade);
    cairo_fill(cr);
    if (pose.mouth > 0.3)
    {
        const double o = 2.0 + 2.5 * pose.mouth;
        cairo_new_path(cr);
        cairo_move_to(cr, -1.5, 11.5);
        cairo_curve_to(cr, 0.5, 12.5, 4.5, 12.5, 6.5, 11.2);
        cairo_curve_to(cr, 5.5, 11.5 + o, 0.5, 11.5 + o, -1.5, 11.5);
        cairo_close_path(cr);
        paint::colour(cr, style::kMouthDark);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        figure::ellipsePath(cr, 2.5, 11.8 + o, 3.2, 1.8);
        paint::colour(cr, style::kTongue);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    else
    {
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, 11.2);
        cairo_curve_to(cr, 1.0, 13.4, 4.5, 13.4, 6.5, 10.8);
        cairo_set_line_width(cr, 1.4);
        paint::colour(cr, style::kMouthDark, 0.9);
        cairo_stroke(cr);
    }
    // The hair over her head: a cap with a side-swept fringe.
    cairo_new_path(cr);
    cairo_move_to(cr, -kHeadR - 2.5, 6);
    cairo_curve_to(cr, -kHeadR - 5, -kHeadR * 1.5, kHeadR + 5, -kHeadR * 1.55, kHeadR + 2.5, 2);
    cairo_curve_to(cr, kHeadR - 1, -3, kHeadR - 3, -7, kHeadR - 6, -9);
    cairo_curve_to(cr, 10, -6, 5, -8.5, 1, -11.5);
    cairo_curve_to(cr, -3, -7, -8, -8, -12, -7);
    cairo_curve_to(cr, -14, -4, -15, 0, -15.5, 6);
    cairo_close_path(cr);
    figure::shade(cr, style::mix(style::kHair, style::kHairLight, 0.4), style::kHair, style::kHairDark, -8, -kHeadR, 6,
                  2, 1.6);
    // Its shine, and the starfish clip.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -3, kHeadR * 1.05, kPi * 1.18, kPi * 1.55);
    cairo_set_line_width(cr, 2.2);
    paint::colour(cr, style::kHairLight, 0.6);
    cairo_stroke(cr);
    starfish(cr, -11, -15, 6.0, 0.3);
    cairo_restore(cr);
}

// A lock that falls in front of her near shoulder.
void drawFrontLock(cairo_t* cr, const Pose& pose, const Frame& f)
{
    const Pt root = f.head + rotate({kHeadR - 3.0, 2.0}, pose.head);
    hairLock(cr, root, pose.frontLock, 0.3, 30.0 * pose.hairLength, 5.5, pose.hairPhase + 2.0, style::kHair);
}

void drawMermaid(cairo_t* cr, const Pose& pose)
{
    const Frame f = frameOf(pose);
    drawArm(cr, f.farShoulder, pose.farHand, -1.0, true);
    drawBackHair(cr, pose, f);
    drawTail(cr, pose);
    drawTorso(cr, f);
    drawHipFrills(cr, pose);
    drawShellTop(cr, f);
    drawHead(cr, pose, f);
    drawFrontLock(cr, pose, f);
    drawArm(cr, f.nearShoulder, pose.nearHand, 1.0, false);
}

// --- her animations -------------------------------------------------------------------------

// Hovering upright, paddling gently, the tail curled under her; one blink
// in the loop.
Pose hoverPose(int frame)
{
    const double t = 2 * kPi * frame / kHoverFrames;
    Pose p;
    p.torso = -kPi / 2 + 0.06 * std::sin(t);
    p.head = 0.1 * std::sin(t + 0.6) - 0.05;
    p.tail = kPi / 2 - 0.1;
    p.tailAmp = 9.0;
    p.tailPhase = t;
    p.tailCurl = 0.35;
    p.nearHand = {24 + 5 * std::sin(t), -14 + 7 * std::cos(t)};
    p.farHand = {-22 - 4 * std::sin(t + 0.8), -12 + 6 * std::cos(t + 0.8)};
    p.hairFlow = kPi + 0.55 + 0.12 * std::sin(t);
    p.hairPhase = t;
    const int blinkAt = kHoverFrames * 3 / 4;
    p.blink = frame == blinkAt || frame == blinkAt + 1 ? 1.0 : (frame == blinkAt - 1 || frame == blinkAt + 2 ? 0.5 : 0);
    return p;
}

// Where the pearl is held in the action frames: under her hips as she
// arrives, then at her near hand (in the rig's units, before the action
// frames are drawn smaller).
constexpr Pt kPearlUnder{0, 14.0 / kActionScale};
constexpr Pt kPearlHeld{25.0 / kActionScale, 14.0 / kActionScale};
// Her hands round the held pearl.
constexpr Pt kHoldNear{kPearlHeld.x + 12, kPearlHeld.y - 9};
constexpr Pt kHoldFar{kPearlHeld.x - 10, kPearlHeld.y - 13};

// Lying along the swim, facing right, arms stretched ahead.
Pose swimPose(double t, double strength)
{
    Pose p;
    p.torso = -0.06 + 0.03 * std::sin(t);
    p.head = 0.45;
    p.tail = kPi + 0.06;
    p.tailAmp = 9.0 + 9.0 * strength;
    p.tailPhase = t;
    p.tailCurl = 0.04;
    p.nearHand = {76 + 2 * std::sin(t), 10};
    p.farHand = {72 - 2 * std::sin(t), -10};
    p.hairFlow = kPi + 0.2;
    p.frontLock = kPi / 2 + 0.7;
    p.hairPhase = t * 1.3;
    p.hairLength = 1.15;
    p.look = 0.8;
    return p;
}

// Darting in: strong strokes, then slowing and reaching down as she
// arrives over the pearl.
Pose fetchPose(int frame)
{
    constexpr double kReachFrom = 22.0;
    const double reach = smooth((frame - kReachFrom) / (kFetchArrival - kReachFrom));
    Pose p = swimPose(2 * kPi * frame / 11.0, 1.0 - reach);
    p.nearHand = mixp(p.nearHand, {kPearlUnder.x + 18, kPearlUnder.y - 8}, reach);
    p.farHand = mixp(p.farHand, {kPearlUnder.x - 8, kPearlUnder.y - 14}, reach);
    p.torso = mixd(p.torso, 0.2, reach);
    p.head = mixd(p.head, 0.75, reach);
    p.look = mixd(0.8, 0.1, reach);
    p.mouth = reach;
    return p;
}

// Hugging the pearl with eyes shut for joy, then lifting it to her near
// hand and turning to swim off.
Pose pickUpPose(int frame)
{
    const Pose arrive = fetchPose(kFetchArrival);
    Pose p = arrive;
    const double hug = smooth(frame / 10.0);
    const double lift = smooth((frame - kPickUpPull) / static_cast<double>(kPickUpFrames - 1 - kPickUpPull));
    const double t = 2 * kPi * frame / 24.0;
    p.tailAmp = mixd(6.0, 14.0, lift);
    p.tailPhase = t;
    p.nearHand = mixp(mixp(arrive.nearHand, {kPearlUnder.x + 14, kPearlUnder.y - 12}, hug), kHoldNear, lift);
    p.farHand = mixp(mixp(arrive.farHand, {kPearlUnder.x - 12, kPearlUnder.y - 14}, hug), kHoldFar, lift);
    p.torso = mixd(mixd(arrive.torso, 0.3, hug), -0.06, lift);
    p.head = mixd(mixd(arrive.head, 0.85, hug), 0.45, lift);
    p.hairFlow = mixd(kPi + 0.7, kPi + 0.2, lift);
    p.hairPhase = t;
    const double joy = smooth((frame - 14) / 4.0) * (1.0 - smooth((frame - 28) / 4.0));
    p.blink = joy;
    p.mouth = std::max(joy, lift);
    p.look = mixd(0.1, 0.8, lift);
    return p;
}

Pose carryPose(int frame)
{
    Pose p = swimPose(2 * kPi * frame / kCarryFrames, 1.0);
    p.nearHand = kHoldNear;
    p.farHand = kHoldFar;
    p.mouth = 1.0;
    return p;
}
} // namespace

void drawHeroine(DataTree& tree, ResourceScript& script)
{
    const auto vaf = [&](const char* name, const Box& box, double scale, int frames, double fps, int mode,
                         Pose (*pose)(int))
    {
        const figure::Sheet sheet = figure::drawSheet(box, frames,
                                                      [pose, scale](cairo_t* cr, int f)
                                                      {
                                                          cairo_scale(cr, scale, scale);
                                                          drawMermaid(cr, pose(f));
                                                      });
        addSheetVaf(tree, script, kPart, kHeading, name, box, sheet, frames, fps, mode);
    };
    vaf("orvia0", kUprightBox, 1.0, kHoverFrames, kHoverFps, kModeLoop, hoverPose);
    vaf("orvia1", kSwimBox, kActionScale, kFetchFrames, kActionFps, kModeLoop, fetchPose);
    vaf("orvia2", kSwimBox, kActionScale, kPickUpFrames, kActionFps, 0, pickUpPose);
    vaf("orvia3", kSwimBox, kActionScale, kCarryFrames, kCarryFps, kModeLoop, carryPose);
}
