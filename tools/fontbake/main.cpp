// fontbake: turns a TrueType font into the game's bitmap font.
//   fontbake <font.ttf> <pixel size> <out.vfnt>
// writes out.vfnt and its texture out.png.
#include "FontBaker.h"

#include <cstdio>
#include <string>

namespace
{
// The program's own name counts as one of them.
constexpr int ARGUMENTS = 4;

// Takes plain decimal digits only, without sign or space, and leaves out unchanged on failure.
// Zero passes, so the range is not settled here.
bool parseSize(const char* text, int& out)
{
    int value = 0;
    const char* p = text;
    if (!*p)
        return false;
    for (; *p; ++p)
    {
        // Testing the value before the next digit is added keeps it from overflowing: 256 may
        // still grow to 2569, but a fifth digit is refused.
        if (*p < '0' || *p > '9' || value > fontbake::MAX_PIXEL_SIZE)
            return false;
        value = value * 10 + (*p - '0');
    }
    out = value;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != ARGUMENTS)
    {
        std::fprintf(stderr, "usage: %s <font.ttf> <pixel size> <out.vfnt>\n", argv[0]);
        return 2;
    }
    fontbake::BakeOptions options;
    options.fontFile = argv[1];
    if (!parseSize(argv[2], options.pixelSize))
    {
        std::fprintf(stderr, "fontbake: '%s' is not a pixel size\n", argv[2]);
        return 2;
    }
    fontbake::BakedFont font;
    std::string error;
    // The second call runs only after a successful bake; either failure leaves its text in error
    // and exits with 1, while wrong arguments exit with 2.
    if (!fontbake::BakeFont(options, font, error) || !fontbake::WriteBakedFont(font, argv[3], error))
    {
        std::fprintf(stderr, "fontbake: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d glyphs, %d x %d texture, line height %d\n", argv[3], font.glyphCount,
                font.textureWidth, font.textureHeight, font.lineHeight);
    return 0;
}
