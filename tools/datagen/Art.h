// The game's pictures, one function per asset family. Each draws in the
// style of Style.h, adds its image files to the tree and its items to the
// resource script.
#pragma once
#include "DataTree.h"
#include "ImageFiles.h"
#include "ResourceScript.h"

// The script part holding the pictures of the application and its GUI.
constexpr const char* kGuiPart = "script/gui.vrc";
constexpr const char* kGuiHeading = "Pictures of the application and its windows";

// The start-up pictures: "fsdata/splash1.jpg" (the title) and
// "fsdata/splash2.jpg" (the engine's mark), the copies the program entry
// makes of them in "logo", and "logo7.jpg", shown after them.
void drawLogo(DataTree& tree);
// The animated mouse cursor "mainCursor", its hot spot at the tip.
void drawCursor(DataTree& tree, ResourceScript& script);
// "guiLeftEar" and "guiRightEar", the ornaments over the top corners.
void drawEars(DataTree& tree, ResourceScript& script);
// The bubble animation "bubbles" every GUI window's particles draw with.
void drawBubbles(DataTree& tree, ResourceScript& script);

// The window icon, which the program compiles in, and the C++ header that
// holds it (the constants kAppIconWidth, kAppIconHeight, kAppIconPixels).
Pixels drawAppIcon();
std::string appIconHeader(const Pixels& icon);
