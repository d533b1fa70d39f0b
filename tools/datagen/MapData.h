// The data of the level map beyond its trail (MapJourney.h): the pearls and
// their glow, the statistics panel's pane and achievement ladders, the
// map's music, the story talk of the map and the panels' texts.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kMapPart = "script/map.vrc";
constexpr const char* kMapHeading = "Pictures of the level map and the statistics panels";

// The textures "pearls" (none, bronze, silver, gold) and "pearls_sel" (the
// glow, 12 frames), the pane "guiAchieve" and the sixteen ladder pictures
// "DolphinGray" .. "TurtleGold".
void drawMapArt(DataTree& tree, ResourceScript& script);
// The music "map".
void synthMapMusic(DataTree& tree, ResourceScript& script);
// The map's story texts "MapDialog_*", the panels' "Top10", "Cups",
// "Achievements", cup names, "HiScores*" and the ladders' "Bonus_*".
void writeMapTexts(ResourceScript& script);
