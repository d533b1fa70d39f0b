// The data of the hidden-object and the memory game: their pictures, sounds,
// tutorial texts and test levels. Each family draws in the style of Style.h,
// adds its files to the tree and its items to the resource script.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

// The script part and the text part both games' items go to.
constexpr const char* kPuzzlePart = "script/puzzles.vrc";
constexpr const char* kPuzzleHeading = "The hidden-object and memory games";
constexpr const char* kTipPart = "lang/tips.vrc";
constexpr const char* kTipHeading =
    "The tutorial tips of the hidden-object and memory games, in Windows-1251";

// The hidden-object game: the item sprites "hog_anchor" ... "hog_glasses",
// the sail panel "aquaParus", the tutorial tips "HelpHint_30" to
// "HelpHint_32" and the levels "hog_01" and "hog_02" (the tip chime "2.ogg"
// comes with the board's sounds).
void drawHiddenObjectGame(DataTree& tree, ResourceScript& script);

// The memory game: the oyster "oystermini1" with its shadow "oystermini2"
// and opening lid "oysterminiani", its sounds "10.ogg" (it comes up or goes)
// and "11.ogg" (it opens), the tip "HelpHint_20" and the levels "mem_01" and
// "mem_02".
void drawMemoryGame(DataTree& tree, ResourceScript& script);
