// Bakes a TrueType font through FreeType into the game's bitmap font: the
// VFNT file (256 glyph records) and its glyph texture, a PNG whose fill is
// white (the game tints it with the font's colour) inside an optional dark
// outline and drop shadow baked into the picture, so the text reads over
// light and dark backgrounds alike. Glyphs are made for every character of
// the game's 8-bit text encoding that the font has, "?" included; the output
// bytes depend only on the font, the options and the libraries.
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
    // A dark ring this many pixels wide round every glyph (0: none); the
    // advance grows by as much, so neighbouring rings never cover a fill.
    double outline = 0;
    // A soft shadow of the outlined glyph, offset down and right (pixels);
    // strength 0..1 (0: none).
    int shadowX = 0, shadowY = 0;
    double shadowStrength = 0;
    uint32_t outlineRgb = 0x000000; // the colour of ring and shadow
    // Every advance rounded up to an even number of pixels, so a centred
    // line of any text starts on a whole pixel at scale 1.
    bool evenAdvances = true;
    // The digits 0 to 9 all take the widest digit's advance, each centred
    // in it, so counting numbers do not jiggle.
    bool tabularDigits = false;
};

// The limits a bake accepts.
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 256;
constexpr int MAX_PADDING = 16;
constexpr int MIN_TEXTURE_WIDTH = 64;
constexpr int MAX_TEXTURE_WIDTH = 4096;
constexpr double MAX_OUTLINE = 16;
constexpr int MAX_SHADOW_OFFSET = 16;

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

// The texture's path for a font file's path, by the game's own rule:
// everything from the last "." of the whole path on is replaced by ".png"
// (".png" is appended when there is no dot).
std::string TexturePathFor(const std::string& vfntPath);

// Writes the font file and its texture next to it. Refuses a path whose
// last dot lies in a folder name, where the game would look for the
// texture somewhere else.
bool WriteBakedFont(const BakedFont& font, const std::string& vfntPath, std::string& error);
} // namespace fontbake
