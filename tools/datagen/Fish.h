// The fish of the undersea scene: low-poly skinned ".vbm" models whose body,
// tail and fins hang on a three-joint chain (root, mid body, tail) that wags
// round a seamless loop, each with its skin painted from the side.
#pragma once
#include "DataTree.h"

#include <string>
#include <vector>

// The models' names as the scene script's FISH entries give them: each is
// "data/<name>.vbm" with its texture "data/<name>.png", the material's name.
const std::vector<std::string>& fishModelNames();

// Adds every fish model and its texture to the tree.
void buildFishModels(DataTree& tree);
