#include "FontBaker.h"

#include "Cp1251.h"
#include "PngWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace fontbake
{
namespace
{
constexpr int GLYPHS = 256;
constexpr int HEADER_SIZE = 12;
constexpr int RECORD_SIZE = 24;
constexpr int FILE_SIZE = HEADER_SIZE + GLYPHS * RECORD_SIZE;
constexpr char MAGIC[4] = {'V', 'F', 'N', 'T'};
constexpr int32_t NO_GLYPH = -1;
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE_CODE = 0x7F;
constexpr unsigned char FALLBACK = '?';
constexpr int BYTES_PER_PIXEL = 4;
constexpr uint8_t WHITE = 0xFF;
constexpr int FIXED_SHIFT = 6; // FreeType's 26.6 fixed point
constexpr long FIXED_HALF = 32;

struct Glyph
{
    bool present = false;
    int left = 0, top = 0; // bitmap origin against the pen and the baseline
    int width = 0, rows = 0;
    int advance = 0;
    std::vector<uint8_t> coverage; // width x rows
    int x = 0, y = 0;              // cell position in the texture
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

bool wantsGlyph(int code)
{
    return code >= FIRST_PRINTABLE && code != DELETE_CODE;
}

// Copies the rendered bitmap as one coverage byte a pixel.
void takeCoverage(const FT_Bitmap& bm, Glyph& g)
{
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y)
    {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x)
        {
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFF : 0)
                                                            : row[x];
            g.coverage[static_cast<size_t>(y) * g.width + x] = v;
        }
    }
}

void putInt32(std::vector<uint8_t>& out, size_t at, int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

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
    for (int code = 0; code < GLYPHS; ++code)
    {
        uint32_t unicode = Cp1251ToUnicode(static_cast<unsigned char>(code));
        if (!wantsGlyph(code) || unicode == 0)
            continue;
        FT_UInt index = FT_Get_Char_Index(face.face, unicode);
        if (index == 0 || FT_Load_Glyph(face.face, index, FT_LOAD_RENDER))
            continue; // the font lacks it: the code will measure as "?"
        const FT_GlyphSlot slot = face.face->glyph;
        Glyph& g = glyphs[code];
        g.present = true;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = static_cast<int>((slot->advance.x + FIXED_HALF) >> FIXED_SHIFT);
        takeCoverage(slot->bitmap, g);
    }
    if (!glyphs[FALLBACK].present)
    {
        error = "the font has no \"?\", which stands in for missing characters";
        return false;
    }
    return true;
}
} // namespace

bool BakeFont(const BakeOptions& o, BakedFont& out, std::string& error)
{
    out = BakedFont{};
    if (!checkOptions(o, error))
        return false;
    std::vector<Glyph> g(GLYPHS);
    if (!renderGlyphs(o, g, error))
        return false;

    // Every cell spans the same band from the highest ink top to the lowest
    // ink bottom, so glyphs drawn from one line top share a baseline.
    int top = 0, bottom = 0;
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
        if (gl.width + 2 * o.padding > o.textureWidth)
        {
            error = "a glyph is wider than the texture";
            return false;
        }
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
    for (size_t i = 0; i < rgba.size(); i += BYTES_PER_PIXEL)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = WHITE;
    for (const Glyph& gl : g)
    {
        if (!gl.present)
            continue;
        int rowOffset = top - gl.top;
        for (int r = 0; r < gl.rows; ++r)
            for (int c = 0; c < gl.width; ++c)
            {
                size_t at =
                    (static_cast<size_t>(gl.y + rowOffset + r) * o.textureWidth + gl.x + c) * BYTES_PER_PIXEL;
                rgba[at + 3] = gl.coverage[static_cast<size_t>(r) * gl.width + c];
            }
    }
    if (!EncodePng(rgba, o.textureWidth, height, out.png, error))
        return false;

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
        putInt32(out.vfnt, at + 12, cellHeight);
        putInt32(out.vfnt, at + 16, gl.left);
        putInt32(out.vfnt, at + 20, gl.advance - gl.left - gl.width);
    }
    out.textureWidth = o.textureWidth;
    out.textureHeight = height;
    out.lineHeight = cellHeight;
    return true;
}

std::string TexturePathFor(const std::string& vfntPath)
{
    size_t slash = vfntPath.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = vfntPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return vfntPath + ".png";
    return vfntPath.substr(0, dot) + ".png";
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
    return writeWhole(vfntPath, font.vfnt, error) && writeWhole(TexturePathFor(vfntPath), font.png, error);
}
} // namespace fontbake
