// The story comics: how Orvia's home shell was torn open by a storm and its
// pearls swept across the sea, how she and the crab set out to gather them
// (the intro), the hidden things in the sand before the fourth level, the
// Coral Gate before the sixth, the locked chest of the wreck before the
// thirty-first, the edge of the deep after the fifty-seventh and the home
// shell made whole after the last. Each page is panels of the scene's own
// backdrops and characters in ink frames on paper, with pale room where the
// game prints each caption (dark blue, centred on a fixed point).
#include "Comics.h"

#include "Canvas.h"
#include "DataPictures.h"
#include "Random.h"
#include "Style.h"
#include "Texts.h"
#include "WidgetArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using style::Rgb;
constexpr double kPi = 3.14159265358979323846;
// The page size in pixels. The panel rects and caption points below are laid out for a page of
// 1024 x 768, the area the last comic's single panel covers, so a change of screen size would mean
// placing them all again.
constexpr int W = style::kScreenW, H = style::kScreenH;

constexpr const char* kComicTextPart = "lang/comics.vrc";
constexpr const char* kComicTextHeading = "The captions of the story comics";

// Paper, the frames' gutter and the caption rooms.
constexpr int kTileSize = 512;
constexpr Rgb kPaper = style::hex(0xF4E8CC);
constexpr Rgb kPaperFibre = style::hex(0xD9C59C);
constexpr Rgb kCaptionRoom = style::hex(0xFFF9EA);
constexpr double kCaptionRoomAlpha = 0.94;
// Taken off every side of a panel's rect, so two rects that touch leave 12 of bare paper between
// their frames, and a rect at the page's edge keeps 6.
constexpr double kGutter = 6;
constexpr double kFrameWidth = 3.5;
constexpr double kFrameRadius = 10;
// Room around a caption's lines, and the game's caption layout.
constexpr double kRoomPadX = 13, kRoomPadTop = 5, kRoomPadBottom = 7;
// The step from one caption line to the next as a share of the font's height. Together with a
// comic's fontScale it only sizes the pale rooms, as no lettering is painted here; if the game
// printed with other values, its lines would no longer sit in their rooms.
constexpr double kCaptionSpacing = 0.7;
constexpr const char* kCaptionFont = "arial_pro.vfnt";

// The characters' sheets (frame size and hot spot, the hips for Orvia).
const DataPictures::Sheet kOrviaHover{"orvia0_0.png", 236, 290, 128, 136};
const DataPictures::Sheet kOrviaSwim{"orvia1_0.png", 248, 142, 164, 72};
const DataPictures::Sheet kOrviaCarry{"orvia3_0.png", 248, 142, 164, 72};
const DataPictures::Sheet kOctopus{"osmi_0.png", 160, 160, 80, 80};

// A panel's place in page pixels, gutter included. The art gets 2 * kGutter less each way: a rect
// of 341 x 271 leaves 329 x 259 to paint in.
struct Rect
{
    double x, y, w, h;
};

// One caption in page coordinates, not its panel's: x is the middle of the lines and y the top of
// the first one. The point (726, 280) on the first intro page lies at (379, 3) for the art of its
// panel, which starts at (341, 271) plus the gutter.
struct Caption
{
    const char* key;
    double x, y;
    const char* text; // lines split at '\n'
};

// The caption font's advances and line height, read from the baked font so
// the rooms fit what the game prints.
class CaptionFont
{
  public:
    // Reads all 256 records once, so the baked font must already be in the tree. A file that is
    // absent or shorter than 12 + 256 * 24 = 6156 bytes throws; with that length checked, the last
    // read, bytes 6152 to 6155, is still inside the file.
    explicit CaptionFont(const DataTree& tree)
    {
        constexpr size_t kHeader = 12, kRecord = 24;
        const Bytes* file = tree.findNamed(kCaptionFont);
        if (!file || file->size() < kHeader + 256 * kRecord)
            throw std::runtime_error("the comics measure their captions with the baked arial_pro font");
        // Copies the four bytes out instead of casting the pointer, as the data carries no promise
        // of alignment. The number is taken in the machine's own byte order.
        auto int32 = [&](size_t at) {
            int32_t v;
            std::memcpy(&v, file->data() + at, 4);
            return v;
        };
        for (int c = 0; c < 256; ++c)
        {
            const size_t r = kHeader + kRecord * static_cast<size_t>(c);
            // A skipped record leaves its advance at the initial 0, which width() takes as the
            // sign of a character the font lacks.
            if (int32(r) == -1)
                continue;
            // The advance is not stored as one number but summed from three of the record's six.
            advance[c] = int32(r + 16) + int32(r + 8) + int32(r + 20);
            // The tallest record sets the height for the whole font, so every line of a caption
            // gets the same room whatever letters it holds.
            height = std::max(height, static_cast<double>(int32(r + 12)));
        }
    }
    // The unscaled width of one line, which must already be in Windows-1251 because each byte
    // picks an advance directly. A character without a positive advance counts as a question mark,
    // so it still takes up room.
    double width(const std::string& line) const
    {
        double w = 0;
        for (unsigned char c : line)
            w += advance[c] > 0 ? advance[c] : advance[static_cast<unsigned char>('?')];
        return w;
    }
    double height = 0;

  private:
    double advance[256] = {};
};

// Splits a caption at its line breaks. A break at the very end adds no empty line, and empty text
// gives no lines at all, while drawPage counts on at least one.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// --- paper -------------------------------------------------------------------

void paperGrain(cairo_t* cr, double w, double h, uint64_t seed)
{
    // Covers the whole canvas in opaque paper first, since the blotches and fibres are only faint
    // layers over it. Their numbers are fixed rather than tied to the area, so the 512 x 512 tile,
    // a third of a page's area, comes out three times as dense.
    paint::colour(cr, kPaper);
    cairo_paint(cr);
    Random random(seed);
    // Soft blotches and short fibres, as in rough drawing paper.
    for (int i = 0; i < 60; ++i)
    {
        // Each random number is drawn in a statement of its own: C++ leaves the order of arguments
        // within one call open, and a different order would change the picture made from the same
        // seed.
        const double x = random.range(0, w);
        const double y = random.range(0, h);
        const double r = random.range(20, 70);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        paint::stop(g, 0, kPaperFibre, random.range(0.05, 0.12));
        paint::stop(g, 1, kPaperFibre, 0);
        cairo_set_source(cr, g);
        // Painting without a shape is enough here: the gradient ends at alpha 0, and cairo carries
        // that last stop on outwards, so nothing past the radius is touched.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 900; ++i)
    {
        const double x = random.range(0, w);
        const double y = random.range(0, h);
        const double a = random.range(0, 2 * kPi);
        const double l = random.range(2, 7);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        paint::colour(cr, kPaperFibre, random.range(0.15, 0.4));
        cairo_stroke(cr);
    }
}

// --- painting helpers in a panel's own coordinates ------------------------------

class Painter
{
  public:
    // Holds references only and lives for one panel. The context must already be clipped and moved
    // to the panel's inner corner, because several methods simply paint the whole clip, and w and
    // h are the size inside the gutter.
    Painter(cairo_t* cr, DataPictures& pictures, double w, double h) : cr(cr), pictures(pictures), w(w), h(h) {}

    // A scene backdrop (1024 x 768) cut from (sx, sy) with the panel's
    // aspect and zoom, filling the panel.
    void backdrop(const char* file, double sx, double sy, double zoom)
    {
        cairo_surface_t* s = pictures.surfaceOf(file);
        if (!s)
            throw std::runtime_error(std::string("the comics paint the backdrop ") + file + ", which the data lacks");
        // The larger of the two scales wins, so the cut covers the panel both ways and the surplus
        // is clipped. For the first intro panel, 329 x 259 at zoom 2, the scales are 329 / 512 =
        // 0.643 and 259 / 384 = 0.674; at 0.674 the full 384 rows fit the height and about 488 of
        // the 512 columns are seen.
        const double k = std::max(w / (W / zoom), h / (H / zoom));
        cairo_save(cr);
        cairo_scale(cr, k, k);
        // Set after the scaling, so sx and sy count in the picture's own pixels and the pixel at
        // (sx, sy) lands in the panel's top left corner. Cairo paints nothing past the picture's
        // edge, where the paper would stay visible.
        cairo_set_source_surface(cr, s, -sx, -sy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    void wash(Rgb c, double alpha)
    {
        paint::colour(cr, c, alpha);
        cairo_paint(cr);
    }
    void orvia(const DataPictures::Sheet& sheet, int frame, double x, double y, double scale, bool mirror = false)
    {
        // A picture that can't be painted stops the work: the exception leaves drawPage before the
        // page is encoded, so no comic is written with a character left out. The other methods
        // that paint from the data do the same.
        if (!pictures.paintFrame(cr, sheet, frame, x, y, scale, mirror))
            throw std::runtime_error("the comics paint Orvia from " + sheet.file + ", which the data lacks");
    }
    void crab(double x, double y, double scale)
    {
        if (!pictures.paintLayersAt(cr, DataPictures::kCrabLayers, x, y, scale))
            throw std::runtime_error("the comics paint the crab, whose parts the data lacks");
    }
    void octopus(int frame, double x, double y, double scale)
    {
        if (!pictures.paintFrame(cr, kOctopus, frame, x, y, scale))
            throw std::runtime_error("the comics paint the octopus, which the data lacks");
    }
    void sprite(const char* name, double cx, double cy, double size, int frame = 0)
    {
        if (!pictures.paint(cr, name, cx, cy, size, frame))
            throw std::runtime_error(std::string("the comics paint '") + name + "', which the data lacks");
    }
    void pearl(double x, double y, double r, double glow = 0)
    {
        if (glow > 0)
        {
            // The halo grows with glow while its centre keeps the same strength: a pearl of radius
            // 8 with glow 2 shines out to 8 * (2 + 6) = 64, one with glow 0.5 to 28. It goes under
            // the pearl, which is painted last.
            cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r * (2 + glow * 3));
            paint::stop(g, 0, style::kSunlight, 0.8);
            paint::stop(g, 0.4, style::kSeafoam, 0.35 * glow);
            paint::stop(g, 1, style::kSeafoam, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        paint::pearl(cr, x, y, r);
    }
    // Orvia's home: a great pink scallop set with pearls round its rim.
    void homeShell(double hx, double hy, double radius, double turn, double open, int pearls, double glow)
    {
        // From here the hinge is the origin and the shell fans upwards from it, so glow, valve and
        // pearls all turn together. A positive turn is clockwise, as y points down.
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, turn);
        if (glow > 0)
        {
            cairo_pattern_t* g = cairo_pattern_create_radial(0, -radius * 0.5, 0, 0, -radius * 0.5, radius * 2.2);
            paint::stop(g, 0, style::kSunlight, 0.55 * glow);
            paint::stop(g, 0.5, style::kSeafoam, 0.25 * glow);
            paint::stop(g, 1, style::kSeafoam, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        paint::scallop(cr, 0, 0, radius, open, 0.85, style::kCoralLight, style::kCoralDeep);
        for (int i = 0; i < pearls; ++i)
        {
            // Spreads the pearls over 0.9 of the fan, each in the middle of an equal share, so the
            // row stays even about the shell's axis. With open 1.15 and 9 pearls the shares are
            // 2.07 / 9 = 0.23 radians wide, and the fifth pearl stands straight up. With no pearls
            // the loop never runs, so nothing is divided by zero.
            const double a = -kPi / 2 - open * 0.9 + (2 * open * 0.9) * (i + 0.5) / pearls;
            // The 0.85 must equal the squash given to the scallop above, or the pearls would leave
            // the flattened rim.
            paint::pearl(cr, std::cos(a) * radius * 0.92, std::sin(a) * radius * 0.92 * 0.85, radius * 0.075);
        }
        cairo_restore(cr);
    }
    void bubbles(double x, double y, double bw, double bh, int count, double maxR, uint64_t seed)
    {
        paint::bubbleTrail(cr, x, y, bw, bh, count, maxR, seed);
    }
    void rays(double originX, int count, uint64_t seed, double strength)
    {
        paint::lightRays(cr, w, h, originX, count, seed, strength);
    }
    // Dark water for the storm and the deep.
    void darkWater(Rgb top, Rgb bottom)
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        paint::stop(g, 0, top);
        paint::stop(g, 1, bottom);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // Curling lines of a strong current.
    void swirls(double cx, double cy, double r, int count, double alpha)
    {
        cairo_set_line_width(cr, 4);
        for (int i = 0; i < count; ++i)
        {
            // The arms start at equal turns round the centre; each winds on by 2.4 radians while
            // its radius grows from 0.35 r to r, flattened to 0.7 in height.
            const double start = i * 2 * kPi / count;
            // With the path emptied there is no current point, so the first cairo_line_to only
            // sets the start; otherwise a stray line could join this arm to an earlier path.
            cairo_new_path(cr);
            for (int s = 0; s <= 30; ++s)
            {
                const double t = s / 30.0, a = start + t * 2.4, rr = r * (0.35 + 0.65 * t);
                cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.7);
            }
            paint::colour(cr, style::kSeafoam, alpha * (0.6 + 0.4 * (i % 2)));
            cairo_stroke(cr);
        }
    }

    cairo_t* cr;
    DataPictures& pictures;
    double w, h;
};

using PanelArt = std::function<void(Painter&)>;

// A place on the page and the function that paints it. The function works in the panel's inner
// coordinates, so a panel can be moved by its rect alone, though its captions must be moved
// separately.
struct Panel
{
    Rect rect;
    PanelArt art;
};

// A page: paper, each panel's art clipped into its inked frame, then the
// caption rooms over the art.
Bytes drawPage(DataPictures& pictures, const CaptionFont& font, const std::vector<Panel>& panels,
               const std::vector<Caption>& captions, double fontScale, uint64_t seed)
{
    Canvas page(W, H);
    cairo_t* cr = page.cr();
    paperGrain(cr, W, H, seed);
    for (const Panel& p : panels)
    {
        const double x = p.rect.x + kGutter, y = p.rect.y + kGutter;
        const double w = p.rect.w - 2 * kGutter, h = p.rect.h - 2 * kGutter;
        cairo_save(cr);
        // The clip path is laid in page coordinates, before the move to the panel's corner. Art
        // may run past the panel freely, as the rounded clip trims it.
        widgetart::roundedRect(cr, x, y, w, h, kFrameRadius);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        Painter painter(cr, pictures, w, h);
        p.art(painter);
        cairo_restore(cr);
        // Cairo's clip used up the first path, so the frame is built again. It is stroked after
        // the restore because the line is centred on the edge: under the clip only its inner half
        // would show.
        widgetart::roundedRect(cr, x, y, w, h, kFrameRadius);
        cairo_set_line_width(cr, kFrameWidth);
        paint::colour(cr, style::kInk, 0.9);
        cairo_stroke(cr);
    }
    const double step = font.height * fontScale * kCaptionSpacing;
    for (const Caption& c : captions)
    {
        const std::vector<std::string> lines = linesOf(c.text);
        double widest = 0;
        for (const std::string& l : lines)
            widest = std::max(widest, font.width(toCp1251(l)) * fontScale);
        // The last line needs the full height and the others only a step. For a font 30 high at
        // scale 0.9, three lines take 2 * 18.9 + 27 = 64.8.
        const double textH = step * (lines.size() - 1) + font.height * fontScale;
        // A room near the top is held at 1 so its rim stays on the page. The height below is
        // counted from that y, which keeps the bottom in place: a caption at y 3 gives a room
        // starting at 1, not -2, that still ends 7 under its text.
        const double x = c.x - widest / 2 - kRoomPadX, y = std::max(1.0, c.y - kRoomPadTop);
        const double w = widest + 2 * kRoomPadX, h = c.y + textH + kRoomPadBottom - y;
        // A soft shadow, then the pale room with a thin ink rim.
        widgetart::roundedRect(cr, x + 2, y + 3, w, h, 12);
        paint::colour(cr, style::kInk, 0.25);
        cairo_fill(cr);
        widgetart::roundedRect(cr, x, y, w, h, 12);
        paint::colour(cr, kCaptionRoom, kCaptionRoomAlpha);
        // Keeps the path so that the rim can be stroked round the same shape.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        paint::colour(cr, style::kInk, 0.75);
        cairo_stroke(cr);
    }
    return page.jpeg(style::kJpegQuality);
}

// --- the pages ----------------------------------------------------------------

// Intro, page 1: the home shell, the storm, the pearls swept away.
std::vector<Panel> introPage1()
{
    return {
        {{0, 0, 341, 271},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 0, 250, 2.0);
             p.rays(120, 5, 11, 0.5);
             p.homeShell(110, 238, 92, 0, 1.15, 9, 0.7);
             p.orvia(kOrviaHover, 4, 262, 172, 0.6);
             p.bubbles(180, 80, 80, 120, 8, 6, 12);
         }},
        {{341, 0, 341, 271},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 300, 300, 3.0);
             p.homeShell(165, 290, 190, 0, 1.2, 13, 1.0);
             for (int i = 0; i < 5; ++i)
                 p.pearl(70 + i * 50, 235 - (i % 2) * 10, 9, 0.5);
         }},
        {{682, 0, 342, 271},
         [](Painter& p) {
             p.darkWater(style::hex(0x1B2D4F), style::hex(0x050C1C));
             // Waves breaking under the surface, and the lightning above.
             cairo_t* cr = p.cr;
             cairo_pattern_t* flash = cairo_pattern_create_radial(75, 0, 0, 75, 0, 170);
             paint::stop(flash, 0, style::kSeafoam, 0.45);
             paint::stop(flash, 1, style::kSeafoam, 0);
             cairo_set_source(cr, flash);
             cairo_paint(cr);
             cairo_pattern_destroy(flash);
             // Four wave lines at 28, 50, 72 and 94, each flatter, thinner and fainter than the
             // one above: heights of swing 10, 8, 6, 4 and widths 5, 4, 3, 2. The 1.7 per line
             // shifts the crests so they don't line up.
             for (int i = 0; i < 4; ++i)
             {
                 cairo_new_path(cr);
                 for (int s = 0; s <= 40; ++s)
                 {
                     const double x = s * p.w / 40;
                     cairo_line_to(cr, x, 28 + i * 22 + std::sin(x / 26 + i * 1.7) * (10 - i * 2));
                 }
                 cairo_set_line_width(cr, 5 - i);
                 paint::colour(cr, style::kSeafoam, 0.7 - i * 0.14);
                 cairo_stroke(cr);
             }
             // One zigzag stroked twice: a wide faint glow, then the thin bright bolt on the same
             // kept path.
             cairo_move_to(cr, 80, 0);
             cairo_line_to(cr, 62, 60);
             cairo_line_to(cr, 88, 64);
             cairo_line_to(cr, 58, 150);
             cairo_set_line_width(cr, 7);
             paint::colour(cr, style::kSunlight, 0.35);
             cairo_stroke_preserve(cr);
             cairo_set_line_width(cr, 3);
             paint::colour(cr, style::kPearlGlint, 0.95);
             cairo_stroke(cr);
             p.swirls(150, 200, 110, 5, 0.35);
             p.bubbles(20, 120, 300, 140, 18, 7, 21);
         }},
        {{0, 271, 341, 497},
         [](Painter& p) {
             p.darkWater(style::hex(0x123A66), style::hex(0x061A33));
             p.swirls(170, 260, 190, 7, 0.4);
             p.homeShell(150, 330, 110, 0.8, 1.0, 0, 0.2);
             Random r(31);
             for (int i = 0; i < 11; ++i)
             {
                 // Angles from -2.6 to -0.3 all point upwards, as y grows downwards, so the pearls
                 // fly up and to both sides of the torn shell. Those thrown past the panel's edge
                 // are cut off by its frame.
                 const double a = r.range(-2.6, -0.3);
                 const double d = r.range(60, 190);
                 p.pearl(170 + std::cos(a) * d * 1.2, 300 + std::sin(a) * d, r.range(6, 10), 0.3);
             }
             p.bubbles(20, 200, 300, 280, 20, 8, 32);
         }},
        {{341, 271, 683, 497},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 80, 230, 1.4);
             p.rays(420, 6, 41, 0.45);
             // Far away on the sand, the pearls lie scattered.
             Random r(42);
             for (int i = 0; i < 14; ++i)
             {
                 const double x = r.range(20, 660);
                 const double y = r.range(230, 300);
                 p.pearl(x, y, r.range(3, 5), 0.2);
             }
             p.orvia(kOrviaHover, 26, 560, 330, 0.75);
             p.sprite("shell_scallop", 470, 440, 46);
             p.sprite("starfish", 90, 450, 40);
         }},
    };
}

// The keys don't follow the reading order: Intro_05, at the top of the large panel, ends the
// sentence Intro_03 begins, and Intro_04 stands lower in that same panel.
const std::vector<Caption> kIntroCaptions1 = {
    {"Intro_00", 244, 3, "In the warm shallows\nlived a young\nmermaid, Orvia."},
    {"Intro_01", 574, 3, "Her home was a great\nshell, set with a\nhundred pearls."},
    {"Intro_02", 947, 34, "One night a\nstorm broke\nover the sea."},
    {"Intro_03", 242, 410, "The waves tore\nher shell open..."},
    {"Intro_04", 596, 580, "In the morning Orvia\nfound only sand where\nher home had stood."},
    {"Intro_05", 726, 280, "...and swept its pearls away, from\nthe reef down to the deepest trench."},
};

// Intro, page 2: the crab, the glowing pearl, the journey.
std::vector<Panel> introPage2()
{
    return {
        {{0, 0, 446, 396},
         [](Painter& p) {
             p.backdrop("bg_kelp.jpg", 0, 260, 1.9);
             p.orvia(kOrviaHover, 12, 370, 190, 0.7, true);
             p.crab(230, 330, 0.9);
             p.bubbles(330, 40, 60, 100, 6, 6, 51);
         }},
        {{446, 0, 578, 396},
         [](Painter& p) {
             p.backdrop("bg_lagoon.jpg", 200, 250, 1.5);
             p.rays(300, 5, 61, 0.4);
             p.orvia(kOrviaCarry, 3, 330, 250, 1.05, false);
             // Placed by eye over her hand, not tied to the sheet's frame: whoever changes her
             // frame, place or scale must move the pearl too. The same holds for the carried pearl
             // at the edge of the deep.
             p.pearl(360, 262, 13, 1.0);
             p.sprite("coral_fan", 70, 330, 110);
         }},
        {{0, 396, 552, 372},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 200, 280, 1.6);
             p.orvia(kOrviaSwim, 8, 300, 200, 1.0);
             p.crab(160, 300, 0.75);
             p.bubbles(60, 160, 120, 80, 8, 6, 71);
             p.sprite("coral_branch", 470, 300, 100);
         }},
        {{552, 396, 472, 372},
         [](Painter& p) {
             p.backdrop("bg_map.jpg", 320, 300, 1.55);
             p.pearl(400, 150, 10, 1.2);
         }},
    };
}

const std::vector<Caption> kIntroCaptions2 = {
    {"Intro_06", 175, 190, "'We will find every\npearl,' said her\nfriend the crab."},
    {"Intro_07", 237, 7, "Then someone tapped\nher on the tail."},
    {"Intro_08", 584, 90, "It glowed in her hand,\nand shone brighter\ntoward the next."},
    {"Intro_09", 835, 7, "A pearl lay\nin the sand."},
    {"Intro_10", 377, 440, "So Orvia and the crab set out\nto gather them, one by one."},
    {"Intro_11", 855, 460, "Every pearl brings\nher home shell a\nlittle closer!"},
};

// Before the fourth level: things hidden in the sand.
std::vector<Panel> hogIntroPanels()
{
    return {
        {{0, 0, 1024, 384},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 0, 330, 1.0);
             p.rays(520, 7, 81, 0.4);
             p.orvia(kOrviaHover, 6, 170, 190, 0.85);
             p.sprite("anchor", 890, 290, 130);
             p.sprite("amphora", 760, 310, 100);
             p.sprite("shell_conch", 620, 330, 70);
             p.sprite("key", 440, 335, 70);
             p.sprite("starfish", 320, 345, 50);
         }},
        {{0, 384, 1024, 384},
         [](Painter& p) {
             p.backdrop("bg_wreck.jpg", 0, 300, 1.0);
             p.sprite("aquaParus", 140, 230, 230);
             p.crab(880, 300, 0.9);
             p.sprite("shell_scallop", 560, 290, 50);
             // The ring shares the shell's centre, and the cursor painted after it sits at (25,
             // 25) from there, about 35 away, so it lies over the ring's lower right edge.
             cairo_arc(p.cr, 560, 290, 36, 0, 2 * kPi);
             cairo_set_line_width(p.cr, 4);
             paint::colour(p.cr, style::kSunlight, 0.95);
             cairo_stroke(p.cr);
             p.sprite("mainCursor", 585, 315, 44);
             p.sprite("amphora", 700, 300, 60);
         }},
    };
}

const std::vector<Caption> kHogIntroCaptions = {
    {"HOGIntro_00", 575, 174, "The storm left more than pearls behind:\nall kinds of things lie hidden here."},
    {"HOGIntro_01", 510, 480, "Find each thing on the list and click it.\nFind them all, and the level is won!"},
};

// Before the sixth level: the Coral Gate.
std::vector<Panel> briefing1Panels()
{
    return {
        {{0, 0, 1024, 384},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 0, 250, 1.0);
             p.rays(560, 7, 91, 0.45);
             p.sprite("coral_branch", 560, 250, 230);
             p.sprite("coral_pink", 740, 250, 230);
             p.sprite("coral_fan", 650, 170, 140);
             p.orvia(kOrviaHover, 18, 880, 200, 0.85, true);
             p.pearl(650, 300, 9, 1.0);
         }},
        {{0, 384, 1024, 384},
         [](Painter& p) {
             p.backdrop("bg_reef.jpg", 300, 380, 1.4);
             const char* pieces[] = {"aniStar", "aniUstrica", "seaurchin_blue", "aniStar", "seaurchin_violet"};
             for (int i = 0; i < 5; ++i)
                 p.sprite(pieces[i], 170 + i * 70, 260 - (i % 2) * 30, 60);
             p.crab(580, 300, 1.0);
         }},
    };
}

const std::vector<Caption> kBriefing1Captions = {
    {"Briefing1_00", 390, 63, "At the Coral Gate the clownfish saw a\npearl roll deep into the reef."},
    {"Briefing1_01", 880, 540, "'Clear the way,'\nsaid the crab,\n'and the reef will\ngive it back!'"},
};

// Before the thirty-first level: the chest in the wreck.
std::vector<Panel> briefing2Panels()
{
    return {
        {{0, 0, 1024, 384},
         [](Painter& p) {
             p.backdrop("bg_wreck.jpg", 0, 200, 1.0);
             p.sprite("sunduk", 520, 280, 150, 1);
             p.orvia(kOrviaHover, 20, 860, 200, 0.85, true);
             p.pearl(470, 300, 7, 0.6);
             p.pearl(580, 305, 6, 0.6);
         }},
        {{0, 384, 1024, 384},
         [](Painter& p) {
             p.backdrop("bg_wreck.jpg", 200, 380, 1.3);
             const char* pieces[] = {"aniUstrica", "aniStar", "seaurchin_blue", "aniStar"};
             for (int i = 0; i < 4; ++i)
                 p.sprite(pieces[i], 90 + i * 70, 250 + (i % 2) * 20, 58);
             p.sprite("key", 380, 250, 70);
             p.crab(560, 290, 0.9);
             p.sprite("sunduk", 760, 290, 110, 1);
         }},
    };
}

const std::vector<Caption> kBriefing2Captions = {
    {"Briefing2_00", 390, 60, "Deep in the old wreck stood a chest,\nheavy with pearls, and locked."},
    {"Briefing2_01", 305, 430, "Its key lay somewhere\namong the pieces."},
    {"Briefing2_02", 910, 530, "'Bring me to the\nkey, then to the\nchest!' he said."},
};

// After the fifty-seventh level: the edge of the deep.
std::vector<Panel> final1Panels()
{
    return {
        {{0, 0, 402, 396},
         [](Painter& p) {
             p.backdrop("bg_about.jpg", 300, 200, 1.6);
             p.orvia(kOrviaCarry, 6, 240, 120, 0.95, false);
             p.pearl(268, 132, 12, 1.2);
         }},
        {{402, 0, 622, 396},
         [](Painter& p) {
             p.darkWater(style::hex(0x0F3E6E), style::hex(0x030A18));
             cairo_t* cr = p.cr;
             // The pearls' light falls into the dark.
             cairo_move_to(cr, 60, 0);
             // A shaft that widens from 90 at the surface to 180 at the floor and fades from alpha
             // 0.55 to 0.05 on its way down.
             cairo_line_to(cr, 150, 0);
             cairo_line_to(cr, 480, p.h);
             cairo_line_to(cr, 300, p.h);
             cairo_close_path(cr);
             cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
             paint::stop(g, 0, style::kSunlight, 0.55);
             paint::stop(g, 1, style::kSeafoam, 0.05);
             cairo_set_source(cr, g);
             cairo_fill(cr);
             cairo_pattern_destroy(g);
             p.sprite("stalagmite", 560, 300, 180);
             p.sprite("stalagmite", 40, 320, 150);
             p.bubbles(100, 200, 200, 150, 10, 5, 101);
         }},
        {{0, 396, 402, 372},
         [](Painter& p) {
             p.darkWater(style::hex(0x071C38), style::hex(0x01040C));
             cairo_t* cr = p.cr;
             for (int side = 0; side < 2; ++side)
             {
                 // Both trench walls come from one outline, measured inwards from the left edge
                 // and then from the right. It leans in by 6 a step, 48 by the floor, and adding
                 // side to the sine keeps the walls from mirroring each other: at the top they
                 // reach in 70 and about 104.
                 const double edge = side == 0 ? 0 : p.w;
                 const double dir = side == 0 ? 1 : -1;
                 cairo_move_to(cr, edge, 0);
                 for (int s = 0; s <= 8; ++s)
                     cairo_line_to(cr, edge + dir * (70 + 40 * std::sin(s * 1.3 + side) + s * 6), s * p.h / 8);
                 cairo_line_to(cr, edge, p.h);
                 cairo_close_path(cr);
                 paint::colour(cr, style::mix(style::kInk, style::kDeepWater, 0.3), 0.95);
                 cairo_fill(cr);
             }
             p.sprite("vent", 80, 300, 120);
             p.sprite("vent", 330, 310, 100);
             // Far below, something glows: the heart of her home shell.
             p.pearl(200, 250, 8, 2.0);
         }},
        {{402, 396, 622, 372},
         [](Painter& p) {
             p.backdrop("bg_cave.jpg", 100, 350, 1.5);
             p.orvia(kOrviaHover, 28, 170, 220, 0.7);
             p.crab(330, 300, 0.8);
         }},
    };
}

// Three captions for four panels: the trench with the glowing pearl has none.
const std::vector<Caption> kFinal1Captions = {
    {"Final1_00", 190, 220, "At the edge of the deep,\nOrvia held up her pearls."},
    {"Final1_01", 790, 88, "They shone down into the\ndark, toward the trenches."},
    {"Final1_03", 875, 425, "'The heart of my home\nlies down there. Are\nyou brave, crab?'"},
};

// After the last level: the home shell whole again.
std::vector<Panel> final2Panels()
{
    return {
        {{0, 0, 1024, 768},
         [](Painter& p) {
             p.backdrop("bg_lagoon.jpg", 0, 0, 1.0);
             p.rays(520, 8, 121, 0.6);
             p.homeShell(520, 360, 190, 0, 1.2, 15, 1.2);
             p.orvia(kOrviaHover, 2, 870, 420, 0.95, true);
             p.crab(190, 660, 1.1);
             p.octopus(3, 130, 300, 0.9);
             p.bubbles(300, 80, 420, 200, 24, 9, 122);
         }},
    };
}

const std::vector<Caption> kFinal2Captions = {
    {"Final2_00", 375, 430, "The last pearl clicked into place,\nand the home shell shone again!"},
    {"Final2_01", 640, 580, "Thank you for bringing\nOrvia home!"},
};

// One comic to draw. The panels are built only when their function is called, and captions points
// at a list of namespace scope, which outlives the drawing. The fontScale must be the one the game
// prints this comic with.
struct ComicSpec
{
    const char* file;
    std::vector<Panel> (*panels)();
    const std::vector<Caption>* captions;
    double fontScale;
};
} // namespace

// Call this once the backdrops, the sprites and the caption font are in the data, since missing
// ones throw. It adds the plain paper tile first, then each page along with its captions' texts.
void drawComics(DataTree& tree, ResourceScript& script)
{
    {
        Canvas tile(kTileSize, kTileSize);
        paperGrain(tile.cr(), kTileSize, kTileSize, 7);
        tree.add("image/comix0.jpg", tile.jpeg(style::kJpegQuality));
    }
    // The file numbers are not the story's order: comix4 comes after the fifty-seventh level,
    // while comix5 and comix6 come before the sixth and the thirty-first.
    const ComicSpec comics[] = {
        {"comix1.jpg", introPage1, &kIntroCaptions1, 0.9},
        {"comix2.jpg", introPage2, &kIntroCaptions2, 0.9},
        {"comix3.jpg", hogIntroPanels, &kHogIntroCaptions, 0.85},
        {"comix4.jpg", final1Panels, &kFinal1Captions, 0.9},
        {"comix5.jpg", briefing1Panels, &kBriefing1Captions, 0.85},
        {"comix6.jpg", briefing2Panels, &kBriefing2Captions, 0.85},
        {"comix7.jpg", final2Panels, &kFinal2Captions, 0.9},
    };
    DataPictures pictures(tree, script);
    const CaptionFont font(tree);
    uint64_t seed = 1;
    for (const ComicSpec& c : comics)
    {
        // The seed is raised before use, so the pages take 2 to 8. It changes only the paper's
        // grain, but a comic put in the middle of the list would alter the paper of all those
        // after it.
        tree.add(std::string("image/") + c.file, drawPage(pictures, font, c.panels(), *c.captions, c.fontScale, ++seed));
        // The script gets the same text that was measured for the rooms, line breaks included, so
        // wording and room can't drift apart.
        for (const Caption& caption : *c.captions)
            script.add(kComicTextPart, kComicTextHeading, ResourceItem::makeText(caption.key, toCp1251(caption.text)));
    }
}
