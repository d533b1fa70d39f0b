// Painting moves and resource helpers shared by the match-3 board's art
// families (its effects and its own layers): frame strips, soft glows and
// twinkles for light, the gold nugget and its block of ice, and adding a
// picture as a texture with its sprite or animation to the board's part of
// the resource script.
#pragma once
#include "Canvas.h"
#include "DataTree.h"
#include "ResourceScript.h"

#include <functional>
#include <memory>

namespace boardpaint
{
constexpr double kPi = 3.14159265358979323846;
// Board frames are one cell, their hot spot at its centre.
constexpr int kFrame = 64;
constexpr double kCentre = kFrame / 2.0;
// Blend bits of light: colour multiplied, alpha added.
constexpr int kAdditive = 0;

// Draws frame f of `frames` (t runs 0..1 over them) into the frame's own
// clipped w x h box.
using DrawFrame = std::function<void(cairo_t*, int frame, double t)>;
std::unique_ptr<Canvas> strip(int frames, int w, int h, const DrawFrame& draw);

// A soft round glow of colour c, fading to nothing at radius r.
void softGlow(cairo_t* cr, double x, double y, double r, style::Rgb c, double alpha);
// A four-pointed twinkle: thin rays of length r, turned by `turn`.
void twinkle(cairo_t* cr, double x, double y, double r, double turn, style::Rgb c, double alpha);
// A gold nugget of radius r, lit from above.
void goldNugget(cairo_t* cr, double cx, double cy, double r);
// A clear block of ice over the square (x, y, size): glassy, rimmed, with
// two streaks of light.
void iceBlock(cairo_t* cr, double x, double y, double size);

// The picture as the texture "tex_" + name in "image/" + file, and the
// animation or sprite over it.
void addAnimation(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Canvas& sheet,
                  ScriptRect frame, double hotX, double hotY, int frames, double fps, int mode, int blend);
void addSprite(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Canvas& picture,
               int blend);
} // namespace boardpaint
