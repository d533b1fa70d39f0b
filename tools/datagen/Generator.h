// The whole data generation in one call: every asset family in turn, then
// the resource script, then the checks that the game will find everything
// it asks for. Throws std::runtime_error with all problems found.
#pragma once
#include "DataTree.h"

void generateGameData(DataTree& tree);
