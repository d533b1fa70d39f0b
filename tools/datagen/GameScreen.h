// The data of the game screen: the three level sounds, the level music the
// registration names and the heartbeat, the loss and level-end texts, and
// the match-3 test level the screen registers with.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

// "levelstart.wav" (the start banner rises), "levellose.wav" (a level is
// lost or out of time) and "levelwin.wav" (a level is won or skipped).
void synthLevelSounds(DataTree& tree);
// "test.ogg", an unhurried level tune in loops, and "heart.ogg", the
// heartbeat that replaces it in the last minute of a timed level.
void synthLevelMusic(DataTree& tree);
// "LevelLose", "LevelTime", "Level", "Complete" and "Skipped", spelled in
// "msg_font".
void writeGameScreenTexts(ResourceScript& script);
// "levels/test.lvl": the match-3 level of the stem "test" on a small
// framed board with a row of gold, in the kelp forest, to "test.ogg".
void writeTestLevel(DataTree& tree);
