// The undersea scene's pictures and its scene script, shared by the files
// that make them: the props the script places (decorations, weeds, shadows,
// vents), the light (caustic band, sun ray), the vent bubble, the
// backgrounds, and the script "aquariums.vma" that puts them together.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Canvas;

// The script part holding the scene's pictures.
constexpr const char* kScenePart = "script/scene.vrc";
constexpr const char* kSceneHeading = "Pictures of the undersea scene";

// A prop sprite as the scene script places it: its size at scale 1 and its
// hot spot (the point that stands on the floor; for weeds the root row).
struct SceneProp
{
    std::string name;
    int w = 0, h = 0;
    double hotX = 0, hotY = 0;
};

// The name of a decoration's twin sprite, drawn mirrored ("rock_big_m").
constexpr const char* kMirroredSuffix = "_m";

// Draws every prop (each decoration with its mirrored twin), the caustic animation "caustic", the sun ray
// "sunlight" and the vent bubble "ls_bubble"; answers the props for placing.
std::vector<SceneProp> drawSceneProps(DataTree& tree, ResourceScript& script);

// One background per scene family, 1024 x 768: the texture items "bg_" +
// family name.
void drawSceneBackdrops(DataTree& tree, ResourceScript& script);

// The text of "aquariums.vma" with every block the game loads.
std::string writeSceneScript(const std::vector<SceneProp>& props);

// The scene prop named like its sprite ("rock_small", "coral_fan",
// "weed_kelp", ...) painted at its own size with its edges sealed, as the
// scene's atlases hold it, its random draws from `seed`; null for a name
// the scene has no prop of. The board's decoration tiles are these props.
std::unique_ptr<Canvas> paintSceneProp(const std::string& name, uint64_t seed);
