// The level map's journey: where the 80 level pearls lie (one winding trail
// across the sea floor, from the near shallows to Orvia's home far away),
// the trail painted on the map's background and the level list that places
// the pearls.
#pragma once
#include "DataTree.h"
#include "LevelsJourney.h"

#include <cairo.h>

#include <vector>

namespace mapjourney
{
constexpr int kLevels = journey::kLevels;
// The horizon of the map's scene block.
constexpr double kHorizon = 1100;

struct PearlPlace
{
    double x = 0;     // scene x, a screen column
    double y = 0;     // screen y of the floor point
    double depth = 0; // scene depth
    double perspective = 1;
};

// The places of the 80 pearls, level 1 first; the generator stops when two
// hover boxes would overlap or a speech above a pearl would leave the
// screen or cover the map bar.
const std::vector<PearlPlace>& pearlPlaces();

// Paints the trail, the pearls' hollows, the landmarks of each stretch of
// the journey and the home at its end over the map's sea floor.
void paintJourney(cairo_t* cr);
} // namespace mapjourney

// "level_list.txt" with its 80 LEVEL blocks and the level files it names.
void writeLevelList(DataTree& tree);
