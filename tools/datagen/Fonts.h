// The game's bitmap fonts, each baked through the font baker from a freely
// licensed face that Debian packages, with a dark outline and shadow baked
// in and a white fill the game tints; the faces' licence texts go into the
// data beside them.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kFontPart = "script/fonts.vrc";
constexpr const char* kFontHeading = "Fonts, baked for Windows-1251 from faces packaged by Debian";

// "font4", "sevilla_decor", "arial_pro", "msg_font" and "num", and for each
// face used "font/<package>-copyright.txt".
void bakeFonts(DataTree& tree, ResourceScript& script);

// The Debian packages the fonts are baked from (the Makefile installs them).
const std::vector<std::string>& fontPackages();
