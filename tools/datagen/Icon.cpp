// The window icon: the game's pearl in its open shell on a disc of deep
// water, drawn small and plain enough to read at 16 pixels. The program
// compiles it in (it sets the icon before any data folder is attached), so
// the generator writes it as a C++ header rather than into the data tree.
#include "Art.h"
#include "Canvas.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int kSize = 64;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDiscRadius = 30.0;
constexpr double kPearlRadius = 11.0;
constexpr int kWordsPerLine = 8;

void waterDisc(cairo_t* cr, double c)
{
    cairo_arc(cr, c, c, kDiscRadius, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - kDiscRadius, 0, c + kDiscRadius);
    paint::stop(g, 0.0, style::kShallows);
    paint::stop(g, 0.55, style::kMidWater);
    paint::stop(g, 1.0, style::kDeepWater);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kDeepWater, 2.0);
    cairo_new_path(cr);
    // Light falling in from the surface, up and to the left.
    cairo_pattern_t* sun = cairo_pattern_create_radial(c - 8, c - 20, 0, c - 8, c - 20, kDiscRadius);
    paint::stop(sun, 0.0, style::kSunlight, 0.45);
    paint::stop(sun, 1.0, style::kLagoon, 0.0);
    cairo_arc(cr, c, c, kDiscRadius - 1, 0, 2 * kPi);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
}

void shell(cairo_t* cr, double c)
{
    // The upper valve fans out behind the pearl, the lower one is a bowl in
    // front of it.
    paint::scallop(cr, c, c + 16, 30, 0.78, 1.0, style::kCoralLight, style::kCoralDeep);
    paint::pearl(cr, c, c + 3, kPearlRadius);
    cairo_save(cr);
    cairo_translate(cr, c, c + 12);
    cairo_scale(cr, 21, 10);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c + 12, 0, c + 22);
    paint::stop(g, 0.0, style::kCoral);
    paint::stop(g, 1.0, style::mix(style::kCoralDeep, style::kInk, 0.3));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kCoralDeep, 1.5);
    cairo_new_path(cr);
    // The bowl's lip catches the light.
    cairo_save(cr);
    cairo_translate(cr, c, c + 12);
    cairo_scale(cr, 21, 10);
    cairo_arc(cr, 0, 0, 0.93, 0.08 * kPi, 0.92 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.6);
    paint::colour(cr, style::kCoralLight, 0.85);
    cairo_stroke(cr);
}
} // namespace

Pixels drawAppIcon()
{
    Canvas icon(kSize, kSize);
    const double c = kSize / 2.0;
    waterDisc(icon.cr(), c);
    shell(icon.cr(), c);
    Pixels pixels = icon.pixels();
    bleedEdges(pixels);
    return pixels;
}

std::string appIconHeader(const Pixels& icon)
{
    std::string out = "// The window icon, written by the data generator (tools/datagen) from the\n"
                      "// game's style: change the generator, not this file.\n"
                      "#pragma once\n#include <cstdint>\n\n";
    out += "constexpr int kAppIconWidth = " + std::to_string(icon.width) + ";\n";
    out += "constexpr int kAppIconHeight = " + std::to_string(icon.height) + ";\n";
    out += "// ARGB, straight alpha, rows from the top.\n";
    out += "constexpr uint32_t kAppIconPixels[kAppIconWidth * kAppIconHeight] = {\n";
    for (size_t i = 0; i < icon.argb.size(); ++i)
    {
        char word[16];
        std::snprintf(word, sizeof word, "0x%08Xu,", icon.argb[i]);
        out += (i % kWordsPerLine == 0 ? "    " : " ") + std::string(word);
        if (i % kWordsPerLine == kWordsPerLine - 1 || i + 1 == icon.argb.size())
            out += "\n";
    }
    out += "};\n";
    return out;
}
