/*
 * Loads a bitmap font from a fixed-size binary table and draws text with one sprite per glyph, all
 * cut from a single texture. Loading fills the sprites and their side spacings; a character
 * without a record keeps a null sprite, which the other methods test for. Measuring works in
 * unscaled units and applies scale and proportion at the end, and drawing uses the measured width
 * of each line to find where its pen starts.
 */
#include "vornFont.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr char MAGIC[4] = {'V', 'F', 'N', 'T'};
constexpr uint32 HEADER_SIZE = 12;
constexpr uint32 RECORD_SIZE = 24;
constexpr uint32 FILE_SIZE = HEADER_SIZE + vornFont::GLYPHS * RECORD_SIZE; // 6156
constexpr int32_t NO_GLYPH = -1;
constexpr unsigned char FALLBACK = '?';
constexpr int ALIGN_BITS = 3;
constexpr const char* TEXTURE_SUFFIX = ".png";

char s_printBuffer[vornFont::PRINT_BUFFER];

// Assembles a little-endian value byte by byte, whatever the host's byte order: 00 01 00 00 gives
// 256, and four FF bytes give -1, the mark of an absent glyph.
int32_t readInt32(const unsigned char* p)
{
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// The glyph texture: the font's name with everything from its last "." cut
// off, then ".png".
std::string textureNameFor(const char* file)
{
    // Only the last dot counts: "a.b.fnt" becomes "a.b.png".
    std::string name = file;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name + TEXTURE_SUFFIX;
}
} // namespace

vornFont::vornFont(const char* file) : m_vorn(vornCreate(1))
{
    uint32 size = 0;
    void* data = file ? m_vorn->LoadFile(file, &size) : nullptr;
    if (!data)
        return;
    load(static_cast<const unsigned char*>(data), size, file);
    // The bytes can go at once, since load copies the numbers out and keeps no pointer into them.
    m_vorn->FreeFile(data);
}

vornFont::~vornFont()
{
    // The sprites were built on the texture, so they go before it, and the core reference both
    // depend on goes last.
    for (auto& g : glyph)
        g.reset();
    if (texture)
        m_vorn->FreeTexture(texture);
    m_vorn->Release();
}

bool vornFont::load(const unsigned char* data, uint32 size, const char* file)
{
    // A file that is not complete is refused whole rather than read in part.
    if (size < FILE_SIZE || std::memcmp(data, MAGIC, sizeof MAGIC) != 0)
        return false;
    texture = m_vorn->LoadTexture(textureNameFor(file).c_str(), 0, false);
    for (int c = 0; c < GLYPHS; ++c)
    {
        // A record holds six 32-bit values: x, y, width, height, then the space before and after
        // the glyph.
        const unsigned char* r = data + HEADER_SIZE + RECORD_SIZE * c;
        int32_t x = readInt32(r);
        if (x == NO_GLYPH)
            continue;
        float w = static_cast<float>(readInt32(r + 8));
        float h = static_cast<float>(readInt32(r + 12));
        glyph[c] = std::make_unique<vornSprite>(texture, static_cast<float>(x),
                                                static_cast<float>(readInt32(r + 4)), w, h);
        pre[c] = static_cast<float>(readInt32(r + 16));
        post[c] = static_cast<float>(readInt32(r + 20));
        // The tallest glyph sets the line height that Render steps down by.
        if (h > height)
            height = h;
    }
    return true;
}

void vornFont::SetColor(uint32 argb)
{
    // Kept in the font as well as passed on to every sprite that exists.
    color = argb;
    for (auto& g : glyph)
        if (g)
            g->SetColor(argb);
}

void vornFont::SetZ(float newZ)
{
    z = newZ;
    for (auto& g : glyph)
        if (g)
            g->SetZ(newZ);
}

void vornFont::SetBlendMode(int newBlend)
{
    blend = newBlend;
    for (auto& g : glyph)
        if (g)
            g->quad.blend = newBlend;
}

float vornFont::advance(unsigned char c) const
{
    // Needs an existing glyph, which callers check first. Spacings 1 and 2 around a width of 10
    // with tracking 0 give 13.
    return tracking + pre[c] + glyph[c]->srcW + post[c];
}

float vornFont::measuredAdvance(unsigned char c) const
{
    if (glyph[c])
        return advance(c);
    return glyph[FALLBACK] ? advance(FALLBACK) : 0.0f;
}

float vornFont::GetStringWidth(const char* text, bool widest) const
{
    if (!text)
        return 0.0f;
    float best = 0.0f;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (;;)
    {
        float sum = 0.0f;
        for (; *p && *p != '\n'; ++p)
            sum += measuredAdvance(*p);
        // Without widest only the first line counts. For lines of 30 and 50 at scale 2 and
        // proportion 1 the answer is 60, with widest 100.
        if (!widest)
            return sum * scale * proportion;
        if (sum > best)
            best = sum;
        // Skips a whole run of line breaks, so blank lines never enter the comparison.
        while (*p == '\n' || *p == '\r')
            ++p;
        if (!*p)
            return best * scale * proportion;
    }
}

float vornFont::lineStart(float x, int align, const char* text) const
{
    // Only the low two bits choose the alignment; other flags are ignored. Centring a width of 100
    // on x 400 starts the line at 350.
    switch (align & ALIGN_BITS)
    {
    case FONT_RIGHT:
        return x - GetStringWidth(text, false);
    case FONT_CENTER:
        return x - GetStringWidth(text, false) * 0.5f;
    default:
        return x;
    }
}

bool vornFont::Render(float x, float y, int align, const char* text)
{
    if (!text)
        return false;
    // Proportion stretches horizontally only; heights use scale alone.
    float factor = scale * proportion;
    float pen = lineStart(x, align, text);
    for (const char* p = text; *p; ++p)
    {
        // Unsigned, so that bytes above 127 don't become negative indices.
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n')
        {
            y += scale * height * spacing;
            // Each line is aligned anew from the text after the break.
            pen = lineStart(x, align, p + 1);
            continue;
        }
        if (!glyph[c])
            continue;
        float gx = pen + factor * pre[c];
        glyph[c]->RenderTransformed(gx, y, rotation, factor, scale);
        pen = gx + (post[c] + glyph[c]->srcW + tracking) * factor;
    }
    return false;
}

void vornFont::Printf(vornFont* font, float x, float y, int align, const char* format, ...)
{
    if (!font || !format)
        return;
    va_list args;
    va_start(args, format);
    // Longer text is cut to the buffer, which all fonts share, and stays terminated.
    std::vsnprintf(s_printBuffer, sizeof s_printBuffer, format, args);
    va_end(args);
    font->Render(x, y, align, s_printBuffer);
}
