// The whole data generation in one call: every asset family in turn, then
// the resource script, then the generator's own checks of what it wrote.
// Throws std::runtime_error with all problems found. A new family is one
// function called here; the names the code looks up in what it makes are
// declared in data/lookups/ and checked by the data lint (tools/README.md).
#pragma once
#include "DataTree.h"

void generateGameData(DataTree& tree);
