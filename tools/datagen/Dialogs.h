// The shared dialog windows' pictures: each window's face with its title
// plaque and wording, the options' check box and slider knobs, the player
// list's slot marks and the name field's cursor.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kDialogPart = "script/dialogs.vrc";
constexpr const char* kDialogHeading = "Pictures of the shared dialog windows";

// "guiOptions", "guiExit", "guiSkipHOG", "guiNewGame", "guiUsers",
// "guiDelete", "guiEdit", "guiBadName", "guiCheck1", "guiCheck2",
// "guiSliderRed", "guiSliderBlue", "guiNoSelect", "guiSelect" and the
// animation "guiEdCursor".
void drawDialogWindows(DataTree& tree, ResourceScript& script);
