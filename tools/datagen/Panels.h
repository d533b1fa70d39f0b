// The data of the game's pop-up panels: the results and help panel's pane,
// the three cups, the sparkle sheet and the sparkle of the results sweep,
// the panel's texts, and the eight help pages of the match-3 game.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

constexpr const char* kPanelPart = "script/panels.vrc";
constexpr const char* kPanelHeading = "Pictures of the results and help panels";

// "guiResult", "CupBronze", "CupSilver", "CupGold" and the sheet of small
// glints "particles.png".
void drawPanels(DataTree& tree, ResourceScript& script);
// "statistic.psi": the sparkle that sweeps over the results as they appear.
void writePanelParticles(DataTree& tree);
// The results panel's labels, record and achievement lines and cup names.
void writePanelTexts(ResourceScript& script);
// "PuzzleHelp01" to "PuzzleHelp08", drawn with the board's own pieces where
// the data already holds them, so run after the board's art.
void drawHelpPages(DataTree& tree, ResourceScript& script);
