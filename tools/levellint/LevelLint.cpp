/*
 * Reports what would go wrong in a level's text, each problem as a message with file name and
 * line. One parse feeds a Recorder, which reports bad tokens and cells as they come and keeps the
 * end state; the checks for the level's kind then judge that state. Hidden-object and memory
 * levels are turned into screen rectangles, compared by depth to find what cannot be clicked.
 * Names missing from the game's data are looked for in a separate pass with its own parse.
 * Projection goes through the shared AquaHorizon, which is set for the scene and put back
 * afterwards.
 */
#include "LevelLint.h"

#include "AquaProject.h"
#include "GameGui.h"
#include "LevelFile.h"
#include "LevelKind.h"
#include "LevelReader.h"
#include "PieceType.h"
#include "cHOG.h"
#include "cMemoryGame.h"
#include "vornKeyword.h"
#include "vornTokenizer.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

namespace
{
constexpr int BOARD_W = 16;
constexpr int BOARD_H = 12;
constexpr int CELLS = BOARD_W * BOARD_H;
constexpr int FLOOR_TILE = 47;
constexpr int MIN_CHAIN = 3;
constexpr int MAX_GOLD = 2;
constexpr int MAX_STONES = 5;
constexpr int MAX_LOCKS = 3;
constexpr int MAX_PEARL = 1;
constexpr int MAX_PICTURE = cMemoryGame::LAST_PICTURE;
// Two picture ids that show the same animation but never match.
constexpr int TWIN_PICTURE_A = 3, TWIN_PICTURE_B = 5;
constexpr float SCREEN_W = 1024.0f;
constexpr float SCREEN_H = 768.0f;
// The hidden-object panel stands at its shown x, from the top of the screen;
// its size is that of its sprite.
constexpr float SAIL_X = cHOG::PANEL_SHOWN_X;
constexpr const char* SAIL_SPRITE = cHOG::SAIL_SPRITE;
// The in-game bar stands at the top of the screen, centred; without its
// sprite in the data it is taken this high.
constexpr float BAR_CENTRE_X = 512.0f;
constexpr float DEFAULT_BAR_BOTTOM = 100.0f;
// Candidate points of an item: a grid over its hit rectangle, tried from
// the centre outwards so the chosen point lies well inside what is free.
constexpr int POINT_GRID = 15;
// A memory oyster's hit box, in units of its drawing scale, and that scale
// over the projection's.
constexpr float OYSTER_HALF_W = 56.0f;
constexpr float OYSTER_ABOVE = 35.0f;
constexpr float OYSTER_BELOW = 20.0f;
constexpr float OYSTER_SCALE = 1.3f;

// Screen pixels with y growing downwards. The tests below leave the edges out, so rectangles that
// only touch do not overlap.
struct Rect
{
    float l, t, r, b;
};

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf.
std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...)
{
    // A result longer than 511 characters is cut; vsnprintf still ends it with a null.
    char buffer[512];
    va_list args;
    va_start(args, f);
    std::vsnprintf(buffer, sizeof buffer, f, args);
    va_end(args);
    return buffer;
}

// Is r wholly covered by the union of the others?
bool coveredBy(const Rect& r, const std::vector<Rect>& others)
{
    // An empty rectangle counts as not covered, so an item without area is not reported as hidden
    // by others.
    if (others.empty() || r.r <= r.l || r.b <= r.t)
        return false;
    // The others' edges cut r into a grid, and no edge runs through the inside of a grid cell, so
    // its centre speaks for the whole cell. With r from 0 to 10 and full-height others at 0..6 and
    // 4..10, the centres 2, 5 and 8 are all covered; were the second at 7..10, the centre 6.5
    // would be free.
    std::vector<float> xs = {r.l, r.r}, ys = {r.t, r.b};
    for (const Rect& o : others)
    {
        for (float x : {o.l, o.r})
            if (x > r.l && x < r.r)
                xs.push_back(x);
        for (float y : {o.t, o.b})
            if (y > r.t && y < r.b)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j)
        {
            // Edges shared by several rectangles appear more than once and make strips of no
            // width. Their centre would lie on an edge, which counts as outside, and spoil the
            // answer.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            const float cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
            bool in = false;
            for (const Rect& o : others)
                in = in || (cx > o.l && cx < o.r && cy > o.t && cy < o.b);
            if (!in)
                return false;
        }
    return true;
}

bool inside(const Rect& r, float x, float y)
{
    return x > r.l && x < r.r && y > r.t && y < r.b;
}

bool overlaps(const Rect& a, const Rect& b)
{
    return a.l < b.r && a.r > b.l && a.t < b.b && a.b > b.t;
}

// Where a sprite of the data is drawn at (x, y) and this scale: its source
// rectangle about its hot spot, mirrored about the hot spot when flipped.
std::optional<Rect> spriteRect(const LevelLintData& data, const std::string& name, float x, float y, float k,
                               bool flip = false)
{
    // A sprite the data lacks gives no rectangle, and callers leave the thing out of their layout.
    const auto s = data.sprites.find(name);
    if (s == data.sprites.end())
        return std::nullopt;
    const LintSprite& sp = s->second;
    // Flipping measures the hot spot from the other side. A sprite 100 wide with its hot spot at
    // 30, drawn at x 200 and scale 1, covers 170..270, and flipped 130..230.
    const float left = flip ? sp.w - sp.hotX : sp.hotX;
    return Rect{x - left * k, y - sp.hotY * k, x + (sp.w - left) * k, y + (sp.h - sp.hotY) * k};
}

// Records what the parse hands over, as the game would end up holding it
// after all blocks, with the line of each entry.
class Recorder : public LevelFileHandler
{
public:
    struct Cell
    {
        LevelCell v;
        int ballType = 0; // of the ball table in force when the group was read
        int line = 0;
        bool named = false;
    };
    struct Item
    {
        LevelStatic s;
        int line;
    };
    struct Oyster
    {
        LevelOyster o;
        int line;
    };
    struct Pair
    {
        int type, maximum, line;
    };

    // Both arguments are kept as references, so the problem list and the file name must outlive
    // the recorder.
    Recorder(std::vector<std::string>& out, const std::string& file) : problems(out), fileName(file) {}

    void Add(int at, const std::string& message) { problems.push_back(format("%s:%d: ", fileName.c_str(), at) + message); }

    // Like the other callbacks for known entries, this clears foreign: a recognised entry ends the
    // run of values left over from a skipped one.
    void OnLevel(int) override
    {
        ++blocks;
        foreign = false;
    }
    // A repeated entry overwrites the earlier one together with its line, so the checks see the
    // last value stated.
    void OnTime(int seconds) override
    {
        foreign = false;
        time = seconds;
        timeLine = line;
    }
    void OnMusic(const char* name) override
    {
        foreign = false;
        music = name;
        musicLine = line;
    }
    void OnAquarium(const char* name) override
    {
        foreign = false;
        aquarium = name;
        aquariumLine = line;
    }
    void OnPositions(float, float) override
    {
        foreign = false;
        positions = true;
    }
    // A new BALL starts an empty table. Cells read before it keep the piece type they were given
    // from the old one.
    void OnBall() override
    {
        foreign = false;
        ball = true;
        table.clear();
        ballLine = line;
    }
    void OnBallPair(int type, int maximum) override { table.push_back(Pair{type, maximum, line}); }
    void OnCell(const LevelCell& c) override
    {
        foreign = false;
        // Dropped after the report, since its index would fall outside the cells or into another
        // row: x 16 in row 0 would land on cell 0 of row 1.
        if (c.x < 0 || c.x >= BOARD_W || c.y < 0 || c.y >= BOARD_H)
        {
            Add(line, format("CELL %d %d is off the 16 x 12 board", c.x, c.y));
            return;
        }
        // Cells lie row by row, so naming a cell again replaces its earlier values.
        Cell& cell = cells[static_cast<size_t>(c.y * BOARD_W + c.x)];
        cell.v = c;
        cell.line = line;
        cell.named = true;
        // Ball numbers count from 1: ball 2 takes the type of table[1]. Zero and numbers beyond
        // the table give type 0.
        cell.ballType = c.ball >= 1 && c.ball <= static_cast<int>(table.size()) ? table[c.ball - 1].type : 0;
        // Without a BALL yet the table is the previous level's, unknown here.
        if (ball && c.ball > static_cast<int>(table.size()))
            Add(line, format("cell %d,%d: ball %d names no entry of the ball table (%d entries)", c.x, c.y, c.ball,
                             static_cast<int>(table.size())));
    }
    void OnStatic(const LevelStatic& s) override
    {
        foreign = false;
        items.push_back(Item{s, line});
    }
    void OnOyster(const LevelOyster& o) override
    {
        foreign = false;
        oysters.push_back(Oyster{o, line});
    }
    void OnProblem(LevelProblem problem, const char* text) override
    {
        switch (problem)
        {
        case LEVEL_SKIPPED_TOKEN:
            skipped(text);
            break;
        case LEVEL_NOT_A_NUMBER:
            Add(line, format("'%s' is not a number; it reads as 0", text));
            break;
        case LEVEL_NAME_CUT:
            Add(line, format("name longer than 63 characters is cut: '%.40s...'", text));
            break;
        case LEVEL_ENTRY_CUT:
            Add(line, format("%s cut short by '}' or the end of the text; the rest is not applied", text));
            break;
        case LEVEL_TOO_MANY_PAIRS:
            Add(line, "more than 64 BALL pairs; the rest are ignored");
            break;
        case LEVEL_BLOCK_CUT:
            Add(line, "the text ends inside a LEVEL block (its '}' is missing)");
            break;
        case LEVEL_NO_NUMBER:
            Add(line, format("LEVEL is not followed by its number ('%s')", text));
            break;
        case LEVEL_NO_OPEN:
            Add(line, format("'%s' stands where '{' belongs; it is skipped unread", text));
            break;
        }
    }

    // A skipped token: another game's entry once, its values with it, any
    // other stray token by itself.
    void skipped(const char* text)
    {
        // The handler gets only the token's text, so it is tokenized again to learn its code. That
        // is done in a writable copy, with a space added so the token does not stand at the very
        // end.
        vornTokenizer tk;
        std::string copy = std::string(text) + " ";
        tk.Init("", copy.data(), static_cast<int>(copy.size()));
        const int code = tk.Next();
        if (LevelFile::IsEntry(code) && tk.text == std::string(text))
        {
            Add(line, format("%s is an entry of another game; this game skips it a token at a time (a '}' among "
                             "its values ends the level block)",
                             text));
            // Silences the stray tokens that follow until a known entry comes: a foreign entry
            // with three plain values gives one message instead of four.
            foreign = true;
        }
        else if (!foreign)
            Add(line, format("stray '%s' is skipped", text));
    }

    std::vector<std::string>& problems;
    const std::string& fileName;
    int blocks = 0;
    bool foreign = false;
    // An empty optional means the level never stated the entry, which differs from a stated 0 or
    // an empty name.
    std::optional<int> time;
    std::optional<std::string> music, aquarium;
    int timeLine = 0, musicLine = 0, aquariumLine = 0, ballLine = 0;
    bool positions = false, ball = false;
    std::vector<Pair> table;
    // Starts with named false throughout, so a cell the level leaves out can be told from one
    // filled with zeros.
    std::array<Cell, CELLS> cells{};
    std::vector<Item> items;
    std::vector<Oyster> oysters;
};

// Problems about something absent have no line of their own and are reported here. A text that
// ends in a line break counts the empty line after it: two full lines give 3.
int lastLine(const std::string& bytes)
{
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Looks at the raw bytes, which stay as they were in the file because parse works on a copy.
void checkText(Recorder& r, const std::string& bytes)
{
    if (bytes.empty())
    {
        r.Add(1, "the file is empty");
        return;
    }
    // The casts matter where char is signed: the byte 0xEF would then be negative and never equal
    // the constant.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        r.Add(1, "the file starts with a byte-order mark; the first LEVEL reads as a word and is lost");
    if (bytes.back() != '\n' && bytes.back() != '\r')
        r.Add(lastLine(bytes), "the file does not end with a line break; its last character is overwritten");
}

// Needs the finished parse, since an entry may stand in any block of the text. What was not stated
// is reported at the end line, a bad value at its own line.
void checkCommon(Recorder& r, int kind, int end)
{
    if (r.blocks == 0)
        r.Add(1, "no LEVEL block");
    const char* carry = " is not stated; the previous level's value carries over";
    if (!r.time)
        r.Add(end, std::string("TIME") + carry);
    if (!r.music)
        r.Add(end, std::string("MUSIC") + carry);
    if (!r.aquarium)
        r.Add(end, std::string("AQUARIUM") + carry);
    // POSITIONS decides for BALL as well: both are asked for only in a kind of level that has
    // POSITIONS among its entries.
    if (LevelFile::IsEntryOf(TK_POSITIONS, kind))
    {
        if (!r.positions)
            r.Add(end, std::string("POSITIONS") + carry);
        if (!r.ball)
            r.Add(end, std::string("BALL") + carry);
    }
    if (r.time)
    {
        if (*r.time < 0 || *r.time > LevelReader::MAX_TIME_SECONDS)
            r.Add(r.timeLine, format("TIME %d is outside 0..%d s", *r.time, LevelReader::MAX_TIME_SECONDS));
        else if (*r.time == 0)
            r.Add(r.timeLine, "TIME 0: played timed, the level is lost at every start");
    }
}

void checkMatch3(Recorder& r, int end)
{
    // The ball table in force at the end: types, and what a refill can draw.
    std::map<int, int> firstMax; // type -> maximum of its first entry
    // Sums the maxima of first entries, negative ones left out. The pairs (1, 20), (2, 30), (1, 5)
    // give a capacity of 50, and the repeated type 1 also sets unlimited, which switches the
    // capacity check off.
    long long capacity = 0;
    bool unlimited = false;
    for (const Recorder::Pair& p : r.table)
    {
        if (p.type < 1 || p.type >= PIECE_TYPE_COUNT)
            r.Add(p.line, format("BALL type %d is outside 1..16", p.type));
        if (firstMax.count(p.type))
        {
            // Pieces count only for the first entry of their type: a later
            // one with room is never full.
            unlimited = unlimited || p.maximum > 0;
            continue;
        }
        firstMax[p.type] = p.maximum;
        if (p.maximum > 0)
            capacity += p.maximum;
    }

    int floorCells = 0, goldCells = 0;
    for (int i = 0; i < CELLS; ++i)
    {
        const Recorder::Cell& c = r.cells[static_cast<size_t>(i)];
        // Cells the level does not name carry no values to judge and do not count as floor.
        if (!c.named)
            continue;
        const LevelCell& v = c.v;
        const bool floor = v.tile == FLOOR_TILE;
        floorCells += floor ? 1 : 0;
        // The gold tests are independent, so one cell can get several messages, one for each
        // reason.
        if (v.gold != 0)
        {
            ++goldCells;
            if (v.gold < 0 || v.gold > MAX_GOLD)
                r.Add(c.line, format("cell %d,%d: gold %d is outside 1..2 and is never cleared", v.x, v.y, v.gold));
            if (!floor)
                r.Add(c.line, format("cell %d,%d: gold on tile %d, which is not floor (47), is never cleared", v.x,
                                     v.y, v.tile));
            if (c.ballType == PIECE_KEY || c.ballType == PIECE_SUNDUK)
                r.Add(c.line, format("cell %d,%d: gold under a %s is never cleared", v.x, v.y,
                                     c.ballType == PIECE_KEY ? "key" : "chest"));
        }
        if (v.stones < 0 || v.stones > MAX_STONES)
            r.Add(c.line, format("cell %d,%d: stones %d is outside 0..5", v.x, v.y, v.stones));
        if (v.chain < 0 || v.chain > MAX_LOCKS)
            r.Add(c.line, format("cell %d,%d: locks %d is outside 0..3", v.x, v.y, v.chain));
        if (v.pearl < 0 || v.pearl > MAX_PEARL)
            r.Add(c.line, format("cell %d,%d: pearl %d is outside 0..1", v.x, v.y, v.pearl));
        if (v.ball > 0 && !floor)
            r.Add(c.line, format("cell %d,%d: a piece on tile %d, which is not floor (47)", v.x, v.y, v.tile));
    }

    // Chains run over orthogonally joined floor cells; keys and chests
    // never move and split them.
    std::array<int, CELLS> region{};
    region.fill(-1);
    std::vector<int> regionSize;
    // Tells whether a chain can pass through a cell. It uses the piece type fixed when the cell
    // was read, not the table in force at the end.
    auto open = [&](int i)
    {
        const Recorder::Cell& c = r.cells[static_cast<size_t>(i)];
        return c.named && c.v.tile == FLOOR_TILE && c.ballType != PIECE_KEY && c.ballType != PIECE_SUNDUK;
    };
    // Each open cell without a region starts a new one, filled with an explicit stack. Cells take
    // the region's number when pushed, so none is pushed twice, and are counted when popped.
    for (int i = 0; i < CELLS; ++i)
    {
        if (region[static_cast<size_t>(i)] >= 0 || !open(i))
            continue;
        const int id = static_cast<int>(regionSize.size());
        regionSize.push_back(0);
        std::vector<int> stack = {i};
        region[static_cast<size_t>(i)] = id;
        while (!stack.empty())
        {
            const int n = stack.back();
            stack.pop_back();
            ++regionSize.back();
            const int x = n % BOARD_W, y = n / BOARD_W;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : next)
            {
                if (nx < 0 || nx >= BOARD_W || ny < 0 || ny >= BOARD_H)
                    continue;
                const int m = ny * BOARD_W + nx;
                if (region[static_cast<size_t>(m)] < 0 && open(m))
                {
                    region[static_cast<size_t>(m)] = id;
                    stack.push_back(m);
                }
            }
        }
    }
    for (int i = 0; i < CELLS; ++i)
    {
        const Recorder::Cell& c = r.cells[static_cast<size_t>(i)];
        // Only an open cell has a region number; for others it is still -1 and must not be used as
        // an index. Gold on those was reported in the first pass.
        if (!c.named || c.v.gold == 0 || !open(i))
            continue;
        const int size = regionSize[static_cast<size_t>(region[static_cast<size_t>(i)])];
        // Two floor cells walled in by other tiles form a region of 2, so gold on either is
        // reported; a region of 3 is enough.
        if (size < MIN_CHAIN)
            r.Add(c.line, format("cell %d,%d: gold lies in a floor region of %d cells; no chain of 3 reaches it",
                                 c.v.x, c.v.y, size));
    }

    if (goldCells == 0)
        r.Add(end, "no gold to clear: the level is won at once");
    if (r.ball)
    {
        // Equal numbers suffice. Three types with a maximum of 30 hold 90 pieces, enough for 90
        // floor cells but not for 91.
        if (!unlimited && capacity < floorCells)
            r.Add(r.ballLine, format("the ball table holds at most %lld pieces for %d floor cells; a refill would "
                                     "find no piece",
                                     capacity, floorCells));
        // Asking count first matters: the index operator would add a missing type to the map that
        // is walked below.
        const int universal = firstMax.count(PIECE_UNIVERSAL) ? std::max(0, firstMax[PIECE_UNIVERSAL]) : 0;
        bool chains = false;
        // Universal pieces fill up a chain of another kind: a maximum of 2 with one universal
        // piece reaches 3. A kind with a maximum of 0 does not count, however many universal
        // pieces there are.
        for (const auto& [type, maximum] : firstMax)
            chains = chains || (type != PIECE_UNIVERSAL && IsChainablePiece(type) && maximum > 0 &&
                                maximum + universal >= MIN_CHAIN);
        if (!chains)
            r.Add(r.ballLine, "the ball table has no chainable kind with enough pieces for a chain of 3");
    }
}

// The hidden-object items as the level places them, and what is drawn
// over the play area: the bar, the sail panel and the scene's still
// decorations of the level's block.
struct HogLayout
{
    struct Placed
    {
        // Points into the recorder's item list, so that list must stay alive and unchanged while
        // the layout is used.
        const Recorder::Item* item;
        Rect rect;
    };
    std::vector<Placed> placed;
    Rect bar{0, 0, SCREEN_W, DEFAULT_BAR_BOTTOM};
    std::optional<Rect> sail;
    struct Decoration
    {
        Rect rect;
        // A smaller depth is nearer to the player and is drawn over a larger one.
        float depth;
    };
    std::vector<Decoration> decorations;
};

HogLayout layOut(const Recorder& r, const LevelLintData& data)
{
    HogLayout lay;
    // Items whose sprite is unknown are left out, so positions in placed need not match those in
    // the recorder's list. CheckNames reports such sprites.
    for (const Recorder::Item& it : r.items)
        if (const auto rect = spriteRect(data, it.s.sprite, it.s.x, it.s.y, it.s.scale))
            lay.placed.push_back(HogLayout::Placed{&it, *rect});
    if (const auto bar = spriteRect(data, GameGui::kBar, BAR_CENTRE_X, 0, 1))
        lay.bar = *bar;
    // Placed by its top left corner without regard to the hot spot, which is why spriteRect is not
    // used as it is for the bar.
    if (const auto sail = data.sprites.find(SAIL_SPRITE); sail != data.sprites.end())
        lay.sail = Rect{SAIL_X, 0, SAIL_X + sail->second.w, sail->second.h};
    // Without a stated and known aquarium no decorations are considered, because the scene is then
    // unknown.
    if (r.aquarium)
        if (const auto block = data.decorations.find(*r.aquarium); block != data.decorations.end())
        {
            const auto scene = data.scenes.find(*r.aquarium);
            // The horizon is shared with code beyond this function, so the scene's value holds
            // only while the decorations are projected. A return added before the restore would
            // leave the wrong one behind.
            const float savedHorizon = AquaHorizon;
            AquaHorizon = scene != data.scenes.end() ? scene->second : AQUA_DEFAULT_HORIZON;
            for (const LintDecoration& d : block->second)
                if (const auto rect = spriteRect(data, d.sprite, d.x, AquaProject(d.height, d.depth, nullptr),
                                                 d.scale, d.flip))
                    lay.decorations.push_back(HogLayout::Decoration{*rect, d.depth});
            AquaHorizon = savedHorizon;
        }
    return lay;
}

// The point of item i nearest its rectangle's centre that a player sees and
// can click: what is drawn at the same depth has no fixed order, so it
// counts as drawn over.
std::optional<std::pair<float, float>> visiblePoint(const HogLayout& lay, size_t i)
{
    const HogLayout::Placed& p = lay.placed[i];
    const float depth = p.item->s.depth;
    // The bar and the sail cover an item whatever its depth, so they go in without a comparison.
    std::vector<Rect> over = {lay.bar};
    if (lay.sail)
        over.push_back(*lay.sail);
    // The item itself must be left out: its depth equals its own, and it would hide every point of
    // itself.
    for (size_t j = 0; j < lay.placed.size(); ++j)
        if (j != i && lay.placed[j].item->s.depth <= depth && overlaps(lay.placed[j].rect, p.rect))
            over.push_back(lay.placed[j].rect);
    for (const HogLayout::Decoration& d : lay.decorations)
        if (d.depth <= depth && overlaps(d.rect, p.rect))
            over.push_back(d.rect);
    const Rect screen{0, 0, SCREEN_W, SCREEN_H};
    std::optional<std::pair<float, float>> best;
    float bestDistance = 0;
    // Steps 1 to 14 give 196 points, none on the rectangle's edge. On an item 150 pixels wide they
    // stand 10 apart, so a free strip of 6 pixels can lie between them and count as hidden.
    for (int gy = 1; gy < POINT_GRID; ++gy)
        for (int gx = 1; gx < POINT_GRID; ++gx)
        {
            const float fx = static_cast<float>(gx) / POINT_GRID, fy = static_cast<float>(gy) / POINT_GRID;
            const float x = p.rect.l + (p.rect.r - p.rect.l) * fx, y = p.rect.t + (p.rect.b - p.rect.t) * fy;
            if (!inside(screen, x, y) ||
                std::any_of(over.begin(), over.end(), [&](const Rect& o) { return inside(o, x, y); }))
                continue;
            // Measured in fractions of the item's size, so width and height weigh the same on a
            // long, flat item. The whole grid is walked and the nearest free point kept.
            const float distance = (fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f);
            if (!best || distance < bestDistance)
            {
                best = std::make_pair(x, y);
                bestDistance = distance;
            }
        }
    return best;
}

// How wide the panel prints the name of a list entry at its place, with
// the count when there are several items of that name.
float nameWidth(const LevelLintData& data, const std::string& name, int count)
{
    // Three items called Shell are measured as "Shell(3)", while a single one is measured by its
    // bare name.
    const std::string shown = count > 1 ? format("%s(%i)", name.c_str(), count) : name;
    float width = 0;
    // The unsigned type keeps bytes above 127 from becoming negative indices. The table must have
    // an entry for each byte of the name; checkHog does not call this with an empty one.
    for (unsigned char c : shown)
        width += data.nameFontAdvance[c];
    return width;
}

void checkHog(Recorder& r, const LevelLintData& data, int end)
{
    if (r.items.empty())
    {
        r.Add(end, "no items to find: the level is won at once");
        return;
    }
    const HogLayout lay = layOut(r, data);
    // The remaining checks still run, with the sail left out of what hides an item, but the name
    // widths cannot be judged without its right edge.
    if (!lay.sail)
        r.Add(end, format("the data has no sprite %s: where the sail panel covers items is unknown", SAIL_SPRITE));
    // Remembers items already reported for their position, so the visibility check does not
    // complain about the same item again.
    std::vector<bool> told(lay.placed.size());
    for (size_t i = 0; i < lay.placed.size(); ++i)
    {
        const HogLayout::Placed& p = lay.placed[i];
        const Rect& rect = p.rect;
        if (rect.l < 0 || rect.t < 0 || rect.r > SCREEN_W || rect.b > SCREEN_H)
        {
            r.Add(p.item->line, format("item '%s': its hit rectangle (%.0f,%.0f)-(%.0f,%.0f) reaches off the screen",
                                       p.item->s.item, rect.l, rect.t, rect.r, rect.b));
            told[i] = true;
        }
        // Any overlap is reported, even where part of the item stays clear of the panel.
        if (lay.sail && overlaps(rect, *lay.sail))
        {
            r.Add(p.item->line, format("item '%s': its hit rectangle lies under the sail panel", p.item->s.item));
            told[i] = true;
        }
    }
    for (size_t i = 0; i < lay.placed.size(); ++i)
    {
        const HogLayout::Placed& p = lay.placed[i];
        // Takes strictly nearer items only, since those are sure to be drawn on top. Items of
        // equal depth count as covering only in visiblePoint, which leads to the more general
        // message.
        std::vector<Rect> nearer;
        for (const HogLayout::Placed& q : lay.placed)
            if (q.item->s.depth < p.item->s.depth)
                nearer.push_back(q.rect);
        if (coveredBy(p.rect, nearer))
            r.Add(p.item->line,
                  format("item '%s' is wholly covered by nearer items; it can never be clicked", p.item->s.item));
        else if (!told[i] && !visiblePoint(lay, i))
            r.Add(p.item->line, format("item '%s' has no point a player can see and click: the bar, the sail, "
                                       "items or decorations drawn over it or the screen's edge hide all of it",
                                       p.item->s.item));
    }

    // The panel lists the first names still to find, the n-th of them
    // further right; a name is printed in every place up to its own.
    if (data.nameFontAdvance.empty() || !lay.sail)
        return;
    // A list and not a map, because the order in which names first appear decides their place in
    // the panel. The vector lines runs parallel to it and holds the line of each name's first
    // item.
    std::vector<std::pair<std::string, int>> list; // name, items of that name
    std::vector<int> lines;
    for (const Recorder::Item& it : r.items)
    {
        auto same = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == it.s.item; });
        if (same != list.end())
            ++same->second;
        else
        {
            list.emplace_back(it.s.item, 1);
            lines.push_back(it.line);
        }
    }
    const float right = lay.sail->r;
    for (size_t k = 0; k < list.size(); ++k)
    {
        // The place furthest right leaves a name the least room, so that is the one tested: the
        // first name stays at place 0, and names beyond the last place are tested at the last.
        const int place = std::min(static_cast<int>(k), cHOG::SHOWN_NAMES - 1);
        const float left = SAIL_X + cHOG::NAME_X + cHOG::NAME_STEP_X * static_cast<float>(place);
        const float width = nameWidth(data, list[k].first, list[k].second);
        if (left + width > right)
            r.Add(lines[k], format("item name '%s' is %.0f pixels wide; in the sail panel it has %.0f", list[k].first.c_str(),
                                   width, right - left));
    }
}

void checkMemory(Recorder& r, const LevelLintData& data, int end)
{
    std::map<int, int> count;
    struct Placed
    {
        const Recorder::Oyster* oyster;
        Rect rect;
    };
    std::vector<Placed> placed;
    // An aquarium that is not stated or not known falls back to the default horizon, so the
    // oysters can still be placed.
    float horizon = AQUA_DEFAULT_HORIZON;
    if (r.aquarium)
        if (const auto s = data.scenes.find(*r.aquarium); s != data.scenes.end())
            horizon = s->second;
    const float savedHorizon = AquaHorizon;
    AquaHorizon = horizon;
    for (const Recorder::Oyster& o : r.oysters)
    {
        // Skipped before counting, so an invalid picture causes no second message about pairs.
        if (o.o.picture < 1 || o.o.picture > MAX_PICTURE)
        {
            r.Add(o.line, format("OYSTER picture %d is outside 1..8; no oyster is made", o.o.picture));
            continue;
        }
        ++count[o.o.picture];
        float scale = 0;
        // The projection also yields the scale at that depth, which the hit box needs; layOut
        // passes null there because decorations bring their own scale.
        const float y = AquaProject(o.o.height, o.o.depth, &scale);
        const float s = scale * OYSTER_SCALE;
        // The box reaches further up than down. At a projected scale of 0.5, s is 0.65: the box
        // spans 36.4 pixels to either side, 22.75 above and 13 below.
        placed.push_back(Placed{&o, Rect{o.o.x - OYSTER_HALF_W * s, y - OYSTER_ABOVE * s, o.o.x + OYSTER_HALF_W * s,
                                         y + OYSTER_BELOW * s}});
    }
    AquaHorizon = savedHorizon;
    // Also true when oysters were listed but all had invalid pictures.
    if (placed.empty())
        r.Add(end, "no oysters: the level is won at once");
    // Four oysters of a picture make two pairs; with three, one would be left without a partner.
    for (const auto& [picture, n] : count)
        if (n % 2 != 0)
            r.Add(end, format("picture %d appears %d times; pictures must come in pairs", picture, n));
    if (count.count(TWIN_PICTURE_A) && count.count(TWIN_PICTURE_B))
        r.Add(end, format("pictures %d and %d show the same coin but never match; use one of them", TWIN_PICTURE_A,
                          TWIN_PICTURE_B));
    for (const Placed& p : placed)
    {
        std::vector<Rect> nearer;
        // Oysters at equal depth do not count as covering each other, and one that is only partly
        // covered passes.
        for (const Placed& q : placed)
            if (q.oyster->o.depth < p.oyster->o.depth)
                nearer.push_back(q.rect);
        if (coveredBy(p.rect, nearer))
            r.Add(p.oyster->line, format("oyster with picture %d is wholly covered by nearer oysters; it can never "
                                         "be clicked",
                                         p.oyster->o.picture));
    }
}

void parse(Recorder& r, const std::string& fileName, const std::string& bytes, int kind)
{
    // The parser takes a writable buffer, so it gets a copy; the callers still use the original
    // bytes for line counts and text checks.
    std::string text = bytes;
    LevelFile::Parse(fileName.c_str(), text.data(), static_cast<int>(text.size()), kind, r);
}
} // namespace

std::vector<LintItemPoint> LevelLint::ItemPoints(const std::string& fileName, const std::string& bytes,
                                                 const LevelLintData& data)
{
    // Parse problems are gathered only because the recorder needs a list, and are dropped: the
    // caller asks for positions, not messages.
    std::vector<std::string> ignored;
    Recorder r(ignored, fileName);
    parse(r, fileName, bytes, LEVEL_HOG);
    const HogLayout lay = layOut(r, data);
    std::vector<LintItemPoint> points;
    // Gives one point per item in file order, hidden ones included. The loop must go by reference,
    // because an item is matched to its placement by address; a copy would match none.
    for (const Recorder::Item& it : r.items)
    {
        LintItemPoint p;
        p.name = it.s.item;
        p.line = it.line;
        for (size_t i = 0; i < lay.placed.size(); ++i)
            if (lay.placed[i].item == &it)
                if (const auto at = visiblePoint(lay, i))
                {
                    p.visible = true;
                    std::tie(p.x, p.y) = *at;
                }
        points.push_back(p);
    }
    return points;
}

const char* LevelLint::PictureAnimation(int picture)
{
    return cMemoryGame::PictureAnimation(picture);
}

std::vector<std::string> LevelLint::Check(const std::string& fileName, const std::string& bytes, int kind,
                                          const LevelLintData& data)
{
    std::vector<std::string> problems;
    Recorder r(problems, fileName);
    // Messages keep the order of the checks and are not sorted by line: raw text first, then the
    // parse, then the finished level.
    checkText(r, bytes);
    parse(r, fileName, bytes, kind);
    // Taken from the untouched bytes, so it stays right whatever the parser does to its copy.
    const int end = lastLine(bytes);
    checkCommon(r, kind, end);
    // A kind that is neither hidden-object nor memory is checked as a match-3 level.
    if (kind == LEVEL_HOG)
        checkHog(r, data, end);
    else if (kind == LEVEL_MEMORY)
        checkMemory(r, data, end);
    else
        checkMatch3(r, end);
    return problems;
}

std::vector<std::string> LevelLint::CheckNames(const std::string& fileName, const std::string& bytes, int kind,
                                               const LevelLintData& data)
{
    std::vector<std::string> problems;
    // Parse problems go into a list that is thrown away, so running Check and CheckNames on one
    // file does not report them twice.
    std::vector<std::string> ignored;
    Recorder r(ignored, fileName);
    parse(r, fileName, bytes, kind);
    // Brings a path into the form expected of the keys in data.files: "Music\Reef.ogg" becomes
    // "music/reef.ogg". Only the letters A to Z change, independent of the locale. Aquarium,
    // sprite and animation names are compared exactly.
    auto lower = [](std::string s)
    {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    };
    auto add = [&](int line, const std::string& m) { problems.push_back(format("%s:%d: ", fileName.c_str(), line) + m); };
    // An entry that was not stated is passed over here; checkCommon reports its absence.
    if (r.music && !data.files.count(lower(*r.music)))
        add(r.musicLine, format("MUSIC '%s' is no file of the data", r.music->c_str()));
    if (r.aquarium && !data.scenes.count(*r.aquarium))
        add(r.aquariumLine, format("AQUARIUM '%s' is no block of the scene script", r.aquarium->c_str()));
    for (const Recorder::Item& it : r.items)
        if (!data.sprites.count(it.s.sprite))
            add(it.line, format("STATIC sprite '%s' is not in the resource script", it.s.sprite));
    // A picture without an animation gives null and is skipped, as there is no name to look up.
    for (const Recorder::Oyster& o : r.oysters)
        if (const char* anim = PictureAnimation(o.o.picture); anim && !data.animations.count(anim))
            add(o.line, format("OYSTER picture %d needs the animation '%s', which the resource script lacks",
                               o.o.picture, anim));
    return problems;
}
