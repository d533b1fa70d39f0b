// Each font the game names, with a face and size chosen for where it is
// drawn on the 1024 x 768 screen: a round, friendly display face for the big
// messages, a condensed one for the panels' number columns, a plain sans for
// running text, a humanist one for titles and captions, and firm even-width
// digits for the score. Glyphs are baked white inside an ink outline and
// shadow, so a tint (red, yellow, green) colours the fill and the text reads
// over pale and deep water alike.
#include "Fonts.h"

#include "FontBaker.h"
#include "Style.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
constexpr int kSmallTexture = 512;
constexpr int kLargeTexture = 1024;
constexpr int kPadding = 2;

// A face and the Debian package that ships it.
struct Face
{
    const char* file;
    const char* package;
};
constexpr Face kCantarellExtraBold = {"/usr/share/fonts/opentype/cantarell/Cantarell-ExtraBold.otf",
                                      "fonts-cantarell"};
constexpr Face kYanoneBold = {"/usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf",
                              "fonts-yanone-kaffeesatz"};
constexpr Face kPtSansBold = {"/usr/share/fonts/truetype/paratype/PTS75F.ttf", "fonts-paratype"};
constexpr Face kBiolinumBold = {"/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf",
                                "fonts-linuxlibertine"};
constexpr Face kFiraCodeBold = {"/usr/share/fonts/truetype/firacode/FiraCode-Bold.ttf", "fonts-firacode"};

struct FontRecipe
{
    const char* name;
    Face face;
    int pixels;
    int textureWidth;
    double outline;
    bool tabularDigits;
};

constexpr FontRecipe kFonts[] = {
    // Loading-screen prompts, map captions, credits and the level name.
    {"font4", kBiolinumBold, 30, kSmallTexture, 2.0, false},
    // Dialog, panel and hint texts, often drawn at 0.55 to 0.85 of their
    // size; the high-score table's columns stand 50 pixels apart at 0.6.
    {"sevilla_decor", kYanoneBold, 32, kSmallTexture, 2.0, true},
    // Comic captions and the hidden-object list.
    {"arial_pro", kPtSansBold, 22, kSmallTexture, 1.5, false},
    // The big falling-letter messages and banners.
    {"msg_font", kCantarellExtraBold, 52, kLargeTexture, 3.0, false},
    // Score and clock digits in the game bar.
    {"num", kFiraCodeBold, 28, kSmallTexture, 2.0, true},
};
// The shadow falls down and a little right, as all light in the game does,
// a pixel for every 16 pixels of size.
constexpr double kShadowPerPixel = 1.0 / 16;
constexpr double kShadowStrength = 0.5;

std::string copyrightOf(const Face& face)
{
    return std::string("/usr/share/doc/") + face.package + "/copyright";
}

Bytes readInput(const std::string& path)
{
    DataTree::noteInput(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

uint32_t rgbOf(style::Rgb c)
{
    auto byte = [](double v) { return static_cast<uint32_t>(v * 255 + 0.5); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
} // namespace

const std::vector<std::string>& fontPackages()
{
    static const std::vector<std::string> packages = []
    {
        std::vector<std::string> out;
        for (const FontRecipe& recipe : kFonts)
            if (std::find(out.begin(), out.end(), recipe.face.package) == out.end())
                out.push_back(recipe.face.package);
        return out;
    }();
    return packages;
}

void bakeFonts(DataTree& tree, ResourceScript& script)
{
    for (const FontRecipe& recipe : kFonts)
    {
        fontbake::BakeOptions options;
        options.fontFile = recipe.face.file;
        DataTree::noteInput(options.fontFile);
        options.pixelSize = recipe.pixels;
        options.padding = kPadding;
        options.textureWidth = recipe.textureWidth;
        options.outline = recipe.outline;
        options.shadowX =
            static_cast<int>(recipe.pixels * kShadowPerPixel * style::kShadowDx / style::kShadowDy + 0.5);
        options.shadowY = static_cast<int>(recipe.pixels * kShadowPerPixel + 0.5);
        options.shadowStrength = kShadowStrength;
        options.outlineRgb = rgbOf(style::kInk);
        options.tabularDigits = recipe.tabularDigits;
        fontbake::BakedFont baked;
        std::string error;
        if (!fontbake::BakeFont(options, baked, error))
            throw std::runtime_error(std::string("cannot bake the font ") + recipe.name + ": " + error +
                                     " (Debian package " + recipe.face.package + ")");
        const std::string file = std::string(recipe.name) + ".vfnt";
        tree.add("font/" + file, baked.vfnt);
        tree.add("font/" + fontbake::TexturePathFor(file), baked.png);
        script.add(kFontPart, kFontHeading, ResourceItem::makeFont(recipe.name, file));
    }
    for (const std::string& package : fontPackages())
    {
        const std::string licence = "font/" + package + "-copyright.txt";
        for (const FontRecipe& recipe : kFonts)
            if (recipe.face.package == package && !tree.has(licence))
                tree.add(licence, readInput(copyrightOf(recipe.face)));
    }
}
