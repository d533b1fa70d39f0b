// The data of the game widgets: the pictures of every button style, the
// speech dialog's panel, the start banner's signs, the bubbles of the letter
// messages and of the banner, the in-game bar's texts and the level names,
// and the pictures of the map bar and the in-game bar.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kWidgetPart = "script/widgets.vrc";
constexpr const char* kWidgetHeading = "Pictures of the game's buttons, dialog, banner and bars";

// "guiButtonOk1" to "guiButtonUntimed2", "guiDialog", "attention" and "go".
void drawWidgets(DataTree& tree, ResourceScript& script);
// "bubbles2.psfv" (the letters' trails) and "particle3.psfv" (the banner's).
void writeWidgetParticles(DataTree& tree);
// "ClickField", the format "LevelName" and the names "LevelName_01" to "_80".
void writeWidgetTexts(ResourceScript& script);
// "guiMap", "guiMapText", "guiGame", "guiButtonClear", "guiTimeScroll",
// "guiScoreText", "guiTimeText" and the bars' button pictures.
void drawBars(DataTree& tree, ResourceScript& script);

// The level names in the order of the map, for the checks of their length.
int levelNameCount();
const char* levelName(int level); // 1..levelNameCount()
