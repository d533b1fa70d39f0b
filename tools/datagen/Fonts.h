// The game's bitmap fonts, baked from DejaVu through the font baker into the
// VFNT files and glyph textures the FONT items of the script name.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kFontPart = "script/fonts.vrc";
constexpr const char* kFontHeading = "Fonts, baked from DejaVu for Windows-1251";

// "font4", "sevilla_decor", "arial_pro", "msg_font" and "num".
void bakeFonts(DataTree& tree, ResourceScript& script);
