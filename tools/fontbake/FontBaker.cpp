/*
 * Bakes a font file at one pixel size into a PNG glyph texture and a binary table with one metrics
 * record per byte code. BakeFont() checks the options, has renderGlyphs() turn outlines into
 * coloured pictures, lets settleAdvances() fix the spacing, then packs the pictures into the
 * texture and writes the records. The shared vector of Glyph carries the state between these
 * steps: its index is the byte code, and entries without a picture stay not present. Positions are
 * measured from the pen and the baseline with y pointing up until packing turns them into texture
 * rows. WriteBakedFont() stores both results side by side and expects a successful bake.
 */
#include "FontBaker.h"

#include "Cp1251.h"
#include "PngWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fontbake
{
namespace
{
constexpr int GLYPHS = 256;
constexpr int HEADER_SIZE = 12;
constexpr int RECORD_SIZE = 24;
// 12 + 256 * 24 = 6156 bytes. WriteBakedFont() refuses a table of another size, and datalint's
// "vfnt" check asks for at least this many bytes.
constexpr int FILE_SIZE = HEADER_SIZE + GLYPHS * RECORD_SIZE;
constexpr char MAGIC[4] = {'V', 'F', 'N', 'T'};
// Stored in the first field of a record to say that the code has no glyph; real cells have x >= 0
// there.
constexpr int32_t NO_GLYPH = -1;
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE_CODE = 0x7F;
constexpr unsigned char FALLBACK = '?';
constexpr int BYTES_PER_PIXEL = 4;
constexpr uint8_t WHITE = 0xFF;
constexpr int FIXED_SHIFT = 6; // FreeType's 26.6 fixed point
constexpr long FIXED_HALF = 32;

// A coverage bitmap placed against the pen (left) and the baseline (top).
struct Layer
{
    // top is the height of the first row above the baseline, so rows count downwards from it while
    // y grows upwards.
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage; // width x rows

    int at(int x, int y) const // in the layer's own pixels; 0 outside
    {
        // Turns pen coordinates into a column and a row: with top 10, y = 10 is row 0 and y = 8 is
        // row 2. Answering 0 outside lets callers sample layers of different sizes without
        // clipping.
        x -= left;
        y = top - y;
        return x < 0 || y < 0 || x >= width || y >= rows ? 0 : coverage[static_cast<size_t>(y) * width + x];
    }
};

struct Glyph
{
    // Set last, once the picture is complete. Packing, spacing and the table all skip a glyph that
    // lacks it, even if other fields are already filled.
    bool present = false;
    int left = 0, top = 0; // picture origin against the pen and the baseline
    int width = 0, rows = 0;
    int advance = 0;
    std::vector<uint8_t> rgba; // width x rows, straight alpha
    int x = 0, y = 0;          // cell position in the texture
};

struct FreeTypeLibrary
{
    FT_Library lib = nullptr;
    ~FreeTypeLibrary()
    {
        if (lib)
            FT_Done_FreeType(lib);
    }
};

struct FreeTypeFace
{
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
    }
};

// Control codes below 0x20 and DEL get no glyph; the space at 0x20 does, for its advance.
bool wantsGlyph(int code)
{
    return code >= FIRST_PRINTABLE && code != DELETE_CODE;
}

// Renders a glyph (consumed) into a coverage layer.
bool renderLayer(FT_Glyph glyph, Layer& out)
{
    // The final 1 makes FreeType free the source glyph on success and put the bitmap glyph in its
    // place. On failure the source is still ours, so it is released here; either way the caller
    // must not use it again.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1))
    {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bm = bitmap->bitmap;
    out.left = bitmap->left;
    out.top = bitmap->top;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y)
    {
        // Rows are pitch bytes apart, which can differ from the width because of padding.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        // Monochrome bitmaps hold eight pixels a byte, leftmost in the highest bit: x = 10 reads
        // byte 1 shifted right by 5. Both formats end up as one byte a pixel, 0 to 255.
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] =
                bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFF : 0)
                                                    : row[x];
    }
    FT_Done_Glyph(glyph);
    return true;
}

// The shadow: the outlined shape moved by the offset and softened by a
// 3 x 3 box, at the given strength.
Layer shadowOf(const Layer& shape, int dx, int dy, double strength)
{
    // One extra pixel on each side gives the blur room to spread. A positive dy lowers top, so it
    // moves the shadow down. An empty shape still yields a 2 x 2 layer of zeros.
    Layer s;
    s.left = shape.left + dx - 1;
    s.top = shape.top - dy + 1;
    s.width = shape.width + 2;
    s.rows = shape.rows + 2;
    s.coverage.assign(static_cast<size_t>(s.width) * s.rows, 0);
    for (int y = 0; y < s.rows; ++y)
        for (int x = 0; x < s.width; ++x)
        {
            // Sampling goes backwards: the offset is taken off again to find the nine source
            // pixels around the one being written.
            int sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    sum += shape.at(s.left + x + i - dx, s.top - y + j + dy);
            // Nine full pixels sum to 2295, which at strength 0.5 gives 127.5 and is stored as
            // 128; a lone full pixel gives 14.
            s.coverage[static_cast<size_t>(y) * s.width + x] =
                static_cast<uint8_t>(std::lround(sum / 9.0 * strength));
        }
    return s;
}

// The glyph's picture: white fill over the ring over the shadow, composed
// with straight alpha.
void compose(const Layer& fill, const Layer* ring, const Layer* shadow, uint32_t ringRgb, Glyph& g)
{
    // The picture is the union of the layers' rectangles, with right and bottom exclusive. Layers
    // without pixels are left out so that their position alone cannot stretch it.
    int left = fill.left, right = fill.left + fill.width, top = fill.top, bottom = fill.top - fill.rows;
    for (const Layer* l : {ring, shadow})
        if (l && l->width > 0 && l->rows > 0)
        {
            left = std::min(left, l->left);
            right = std::max(right, l->left + l->width);
            top = std::max(top, l->top);
            bottom = std::min(bottom, l->top - l->rows);
        }
    g.left = left;
    g.top = top;
    g.width = std::max(0, right - left);
    g.rows = std::max(0, top - bottom);
    g.rgba.assign(static_cast<size_t>(g.width) * g.rows * BYTES_PER_PIXEL, 0);
    const double ink[3] = {((ringRgb >> 16) & 0xFF) / 255.0, ((ringRgb >> 8) & 0xFF) / 255.0,
                           (ringRgb & 0xFF) / 255.0};
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
        {
            const int px = left + x, py = top - y;
            // Premultiplied "over", from the bottom layer up.
            double a = 0, c[3] = {0, 0, 0};
            // Colours stay multiplied by their alpha while layers are stacked, so the calls must
            // run from shadow to ring to fill.
            auto over = [&](double alpha, const double* colour)
            {
                for (int k = 0; k < 3; ++k)
                    c[k] = colour[k] * alpha + c[k] * (1 - alpha);
                a = alpha + a * (1 - alpha);
            };
            if (shadow)
                over(shadow->at(px, py) / 255.0, ink);
            if (ring)
                over(ring->at(px, py) / 255.0, ink);
            const double white[3] = {1, 1, 1};
            over(fill.at(px, py) / 255.0, white);
            uint8_t* out = &g.rgba[(static_cast<size_t>(y) * g.width + x) * BYTES_PER_PIXEL];
            // Divides the alpha back out. Black ink at 0.5 under white at 0.5 gives c = 0.5 and a
            // = 0.75, stored as colour 170 and alpha 191. A fully transparent pixel becomes white,
            // which avoids dividing by zero.
            for (int k = 0; k < 3; ++k)
                out[k] = a > 0 ? static_cast<uint8_t>(std::lround(std::min(1.0, c[k] / a) * 255)) : WHITE;
            out[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
}

void putInt32(std::vector<uint8_t>& out, size_t at, int32_t value)
{
    // Lowest byte first whatever the host's byte order: 300 becomes 2C 01 00 00, and NO_GLYPH
    // becomes four FF bytes.
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reports the first option out of range. The negated tests for outline and strength also refuse
// NaN, which compares false with everything and would otherwise reach the rounding further on.
bool checkOptions(const BakeOptions& o, std::string& error)
{
    if (o.pixelSize < MIN_PIXEL_SIZE || o.pixelSize > MAX_PIXEL_SIZE)
        error =
            "pixel size must be " + std::to_string(MIN_PIXEL_SIZE) + " to " + std::to_string(MAX_PIXEL_SIZE);
    else if (o.padding < 0 || o.padding > MAX_PADDING)
        error = "padding must be 0 to " + std::to_string(MAX_PADDING);
    else if (o.textureWidth < MIN_TEXTURE_WIDTH || o.textureWidth > MAX_TEXTURE_WIDTH)
        error = "texture width must be " + std::to_string(MIN_TEXTURE_WIDTH) + " to " +
                std::to_string(MAX_TEXTURE_WIDTH);
    else if (!(o.outline >= 0 && o.outline <= MAX_OUTLINE))
        error = "the outline must be 0 to " + std::to_string(static_cast<int>(MAX_OUTLINE)) + " pixels";
    else if (std::abs(o.shadowX) > MAX_SHADOW_OFFSET || std::abs(o.shadowY) > MAX_SHADOW_OFFSET ||
             !(o.shadowStrength >= 0 && o.shadowStrength <= 1))
        error = "the shadow's offset must be within " + std::to_string(MAX_SHADOW_OFFSET) +
                " pixels and its strength 0 to 1";
    else
        return true;
    return false;
}

bool renderGlyphs(const BakeOptions& o, std::vector<Glyph>& glyphs, std::string& error)
{
    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.lib))
    {
        error = "FreeType could not start";
        return false;
    }
    // Declared after ft so that it is destroyed first: a face has to be released before its
    // library.
    FreeTypeFace face;
    if (FT_New_Face(ft.lib, o.fontFile.c_str(), 0, &face.face))
    {
        error = "cannot read the font " + o.fontFile;
        return false;
    }
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(o.pixelSize)))
    {
        error = "the font cannot be set to " + std::to_string(o.pixelSize) + " pixels";
        return false;
    }
    FT_Stroker stroker = nullptr;
    if (o.outline > 0)
    {
        if (FT_Stroker_New(ft.lib, &stroker))
        {
            error = "FreeType cannot make outlines";
            return false;
        }
        // The stroker takes its radius in 1/64 pixel, so an outline of 1.5 is passed as 96.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(o.outline * (1 << FIXED_SHIFT))),
                       FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    // Whole pixels reserved in each advance for the ring: 2 for an outline of 1.5, and 0 without
    // one.
    const int ringRoom = static_cast<int>(std::ceil(o.outline));
    for (int code = 0; code < GLYPHS; ++code)
    {
        uint32_t unicode = Cp1251ToUnicode(static_cast<unsigned char>(code));
        if (!wantsGlyph(code) || unicode == 0)
            continue;
        FT_UInt index = FT_Get_Char_Index(face.face, unicode);
        FT_Glyph shape = nullptr;
        // Index 0 is the font's missing-glyph shape and counts as absent. Embedded bitmaps are
        // turned off because the stroker works on outlines.
        if (index == 0 || FT_Load_Glyph(face.face, index, FT_LOAD_NO_BITMAP) ||
            FT_Get_Glyph(face.face->glyph, &shape))
            continue; // the font lacks it: the code will measure as "?"
        Glyph& g = glyphs[code];
        // Adding 32 before the shift rounds to the nearest pixel: 600/64 is 9.375 and gives 9, or
        // 11 with a ring room of 2.
        g.advance = static_cast<int>((face.face->glyph->advance.x + FIXED_HALF) >> FIXED_SHIFT) + ringRoom;
        Layer fill, ring, shadow;
        FT_Glyph copy = nullptr;
        // Rendering consumes its glyph, so the fill uses a copy and the original stays available
        // for the stroker.
        bool ok = FT_Glyph_Copy(shape, &copy) == 0 && renderLayer(copy, fill);
        // Takes the outer border, a grown version of the shape that the fill later covers in the
        // middle. The stroked glyph replaces shape and renderLayer() frees it; without a stroker,
        // or after a failed fill, shape is released directly.
        if (ok && stroker)
            ok = FT_Glyph_StrokeBorder(&shape, stroker, false, true) == 0 && renderLayer(shape, ring);
        else
            FT_Done_Glyph(shape);
        if (!ok)
            continue;
        // The ring's room is shared out on both sides of the glyph.
        const int shift = ringRoom / 2 + ringRoom % 2;
        // A ring room of 3 moves the ink right by 2 and leaves 1 on the other side. Fill and ring
        // move together to stay aligned, and the shadow is made afterwards so that it follows
        // them.
        for (Layer* l : {&fill, &ring})
            l->left += shift;
        const Layer& outer = stroker ? ring : fill;
        if (o.shadowStrength > 0)
            shadow = shadowOf(outer, o.shadowX, o.shadowY, o.shadowStrength);
        compose(fill, stroker ? &ring : nullptr, o.shadowStrength > 0 ? &shadow : nullptr, o.outlineRgb, g);
        g.present = true;
    }
    // The stroker has no owner object and must go before ft closes the library, so the loop above
    // skips failed glyphs with continue and must not return.
    if (stroker)
        FT_Stroker_Done(stroker);
    if (!glyphs[FALLBACK].present)
    {
        error = "the font has no \"?\", which stands in for missing characters";
        return false;
    }
    return true;
}
// Digits share the widest digit's advance, each centred in it; then every
// advance is rounded up to an even width.
void settleAdvances(const BakeOptions& o, std::vector<Glyph>& glyphs)
{
    if (o.tabularDigits)
    {
        int widest = 0;
        for (int c = '0'; c <= '9'; ++c)
            if (glyphs[c].present)
                widest = std::max(widest, glyphs[c].advance);
        for (int c = '0'; c <= '9'; ++c)
            if (glyphs[c].present)
            {
                // A digit with advance 9 among digits of 12 moves right by 1; the odd pixel of the
                // difference ends up on its right.
                glyphs[c].left += (widest - glyphs[c].advance) / 2;
                glyphs[c].advance = widest;
            }
    }
    // Digits evened out above share one advance, so they are all widened or all left alone and
    // remain tabular. The added pixel falls on the right.
    if (o.evenAdvances)
        for (Glyph& gl : glyphs)
            if (gl.present && gl.advance % 2 != 0)
                ++gl.advance;
}
} // namespace

bool BakeFont(const BakeOptions& o, BakedFont& out, std::string& error)
{
    // The table is filled after the last step that can fail, so a failed bake leaves it empty and
    // WriteBakedFont() turns it down.
    out = BakedFont{};
    if (!checkOptions(o, error))
        return false;
    std::vector<Glyph> g(GLYPHS);
    if (!renderGlyphs(o, g, error))
        return false;
    settleAdvances(o, g);

    // Every cell spans the same band from the highest ink top to the lowest
    // ink bottom, so glyphs drawn from one line top share a baseline.
    int top = 0, bottom = 0;
    // Both limits start at 0, so the band includes the baseline. A highest top of 14 and a lowest
    // bottom of -4 make cells 18 high; glyphs without rows, such as a plain space, have no say.
    for (const Glyph& gl : g)
        if (gl.present && gl.rows > 0)
        {
            top = std::max(top, gl.top);
            bottom = std::min(bottom, gl.top - gl.rows);
        }
    int cellHeight = std::max(1, top - bottom);

    // Shelf packing in code order, with padding around every cell.
    int x = o.padding, y = o.padding;
    for (Glyph& gl : g)
    {
        if (!gl.present)
            continue;
        // Checked before wrapping, because such a glyph would not fit on an empty shelf either:
        // width 20 with padding 2 needs 24.
        if (gl.width + 2 * o.padding > o.textureWidth)
        {
            error = "a glyph is wider than the texture";
            return false;
        }
        // With padding 2 and cells 18 high, shelves start at y = 2, 22, 42. The height below adds
        // one cell and one padding to the last of them, giving 62.
        if (x + gl.width + o.padding > o.textureWidth)
        {
            x = o.padding;
            y += cellHeight + o.padding;
        }
        gl.x = x;
        gl.y = y;
        x += gl.width + o.padding;
        ++out.glyphCount;
    }
    int height = y + cellHeight + o.padding;

    std::vector<uint8_t> rgba(static_cast<size_t>(o.textureWidth) * height * BYTES_PER_PIXEL, 0);
    for (const Glyph& gl : g)
    {
        if (!gl.present)
            continue;
        // Moves the ink down inside its cell to keep the shared baseline: a glyph with top 9 in a
        // band with top 14 starts 5 rows down. It cannot be negative for a glyph with rows, since
        // top is their maximum.
        int rowOffset = top - gl.top;
        for (int r = 0; r < gl.rows; ++r)
            std::copy_n(
                &gl.rgba[static_cast<size_t>(r) * gl.width * BYTES_PER_PIXEL], gl.width * BYTES_PER_PIXEL,
                &rgba[(static_cast<size_t>(gl.y + rowOffset + r) * o.textureWidth + gl.x) * BYTES_PER_PIXEL]);
    }
    if (!EncodePng(rgba, o.textureWidth, height, out.png, error))
        return false;

    // Starting from zeros leaves the eight header bytes after the magic at 0, as well as the other
    // five fields of a missing glyph's record.
    out.vfnt.assign(FILE_SIZE, 0);
    std::copy(MAGIC, MAGIC + sizeof MAGIC, out.vfnt.begin());
    for (int code = 0; code < GLYPHS; ++code)
    {
        size_t at = HEADER_SIZE + static_cast<size_t>(code) * RECORD_SIZE;
        const Glyph& gl = g[code];
        if (!gl.present)
        {
            putInt32(out.vfnt, at, NO_GLYPH);
            continue;
        }
        putInt32(out.vfnt, at, gl.x);
        putInt32(out.vfnt, at + 4, gl.y);
        putInt32(out.vfnt, at + 8, gl.width);
        // The height is the band's, not the glyph's own, to match the cell the ink was placed in
        // above.
        putInt32(out.vfnt, at + 12, cellHeight);
        putInt32(out.vfnt, at + 16, gl.left);
        // The space right of the ink, so that left + width + right equals the advance: 11 - 1 - 8
        // = 2. It is negative when the ink reaches past the advance.
        putInt32(out.vfnt, at + 20, gl.advance - gl.left - gl.width);
    }
    out.textureWidth = o.textureWidth;
    out.textureHeight = height;
    out.lineHeight = cellHeight;
    return true;
}

std::string TexturePathFor(const std::string& vfntPath)
{
    size_t dot = vfntPath.rfind('.');
    return (dot == std::string::npos ? vfntPath : vfntPath.substr(0, dot)) + ".png";
}

namespace
{
bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered bytes and can fail by itself, so its result counts too. It stands
    // first in the condition so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        error = "cannot write " + path;
    return ok;
}
} // namespace

bool WriteBakedFont(const BakedFont& font, const std::string& vfntPath, std::string& error)
{
    if (font.vfnt.size() != FILE_SIZE || font.png.empty())
    {
        error = "nothing baked to write";
        return false;
    }
    // A last dot inside a folder name would cut the path there: "fonts.v2/main" would put its
    // texture at "fonts.png". Such a path is refused before anything is written.
    const size_t slash = vfntPath.find_last_of('/'), dot = vfntPath.rfind('.');
    if (dot != std::string::npos && slash != std::string::npos && dot < slash)
    {
        error = "the game would look for the texture of " + vfntPath + " at " + TexturePathFor(vfntPath) +
                ": give the font file an extension or a folder without a dot";
        return false;
    }
    // The texture is written only once the table has been stored.
    return writeWhole(vfntPath, font.vfnt, error) && writeWhole(TexturePathFor(vfntPath), font.png, error);
}
} // namespace fontbake
