// The game's particle files, written with the shared particle file writers.
#pragma once
#include "DataTree.h"

// "bubbles4.psfv": the burst of bubbles every GUI window fires when it drops
// in, drawn with the "bubbles" animation.
void writeParticles(DataTree& tree);
