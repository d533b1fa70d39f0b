// Bakes a TrueType font through FreeType into the game's bitmap font: the
// VFNT file (256 glyph records) and its glyph texture, a PNG of white
// pixels whose alpha is the glyph coverage. Glyphs are made for every
// character of the game's 8-bit text encoding that the font has, "?"
// included; the output bytes depend only on the font, the size and the
// libraries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontbake
{
struct BakeOptions
{
    std::string fontFile; // a TrueType (or other FreeType-readable) font
    int pixelSize = 24;   // the font's nominal size in pixels
    int padding = 2;      // transparent pixels around every glyph cell
    int textureWidth = 512;
};

// The limits a bake accepts.
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 256;
constexpr int MAX_PADDING = 16;
constexpr int MIN_TEXTURE_WIDTH = 64;
constexpr int MAX_TEXTURE_WIDTH = 4096;

struct BakedFont
{
    std::vector<uint8_t> vfnt; // the complete font file
    std::vector<uint8_t> png;  // the glyph texture
    int textureWidth = 0;
    int textureHeight = 0;
    int lineHeight = 0; // every glyph cell's height
    int glyphCount = 0;
};

bool BakeFont(const BakeOptions& options, BakedFont& out, std::string& error);

// The texture's path for a font file's path: the file name's extension
// replaced by ".png" (appended when there is none), in the same folder.
std::string TexturePathFor(const std::string& vfntPath);

// Writes the font file and its texture next to it.
bool WriteBakedFont(const BakedFont& font, const std::string& vfntPath, std::string& error);
} // namespace fontbake
