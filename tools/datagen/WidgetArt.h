// The painting moves the game widgets' pictures share: glassy pills and
// plates lit from above, and lettering in pearl or warm gold with an ink
// outline. Free functions over a cairo context; the asset families of the
// widgets and bars call them.
#pragma once
#include "Canvas.h"

#include <string>

namespace widgetart
{
// A rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A glassy body filling the current path's bounds from top to bottom in
// `body` (lighter above, deeper below), with a sheen along its top and a
// soft outline; `lit` brightens it. Keeps no path.
void glassFill(cairo_t* cr, double top, double bottom, style::Rgb body, bool lit);

// A whole button picture of the canvas's size: a pill inset by `margin`,
// its shadow, and when lit a seafoam glow around it.
void pill(Canvas& canvas, double margin, style::Rgb body, bool lit);

// Lettering centred on cx, baseline y, filled from `top` to `bottom`
// colour with an ink outline of `outline` pixels.
void lettering(cairo_t* cr, const std::string& text, const char* face, double size, double cx, double y,
               style::Rgb top, style::Rgb bottom, double outline);

// Strokes the current path twice, the first line under the second (a rim
// of two colours), and clears the path.
void doubleStroke(cairo_t* cr, double firstWidth, style::Rgb first, double firstAlpha, double secondWidth,
                  style::Rgb second, double secondAlpha);

// The picture's pixels, shadowed: what is drawn into `shape` lands on cr
// with the style's drop shadow under it.
void withShadow(cairo_t* cr, const Canvas& shape, double scale = 1.0);
} // namespace widgetart
