/*
 * Supplies the shared brushes for board pictures and the last step that turns a finished canvas
 * into a game resource. The brushes build a path on the caller's cairo context and fill or stroke
 * it, so they expect no unfinished path on entry and change the current source unless they restore
 * it. An animation is painted frame by frame into one wide sheet, then stored as a PNG and entered
 * in the script as a texture and an item that refers to it by name.
 */
#include "BoardPaint.h"

#include "Art.h"

#include <cmath>

namespace boardpaint
{
std::unique_ptr<Canvas> strip(int frames, int w, int h, const DrawFrame& draw)
{
    auto out = std::make_unique<Canvas>(w * frames, h);
    Canvas& sheet = *out;
    for (int f = 0; f < frames; ++f)
    {
        // Save and restore undo the shift and the clip for each frame; without them the clips
        // would intersect and leave later frames empty. The path is not part of the saved state,
        // so a draw function must not leave one behind.
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), f * w, 0);
        cairo_rectangle(sheet.cr(), 0, 0, w, h);
        cairo_clip(sheet.cr());
        // Time runs from 0 on the first frame to exactly 1 on the last, so with 8 frames the third
        // gets 2/7. A single frame gets 0, which avoids dividing by zero.
        draw(sheet.cr(), f, frames > 1 ? static_cast<double>(f) / (frames - 1) : 0.0);
        cairo_restore(sheet.cr());
    }
    return out;
}

void softGlow(cairo_t* cr, double x, double y, double r, style::Rgb c, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    paint::stop(g, 0.0, c, alpha);
    // Half the opacity is already gone at 35% of the radius, which gives a bright core with a long
    // faint skirt: 0.8 at the centre becomes 0.4 there and 0 at the rim.
    paint::stop(g, 0.35, c, alpha * 0.5);
    paint::stop(g, 1.0, c, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void twinkle(cairo_t* cr, double x, double y, double r, double turn, style::Rgb c, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    for (int i = 0; i < 4; ++i)
    {
        // Even points are long and odd ones short, making a cross with two unequal axes. For r =
        // 30 the long ones reach 30 with a half width of 3.9 at the root, the short ones 21 with
        // 2.7.
        const double w = r * (i % 2 == 0 ? 0.13 : 0.09);
        const double len = r * (i % 2 == 0 ? 1.0 : 0.7);
        cairo_move_to(cr, 0, -w);
        cairo_curve_to(cr, len * 0.3, -w * 0.3, len * 0.6, 0, len, 0);
        cairo_curve_to(cr, len * 0.6, 0, len * 0.3, w * 0.3, 0, w);
        cairo_close_path(cr);
        // Cairo fixes points in place as they are added, so turning between them collects all four
        // in one path.
        cairo_rotate(cr, kPi / 2);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    paint::stop(g, 0.0, style::kPearlGlint, alpha);
    paint::stop(g, 0.4, c, alpha * 0.9);
    paint::stop(g, 1.0, c, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void goldNugget(cairo_t* cr, double cx, double cy, double r)
{
    const double pts[7][2] = {{-1.0, 0.1}, {-0.6, -0.7}, {0.1, -0.9}, {0.85, -0.45},
                              {1.0, 0.35}, {0.35, 0.85}, {-0.55, 0.75}};
    for (int i = 0; i < 7; ++i)
    {
        const int j = (i + 1) % 7;
        const double mx = (pts[i][0] + pts[j][0]) / 2 * r, my = (pts[i][1] + pts[j][1]) / 2 * r;
        if (i == 0)
            cairo_move_to(cr, cx + mx, cy + my);
        // The corners only pull the curve; it passes through the midpoints between them, where
        // neighbouring pieces share a direction and join smoothly. With r = 17 it starts 13.6 left
        // of and 5.1 above the centre, and the seventh piece ends there again.
        cairo_curve_to(cr, cx + pts[j][0] * r, cy + pts[j][1] * r, cx + pts[j][0] * r, cy + pts[j][1] * r,
                       cx + (pts[j][0] + pts[(j + 1) % 7][0]) / 2 * r, cy + (pts[j][1] + pts[(j + 1) % 7][1]) / 2 * r);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.05, cx, cy, r * 1.2);
    paint::stop(g, 0.0, style::kSunlight);
    paint::stop(g, 0.45, style::kGold);
    paint::stop(g, 1.0, style::kGoldDeep);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kGoldDeep, 1.8);
    // Drops any outline still held, so that the highlight stroke draws just its own short line.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.45, cy - r * 0.3);
    cairo_line_to(cr, cx - r * 0.1, cy - r * 0.55);
    cairo_set_line_width(cr, 2.0);
    paint::colour(cr, style::kPearlGlint, 0.9);
    cairo_stroke(cr);
}

void iceBlock(cairo_t* cr, double x, double y, double size)
{
    // Glints are laid out for a block of 46 and scaled from there; the outline width of 2 stays
    // the same at any size.
    const double s = size / 46.0;
    cairo_rectangle(cr, x, y, size, size);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + size, y + size);
    // The fill is translucent, so whatever the block encloses must be drawn before it.
    paint::stop(g, 0.0, style::kPearlGlint, 0.65);
    paint::stop(g, 0.5, style::kIce, 0.35);
    paint::stop(g, 1.0, style::kLagoon, 0.55);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, style::kShallows, 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 5 * s, y + 15 * s);
    cairo_line_to(cr, x + 15 * s, y + 5 * s);
    cairo_move_to(cr, x + 5 * s, y + 25 * s);
    cairo_line_to(cr, x + 25 * s, y + 5 * s);
    cairo_set_line_width(cr, 2.0 * s);
    paint::colour(cr, style::kPearlGlint, 0.8);
    cairo_stroke(cr);
}

void addAnimation(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Canvas& sheet,
                  ScriptRect frame, double hotX, double hotY, int frames, double fps, int mode, int blend)
{
    tree.add(std::string("image/") + file, sheet.png());
    // The texture name comes from the item name, as in "tex_lightning" for "lightning", so item
    // names must differ or their textures would clash.
    const std::string texture = std::string("tex_") + name;
    script.add(kBoardPart, kBoardHeading, ResourceItem::makeTexture(texture, file));
    ResourceItem item = ResourceItem::makeAnimation(name, texture, frame, hotX, hotY, frames, fps, mode);
    item.blend = blend;
    script.add(kBoardPart, kBoardHeading, item);
}

void addSprite(DataTree& tree, ResourceScript& script, const char* name, const char* file, const Canvas& picture,
               int blend)
{
    tree.add(std::string("image/") + file, picture.png());
    const std::string texture = std::string("tex_") + name;
    script.add(kBoardPart, kBoardHeading, ResourceItem::makeTexture(texture, file));
    const double w = picture.width(), h = picture.height();
    // The sprite covers the whole picture with its hot spot in the centre, so a 64 by 48 pop-up is
    // held at (32, 24).
    ResourceItem item = ResourceItem::makeSprite(name, texture, {0, 0, w, h}, w / 2, h / 2);
    item.blend = blend;
    script.add(kBoardPart, kBoardHeading, item);
}
} // namespace boardpaint
