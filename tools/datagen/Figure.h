// The painting moves the game's characters and props are made of: frames
// drawn in a figure's own coordinates and laid out in sheets with their soft
// shadows, tapered limbs, shaded fills. The character and prize families use
// them; nothing here is kept between calls.
#pragma once
#include "Canvas.h"

#include <functional>

namespace figure
{
// A rectangle of a figure's own coordinates: what one frame shows.
struct Box
{
    double x, y, w, h;
};

// Frames laid out left to right and on in rows below, as the game's frame
// animations step through them.
struct Sheet
{
    Bytes png;
    int columns = 1, rows = 1;
    // Where frame n starts in the picture.
    double frameX(int n) const;
    double frameY(int n) const;
    double frameW = 0, frameH = 0;
};

using DrawFrame = std::function<void(cairo_t*, int frame)>;

// Draws every frame in the figure's coordinates (the box's corner at the
// frame's corner) with the style's soft shadow under it. Rows hold as many
// frames as fit in maxWidth.
Sheet drawSheet(const Box& box, int frames, const DrawFrame& draw, int maxWidth = 2048, bool shadow = true);

// A limb from a (radius ra) to b (radius rb) with round ends, as a path.
void capsulePath(cairo_t* cr, double ax, double ay, double bx, double by, double ra, double rb);
// Fills the current path with a gradient from light (at x0, y0) through mid
// to dark (at x1, y1), then gives it the soft outline of mid; clears the path.
void shade(cairo_t* cr, style::Rgb light, style::Rgb mid, style::Rgb dark, double x0, double y0, double x1,
           double y1, double outline = style::kOutlineWidth);
// A soft shadow lying on the floor, filling a w x h picture from its middle:
// ink of this alpha at the centre, fading to nothing at the rim.
void floorShadow(cairo_t* cr, double w, double h, double alpha);
// An ellipse path centred on (cx, cy) with radii (rx, ry), turned by angle.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);
} // namespace figure
