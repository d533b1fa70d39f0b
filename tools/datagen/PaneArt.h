// The painting moves of the game's glass panes (the shared dialog windows,
// the results and help panel): the deep glass body with its seafoam rim,
// the teal title plaque and pearl lettering that must fit its room. Free
// functions over a cairo context.
#pragma once
#include "Canvas.h"

#include <string>
#include <vector>

namespace paneart
{
// Lettering sizes and line pitch of running text on a pane.
constexpr double kTextSize = 16;
constexpr double kLineGap = 22;

// A pane of deep glass filling (x, y, w, h): rim, body and the light under
// its top rim.
void glassPane(cairo_t* cr, double x, double y, double w, double h, double radius);

double textWidth(cairo_t* cr, const std::string& text, const char* face, double size);

// The title on a glass plaque centred on (cx, cy), with a pearl at each end.
void plaque(cairo_t* cr, double cx, double cy, const std::string& title);

// Lines of pearl lettering centred on cx, the first baseline at y, `gap`
// apart; a line wider than `room` is refused (the generator stops), so
// wording never crowds a rim.
void centredLines(cairo_t* cr, const std::vector<std::string>& text, double cx, double y, double room,
                  double size = kTextSize, const char* face = nullptr, double gap = 0);
// The same, each line starting at x.
void leftLines(cairo_t* cr, const std::vector<std::string>& text, double x, double y, double room,
               double size = kTextSize, const char* face = nullptr, double gap = 0);

// Fills the current path as a ball of `body` lit from above and left, with
// a soft outline, and clears the path.
void litFill(cairo_t* cr, double cx, double cy, double r, style::Rgb body);

// The metals of the cups, ladders and pearls' shells: light, body, dark.
struct Metal
{
    style::Rgb light, body, dark;
};
extern const Metal kBronze, kSilver, kGold;

// Fills the current path lit like a polished cylinder between x1 and x2
// (dark at the sides, bright left of the middle) and outlines it.
void metalFill(cairo_t* cr, double x1, double x2, const Metal& m, double outline = 2.0);

// A groove set into the glass from (x1, y) to (x2, y).
void groove(cairo_t* cr, double x1, double x2, double y, double halfHeight);
} // namespace paneart
