// The mouse cursor: a pearl-white pointer with a soft ink outline, its tip at
// the hot spot, with a glint that sweeps over it once a second.
#include "Art.h"
#include "Canvas.h"

#include <cmath>

namespace
{
constexpr int kFrameSize = 48;
constexpr int kFrames = 12;
constexpr double kFps = 12.0;
constexpr double kTipX = 5.0;
constexpr double kTipY = 4.0;
constexpr const char* kFile = "cursor.png";
// The glint: a slanted band that crosses the pointer in the first frames of
// the cycle and rests beyond it in the last ones.
constexpr double kSweepStart = -4.0;
constexpr double kSweepStep = 7.0;
constexpr double kGlintWidth = 5.0;
constexpr double kGlintSlant = 24.0;

// The pointer's outline, tip first.
constexpr double kShape[][2] = {{kTipX, kTipY}, {kTipX, 36}, {13, 29.5}, {19, 42},
                                {25.5, 39.5},   {19.5, 27},  {30, 27}};

void pointerPath(cairo_t* cr, double ox)
{
    cairo_new_path(cr);
    for (const auto& p : kShape)
        cairo_line_to(cr, ox + p[0], p[1]);
    cairo_close_path(cr);
}

void drawFrame(Canvas& sheet, int frame)
{
    const double ox = frame * kFrameSize;
    cairo_t* cr = sheet.cr();

    Canvas shape(sheet.width(), sheet.height());
    pointerPath(shape.cr(), ox);
    paint::colour(shape.cr(), style::kPearl);
    cairo_fill(shape.cr());
    paint::blurredCopy(cr, shape, 1.5, 2.5, 2.0, style::kInk, 0.55);

    pointerPath(cr, ox);
    cairo_pattern_t* g = cairo_pattern_create_linear(ox + 5, 4, ox + 26, 40);
    paint::stop(g, 0.0, style::kPearl);
    paint::stop(g, 0.5, style::mix(style::kPearl, style::kPearlShade, 0.6));
    paint::stop(g, 1.0, style::mix(style::kPearlShade, style::kLagoon, 0.35));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    // The sweeping glint, clipped to the pointer; it rests off the shape
    // for the last frames of the cycle.
    cairo_save(cr);
    cairo_clip(cr);
    const double sweep = kSweepStart + frame * kSweepStep;
    cairo_move_to(cr, ox + sweep, 0);
    cairo_line_to(cr, ox + sweep + kGlintWidth, 0);
    cairo_line_to(cr, ox + sweep + kGlintWidth - kGlintSlant, kFrameSize);
    cairo_line_to(cr, ox + sweep - kGlintSlant, kFrameSize);
    cairo_close_path(cr);
    paint::colour(cr, style::kPearlGlint, 0.95);
    cairo_fill(cr);
    // A warm coral edge along the pointer's left side, where the light falls.
    cairo_move_to(cr, ox + kTipX + 1, kTipY + 3);
    cairo_line_to(cr, ox + kTipX + 1, 33);
    cairo_set_line_width(cr, 3.0);
    paint::colour(cr, style::kCoral, 0.75);
    cairo_stroke(cr);
    cairo_restore(cr);

    pointerPath(cr, ox);
    cairo_set_line_width(cr, 1.8);
    paint::colour(cr, style::mix(style::kInk, style::kMidWater, 0.35), 0.95);
    cairo_stroke(cr);
}
} // namespace

void drawCursor(DataTree& tree, ResourceScript& script)
{
    Canvas sheet(kFrameSize * kFrames, kFrameSize);
    for (int f = 0; f < kFrames; ++f)
        drawFrame(sheet, f);
    tree.add(std::string("image/") + kFile, sheet.png());
    script.add(kGuiPart, kGuiHeading, ResourceItem::makeTexture("tex_cursor", kFile));
    ResourceItem cursor = ResourceItem::makeAnimation(
        "mainCursor", "tex_cursor", {0, 0, kFrameSize, kFrameSize}, kTipX, kTipY, kFrames, kFps, kModeLoop);
    script.add(kGuiPart, kGuiHeading, cursor);
}
