// The eight help pages of the match-3 game. Each page shows a small piece of
// board on the left, drawn with the board's own pictures (a plain stand-in
// for the floor, gold, stone and lock layers until the data holds them), and says on
// the right in a few short lines what the player does: chains, gold, stones
// and boxes, locks, long chains, special pieces, the crab's treasure, time
// and cups. The pages sit on the results panel's pane.
#include "Panels.h"
#include "Comics.h"

#include "Canvas.h"
#include "DataPictures.h"
#include "PaneArt.h"
#include "SpriteSheet.h"
#include "Style.h"
#include "WidgetArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// A page is 640 wide, so two upright pages cannot share a row of a sheet of this width (2 x 640 =
// 1280).
constexpr int kSheetWidth = 1024;

// A page is drawn 205 left of the panel's centre and 120 above it; its hot
// spot (115, 60) puts its top-left corner 320 left and 180 above, so the page
// spans the pane's width and reaches from under the crest, where its title
// stands, down to just above the buttons.
constexpr int kPageW = 640, kPageH = 350;
// These belong to kPageW and to the offsets the panel uses: 205 + 115 = 320 is half of 640. A
// wider page needs a new kPageHotX to stay centred.
constexpr double kPageHotX = 115, kPageHotY = 60;

// The title across the top, the picture on the left and the words on the
// right.
constexpr double kTitleY = 38;
// The box spans x 6 to 250 and y 62 to 344, which leaves 6 pixels below it and 20 before the text
// at kTextX. Four cells of 56 take 224, so a 4 x 4 board has 10 pixels to spare at each side and
// 29 above and below.
constexpr double kBoxX = 6, kBoxY = 62, kBoxW = 244, kBoxH = 282;
constexpr double kTextX = 270, kTextRight = 632;
constexpr double kFirstLineY = 100;
constexpr double kTitleSize = 25;
constexpr double kBodySize = 15;
constexpr double kBodyGap = 23;
// Must equal the number of entries pages() returns: drawHelpPages indexes the vector up to this
// count without a range check, and the "n / 8" marker prints it.
constexpr int kPages = 8;

// The small board: cells of 56 pixels (the board's are 64).
constexpr double kCell = 56;

using style::Rgb;

// --- stand-ins for the board's layers until the data brings them -----------

void standInGold(cairo_t* cr, double cx, double cy, double s, bool frozen)
{
    // The frozen tile differs from the plain one in its blue body and a slightly weaker dark
    // corner; the shape is the same, 3 pixels in from the cell's edge all round.
    const Rgb body = frozen ? style::hex(0x8FD3FF) : style::kReefGold;
    widgetart::roundedRect(cr, cx - s / 2 + 3, cy - s / 2 + 3, s - 6, s - 6, s * 0.16);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2);
    paint::stop(g, 0.0, style::mix(body, style::kPearlGlint, 0.5));
    paint::stop(g, 0.5, body);
    paint::stop(g, 1.0, style::mix(body, style::kInk, frozen ? 0.3 : 0.4));
    cairo_set_source(cr, g);
    // The path is kept for the outline that follows. The pattern can be destroyed right after the
    // fill because the cairo context holds its own reference to its source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    paint::softOutline(cr, body, 2);
    cairo_new_path(cr);
}

// Draws a lumpy nine-cornered rock with the given number of crack lines on it. With cracks at 0
// the loop adds nothing to the path and the rock stays whole.
void standInStone(cairo_t* cr, double cx, double cy, double s, int cracks)
{
    const Rgb rock = style::hex(0x7C8BA1);
    cairo_new_path(cr);
    const double r = s * 0.44;
    for (int i = 0; i < 9; ++i)
    {
        // The sine moves each corner to between 0.8 and 1.0 of the radius. It depends on i alone,
        // so every stone has the same outline and the pages come out the same on each run.
        const double a = i * 2 * kPi / 9, k = 0.9 + 0.1 * std::sin(i * 2.7);
        cairo_line_to(cr, cx + std::cos(a) * r * k, cy + std::sin(a) * r * k);
    }
    cairo_close_path(cr);
    paneart::litFill(cr, cx, cy, r, rock);
    cairo_set_line_width(cr, 2);
    paint::colour(cr, style::kInk, 0.75);
    for (int c = 0; c < cracks; ++c)
    {
        // Cracks start 2.1 radians apart, about a third of a turn: two cracks lie at -0.9 and 1.2.
        // Each runs from near the centre to 0.85 of the radius with a kink halfway, so it ends
        // inside the rock.
        const double a = -0.9 + c * 2.1;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.1, cy + std::sin(a) * r * 0.1);
        cairo_line_to(cr, cx + std::cos(a + 0.3) * r * 0.5, cy + std::sin(a + 0.3) * r * 0.5);
        cairo_line_to(cr, cx + std::cos(a - 0.1) * r * 0.85, cy + std::sin(a - 0.1) * r * 0.85);
    }
    cairo_stroke(cr);
}

// Draws two crossed chains of five links over the cell, turned 0.7 radians to either side. Links
// sit 0.17 of the cell apart but are 0.22 long, so neighbours overlap and read as a chain.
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
            // The scale turns a unit circle into the link's ellipse. It is undone before stroking,
            // since otherwise the line would be stretched too; the path itself outlives
            // cairo_restore because it is not part of the saved state.
            cairo_save(cr);
            cairo_translate(cr, link * s * 0.17, 0);
            // Even links are drawn broad and odd ones narrow, as if every second link were seen
            // edge on.
            cairo_scale(cr, s * 0.11, s * (link % 2 == 0 ? 0.07 : 0.03));
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_set_line_width(cr, s * 0.04);
            paint::colour(cr, style::kInk, 0.9);
            // The dark line goes down first and a thinner iron line over the same path, which
            // leaves a dark rim. The second stroke also clears the path, so the next link's arc is
            // not joined to this one.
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
// With kCell it converts the crab's scale to the page: 0.5 x 56 / 64 = 0.4375.
constexpr double kBoardCell = 64;

// The drawing surface handed to each page's picture function. Calls paint at once, so their order
// is the layer order: floor, gold and chain before the pieces, stones, locks and cursor after
// them. Cells are (col, row) from 0 and are not range checked. It owns neither the context nor the
// pictures and must not outlive them.
class MiniBoard
{
  public:
    // Centres the grid in the picture box. For 4 x 4 cells left is 6 + (244 - 224) / 2 = 16 and
    // top is 62 + (282 - 224) / 2 = 91.
    MiniBoard(cairo_t* cr, DataPictures& pictures, int cols, int rows)
        : cr(cr), pictures(pictures), cols(cols), rows(rows)
    {
        left = kBoxX + (kBoxW - cols * kCell) / 2;
        top = kBoxY + (kBoxH - rows * kCell) / 2;
    }
    // X and Y give the centre of a cell, so X(0) is 16 + 28 = 44. They take fractions for points
    // between cells: X(2.5) = 184 is the border between the third and fourth columns.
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
        // The scale applies to pieces painted by name, giving 51.52 pixels by default. The crab
        // ignores it: it is put together from several layers at a scale of its own.
        const double s = kCell * scale;
        const bool drawn = name == "crab"
                               ? pictures.paintLayersAt(cr, DataPictures::kCrabLayers, X(c), Y(r), kCrabScale * kCell / kBoardCell)
                               : pictures.paint(cr, name, X(c), Y(r), s, name == "sunduk" ? 1 : 0);
        if (!drawn)
            throw std::runtime_error("a help page shows the piece \"" + name + "\", which the data lacks");
    }
    void Stone(int c, int r, int cracks)
    {
        if (!pictures.paint(cr, "aniKamni", X(c), Y(r), kCell, cracks))
            standInStone(cr, X(c), Y(r), kCell, cracks);
    }
    // Goes over the piece it locks, so it has to be called after Piece for that cell.
    void Lock(int c, int r)
    {
        if (!pictures.paint(cr, "aniChain", X(c), Y(r), kCell))
            standInLock(cr, X(c), Y(r), kCell);
    }
    // A chain the player drags, through cells given as (col, row) pairs.
    void Chain(const std::vector<std::pair<int, int>>& cells)
    {
        // With the path emptied, the first cairo_line_to acts as a move, so no line leads in from
        // an earlier shape.
        cairo_new_path(cr);
        for (auto [c, r] : cells)
            cairo_line_to(cr, X(c), Y(r));
        // A wide faint band and then a thin bright line follow the same path. Cells are joined by
        // straight lines between their centres, so the list must go from neighbour to neighbour or
        // the line will cross cells that are not in the chain.
        cairo_set_line_width(cr, 16);
        paint::colour(cr, style::kSeafoam, 0.35);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        paint::colour(cr, style::kSunlight, 0.9);
        cairo_stroke(cr);
    }
    void Ring(int c, int r, Rgb colour)
    {
        // Radius 26.3 plus half the line width comes to 27.8, just inside the cell's half width of
        // 28, so rings on adjoining cells do not overlap.
        cairo_arc(cr, X(c), Y(r), kCell * 0.47, 0, 2 * kPi);
        cairo_set_line_width(cr, 3);
        paint::colour(cr, colour, 0.95);
        cairo_stroke(cr);
    }
    // Places the pointer picture 14 pixels right of and below the given point, so that it does not
    // hide what it points at. A missing picture is passed over without an exception, while
    // menuPage2 shows the same one through paintOrThrow.
    void Cursor(double x, double y)
    {
        if (!pictures.paint(cr, "mainCursor", x + 14, y + 14, 44))
            return;
    }
    // The context and pictures are reachable from outside because some pages draw past the grid
    // with them: arrows, the praise badge, the cups and the time bar.
    cairo_t* cr;
    DataPictures& pictures;
    int cols, rows;
    double left, top;
};

// An arrow from (x1, y1) to (x2, y2), drawn in sunlight.
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    // The shaft stops 8 pixels short of the tip, and the head is about 12 deep (14 x cos 0.5), so
    // the shaft's blunt end is hidden under the head.
    const double a = std::atan2(y2 - y1, x2 - x1);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2 - std::cos(a) * 8, y2 - std::sin(a) * 8);
    widgetart::doubleStroke(cr, 6, style::kInk, 0.8, 3, style::kSunlight, 1.0);
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, x2 - std::cos(a - 0.5) * 14, y2 - std::sin(a - 0.5) * 14);
    cairo_line_to(cr, x2 - std::cos(a + 0.5) * 14, y2 - std::sin(a + 0.5) * 14);
    cairo_close_path(cr);
    paint::colour(cr, style::kInk, 0.8);
    cairo_set_line_width(cr, 3);
    // The fill comes after the outline and covers its inner half, which leaves a dark rim of 1.5
    // pixels.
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
    // Lines are broken by hand to suit the 362 pixels between kTextX and kTextRight, so a reworded
    // text needs its breaks checked on the drawn page.
    std::vector<std::string> text;
    // Called once by drawPage while the clip to the picture box is set, so whatever it draws
    // outside the box is cut off.
    std::function<void(MiniBoard&)> picture;
    // Four columns are the most that fit: a fifth would need 280 pixels in a box 244 wide.
    int cols = 4, rows = 4;
};

// The order here gives the sprite names and the page numbers, so a page put in the middle renames
// those after it. Grids are written as they look and read as grid[row][col], whereas the MiniBoard
// calls take (col, row).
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
             // Seven blue urchins joined edge to edge, ending under the cursor at (3, 2). The blue
             // one at (1, 0) touches the chain but is left out. Changing the grid means tracing
             // this path again, since nothing checks that the cells match.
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
             // The first five cells are those of the star chain drawn below, so the whole chain
             // stands on gold. The sixth, (3, 3), and the two frozen ones lie off it.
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
             // The chain is chosen to touch everything the text speaks of: (2, 1) is beside both
             // stones, and (2, 0) is beside the ringed box at (3, 0).
             b.Chain({{1, 0}, {2, 0}, {2, 1}});
             // The test on the first character skips a cell that has no name, so Piece is not
             // asked for a picture there.
             for (int r = 0; r < 4; ++r)
                 for (int c = 0; c < 4; ++c)
                     if (*grid[r][c])
                         b.Piece(c, r, grid[r][c]);
             // The two stones show different stages, one with two cracks and one still whole.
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
             // One lock sits on a piece inside the chain and one on a piece outside it, to show
             // that a locked piece may be chained.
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
             // Ten cells, with the gem fourth at (2, 1): it links the stars of the top row to the
             // others. The badge below is a fixed text, not worked out from this length, so the
             // two must be changed together.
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
             // These are the four cells that share an edge with the bomb at (1, 1), as the text
             // says. The rings go down before the pieces, so a piece covers its ring where they
             // meet.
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
             // The first arrow goes from the crab to the key on its left. The second goes down to
             // (2, 2), the cell left of the chest, which is the side facing the middle of the
             // board.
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
             // This page places things by the box, not by cells. What paint returns is not looked
             // at, so a cup the data lacks is simply left out.
             b.pictures.paint(cr, "CupGold", kBoxX + kBoxW / 2, kBoxY + 72, 124);
             b.pictures.paint(cr, "CupSilver", kBoxX + 58, kBoxY + 160, 92);
             b.pictures.paint(cr, "CupBronze", kBoxX + kBoxW - 58, kBoxY + 160, 92);
             const double x = kBoxX + 24, y = kBoxY + 236, w = kBoxW - 48;
             paneart::groove(cr, x, x + w, y, 9);
             // The fill starts 6 pixels before the groove and ends at 0.62 of its length: from 24
             // to about 151.5, where the groove runs from 30 to 226. By the page's own text that
             // much time left would earn silver.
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

// Draws one page on a canvas of its own and hands the canvas to the caller. The number counts from
// 1 and appears in the marker alone.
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
    // The clip is limited to the picture by this save and the restore after it; without the
    // restore the title and text would be cut away. It lies 2 pixels inside the frame, so pieces
    // cannot paint over the inner half of the 4 pixel line.
    cairo_save(cr);
    widgetart::roundedRect(cr, kBoxX + 2, kBoxY + 2, kBoxW - 4, kBoxH - 4, 16);
    cairo_clip(cr);
    MiniBoard board(cr, pictures, page.cols, page.rows);
    page.picture(board);
    cairo_restore(cr);

    const double room = kTextRight - kTextX;
    widgetart::lettering(cr, page.title, style::kTitleFace, kTitleSize, kPageW / 2.0, kTitleY, style::kSunlight,
                         style::kReefGold, 1.8);
    paneart::leftLines(cr, page.text, kTextX, kFirstLineY, room, kBodySize, nullptr, kBodyGap);
    char marker[16];
    snprintf(marker, sizeof marker, "%d / %d", number, kPages);
    paneart::centredLines(cr, {marker}, kTextRight - 24, kPageH - 10, room, 12);
    return c;
}
} // namespace

// Draws every page in turn, gathers them on one sheet and writes the sheet once at the end. The
// pieces must be in the data by then, or MiniBoard::Piece throws and nothing of the sheet is
// written.
void drawHelpPages(DataTree& tree, ResourceScript& script)
{
    DataPictures pictures(tree, script);
    SpriteSheet sheet(kSheetWidth);
    const std::vector<Page> all = pages();
    for (int n = 0; n < kPages; ++n)
    {
        char name[32];
        // Page index 0 becomes PuzzleHelp01 and index 7 PuzzleHelp08.
        snprintf(name, sizeof name, "PuzzleHelp%02d", n + 1);
        sheet.add(name, drawPage(all[static_cast<size_t>(n)], n + 1, pictures), kPageHotX, kPageHotY);
    }
    sheet.write(tree, script, kPanelPart, kPanelHeading, "gui_help.png", "tex_gui_help");
}

// --- the main menu's help pages ------------------------------------------------

namespace
{
// The pages are 1024 x 768 and shown shrunk to 838 x 628 inside a frame,
// so their lettering is large.
constexpr double kMenuTitleSize = 40;
// Shrunk from 1024 to 838, a size of 25 comes out at about 20.
constexpr double kMenuTextSize = 25;
constexpr double kMenuLineGap = 33;
constexpr double kMenuPane = 24;
// Row centres lie 60 below each row's top, at 190, 330, 470 and 610. A fifth would be at 750,
// below the pane's edge at 744, so a page holds four rows.
constexpr double kRowTop = 130, kRowPitch = 140;
constexpr double kPictureX = 150, kMenuTextX = 290, kMenuTextRight = 960;

// One row of a menu page. The picture function gets the row's centre height and takes its
// horizontal place from kPictureX. No clip is set for it, so it must keep clear of the text at
// kMenuTextX by itself.
struct MenuRow
{
    std::vector<std::string> text;
    std::function<void(cairo_t*, DataPictures&, double cy)> picture;
};

void paintOrThrow(DataPictures& pictures, cairo_t* cr, const std::string& name, double cx, double cy, double size,
                  int frame = 0)
{
    if (!pictures.paint(cr, name, cx, cy, size, frame))
        throw std::runtime_error("a help page shows \"" + name + "\", which the data lacks");
}

std::vector<MenuRow> menuPage1()
{
    return {
        {{"On the map, click the next pearl to play its", "level. Every level is one of three games."},
         [](cairo_t* cr, DataPictures&, double cy) {
             cairo_pattern_t* g = cairo_pattern_create_radial(kPictureX, cy, 0, kPictureX, cy, 70);
             paint::stop(g, 0, style::kSunlight, 0.8);
             paint::stop(g, 1, style::kSeafoam, 0);
             cairo_set_source(cr, g);
             // This paints the whole canvas, not just the glow. Past radius 70 a cairo gradient
             // goes on with its last stop, so that stop must stay fully transparent or the page
             // would be tinted.
             cairo_paint(cr);
             cairo_pattern_destroy(g);
             paint::pearl(cr, kPictureX, cy, 30);
         }},
        {{"Chains: drag over three or more like pieces,", "then let go. Clear all the gold to win."},
         [](cairo_t* cr, DataPictures& p, double cy) {
             // The stars stand at x 80, 150 and 220, the middle one 24 pixels higher than the
             // others.
             for (int i = 0; i < 3; ++i)
                 paintOrThrow(p, cr, "aniStar", kPictureX - 70 + i * 70, cy + (i == 1 ? -12 : 12), 64);
         }},
        {{"Hidden things: find each thing on the list", "in the scene and click it."},
         [](cairo_t* cr, DataPictures& p, double cy) { paintOrThrow(p, cr, "aquaParus", kPictureX, cy, 130); }},
        {{"Pairs: open the oysters two at a time and", "find the pairs that match."},
         [](cairo_t* cr, DataPictures& p, double cy) {
             paintOrThrow(p, cr, "oystermini1", kPictureX - 50, cy, 110);
             paintOrThrow(p, cr, "oystermini1", kPictureX + 50, cy, 110);
         }},
    };
}

std::vector<MenuRow> menuPage2()
{
    return {
        {{"Win quickly for a better cup: gold, silver or", "bronze. Untimed play always wins bronze."},
         [](cairo_t* cr, DataPictures& p, double cy) {
             paintOrThrow(p, cr, "CupBronze", kPictureX - 60, cy + 10, 70);
             paintOrThrow(p, cr, "CupGold", kPictureX, cy - 5, 90);
             paintOrThrow(p, cr, "CupSilver", kPictureX + 60, cy + 10, 70);
         }},
        {{"Earn the dolphin, seahorse, sea star and", "turtle medals on your way."},
         [](cairo_t* cr, DataPictures& p, double cy) {
             paintOrThrow(p, cr, "DolphinGold", kPictureX - 45, cy, 80);
             paintOrThrow(p, cr, "SeastarSilver", kPictureX + 45, cy, 80);
         }},
        {{"Stuck in a level? Ask for a hint, or open its", "help to read how that game is played."},
         [](cairo_t* cr, DataPictures& p, double cy) { paintOrThrow(p, cr, "mainCursor", kPictureX, cy, 80); }},
        {{"Each player keeps a map of their own. Options", "set the music, the sounds and full screen."},
         [](cairo_t* cr, DataPictures&, double cy) {
             paint::pearl(cr, kPictureX - 40, cy, 22);
             paint::pearl(cr, kPictureX + 10, cy - 15, 16);
             paint::pearl(cr, kPictureX + 45, cy + 12, 12);
         }},
    };
}

// Draws a full-screen page and returns it as PNG bytes. Unlike the puzzle's pages it goes on no
// sheet and needs no hot spot. The canvas is local, so the picture is encoded before the function
// returns.
Bytes drawMenuPage(DataPictures& pictures, const std::string& title, const std::vector<MenuRow>& rows, int number)
{
    Canvas c(style::kScreenW, style::kScreenH);
    cairo_t* cr = c.cr();
    paneart::glassPane(cr, kMenuPane, kMenuPane, style::kScreenW - 2 * kMenuPane, style::kScreenH - 2 * kMenuPane, 40);
    widgetart::lettering(cr, title, style::kTitleFace, kMenuTitleSize, style::kScreenW / 2.0, 100, style::kSunlight,
                         style::kReefGold, 2.4);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const double cy = kRowTop + kRowPitch * static_cast<double>(i) + 60;
        rows[i].picture(cr, pictures, cy);
        // The text starts 6 above the row's centre, and a second line falls 27 below it, so two
        // lines sit roughly beside the picture.
        paneart::leftLines(cr, rows[i].text, kMenuTextX, cy - 6, kMenuTextRight - kMenuTextX, kMenuTextSize, nullptr,
                           kMenuLineGap);
    }
    char marker[16];
    // The total is written into the format, so another page added in drawMenuHelpPages needs it
    // changed here.
    snprintf(marker, sizeof marker, "%d / 2", number);
    paneart::centredLines(cr, {marker}, style::kScreenW / 2.0, style::kScreenH - 50, 200, 20);
    return c.png();
}
} // namespace

// Each page is drawn in full before it is added, so a missing picture adds no half-made page; if
// the second one throws, the first is already in the tree.
void drawMenuHelpPages(DataTree& tree, ResourceScript& script)
{
    DataPictures pictures(tree, script);
    tree.add("image/help_page_01.png", drawMenuPage(pictures, "How to play", menuPage1(), 1));
    tree.add("image/help_page_02.png", drawMenuPage(pictures, "Cups, medals and more", menuPage2(), 2));
}
