// A bitmap font: one texture of glyph pictures and a VFNT file that says
// where each of the 256 character codes sits in it and how much room it
// takes. Text is one byte a character, drawn glyph by glyph, lines split at
// line feeds and aligned one by one. Whoever creates a font deletes it;
// resource fonts belong to the resource manager and are shared.
#pragma once
#include "vornSprite.h"

#include <memory>

enum vornFontAlign
{
    FONT_LEFT = 0,
    FONT_RIGHT = 1,
    FONT_CENTER = 2,
};

class vornFont
{
  public:
    static constexpr int GLYPHS = 256;

    // Reads the VFNT file and the texture of the same name with ".png". A
    // missing, foreign or short file gives an empty font: it measures 0 and
    // draws nothing.
    explicit vornFont(const char* file);
    ~vornFont();
    vornFont(const vornFont&) = delete;
    vornFont& operator=(const vornFont&) = delete;

    // Each applies to the font and every glyph.
    void SetColor(uint32 argb);
    void SetZ(float z);
    void SetBlendMode(int blend);

    // The first line's width, or the widest line's; a code without a glyph
    // counts as "?".
    float GetStringWidth(const char* text, bool widest) const;
    // Draws with y the top of the first line and x the left edge, right edge
    // or centre (align's two low bits). Codes without a glyph draw nothing.
    // Always answers false.
    bool Render(float x, float y, int align, const char* text);
    // Formats printf-style into one buffer shared by all fonts (at most
    // PRINT_BUFFER - 1 characters, the rest cut), then renders it.
    static void Printf(vornFont* font, float x, float y, int align, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    static constexpr int PRINT_BUFFER = 1024;

    // A code's glyph (null when the font has none) and its room before and
    // after, in font pixels; for callers that lay glyphs out themselves.
    const vornSprite* GetGlyph(unsigned char code) const { return glyph[code].get(); }
    float GetPre(unsigned char code) const { return pre[code]; }
    float GetPost(unsigned char code) const { return post[code]; }

    // Set directly by owners.
    float height = 0.0f; // line height: the tallest glyph
    float scale = 1.0f;
    float proportion = 1.0f; // extra horizontal factor
    float rotation = 0.0f;   // radians, each glyph about its top-left
    float tracking = 0.0f;   // extra room after every glyph, font pixels
    float spacing = 1.0f;    // line distance factor

  private:
    float advance(unsigned char code) const;
    float measuredAdvance(unsigned char code) const;
    float lineStart(float x, int align, const char* text) const;
    bool load(const unsigned char* data, uint32 size, const char* file);

    c_VORN* m_vorn;
    vornTexture texture = nullptr;
    std::unique_ptr<vornSprite> glyph[GLYPHS];
    float pre[GLYPHS] = {};
    float post[GLYPHS] = {};
    uint32 color = 0xFFFFFFFF;
    float z = 0.5f;
    int blend = BLEND_DEFAULT;
};
