// The crab character: a coral-red crab with a cream face, rosy cheeks and
// big eyes on stalks, built of layers the game draws at one point (shell,
// legs, claws, face, eyes, pupils, mouth, eyelids). Every layer is drawn in
// the crab's own units with the draw point at the origin and the floor 40
// units below it, so all layers share one hot spot; the game places the
// second, nearer pupil 19, 12 units on at 1.2 times the size.
#include "Art.h"
#include "Figure.h"
#include "PsiWriter.h"

#include <cmath>
#include <vector>

namespace
{
using figure::Box;
using style::Rgb;

constexpr const char* kPart = "script/crab.vrc";
constexpr const char* kHeading = "The crab character";
constexpr double kPi = 3.14159265358979323846;

constexpr double kFloorY = 40.0;
// The pupil picture's centre seen from its hot spot; the game draws the
// first pupil one unit left of the draw point and the second one at
// (19, 12) scaled 1.2, so the eyes sit side by side above the shell.
constexpr double kPupilDx = 12.0, kPupilDy = -54.0;
constexpr double kNearPupilX = 19.0, kNearPupilY = 12.0, kNearScale = 1.2;
constexpr double kLeftEyeX = kPupilDx - 1.0, kLeftEyeY = kPupilDy;
constexpr double kRightEyeX = kNearPupilX + kNearScale * kPupilDx, kRightEyeY = kNearPupilY + kNearScale * kPupilDy;
constexpr double kEyeR = 9.5, kPupilR = 4.3;
// The shell and the face plate in front of it.
constexpr double kShellX = 22.0, kShellY = -22.0, kShellRx = 64.0, kShellRy = 36.0;
constexpr double kFaceX = 22.0, kFaceY = -13.0, kFaceRx = 43.0, kFaceRy = 21.0;
constexpr double kMouthX = 22.0, kMouthY = -20.0;

// What each layer's pictures show, in the crab's units.
constexpr Box kShellBox{-58, -70, 164, 92};
constexpr Box kBodyBox{-30, -42, 108, 64};
constexpr Box kEyesBox{-8, -76, 64, 52};
constexpr Box kPupilBox{kPupilDx - 8, kPupilDy - 8, 16, 16};
constexpr Box kMouthBox{2, -38, 42, 32};
constexpr Box kFrontLegsBox{16, -18, 104, 66};
constexpr Box kBackLegsBox{-74, -18, 98, 66};
constexpr Box kFrontClawBox{24, -100, 106, 120};
constexpr Box kBackClawBox{-96, -100, 104, 120};

// Frame counts and rates.
constexpr int kWalkFrames = 12;
constexpr double kWalkFps = 18.0;
constexpr int kIdleClawFrames = 20;
constexpr double kIdleClawFps = 12.0;
constexpr int kScratchFrames = 26;
constexpr double kScratchFps = 18.0;
constexpr double kBlinkFps = 24.0;
constexpr double kMouthFps = 15.0;

// The bubble of the puff: small in its frame, as the puff grows it to half
// size and beyond.
constexpr int kBubbleSize = 32;
constexpr double kBubbleRadius = 12.0;

// A little darker and bluer for the far side of the crab.
Rgb far(Rgb c) { return style::mix(c, style::kDeepWater, 0.22); }

void addLayer(DataTree& tree, ResourceScript& script, const std::string& name, const Box& box,
              const figure::Sheet& sheet, int frames, double fps, int mode)
{
    const std::string file = name + ".png";
    tree.add("image/" + file, sheet.png);
    script.add(kPart, kHeading, ResourceItem::makeTexture("tex_" + name, file));
    const ScriptRect rect{0, 0, box.w, box.h};
    if (frames == 0)
        script.add(kPart, kHeading, ResourceItem::makeSprite(name, "tex_" + name, rect, -box.x, -box.y));
    else
        script.add(kPart, kHeading,
                   ResourceItem::makeAnimation(name, "tex_" + name, rect, -box.x, -box.y, frames, fps, mode));
}

// --- shell and face ----------------------------------------------------------

void shellPath(cairo_t* cr)
{
    constexpr int kSteps = 40;
    constexpr int kScallops = 7;
    cairo_new_path(cr);
    // The dome, left to right over the top.
    for (int i = 0; i <= kSteps; ++i)
    {
        const double a = kPi + kPi * i / kSteps;
        cairo_line_to(cr, kShellX + kShellRx * std::cos(a), kShellY + kShellRy * std::sin(a));
    }
    // A little spike on each side, and the scalloped front edge back.
    cairo_line_to(cr, kShellX + kShellRx + 9, kShellY - 5);
    cairo_line_to(cr, kShellX + kShellRx - 3, kShellY + 4);
    for (int i = 0; i <= kScallops * 4; ++i)
    {
        const double t = static_cast<double>(i) / (kScallops * 4);
        const double x = kShellX + kShellRx - 3 - t * (2 * kShellRx - 6);
        const double sag = std::sin(t * kPi) * 20.0;
        const double bump = std::fabs(std::sin(t * kScallops * kPi)) * 3.0;
        cairo_line_to(cr, x, kShellY + 4 + sag + bump);
    }
    cairo_line_to(cr, kShellX - kShellRx - 9, kShellY - 5);
    cairo_close_path(cr);
}

void drawShell(cairo_t* cr, int)
{
    shellPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kShellX - 24, kShellY - 26, 4, kShellX, kShellY, 80);
    paint::stop(g, 0.0, style::kCrabRedLight);
    paint::stop(g, 0.55, style::kCrabRed);
    paint::stop(g, 1.0, style::kCrabRedDark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kCrabRed, 2.4);
    cairo_new_path(cr);
    // Freckles across the top, lighter towards the light.
    const double spots[][3] = {{-10, -38, 4.0}, {4, -47, 3.2}, {42, -48, 3.6}, {58, -38, 4.2},
                               {-26, -26, 3.0}, {72, -26, 3.0}, {22, -52, 2.6}};
    for (const auto& s : spots)
    {
        figure::ellipsePath(cr, s[0], s[1], s[2], s[2] * 0.7);
        paint::colour(cr, style::kCrabRedLight, 0.55);
        cairo_fill(cr);
    }
    // The gloss of the dome.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kShellX - 14, kShellY - 6);
    cairo_scale(cr, kShellRx * 0.72, kShellRy * 0.8);
    cairo_arc(cr, 0, 0, 1, kPi * 1.12, kPi * 1.52);
    cairo_restore(cr);
    cairo_set_line_width(cr, 4.0);
    paint::colour(cr, style::kPearlGlint, 0.42);
    cairo_stroke(cr);
}

void drawBody(cairo_t* cr, int)
{
    figure::ellipsePath(cr, kFaceX, kFaceY, kFaceRx, kFaceRy);
    figure::shade(cr, style::kPearlGlint, style::kCrabCream, style::kCrabCreamShade, kFaceX, kFaceY - kFaceRy,
                  kFaceX, kFaceY + kFaceRy, 2.2);
    // Rosy cheeks either side of the mouth.
    for (double cx : {kFaceX - 24.0, kFaceX + 25.0})
    {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, kFaceY - 3, 0, cx, kFaceY - 3, 8);
        paint::stop(g, 0.0, style::kBlush, 0.55);
        paint::stop(g, 1.0, style::kBlush, 0.0);
        figure::ellipsePath(cr, cx, kFaceY - 3, 9, 6);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The joint lines of the underside.
    cairo_set_line_width(cr, 1.4);
    for (double dx : {-14.0, 0.0, 14.0})
    {
        cairo_move_to(cr, kFaceX + dx * 1.4, kFaceY + 9);
        cairo_curve_to(cr, kFaceX + dx * 1.3, kFaceY + 14, kFaceX + dx * 1.2, kFaceY + 17, kFaceX + dx,
                       kFaceY + 19);
        paint::colour(cr, style::kCrabCreamShade, 0.8);
        cairo_stroke(cr);
    }
}

// --- eyes ----------------------------------------------------------------------

void eyeStalk(cairo_t* cr, double ex, double ey, double r)
{
    figure::capsulePath(cr, ex - 1, kFaceY - kFaceRy + 3, ex, ey + r * 0.5, 4.2, 3.4);
    figure::shade(cr, style::kCrabRedLight, style::kCrabRed, style::kCrabRedDark, ex - 4, 0, ex + 4, 0, 1.6);
}

void eyeWhite(cairo_t* cr, double ex, double ey, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey, r, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(ex - r * 0.35, ey - r * 0.4, r * 0.1, ex, ey, r);
    paint::stop(g, 0.0, style::kPearlGlint);
    paint::stop(g, 0.7, style::kPearl);
    paint::stop(g, 1.0, style::kPearlShade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kCrabRedDark, 1.8);
    cairo_new_path(cr);
}

void drawEyes(cairo_t* cr, int)
{
    eyeStalk(cr, kLeftEyeX, kLeftEyeY, kEyeR);
    eyeStalk(cr, kRightEyeX, kRightEyeY, kEyeR * kNearScale);
    eyeWhite(cr, kLeftEyeX, kLeftEyeY, kEyeR);
    eyeWhite(cr, kRightEyeX, kRightEyeY, kEyeR * kNearScale);
}

void drawPupil(cairo_t* cr, int)
{
    cairo_new_path(cr);
    cairo_arc(cr, kPupilDx, kPupilDy, kPupilR, 0, 2 * kPi);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(kPupilDx - 1, kPupilDy - 1, 0.5, kPupilDx, kPupilDy, kPupilR);
    paint::stop(g, 0.0, style::mix(style::kInk, style::kMidWater, 0.5));
    paint::stop(g, 1.0, style::kInk);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, kPupilDx - 1.5, kPupilDy - 1.7, 1.5, 0, 2 * kPi);
    paint::colour(cr, style::kPearlGlint, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, kPupilDx + 1.6, kPupilDy + 1.5, 0.7, 0, 2 * kPi);
    paint::colour(cr, style::kPearlGlint, 0.6);
    cairo_fill(cr);
}

// How far the lids are closed in each frame of a blink; it starts and ends
// open, so the blink shows nothing until it is played and after it ends.
constexpr double kBlink[] = {0.0, 0.35, 0.75, 1.0, 1.0, 0.8, 0.5, 0.2, 0.0};
constexpr int kBlinkFrames = static_cast<int>(sizeof kBlink / sizeof kBlink[0]);

void eyelid(cairo_t* cr, double ex, double ey, double r, double closed)
{
    if (closed <= 0.0)
        return;
    const double rim = r + 1.0;
    const double edge = ey - rim + 2 * rim * closed;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey, rim, 0, 2 * kPi);
    cairo_clip(cr);
    // The lid's lower edge bows down a little as it closes.
    cairo_new_path(cr);
    cairo_move_to(cr, ex - rim - 1, ey - rim - 1);
    cairo_line_to(cr, ex + rim + 1, ey - rim - 1);
    cairo_line_to(cr, ex + rim + 1, edge);
    cairo_curve_to(cr, ex + rim * 0.4, edge + 2.5 * closed, ex - rim * 0.4, edge + 2.5 * closed, ex - rim - 1,
                   edge);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ey - rim, 0, edge);
    paint::stop(g, 0.0, style::kCrabRedLight);
    paint::stop(g, 1.0, style::kCrabRed);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The lid's edge, with three lashes once it is nearly shut.
    const double crease = std::min(edge, ey + r * 0.25);
    cairo_move_to(cr, ex + rim, crease);
    cairo_curve_to(cr, ex + rim * 0.4, crease + 3.0 * closed, ex - rim * 0.4, crease + 3.0 * closed, ex - rim,
                   crease);
    cairo_set_line_width(cr, 1.8);
    paint::colour(cr, style::kMouthDark, 0.9 * closed);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (closed > 0.9)
        for (int i = -1; i <= 1; ++i)
        {
            const double lx = ex + i * r * 0.45, ly = crease + 2.2 * closed - std::fabs(i) * 0.6;
            cairo_move_to(cr, lx, ly);
            cairo_line_to(cr, lx + i * 2.0, ly + 3.2);
            cairo_set_line_width(cr, 1.4);
            paint::colour(cr, style::kMouthDark, 0.85);
            cairo_stroke(cr);
        }
    // The rim of the closed eye.
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.8);
    paint::colour(cr, paint::outlineOf(style::kCrabRedDark), closed * style::kOutlineAlpha);
    cairo_stroke(cr);
}

void drawBlink(cairo_t* cr, int frame)
{
    eyelid(cr, kLeftEyeX, kLeftEyeY, kEyeR, kBlink[frame]);
    eyelid(cr, kRightEyeX, kRightEyeY, kEyeR * kNearScale, kBlink[frame]);
}

// --- mouths --------------------------------------------------------------------

// One mouth shape: its width, how far its corners turn up (smile) and how
// far it stands open.
struct Mouth
{
    double width, smile, open;
};

void drawMouth(cairo_t* cr, const Mouth& m)
{
    const double l = kMouthX - m.width / 2, r = kMouthX + m.width / 2;
    const double y = kMouthY;
    cairo_new_path(cr);
    if (m.open < 0.8)
    {
        cairo_move_to(cr, l, y - m.smile * 0.5);
        cairo_curve_to(cr, l + m.width * 0.25, y + m.smile, r - m.width * 0.25, y + m.smile, r, y - m.smile * 0.5);
        cairo_set_line_width(cr, 2.4);
        paint::colour(cr, style::kMouthDark, 0.95);
        cairo_stroke(cr);
        // Dimples at the corners.
        for (double cx : {l, r})
        {
            cairo_arc(cr, cx, y - m.smile * 0.5, 1.2, 0, 2 * kPi);
            paint::colour(cr, style::kMouthDark, 0.8);
            cairo_fill(cr);
        }
        return;
    }
    // Open: an upper lip that follows the smile and a lower one that drops.
    cairo_move_to(cr, l, y - m.smile * 0.5);
    cairo_curve_to(cr, l + m.width * 0.25, y + m.smile * 0.4, r - m.width * 0.25, y + m.smile * 0.4, r,
                   y - m.smile * 0.5);
    cairo_curve_to(cr, r - m.width * 0.1, y + m.open, l + m.width * 0.1, y + m.open, l, y - m.smile * 0.5);
    cairo_close_path(cr);
    cairo_save(cr);
    paint::colour(cr, style::kMouthDark);
    cairo_fill_preserve(cr);
    cairo_clip_preserve(cr);
    figure::ellipsePath(cr, kMouthX, y + m.open * 0.95, m.width * 0.3, m.open * 0.45);
    paint::colour(cr, style::kTongue);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, l, y - m.smile * 0.5);
    cairo_curve_to(cr, l + m.width * 0.25, y + m.smile * 0.4, r - m.width * 0.25, y + m.smile * 0.4, r,
                   y - m.smile * 0.5);
    cairo_curve_to(cr, r - m.width * 0.1, y + m.open, l + m.width * 0.1, y + m.open, l, y - m.smile * 0.5);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1.8);
    paint::colour(cr, style::kMouthDark);
    cairo_stroke(cr);
}

// The mouths end on the resting smile, which they keep until the next voice.
constexpr Mouth kRest{18, 4, 0};
const std::vector<Mouth> kHmm = {kRest,      {20, 5, 0},  {22, 6, 0},  {16, 3, 4},  {14, 2, 6},  {16, 3, 3},
                                 {22, 6, 0}, {16, 3, 4},  {14, 2, 7},  {16, 3, 4},  {22, 6, 0},  {20, 5, 0},
                                 kRest};
const std::vector<Mouth> kChatter = {kRest,      {16, 3, 4}, {18, 3, 8}, {16, 4, 5},  {18, 4, 0}, {14, 2, 5},
                                     {14, 2, 9}, {16, 3, 6}, {18, 4, 0}, {18, 4, 4},  {20, 4, 8}, {18, 4, 6},
                                     {16, 3, 3}, {18, 4, 0}, {14, 2, 5}, {14, 2, 8},  {16, 3, 4}, kRest};
const std::vector<Mouth> kGrin = {kRest,       {22, 6, 0},  {26, 7, 5},  {28, 8, 10}, {28, 8, 12}, {28, 8, 9},
                                  {28, 8, 12}, {28, 8, 9},  {28, 8, 12}, {26, 8, 8},  {26, 8, 4},  {24, 7, 0},
                                  {24, 7, 0},  {22, 6, 0},  {20, 5, 0},  kRest};

// --- legs and claws ----------------------------------------------------------------

struct Leg
{
    double ax, ay; // where it joins the body
    double fx;     // where its foot rests on the floor
    double phase;
};

void drawLeg(cairo_t* cr, const Leg& leg, double cycle, bool farSide)
{
    const double phase = cycle + leg.phase;
    const double lift = std::max(0.0, std::sin(phase)) * 7.0;
    const double fx = leg.fx + std::cos(phase) * 5.0, fy = kFloorY - 2 - lift;
    const double kx = leg.ax + (fx - leg.ax) * 0.55, ky = std::min(leg.ay, fy) - 14 - lift * 0.4;
    const Rgb light = farSide ? far(style::kCrabRedLight) : style::kCrabRedLight;
    const Rgb mid = farSide ? far(style::kCrabRed) : style::kCrabRed;
    const Rgb dark = farSide ? far(style::kCrabRedDark) : style::kCrabRedDark;
    figure::capsulePath(cr, kx, ky, fx, fy, 3.2, 1.3);
    figure::shade(cr, light, mid, dark, kx, ky - 3, kx + 2, ky + 8, 1.6);
    figure::capsulePath(cr, leg.ax, leg.ay, kx, ky, 3.8, 3.3);
    figure::shade(cr, light, mid, dark, leg.ax, ky - 4, leg.ax, leg.ay + 4, 1.6);
}

const Leg kFrontLegs[] = {{56, -3, 66, 0.0}, {60, 0, 84, 2.1}, {63, 3, 102, 4.2}};
const Leg kBackLegs[] = {{0, -2, -14, 1.0}, {-6, 0, -33, 3.1}, {-12, 2, -52, 5.2}};

void drawLegs(cairo_t* cr, const Leg (&legs)[3], int frame, bool farSide)
{
    const double cycle = 2 * kPi * frame / kWalkFrames;
    // The outermost leg is the farthest back; draw it first.
    for (int i = 2; i >= 0; --i)
        drawLeg(cr, legs[i], cycle, farSide);
}

// A claw: the arm from the shoulder, the wrist at (px, py), the pincer
// pointing along angle and opened by open (radians).
struct ClawPose
{
    double px, py, angle, open;
};

void drawPincer(cairo_t* cr, const ClawPose& pose, double size, bool farSide)
{
    const Rgb light = farSide ? far(style::kCrabRedLight) : style::kCrabRedLight;
    const Rgb mid = farSide ? far(style::kCrabRed) : style::kCrabRed;
    const Rgb dark = farSide ? far(style::kCrabRedDark) : style::kCrabRedDark;
    cairo_save(cr);
    cairo_translate(cr, pose.px, pose.py);
    cairo_rotate(cr, pose.angle);
    // The two fingers, the movable one on top, each a curved hook.
    for (int f = 0; f < 2; ++f)
    {
        const double turn = f == 0 ? -pose.open * 0.6 : pose.open * 0.4;
        const double len = size * (f == 0 ? 1.25 : 1.0), root = size * (f == 0 ? 0.42 : 0.36);
        const double bend = f == 0 ? 1.0 : -1.0;
        cairo_save(cr);
        cairo_translate(cr, size * 0.55, 0);
        cairo_rotate(cr, turn);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -root * bend);
        cairo_curve_to(cr, len * 0.5, -root * 1.1 * bend, len * 0.95, -root * 0.5 * bend, len, root * 0.15 * bend);
        cairo_curve_to(cr, len * 0.7, 0.0, len * 0.3, root * 0.1 * bend, 0, root * 0.35 * bend);
        cairo_close_path(cr);
        figure::shade(cr, light, mid, dark, 0, -root, len * 0.3, root, 1.6);
        cairo_restore(cr);
    }
    // The palm.
    figure::ellipsePath(cr, 0, 0, size * 0.78, size * 0.6);
    cairo_pattern_t* g = cairo_pattern_create_radial(-size * 0.3, -size * 0.35, size * 0.05, 0, 0, size * 0.8);
    paint::stop(g, 0.0, light);
    paint::stop(g, 0.55, mid);
    paint::stop(g, 1.0, dark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, mid, 1.8);
    cairo_new_path(cr);
    // A glint on the palm.
    figure::ellipsePath(cr, -size * 0.25, -size * 0.28, size * 0.22, size * 0.11, -0.5);
    paint::colour(cr, style::kPearlGlint, farSide ? 0.3 : 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawClaw(cairo_t* cr, double sx, double sy, const ClawPose& pose, double size, double bendSign, bool farSide)
{
    const Rgb light = farSide ? far(style::kCrabRedLight) : style::kCrabRedLight;
    const Rgb mid = farSide ? far(style::kCrabRed) : style::kCrabRed;
    const Rgb dark = farSide ? far(style::kCrabRedDark) : style::kCrabRedDark;
    // The elbow bows out below the line from shoulder to wrist.
    const double mx = (sx + pose.px) / 2, my = (sy + pose.py) / 2;
    const double dx = pose.px - sx, dy = pose.py - sy, len = std::hypot(dx, dy);
    const double ex = mx - dy / len * 9 * bendSign, ey = my + dx / len * 9 * bendSign;
    figure::capsulePath(cr, sx, sy, ex, ey, 4.4, 4.0);
    figure::shade(cr, light, mid, dark, sx, sy - 5, sx, sy + 5, 1.6);
    figure::capsulePath(cr, ex, ey, pose.px, pose.py, 4.0, 5.0);
    figure::shade(cr, light, mid, dark, ex, ey - 5, ex, ey + 5, 1.6);
    drawPincer(cr, pose, size, farSide);
}

ClawPose lerp(const ClawPose& a, const ClawPose& b, double t)
{
    return {a.px + (b.px - a.px) * t, a.py + (b.py - a.py) * t, a.angle + (b.angle - a.angle) * t,
            a.open + (b.open - a.open) * t};
}

double smooth(double t) { return t * t * (3 - 2 * t); }

// One side's claw: where its shoulder is, how it rests and how it reaches
// up to scratch the top of the shell.
struct ClawSide
{
    double sx, sy;
    ClawPose rest, scratch;
    double size, bendSign, scratchSweep;
    bool farSide;
};

const ClawSide kFrontClaw{63, -8, {92, -24, -1.15, 0.35}, {50, -60, -2.75, 0.15}, 17.5, 1.0, 7.0, false};
const ClawSide kBackClaw{-12, -4, {-48, -22, -1.95, 0.35}, {-4, -62, -0.5, 0.15}, 14.5, -1.0, -6.0, true};

// Resting with the pincer snipping now and then; the last frame leads back
// into the first.
ClawPose idlePose(const ClawSide& side, int frame)
{
    const double t = static_cast<double>(frame) / kIdleClawFrames;
    ClawPose p = side.rest;
    p.py += std::sin(2 * kPi * t) * 1.8;
    p.angle += std::sin(2 * kPi * t) * 0.05;
    const double snip = std::sin(4 * kPi * t);
    p.open = side.rest.open + 0.3 * snip * snip * (snip > 0 ? 1 : 0.3);
    return p;
}

// Up to the shell, three rubs back and forth, down to rest again.
ClawPose scratchPose(const ClawSide& side, int frame)
{
    constexpr int kRaise = 6, kLower = 6;
    const int rubFrames = kScratchFrames - 1 - kRaise - kLower;
    if (frame <= kRaise)
        return lerp(side.rest, side.scratch, smooth(static_cast<double>(frame) / kRaise));
    if (frame >= kScratchFrames - 1 - kLower)
        return lerp(side.scratch, side.rest,
                    smooth(static_cast<double>(frame - (kScratchFrames - 1 - kLower)) / kLower));
    ClawPose p = side.scratch;
    const double t = static_cast<double>(frame - kRaise) / rubFrames;
    p.px += std::sin(t * 3 * 2 * kPi) * side.scratchSweep;
    p.open = side.scratch.open + 0.2 * (0.5 + 0.5 * std::cos(t * 3 * 2 * kPi));
    return p;
}

void drawClawFrame(cairo_t* cr, const ClawSide& side, const ClawPose& pose)
{
    drawClaw(cr, side.sx, side.sy, pose, side.size, side.bendSign, side.farSide);
}

// --- the puff's bubble and its particle file ---------------------------------

void drawPuffBubble(DataTree& tree, ResourceScript& script)
{
    Canvas c(kBubbleSize, kBubbleSize);
    paint::bubble(c.cr(), kBubbleSize / 2.0, kBubbleSize / 2.0, kBubbleRadius);
    tree.add("image/crab_bubble.png", c.png());
    script.add(kPart, kHeading, ResourceItem::makeTexture("tex_crab_bubble", "crab_bubble.png"));
    script.add(kPart, kHeading,
               ResourceItem::makeSprite("bubble", "tex_crab_bubble", {0, 0, kBubbleSize, kBubbleSize},
                                        kBubbleSize / 2.0, kBubbleSize / 2.0));
}

// The puff: bubbles leave the mouth upwards in a narrow fan, rising faster
// as they go and fading blue. The crab sets the rate, the system's life,
// the end size and the colours itself.
void writePuff(DataTree& tree)
{
    particlewriters::PsiDescription d;
    d.emission = 40;
    d.lifetime = 0.5f;
    d.lifeMin = 0.7f;
    d.lifeMax = 1.5f;
    d.direction = 0.0f;
    d.spread = 0.9f;
    d.speedMin = 25.0f;
    d.speedMax = 70.0f;
    d.gravityMin = -90.0f;
    d.gravityMax = -40.0f;
    d.tangentialMin = -20.0f;
    d.tangentialMax = 20.0f;
    d.sizeStart = 0.25f;
    d.sizeEnd = 0.5f;
    d.sizeVariation = 0.6f;
    d.spinStart = 0.0f;
    d.spinEnd = 0.0f;
    d.colorStart[0] = d.colorStart[1] = d.colorStart[2] = d.colorStart[3] = 1.0f;
    d.colorEnd[0] = d.colorEnd[1] = 0.5f;
    d.colorEnd[2] = 1.0f;
    d.colorEnd[3] = 0.06f;
    d.alphaVariation = 0.3f;
    tree.add("data/bubbles1.psi", particlewriters::EncodePsi(d));
}
} // namespace

void drawCrab(DataTree& tree, ResourceScript& script)
{
    const auto sprite = [&](const char* name, const Box& box, const figure::DrawFrame& draw, bool shadow = true)
    { addLayer(tree, script, name, box, figure::drawSheet(box, 1, draw, 2048, shadow), 0, 0, 0); };
    const auto animation = [&](const char* name, const Box& box, int frames, double fps, int mode,
                               const figure::DrawFrame& draw, bool shadow = true)
    { addLayer(tree, script, name, box, figure::drawSheet(box, frames, draw, 2048, shadow), frames, fps, mode); };

    sprite("crab_pancyr", kShellBox, drawShell);
    sprite("crab_telo", kBodyBox, drawBody);
    sprite("crab_eye2", kEyesBox, drawEyes);
    sprite("crab_eye1", kPupilBox, drawPupil, false);
    animation("crab_morganie1", kEyesBox, kBlinkFrames, kBlinkFps, 0, drawBlink, false);

    const std::pair<const char*, const std::vector<Mouth>*> mouths[] = {
        {"crab_smile1", &kHmm}, {"crab_smile2", &kChatter}, {"crab_smile3", &kGrin}};
    for (const auto& mouth : mouths)
    {
        const std::vector<Mouth>* frames = mouth.second;
        animation(mouth.first, kMouthBox, static_cast<int>(frames->size()), kMouthFps, 0,
                  [frames](cairo_t* cr, int f) { drawMouth(cr, (*frames)[static_cast<size_t>(f)]); }, false);
    }

    animation("crab_walk1", kFrontLegsBox, kWalkFrames, kWalkFps, kModeLoop,
              [](cairo_t* cr, int f) { drawLegs(cr, kFrontLegs, f, false); });
    animation("crab_walk2", kBackLegsBox, kWalkFrames, kWalkFps, kModeLoop,
              [](cairo_t* cr, int f) { drawLegs(cr, kBackLegs, f, true); });

    animation("crab_claw1", kFrontClawBox, kScratchFrames, kScratchFps, 0,
              [](cairo_t* cr, int f) { drawClawFrame(cr, kFrontClaw, scratchPose(kFrontClaw, f)); });
    animation("crab_claw2", kBackClawBox, kScratchFrames, kScratchFps, 0,
              [](cairo_t* cr, int f) { drawClawFrame(cr, kBackClaw, scratchPose(kBackClaw, f)); });
    animation("crab_claw3", kFrontClawBox, kIdleClawFrames, kIdleClawFps, 0,
              [](cairo_t* cr, int f) { drawClawFrame(cr, kFrontClaw, idlePose(kFrontClaw, f)); });
    animation("crab_claw4", kBackClawBox, kIdleClawFrames, kIdleClawFps, 0,
              [](cairo_t* cr, int f) { drawClawFrame(cr, kBackClaw, idlePose(kBackClaw, f)); });

    drawPuffBubble(tree, script);
    writePuff(tree);
}
