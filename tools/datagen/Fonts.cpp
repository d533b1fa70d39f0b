// Each font the game names, with the face and size that read well where it
// is drawn on the 1024 x 768 screen. Glyphs are baked white; the game tints
// them with the font's colour.
#include "Fonts.h"

#include "FontBaker.h"
#include "Style.h"

#include <stdexcept>

namespace
{
constexpr const char* kSans = "DejaVuSans.ttf";
constexpr const char* kSansBold = "DejaVuSans-Bold.ttf";
constexpr const char* kSerifBold = "DejaVuSerif-Bold.ttf";
constexpr const char* kMonoBold = "DejaVuSansMono-Bold.ttf";
constexpr int kSmallTexture = 512;
constexpr int kLargeTexture = 1024;
constexpr int kPadding = 2;

struct FontRecipe
{
    const char* name;
    const char* face;
    int pixels;
    int textureWidth;
};

constexpr FontRecipe kFonts[] = {
    // Loading-screen prompts, map captions, credits and the level name.
    {"font4", kSansBold, 30, kSmallTexture},
    // Dialog, panel and hint texts, often drawn at 0.6 to 0.8 of their size.
    {"sevilla_decor", kSerifBold, 30, kSmallTexture},
    // Comic captions and the hidden-object list.
    {"arial_pro", kSans, 22, kSmallTexture},
    // The big falling-letter messages and banners.
    {"msg_font", kSerifBold, 52, kLargeTexture},
    // Score and clock digits in the game bar: even widths, so numbers
    // do not jiggle as they count.
    {"num", kMonoBold, 28, kSmallTexture},
};
} // namespace

void bakeFonts(DataTree& tree, ResourceScript& script)
{
    for (const FontRecipe& recipe : kFonts)
    {
        fontbake::BakeOptions options;
        options.fontFile = std::string(style::kFontFolder) + recipe.face;
        DataTree::noteInput(options.fontFile);
        options.pixelSize = recipe.pixels;
        options.padding = kPadding;
        options.textureWidth = recipe.textureWidth;
        fontbake::BakedFont baked;
        std::string error;
        if (!fontbake::BakeFont(options, baked, error))
            throw std::runtime_error(std::string("cannot bake the font ") + recipe.name + ": " + error);
        const std::string file = std::string(recipe.name) + ".vfnt";
        tree.add("font/" + file, baked.vfnt);
        tree.add("font/" + fontbake::TexturePathFor(file), baked.png);
        script.add(kFontPart, kFontHeading, ResourceItem::makeFont(recipe.name, file));
    }
}
