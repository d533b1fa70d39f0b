// The credits text "about.txt" the credits screen scrolls: HEADLINE blocks
// of quoted lines, in Windows-1251 like every text the game shows. A line
// longer than the screen's row room stops the generator.
#include "DataTree.h"
#include "Texts.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The credits screen keeps at most this many characters of a row.
constexpr size_t kRowRoom = 63;

struct CreditBlock
{
    const char* headline;
    std::vector<const char*> lines;
};

const std::vector<CreditBlock>& creditBlocks()
{
    static const std::vector<CreditBlock> blocks = {
        {"Tidewander", {"A journey across the sea", "made by the Tidewander team"}},
        {"Game design and programming", {"The Tidewander team"}},
        {"The vorn engine", {"Written by the Tidewander team"}},
        {"Art, music and sound", {"Drawn and played by the Tidewander team", "with its own data generator"}},
        {"Fonts",
         {"Linux Biolinum", "SIL Open Font License / GPL with font exception", "Yanone Kaffeesatz",
          "SIL Open Font License 1.1", "PT Sans", "SIL Open Font License 1.1", "Cantarell",
          "SIL Open Font License 1.1", "Fira Code", "SIL Open Font License 1.1"}},
        {"Libraries",
         {"SDL2 (zlib licence)", "OpenGL / Mesa (MIT licence)", "OpenAL Soft (LGPL 2)",
          "stb_vorbis (public domain / MIT)", "zlib (zlib licence)", "bzip2 (BSD-style licence)",
          "UCL (GPL 2)", "libpng (libpng licence)", "libjpeg (IJG licence)", "cairo (LGPL 2.1 / MPL 1.1)",
          "FreeType (FreeType licence)", "libvorbis (BSD-style licence)"}},
        {"Thank you", {"for playing Tidewander"}},
    };
    return blocks;
}

std::string quoted(const char* utf8)
{
    std::string text = toCp1251(utf8);
    if (text.size() > kRowRoom)
        throw std::runtime_error("about.txt: a credits line is longer than " + std::to_string(kRowRoom) +
                                 " characters: " + text);
    if (text.find('"') != std::string::npos)
        throw std::runtime_error("about.txt: a credits line holds a quote: " + text);
    return "\"" + text + "\"";
}
} // namespace

void writeCredits(DataTree& tree)
{
    std::string text;
    for (const CreditBlock& block : creditBlocks())
    {
        text += "HEADLINE " + quoted(block.headline) + "\n{\n";
        for (const char* line : block.lines)
            text += "    " + quoted(line) + "\n";
        text += "}\n\n";
    }
    tree.add("data/about.txt", text);
}
