// The eight help pages of the match-3 game. Each page shows a small piece of
// board on the left, drawn with the board's own pictures wherever the data
// already holds them (a plain stand-in where it does not yet), and says on
// the right in a few short lines what the player does: chains, gold, stones
// and boxes, locks, long chains, special pieces, the crab's treasure, time
// and cups. The pages sit on the results panel's pane.
#include "Panels.h"

#include "Canvas.h"
#include "PaneArt.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "WidgetArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kSheetWidth = 1024;

// A page is drawn 205 left of the panel's centre and 120 above it (its hot
// spot is 115 in from its left edge), so it spans the pane's width between
// the crest and the buttons.
constexpr int kPageW = 640, kPageH = 292;
constexpr double kPageHotX = 115;

// The picture on the left and the words on the right.
constexpr double kBoxX = 6, kBoxY = 6, kBoxW = 244, kBoxH = 280;
constexpr double kTextX = 270, kTextRight = 632;
constexpr double kTitleY = 36, kFirstLineY = 74;
constexpr double kTitleSize = 23;
constexpr double kBodySize = 15;
constexpr double kBodyGap = 23;
constexpr int kPages = 8;

// The small board: cells of 56 pixels (the board's are 64).
constexpr double kCell = 56;

using style::Rgb;

// --- pictures taken from the data -----------------------------------------

// The first frame of a sprite or animation that the data already holds,
// painted scaled into a square; answers false when the data has none yet.
class DataPictures
{
  public:
    DataPictures(const DataTree& tree, const ResourceScript& script) : tree(tree)
    {
        for (const ResourceItem* item : script.items())
            byName[item->name] = item;
    }

    bool paint(cairo_t* cr, const std::string& name, double cx, double cy, double size, int frame = 0)
    {
        return paintLayers(cr, {{name, 0, 0, 1, frame}}, cx, cy, size);
    }

    // One layer of a picture built of several: a sprite placed by its hot
    // spot at (dx, dy) from the picture's anchor, at its own scale.
    struct Layer
    {
        std::string name;
        double dx, dy, scale;
        int frame;
    };
    // The layers together, scaled to fit a square of `size` centred on
    // (cx, cy); false when the data lacks any of them.
    bool paintLayers(cairo_t* cr, const std::vector<Layer>& layers, double cx, double cy, double size)
    {
        std::vector<Placed> placed;
        double x1, y1, x2, y2;
        if (!place(layers, placed, x1, y1, x2, y2))
            return false;
        const double fit = size / std::max(x2 - x1, y2 - y1);
        drawPlaced(cr, placed, cx - (x1 + x2) / 2 * fit, cy - (y1 + y2) / 2 * fit, fit);
        return true;
    }
    // The layers with their anchor at (x, y), all scaled by `scale`.
    bool paintLayersAt(cairo_t* cr, const std::vector<Layer>& layers, double x, double y, double scale)
    {
        std::vector<Placed> placed;
        double x1, y1, x2, y2;
        if (!place(layers, placed, x1, y1, x2, y2))
            return false;
        drawPlaced(cr, placed, x, y, scale);
        return true;
    }
    ~DataPictures()
    {
        for (auto& [file, surface] : surfaces)
            if (surface)
                cairo_surface_destroy(surface);
    }

  private:
    struct Placed
    {
        const ResourceItem* item;
        cairo_surface_t* sheet;
        double fx, fy;
        const Layer* layer;
    };

    void drawPlaced(cairo_t* cr, const std::vector<Placed>& placed, double x, double y, double scale)
    {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        for (const Placed& p : placed)
        {
            cairo_save(cr);
            cairo_translate(cr, p.layer->dx, p.layer->dy);
            cairo_scale(cr, p.layer->scale, p.layer->scale);
            cairo_translate(cr, -p.item->hotX, -p.item->hotY);
            cairo_rectangle(cr, 0, 0, p.item->rect.w, p.item->rect.h);
            cairo_clip(cr);
            cairo_set_source_surface(cr, p.sheet, -p.fx, -p.fy);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }

    // Finds every layer's frame and the box they cover together.
    bool place(const std::vector<Layer>& layers, std::vector<Placed>& placed, double& x1, double& y1, double& x2,
               double& y2)
    {
        x1 = y1 = 1e9;
        x2 = y2 = -1e9;
        for (const Layer& l : layers)
        {
            auto it = byName.find(l.name);
            if (it == byName.end() ||
                (it->second->type != ResType::Sprite && it->second->type != ResType::Animation))
                return false;
            const ResourceItem& item = *it->second;
            auto tex = byName.find(item.texture);
            cairo_surface_t* sheet = tex == byName.end() ? nullptr : surfaceOf(tex->second->file);
            if (!sheet)
                return false;
            const int perRow = std::max(1, static_cast<int>(cairo_image_surface_get_width(sheet) / item.rect.w));
            placed.push_back({&item, sheet, item.rect.x + item.rect.w * (l.frame % perRow),
                              item.rect.y + item.rect.h * (l.frame / perRow), &l});
            x1 = std::min(x1, l.dx - item.hotX * l.scale);
            y1 = std::min(y1, l.dy - item.hotY * l.scale);
            x2 = std::max(x2, l.dx + (item.rect.w - item.hotX) * l.scale);
            y2 = std::max(y2, l.dy + (item.rect.h - item.hotY) * l.scale);
        }
        return true;
    }

    cairo_surface_t* surfaceOf(const std::string& file)
    {
        auto found = surfaces.find(file);
        if (found != surfaces.end())
            return found->second;
        cairo_surface_t*& surface = surfaces[file];
        const Bytes* bytes = tree.findNamed(file);
        Pixels pixels;
        if (!bytes || !decodePng(*bytes, pixels))
            return surface = nullptr;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
        cairo_surface_flush(surface);
        auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        const int stride = cairo_image_surface_get_stride(surface) / 4;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                // Cairo holds premultiplied alpha.
                const uint32_t p = pixels.at(x, y), a = p >> 24;
                auto pre = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
                data[y * stride + x] = (a << 24) | pre(16) | pre(8) | pre(0);
            }
        cairo_surface_mark_dirty(surface);
        return surface;
    }

    const DataTree& tree;
    std::map<std::string, const ResourceItem*> byName;
    std::map<std::string, cairo_surface_t*> surfaces;
};

// --- stand-ins for pictures other parts of the data bring -------------------

void litBlob(cairo_t* cr, double cx, double cy, double r, Rgb body)
{
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx + r * style::kLightX, cy + r * style::kLightY, r * 0.1, cx, cy, r * 1.1);
    paint::stop(g, 0.0, style::mix(body, style::kPearlGlint, 0.55));
    paint::stop(g, 0.55, body);
    paint::stop(g, 1.0, style::mix(body, style::kInk, 0.45));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, body, 2);
    cairo_new_path(cr);
}

void standInJellyfish(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb pink = style::hex(0xF58BC8);
    for (int i = -2; i <= 2; ++i)
    {
        cairo_move_to(cr, cx + i * s * 0.09, cy + s * 0.05);
        cairo_curve_to(cr, cx + i * s * 0.12 - s * 0.06, cy + s * 0.2, cx + i * s * 0.1 + s * 0.06, cy + s * 0.3,
                       cx + i * s * 0.11, cy + s * 0.4);
    }
    cairo_set_line_width(cr, s * 0.045);
    paint::colour(cr, style::mix(pink, style::kPearl, 0.3), 0.85);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + s * 0.06, s * 0.3, kPi, 2 * kPi);
    cairo_close_path(cr);
    litBlob(cr, cx, cy - s * 0.05, s * 0.3, pink);
}

void standInCoin(cairo_t* cr, double cx, double cy, double s)
{
    cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * kPi);
    litBlob(cr, cx, cy, s * 0.3, style::kReefGold);
    cairo_arc(cr, cx, cy, s * 0.2, 0, 2 * kPi);
    cairo_set_line_width(cr, s * 0.04);
    paint::colour(cr, style::hex(0x9A6410), 0.8);
    cairo_stroke(cr);
}

void standInKey(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb brass = style::hex(0xE8B84A);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.6);
    cairo_rectangle(cr, -s * 0.05, -s * 0.05, s * 0.42, s * 0.1);
    cairo_rectangle(cr, s * 0.26, s * 0.05, s * 0.06, s * 0.1);
    cairo_rectangle(cr, s * 0.14, s * 0.05, s * 0.06, s * 0.08);
    litBlob(cr, 0, 0, s * 0.3, brass);
    cairo_arc(cr, -s * 0.14, 0, s * 0.14, 0, 2 * kPi);
    litBlob(cr, -s * 0.14, 0, s * 0.14, brass);
    cairo_arc(cr, -s * 0.14, 0, s * 0.06, 0, 2 * kPi);
    paint::colour(cr, style::kInk, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void standInChest(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb wood = style::hex(0xB9824A), brass = style::hex(0xE8B84A);
    widgetart::roundedRect(cr, cx - s * 0.36, cy - s * 0.2, s * 0.72, s * 0.46, s * 0.06);
    litBlob(cr, cx, cy, s * 0.4, wood);
    widgetart::roundedRect(cr, cx - s * 0.38, cy - s * 0.32, s * 0.76, s * 0.18, s * 0.09);
    litBlob(cr, cx, cy - s * 0.24, s * 0.4, style::mix(wood, style::kSunlight, 0.15));
    cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.2, s * 0.14, s * 0.16);
    litBlob(cr, cx, cy - s * 0.12, s * 0.12, brass);
}

void standInCrab(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb red = style::kCoral;
    cairo_set_line_width(cr, s * 0.05);
    for (int side : {-1, 1})
    {
        for (int leg = 0; leg < 3; ++leg)
        {
            cairo_move_to(cr, cx + side * s * 0.2, cy + s * (0.02 + leg * 0.07));
            cairo_line_to(cr, cx + side * s * 0.42, cy + s * (0.12 + leg * 0.08));
        }
        paint::colour(cr, style::kCoralDeep);
        cairo_stroke(cr);
        cairo_arc(cr, cx + side * s * 0.34, cy - s * 0.18, s * 0.12, 0, 2 * kPi);
        litBlob(cr, cx + side * s * 0.34, cy - s * 0.18, s * 0.12, red);
        cairo_move_to(cr, cx + side * s * 0.08, cy - s * 0.12);
        cairo_line_to(cr, cx + side * s * 0.1, cy - s * 0.3);
        paint::colour(cr, style::kCoralDeep);
        cairo_stroke(cr);
        cairo_arc(cr, cx + side * s * 0.1, cy - s * 0.32, s * 0.06, 0, 2 * kPi);
        paint::colour(cr, style::kPearl);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * s * 0.1, cy - s * 0.32, s * 0.03, 0, 2 * kPi);
        paint::colour(cr, style::kInk);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.72);
    cairo_arc(cr, 0, 0, s * 0.26, 0, 2 * kPi);
    cairo_restore(cr);
    litBlob(cr, cx, cy, s * 0.26, red);
}

void standInGold(cairo_t* cr, double cx, double cy, double s, bool frozen)
{
    const Rgb body = frozen ? style::hex(0x8FD3FF) : style::kReefGold;
    widgetart::roundedRect(cr, cx - s / 2 + 3, cy - s / 2 + 3, s - 6, s - 6, s * 0.16);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2);
    paint::stop(g, 0.0, style::mix(body, style::kPearlGlint, 0.5));
    paint::stop(g, 0.5, body);
    paint::stop(g, 1.0, style::mix(body, style::kInk, frozen ? 0.3 : 0.4));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, body, 2);
    cairo_new_path(cr);
}

void standInStone(cairo_t* cr, double cx, double cy, double s, int cracks)
{
    const Rgb rock = style::hex(0x7C8BA1);
    cairo_new_path(cr);
    const double r = s * 0.44;
    for (int i = 0; i < 9; ++i)
    {
        const double a = i * 2 * kPi / 9, k = 0.9 + 0.1 * std::sin(i * 2.7);
        cairo_line_to(cr, cx + std::cos(a) * r * k, cy + std::sin(a) * r * k);
    }
    cairo_close_path(cr);
    litBlob(cr, cx, cy, r, rock);
    cairo_set_line_width(cr, 2);
    paint::colour(cr, style::kInk, 0.75);
    for (int c = 0; c < cracks; ++c)
    {
        const double a = -0.9 + c * 2.1;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.1, cy + std::sin(a) * r * 0.1);
        cairo_line_to(cr, cx + std::cos(a + 0.3) * r * 0.5, cy + std::sin(a + 0.3) * r * 0.5);
        cairo_line_to(cr, cx + std::cos(a - 0.1) * r * 0.85, cy + std::sin(a - 0.1) * r * 0.85);
    }
    cairo_stroke(cr);
}

void standInLock(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb iron = style::hex(0x9AA6B8);
    for (int i = -1; i <= 1; i += 2)
    {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * 0.7);
        for (int link = -2; link <= 2; ++link)
        {
            cairo_save(cr);
            cairo_translate(cr, link * s * 0.17, 0);
            cairo_scale(cr, s * 0.11, s * (link % 2 == 0 ? 0.07 : 0.03));
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_set_line_width(cr, s * 0.04);
            paint::colour(cr, style::kInk, 0.9);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, s * 0.025);
            paint::colour(cr, iron);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

// --- the small board ---------------------------------------------------------

// The crab piece draws the scene's crab at 0.6 of its size on 64-pixel cells;
// the page shows it a little smaller, so it leaves its neighbours in view.
constexpr double kCrabScale = 0.5;
constexpr double kBoardCell = 64;

// The crab is drawn in layers at one anchor, back to front, as the scene's
// crab draws itself: shell, back legs and claw, body, front legs and claw,
// eyes, the two pupils (the nearer one larger), the mouth.
const std::vector<DataPictures::Layer> kCrabLayers = {
    {"crab_pancyr", 0, 0, 1, 0}, {"crab_walk2", 0, 0, 1, 0}, {"crab_claw4", 0, 0, 1, 0},
    {"crab_telo", 0, 0, 1, 0},   {"crab_walk1", 0, 0, 1, 0}, {"crab_claw3", 0, 0, 1, 0},
    {"crab_eye2", 0, 0, 1, 0},   {"crab_eye1", -1, 0, 1, 0}, {"crab_eye1", 19, 12, 1.2, 0},
    {"crab_smile1", 0, 0, 1, 0},
};

class MiniBoard
{
  public:
    MiniBoard(cairo_t* cr, DataPictures& pictures, int cols, int rows)
        : cr(cr), pictures(pictures), cols(cols), rows(rows)
    {
        left = kBoxX + (kBoxW - cols * kCell) / 2;
        top = kBoxY + (kBoxH - rows * kCell) / 2;
    }
    double X(double col) const { return left + (col + 0.5) * kCell; }
    double Y(double row) const { return top + (row + 0.5) * kCell; }

    void Floor()
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (!pictures.paint(cr, "aniGmap", X(c), Y(r), kCell, 46))
                {
                    widgetart::roundedRect(cr, X(c) - kCell / 2 + 2, Y(r) - kCell / 2 + 2, kCell - 4, kCell - 4, 9);
                    paint::colour(cr, style::mix(style::kMidWater, style::kTeal, 0.25), 0.55);
                    cairo_fill_preserve(cr);
                    cairo_set_line_width(cr, 1.2);
                    paint::colour(cr, style::kSeafoam, 0.3);
                    cairo_stroke(cr);
                }
    }
    void Gold(int c, int r, bool frozen = false)
    {
        if (!pictures.paint(cr, "aniGold", X(c), Y(r), kCell, frozen ? 1 : 0))
            standInGold(cr, X(c), Y(r), kCell, frozen);
    }
    // A piece by its board animation's name.
    void Piece(int c, int r, const std::string& name, double scale = 0.92)
    {
        const double s = kCell * scale;
        if (name == "crab" ? pictures.paintLayersAt(cr, kCrabLayers, X(c), Y(r), kCrabScale * kCell / kBoardCell)
                           : pictures.paint(cr, name, X(c), Y(r), s, name == "sunduk" ? 1 : 0))
            return;
        if (name == "aniMeduza")
            standInJellyfish(cr, X(c), Y(r), s);
        else if (name == "aniMonet")
            standInCoin(cr, X(c), Y(r), s);
        else if (name == "key")
            standInKey(cr, X(c), Y(r), s);
        else if (name == "sunduk")
            standInChest(cr, X(c), Y(r), s);
        else if (name == "crab")
            standInCrab(cr, X(c), Y(r), s);
    }
    void Stone(int c, int r, int cracks)
    {
        if (!pictures.paint(cr, "aniKamni", X(c), Y(r), kCell, cracks))
            standInStone(cr, X(c), Y(r), kCell, cracks);
    }
    void Lock(int c, int r)
    {
        if (!pictures.paint(cr, "aniChain", X(c), Y(r), kCell))
            standInLock(cr, X(c), Y(r), kCell);
    }
    // A chain the player drags, through cells given as (col, row) pairs.
    void Chain(const std::vector<std::pair<int, int>>& cells)
    {
        cairo_new_path(cr);
        for (auto [c, r] : cells)
            cairo_line_to(cr, X(c), Y(r));
        cairo_set_line_width(cr, 16);
        paint::colour(cr, style::kSeafoam, 0.35);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        paint::colour(cr, style::kSunlight, 0.9);
        cairo_stroke(cr);
    }
    void Ring(int c, int r, Rgb colour)
    {
        cairo_arc(cr, X(c), Y(r), kCell * 0.47, 0, 2 * kPi);
        cairo_set_line_width(cr, 3);
        paint::colour(cr, colour, 0.95);
        cairo_stroke(cr);
    }
    void Cursor(double x, double y)
    {
        if (!pictures.paint(cr, "mainCursor", x + 14, y + 14, 44))
            return;
    }
    cairo_t* cr;
    DataPictures& pictures;
    int cols, rows;
    double left, top;
};

// An arrow from (x1, y1) to (x2, y2), drawn in sunlight.
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    const double a = std::atan2(y2 - y1, x2 - x1);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2 - std::cos(a) * 8, y2 - std::sin(a) * 8);
    cairo_set_line_width(cr, 6);
    paint::colour(cr, style::kInk, 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    paint::colour(cr, style::kSunlight);
    cairo_stroke(cr);
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, x2 - std::cos(a - 0.5) * 14, y2 - std::sin(a - 0.5) * 14);
    cairo_line_to(cr, x2 - std::cos(a + 0.5) * 14, y2 - std::sin(a + 0.5) * 14);
    cairo_close_path(cr);
    paint::colour(cr, style::kInk, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    paint::colour(cr, style::kSunlight);
    cairo_fill(cr);
}

// A short word in a bubble of its own, as the board's praise shows it.
void badge(cairo_t* cr, double cx, double cy, const std::string& text)
{
    widgetart::lettering(cr, text, style::kTitleFace, 24, cx, cy + 8, style::kSunlight, style::kReefOrange, 2.2);
}

// --- the pages ---------------------------------------------------------------

struct Page
{
    std::string title;
    std::vector<std::string> text;
    std::function<void(MiniBoard&)> picture;
    int cols = 4, rows = 4;
};

std::vector<Page> pages()
{
    return {
        {"Drag a chain",
         {"Press on a piece and drag over pieces", "of the same kind, one to the next. Let",
          "go, and the whole chain is cleared.", "A chain needs three pieces or more.",
          "Drag back over your chain to shorten it.", "Jump ahead, and the chain finds its own",
          "way there through matching pieces."},
         [](MiniBoard& b) {
             const char* grid[4][4] = {{"aniStar", "seaurchin_blue", "aniStar", "aniUstrica"},
                                       {"seaurchin_blue", "seaurchin_blue", "aniUstrica", "aniStar"},
                                       {"aniUstrica", "seaurchin_blue", "seaurchin_blue", "seaurchin_blue"},
                                       {"aniStar", "seaurchin_blue", "seaurchin_blue", "aniUstrica"}};
             b.Floor();
             b.Chain({{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 2}, {3, 2}});
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     b.Piece(c, r, grid[r][c]);
             b.Cursor(b.X(3), b.Y(2));
         }},
        {"Clear the gold",
         {"Gold lies under some of the pieces.", "Clear a piece that stands on gold, and",
          "the gold goes with it: 5 points, not 3.", "Blue gold is frozen: it takes two clears.",
          "A pearl may hide under the gold.", "The level is won when no gold is left."},
         [](MiniBoard& b) {
             b.Floor();
             for (auto [c, r] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 3}})
                 b.Gold(c, r);
             b.Gold(0, 2, true);
             b.Gold(3, 1, true);
             const char* grid[4][4] = {{"aniStar", "aniStar", "aniUstrica", "seaurchin_violet"},
                                       {"aniUstrica", "aniStar", "aniStar", "seaurchin_violet"},
                                       {"seaurchin_violet", "aniUstrica", "aniStar", "aniUstrica"},
                                       {"aniStar", "seaurchin_violet", "aniUstrica", "aniStar"}};
             b.Chain({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}});
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     b.Piece(c, r, grid[r][c]);
         }},
        {"Stones and boxes",
         {"A stone hides the piece beneath it: it", "cannot be seen or put in a chain. Clear",
          "pieces next to the stone to crack it.", "The last crack frees the piece, and a",
          "shell or coins come out of the stone.", "A box beside your chain turns into a",
          "new piece."},
         [](MiniBoard& b) {
             b.Floor();
             const char* grid[4][4] = {{"seaurchin_blue", "aniStar", "aniStar", "aniBox"},
                                       {"aniUstrica", "", "aniStar", "aniUstrica"},
                                       {"seaurchin_blue", "aniStar", "", "seaurchin_blue"},
                                       {"aniUstrica", "seaurchin_blue", "aniUstrica", "aniStar"}};
             b.Chain({{1, 0}, {2, 0}, {2, 1}});
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     if (*grid[r][c])
                         b.Piece(c, r, grid[r][c]);
             b.Stone(1, 1, 2);
             b.Stone(2, 2, 0);
             b.Ring(3, 0, style::kReefGold);
         }},
        {"Locks",
         {"A locked piece can be part of a chain,", "but clearing the chain only takes one",
          "lock off it: the piece stays where it is", "until its last lock is gone.",
          "A piece can carry up to three locks."},
         [](MiniBoard& b) {
             b.Floor();
             const char* grid[4][4] = {{"aniUstrica", "aniStar", "seaurchin_violet", "aniUstrica"},
                                       {"seaurchin_violet", "seaurchin_violet", "seaurchin_violet", "aniStar"},
                                       {"aniStar", "aniUstrica", "seaurchin_violet", "aniStar"},
                                       {"seaurchin_violet", "aniStar", "aniUstrica", "seaurchin_violet"}};
             b.Chain({{0, 1}, {1, 1}, {2, 1}, {2, 2}});
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     b.Piece(c, r, grid[r][c]);
             b.Lock(1, 1);
             b.Lock(3, 3);
         }},
        {"Gems and long chains",
         {"The rainbow gem joins any chain, and a", "chain may start on it. Two pieces, or",
          "gems alone, are not enough.", "Long chains earn praise and more: up to",
          "five times the points for thirteen", "pieces or more. Every cleared piece also",
          "brings the next special piece nearer."},
         [](MiniBoard& b) {
             b.Floor();
             const char* grid[4][4] = {{"aniStar", "aniStar", "aniStar", "seaurchin_blue"},
                                       {"seaurchin_blue", "aniUstrica", "aniRom", "aniStar"},
                                       {"aniStar", "aniStar", "aniStar", "aniStar"},
                                       {"aniStar", "aniUstrica", "seaurchin_blue", "aniUstrica"}};
             b.Chain({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 3}});
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     b.Piece(c, r, grid[r][c]);
             badge(b.cr, b.X(2.5), b.Y(3) + 10, "x4");
         }},
        {"Special pieces",
         {"Click a special piece to use it.", "Bomb: blasts its cell and the four next",
          "to it; only keys and chests are spared.", "Storm: strikes fifteen pieces at once.",
          "Clock: gives you 50 more seconds.", "Clicks work on them at any time the",
          "board stands still."},
         [](MiniBoard& b) {
             b.Floor();
             const char* grid[4][4] = {{"aniStar", "seaurchin_blue", "aniUstrica", "aniStar"},
                                       {"seaurchin_blue", "bomb", "aniStar", "seaurchin_blue"},
                                       {"aniUstrica", "aniStar", "aniUstrica", "groza"},
                                       {"clock", "aniUstrica", "seaurchin_blue", "aniStar"}};
             for (auto [c, r] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {2, 1}, {1, 2}})
                 b.Ring(c, r, style::kCoral);
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     b.Piece(c, r, grid[r][c]);
             b.Cursor(b.X(1), b.Y(1));
         }},
        {"The crab's treasure",
         {"Clear chains so the crab slides up to", "the key: it picks the key up. Then bring",
          "it beside the chest, on the side that", "faces the middle of the board, and it",
          "opens the chest.", "Keep bombs away from the crab: a blast", "that hits it loses the level."},
         [](MiniBoard& b) {
             b.Floor();
             const char* grid[4][4] = {{"aniStar", "aniUstrica", "aniStar", "seaurchin_blue"},
                                       {"key", "crab", "aniStar", "aniUstrica"},
                                       {"aniUstrica", "seaurchin_blue", "aniStar", "sunduk"},
                                       {"aniStar", "aniUstrica", "seaurchin_blue", "aniStar"}};
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     b.Piece(c, r, grid[r][c]);
             arrow(b.cr, b.X(1) - 8, b.Y(1) + 4, b.X(0) + 16, b.Y(1) + 4);
             arrow(b.cr, b.X(1) + 14, b.Y(1) + 18, b.X(2) + 6, b.Y(2) - 4);
         }},
        {"Time and cups",
         {"In a timed game the bar shows the time", "left; when it runs out, the level starts",
          "again. Each second left scores 10 points.", "More than 3/4 of the time left wins gold,",
          "1/2 silver, 1/4 bronze. Untimed, every", "level wins bronze.",
          "Stuck? Wait, and a possible chain wiggles."},
         [](MiniBoard& b) {
             // The three cups over a time bar running down.
             cairo_t* cr = b.cr;
             b.pictures.paint(cr, "CupGold", kBoxX + kBoxW / 2, kBoxY + 70, 120);
             b.pictures.paint(cr, "CupSilver", kBoxX + 58, kBoxY + 160, 92);
             b.pictures.paint(cr, "CupBronze", kBoxX + kBoxW - 58, kBoxY + 160, 92);
             const double x = kBoxX + 24, y = kBoxY + 236, w = kBoxW - 48;
             paneart::groove(cr, x, x + w, y, 9);
             widgetart::roundedRect(cr, x - 6, y - 6, w * 0.62 + 6, 12, 6);
             cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
             paint::stop(g, 0.0, style::kKelp);
             paint::stop(g, 1.0, style::mix(style::kKelp, style::kSeafoam, 0.5));
             cairo_set_source(cr, g);
             cairo_fill(cr);
             cairo_pattern_destroy(g);
         }},
    };
}

std::unique_ptr<Canvas> drawPage(const Page& page, int number, DataPictures& pictures)
{
    auto c = std::make_unique<Canvas>(kPageW, kPageH);
    cairo_t* cr = c->cr();
    // The picture's frame: a window onto the board.
    widgetart::roundedRect(cr, kBoxX, kBoxY, kBoxW, kBoxH, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kBoxY, 0, kBoxY + kBoxH);
    paint::stop(g, 0.0, style::mix(style::kShallows, style::kMidWater, 0.4), 0.9);
    paint::stop(g, 1.0, style::mix(style::kDeepWater, style::kAbyss, 0.3), 0.9);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    widgetart::doubleStroke(cr, 4, style::kInk, 0.8, 2, style::kSeafoam, 0.7);
    cairo_save(cr);
    widgetart::roundedRect(cr, kBoxX + 2, kBoxY + 2, kBoxW - 4, kBoxH - 4, 16);
    cairo_clip(cr);
    MiniBoard board(cr, pictures, page.cols, page.rows);
    page.picture(board);
    cairo_restore(cr);

    const double room = kTextRight - kTextX;
    const double mid = (kTextX + kTextRight) / 2;
    widgetart::lettering(cr, page.title, style::kTitleFace, kTitleSize, mid, kTitleY, style::kSunlight,
                         style::kReefGold, 1.8);
    paneart::leftLines(cr, page.text, kTextX, kFirstLineY, room, kBodySize, nullptr, kBodyGap);
    char marker[16];
    snprintf(marker, sizeof marker, "%d / %d", number, kPages);
    paneart::centredLines(cr, {marker}, kTextRight - 24, kPageH - 10, room, 12);
    return c;
}
} // namespace

void drawHelpPages(DataTree& tree, ResourceScript& script)
{
    DataPictures pictures(tree, script);
    SpriteSheet sheet(kSheetWidth);
    const std::vector<Page> all = pages();
    for (int n = 0; n < kPages; ++n)
    {
        char name[32];
        snprintf(name, sizeof name, "PuzzleHelp%02d", n + 1);
        sheet.add(name, drawPage(all[static_cast<size_t>(n)], n + 1, pictures), kPageHotX, 0);
    }
    sheet.write(tree, script, kPanelPart, kPanelHeading, "gui_help.png", "tex_gui_help");
}
