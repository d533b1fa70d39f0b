// The shared dialog windows are panes of deep glass like the speech bubble,
// with a seafoam rim, a teal title plaque across the top rim and pearl
// lettering; each face is drawn at its window's size with a margin for the
// shadow, so the window's controls land on the places the face leaves for
// them (the answer buttons along the bottom, the sliders' grooves, the name
// field's frame).
#include "Dialogs.h"

#include "Canvas.h"
#include "PaneArt.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "WidgetArt.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kSheetWidth = 1024;

// Every face reaches this far past its window on each side, for the shadow
// and the title plaque that stands over the top rim.
constexpr int kMargin = 24;
constexpr double kBodyRadius = 30;
constexpr double kQuestionSize = 21;
// Lettering keeps this far from a window's sides.
constexpr double kTextInset = 28;

const style::Rgb kGrooveInk = style::mix(style::kAbyss, style::kInk, 0.5);

using paneart::centredLines;
using paneart::plaque;

// A window's face: the canvas, and a context moved so (0, 0) is the
// window's top-left corner.
struct Face
{
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Canvas> shape;
    int w, h;

    Face(int w, int h) : w(w), h(h)
    {
        canvas = std::make_unique<Canvas>(w + 2 * kMargin, h + 2 * kMargin);
        shape = std::make_unique<Canvas>(w + 2 * kMargin, h + 2 * kMargin);
        cairo_translate(shape->cr(), kMargin, kMargin);
        paneart::glassPane(shape->cr(), 0, 0, w, h, kBodyRadius);
    }
    cairo_t* cr() const { return shape->cr(); }
    std::unique_ptr<Canvas> done()
    {
        widgetart::withShadow(canvas->cr(), *shape, 1.2);
        return std::move(canvas);
    }
};

// The confirmation windows: 345 x 209, the answers at y 164.
constexpr int kSmallW = 345, kSmallH = 209;

std::unique_ptr<Canvas> question(const std::string& title, const std::string& ask,
                                 const std::vector<std::string>& more)
{
    Face f(kSmallW, kSmallH);
    plaque(f.cr(), kSmallW / 2.0, 0, title);
    const double askY = more.empty() ? 86 : 60;
    const double room = kSmallW - 2 * kTextInset;
    centredLines(f.cr(), {ask}, kSmallW / 2.0, askY, room, kQuestionSize, style::kTitleFace);
    centredLines(f.cr(), more, kSmallW / 2.0, askY + 30, room);
    return f.done();
}

std::unique_ptr<Canvas> optionsFace()
{
    constexpr int kW = 441, kH = 390;
    // The slider rectangles: 260 wide about x 220, at y 90 and 180.
    constexpr double kTrackLeft = 90, kTrackRight = 350;
    Face f(kW, kH);
    cairo_t* cr = f.cr();
    plaque(cr, kW / 2.0, 0, "Options");
    const double room = kW - 2 * kTextInset;
    centredLines(cr, {"Sound effects"}, kW / 2.0, 62, room);
    paneart::groove(cr, kTrackLeft, kTrackRight, 90, 7);
    centredLines(cr, {"Music"}, kW / 2.0, 152, room);
    paneart::groove(cr, kTrackLeft, kTrackRight, 180, 7);
    // Quiet and loud at the grooves' ends.
    for (double y : {90.0, 180.0})
    {
        paint::bubble(cr, kTrackLeft - 32, y, 5);
        paint::bubble(cr, kTrackRight + 34, y, 9);
    }
    centredLines(cr, {"Full screen"}, kW / 2.0, 243, room);
    return f.done();
}

std::unique_ptr<Canvas> usersFace()
{
    constexpr int kW = 500, kH = 380;
    Face f(kW, kH);
    plaque(f.cr(), kW / 2.0, 0, "Players");
    // A faint line between the two columns of slots.
    cairo_t* cr = f.cr();
    cairo_move_to(cr, kW / 2.0 - 7, 44);
    cairo_line_to(cr, kW / 2.0 - 7, 270);
    cairo_set_line_width(cr, 2);
    paint::colour(cr, style::kSeafoam, 0.18);
    cairo_stroke(cr);
    return f.done();
}

std::unique_ptr<Canvas> nameFace()
{
    constexpr int kW = 341, kH = 199;
    // The name field: the edit box 234 x 48 from (48, 67).
    constexpr double kFieldX = 48, kFieldY = 67, kFieldW = 234, kFieldH = 48;
    Face f(kW, kH);
    cairo_t* cr = f.cr();
    plaque(cr, kW / 2.0, 0, "New player");
    centredLines(cr, {"Type your name:"}, kW / 2.0, 52, kW - 2 * kTextInset);
    widgetart::roundedRect(cr, kFieldX, kFieldY, kFieldW, kFieldH, 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kFieldY, 0, kFieldY + kFieldH);
    paint::stop(g, 0.0, kGrooveInk, 0.95);
    paint::stop(g, 1.0, style::mix(kGrooveInk, style::kMidWater, 0.5), 0.9);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    widgetart::doubleStroke(cr, 3, style::kInk, 0.9, 1.5, style::kSeafoam, 0.6);
    return f.done();
}

// --- the controls' pictures ----------------------------------------------

constexpr int kCheckSize = 44;

std::unique_ptr<Canvas> checkBox(bool ticked)
{
    auto c = std::make_unique<Canvas>(kCheckSize, kCheckSize);
    Canvas shape(kCheckSize, kCheckSize);
    cairo_t* s = shape.cr();
    widgetart::roundedRect(s, 6, 5, 32, 32, 9);
    widgetart::doubleStroke(s, 4.5, style::kInk, 0.85, 2.2, style::kSeafoam, 0.95);
    widgetart::roundedRect(s, 6, 5, 32, 32, 9);
    widgetart::glassFill(s, 5, 37, style::mix(style::kDeepWater, style::kMidWater, 0.4), false);
    if (ticked)
    {
        cairo_move_to(s, 12, 21);
        cairo_line_to(s, 20, 30);
        cairo_curve_to(s, 24, 20, 30, 13, 38, 7);
        cairo_set_line_width(s, 8);
        paint::colour(s, style::kInk, 0.9);
        cairo_stroke_preserve(s);
        cairo_set_line_width(s, 4.5);
        paint::colour(s, style::kReefGold);
        cairo_stroke(s);
    }
    widgetart::withShadow(c->cr(), shape, 0.6);
    return c;
}

constexpr int kKnobSize = 40;

std::unique_ptr<Canvas> knob(style::Rgb body)
{
    auto c = std::make_unique<Canvas>(kKnobSize, kKnobSize);
    Canvas shape(kKnobSize, kKnobSize);
    cairo_t* s = shape.cr();
    const double r = 14, cx = kKnobSize / 2.0, cy = kKnobSize / 2.0 - 1;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx + r * style::kLightX, cy + r * style::kLightY, r * 0.1,
                                                     cx, cy, r);
    paint::stop(g, 0.0, style::mix(body, style::kPearlGlint, 0.7));
    paint::stop(g, 0.5, body);
    paint::stop(g, 1.0, style::mix(body, style::kInk, 0.5));
    cairo_arc(s, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(s, g);
    cairo_fill_preserve(s);
    cairo_pattern_destroy(g);
    paint::softOutline(s, body, 2.0);
    cairo_new_path(s);
    // The glint of a wet pebble.
    cairo_save(s);
    cairo_translate(s, cx - 5, cy - 6);
    cairo_rotate(s, -0.6);
    cairo_scale(s, 4.5, 2.5);
    cairo_arc(s, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(s);
    paint::colour(s, style::kPearlGlint, 0.85);
    cairo_fill(s);
    widgetart::withShadow(c->cr(), shape, 0.6);
    return c;
}

// The player slots: 214 x 44 plates under the names.
constexpr int kSlotW = 214, kSlotH = 44;

std::unique_ptr<Canvas> slotMark(bool chosen)
{
    auto c = std::make_unique<Canvas>(kSlotW, kSlotH);
    Canvas shape(kSlotW, kSlotH);
    cairo_t* s = shape.cr();
    const double x = 5, y = 4, w = kSlotW - 10, h = kSlotH - 9;
    widgetart::roundedRect(s, x, y, w, h, h / 2);
    if (chosen)
    {
        widgetart::glassFill(s, y, y + h, style::mix(style::kTeal, style::kKelp, 0.3), true);
        widgetart::roundedRect(s, x, y, w, h, h / 2);
        cairo_set_line_width(s, 2.5);
        paint::colour(s, style::kReefGold, 0.95);
        cairo_stroke(s);
        paint::pearl(s, x + 14, y + h / 2, 5);
        paint::pearl(s, x + w - 14, y + h / 2, 5);
        paint::glowOf(c->cr(), shape, 0.7);
    }
    else
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
        paint::stop(g, 0.0, kGrooveInk, 0.75);
        paint::stop(g, 1.0, style::mix(kGrooveInk, style::kMidWater, 0.6), 0.6);
        cairo_set_source(s, g);
        cairo_fill_preserve(s);
        cairo_pattern_destroy(g);
        cairo_set_line_width(s, 1.5);
        paint::colour(s, style::kSeafoam, 0.35);
        cairo_stroke(s);
    }
    cairo_set_source_surface(c->cr(), shape.surface(), 0, 0);
    cairo_paint(c->cr());
    return c;
}

// The name field's cursor: a bar that blinks, two frames side by side.
constexpr int kCursorW = 8, kCursorH = 32;
constexpr double kCursorFps = 2.5;

void drawEditCursor(Canvas& sheet, int x, int y)
{
    cairo_t* cr = sheet.cr();
    widgetart::roundedRect(cr, x + 2, y + 2, kCursorW - 4, kCursorH - 4, 2);
    paint::colour(cr, style::kInk, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    paint::colour(cr, style::kSunlight);
    cairo_fill(cr);
}
} // namespace

void drawDialogWindows(DataTree& tree, ResourceScript& script)
{
    SpriteSheet faces(kSheetWidth);
    const double hot = kMargin;
    faces.add("guiOptions", optionsFace(), hot, hot);
    faces.add("guiUsers", usersFace(), hot, hot);
    faces.add("guiExit", question("Are you sure?", "Leave now?", {}), hot, hot);
    faces.add("guiSkipHOG",
              question("Skip level", "Skip this level?", {"You go on to the next level,", "with no points and no cup."}),
              hot, hot);
    faces.add("guiNewGame",
              question("New game", "Start over?", {"You begin again at level 1;", "records and achievements stay."}),
              hot, hot);
    faces.add("guiDelete",
              question("Delete player", "Delete this player?", {"All of this player's progress", "will be lost."}),
              hot, hot);
    faces.add("guiBadName",
              question("Name taken", "Pick another name", {"Another player already", "goes by this one."}), hot, hot);
    faces.add("guiEdit", nameFace(), hot, hot);
    faces.write(tree, script, kDialogPart, kDialogHeading, "gui_windows.png", "tex_gui_windows");

    SpriteSheet controls(kSheetWidth);
    controls.add("guiCheck1", checkBox(false), 0, 0);
    controls.add("guiCheck2", checkBox(true), 0, 0);
    controls.add("guiSliderRed", knob(style::kCoral), kKnobSize / 2.0, kKnobSize / 2.0);
    controls.add("guiSliderBlue", knob(style::kReefBlue), kKnobSize / 2.0, kKnobSize / 2.0);
    controls.add("guiNoSelect", slotMark(false), 0, 0);
    controls.add("guiSelect", slotMark(true), 0, 0);
    controls.write(tree, script, kDialogPart, kDialogHeading, "gui_controls.png", "tex_gui_controls");

    Canvas cursor(2 * kCursorW, kCursorH);
    drawEditCursor(cursor, 0, 0);
    tree.add("image/gui_cursor.png", cursor.png());
    script.add(kDialogPart, kDialogHeading, ResourceItem::makeTexture("tex_gui_cursor", "gui_cursor.png"));
    // Stands just after the text, its top level with the letters' tops.
    script.add(kDialogPart, kDialogHeading,
               ResourceItem::makeAnimation("guiEdCursor", "tex_gui_cursor", {0, 0, kCursorW, kCursorH}, -2, 9, 2,
                                           kCursorFps, kModeLoop));
}
