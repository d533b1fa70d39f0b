// The level files the generator writes into "levels".
#pragma once
#include "DataTree.h"

#include <string>

// The stem of the match-3 practice level.
constexpr const char* kBoardPracticeLevel = "m3_practice";

// The practice level's text.
std::string boardPracticeLevel();
// Writes "levels/m3_practice.lvl".
void writeBoardLevels(DataTree& tree);
