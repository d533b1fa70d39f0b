// A cairo drawing surface with its context, and the painting moves the
// undersea style is made of (water light, soft outlines, blurred shadows and
// glows, pearls, bubbles, lettering). Each asset family makes the canvases
// it draws on; a Canvas owns its surface and context.
#pragma once
#include "ImageFiles.h"
#include "Style.h"

#include <cairo.h>
#include <string>

class Canvas
{
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    Bytes png() const { return encodePng(m_surface); }
    Bytes jpeg(int quality) const { return encodeJpeg(m_surface, quality); }
    Pixels pixels() const { return pixelsOf(m_surface); }

    // Softens the whole canvas with a gaussian-like blur of this radius.
    void blur(double radius);

  private:
    int m_width, m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

namespace paint
{
void colour(cairo_t* cr, style::Rgb c, double alpha = 1.0);
void stop(cairo_pattern_t* p, double at, style::Rgb c, double alpha = 1.0);
// The soft outline colour of a fill: the fill darkened towards ink.
style::Rgb outlineOf(style::Rgb fill);
// Strokes the current path as a soft outline of that fill, keeping the path.
void softOutline(cairo_t* cr, style::Rgb fill, double width = style::kOutlineWidth);

// Draws a layer's shape (its alpha) blurred and tinted onto cr: shadows and glows.
void blurredCopy(cairo_t* cr, const Canvas& layer, double dx, double dy, double blur, style::Rgb tint,
                 double alpha);
void shadowOf(cairo_t* cr, const Canvas& layer, double scale = 1.0);
void glowOf(cairo_t* cr, const Canvas& layer, double scale = 1.0);

// Deep water from the surface (top) down to the abyss (bottom).
void water(cairo_t* cr, double w, double h);
// Shafts of light falling from the surface, fanned around x = originX.
void lightRays(cairo_t* cr, double w, double h, double originX, int count, uint64_t seed, double strength);
// The sea floor: a band of sand under a dark reef line.
void seaFloor(cairo_t* cr, double w, double h, double top, uint64_t seed);
// A kelp leaf rising from (baseX, baseY), tapering, swaying sideways.
void kelp(cairo_t* cr, double baseX, double baseY, double height, double width, double sway, double phase,
          style::Rgb c);
// A pearl lit from above.
void pearl(cairo_t* cr, double cx, double cy, double r);
// A scallop valve fanning up from its hinge at (hx, hy); open is the half
// angle of the fan, squashY flattens it, light and dark colour rim and hinge.
void scallop(cairo_t* cr, double hx, double hy, double radius, double open, double squashY, style::Rgb light,
             style::Rgb dark);
// A bubble: clear body, bright rim, highlights up and left. squash < 1
// flattens it, tilt turns the squash (radians), shine 0..1 moves the glint.
void bubble(cairo_t* cr, double cx, double cy, double r, double squash = 1.0, double tilt = 0.0,
            double shine = 0.0);
// Rising bubbles scattered over a region.
void bubbleTrail(cairo_t* cr, double x, double y, double w, double h, int count, double maxR, uint64_t seed);

// Lettering as a path, centred on cx with its baseline at y.
void textPath(cairo_t* cr, const std::string& text, const char* faceFile, double size, double cx, double y);
// Lettering in pearl with a soft ink outline, a shadow and a seafoam glow,
// on a picture of w x h that cr draws on untransformed.
void pearlLettering(cairo_t* cr, double w, double h, const std::string& text, const char* face, double size,
                    double cx, double y);
} // namespace paint
