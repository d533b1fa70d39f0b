// The game's pictures, one function per asset family. Each draws in the
// style of Style.h, adds its image files to the tree and its items to the
// resource script.
#pragma once
#include "DataTree.h"
#include "ImageFiles.h"
#include "ResourceScript.h"

// The script part holding the pictures of the application and its GUI.
constexpr const char* kGuiPart = "script/gui.vrc";
constexpr const char* kGuiHeading = "Pictures of the application and its windows";

// The script part holding the match-3 board's pieces and effects.
constexpr const char* kBoardPart = "script/board.vrc";
constexpr const char* kBoardHeading = "The match-3 board: pieces and effects";

// The start-up pictures: "fsdata/splash1.jpg" (the title) and
// "fsdata/splash2.jpg" (the engine's mark), the copies the program entry
// makes of them in "logo", and "logo7.jpg", shown after them.
void drawLogo(DataTree& tree);
// The animated mouse cursor "mainCursor", its hot spot at the tip.
void drawCursor(DataTree& tree, ResourceScript& script);
// "guiLeftEar" and "guiRightEar", the ornaments over the top corners.
void drawEars(DataTree& tree, ResourceScript& script);
// The bubble animation "bubbles" every GUI window's particles draw with.
void drawBubbles(DataTree& tree, ResourceScript& script);
// The crab character's layers ("crab_pancyr", "crab_telo", "crab_eye1",
// "crab_eye2", the mouths "crab_smile1" to "crab_smile3", the blink
// "crab_morganie1", the legs "crab_walk1" and "crab_walk2", the claws
// "crab_claw1" to "crab_claw4"), its puff bubble "bubble" and the puff
// "bubbles1.psi".
void drawCrab(DataTree& tree, ResourceScript& script);
// The heroine's frame-list animations: "orvia0" (hovering, looping, its hot
// spot her hips), "orvia1" (darting in, stepped by the game), "orvia2"
// (picking a pearl up, once) and "orvia3" (carrying it, looping).
void drawHeroine(DataTree& tree, ResourceScript& script);
// The prizes: "HiddenPearl", its "RayGlow", the floor shadow "fish_shadow",
// the picture-carrying bubble sprite "bubbles", the coin "aniMonet" (its
// frames 19 and 20 lying on the sand), the jellyfish "aniMeduza", the chest
// "sunduk" (frame 0 open, frame 1 closed), the "key", the octopus VAF
// "osmi" and the hidden pearl's trail of bubbles "particle4.psfv".
void drawPrizes(DataTree& tree, ResourceScript& script);
// The match-3 pieces in 64-pixel frames, hot spot at the centre: "aniRom"
// (Universal), "aniBox", "rakuska", "aniStar", "seaurchin_black",
// "seaurchin_blue", "seaurchin_violet", "aniUstrica", "bomb", "clock" and
// "groza". The jellyfish, coin, key and chest come with the scene's prizes.
void drawPieces(DataTree& tree, ResourceScript& script);
// The board's effects: the Universal sparkle "aniSplash", the bolt
// "lightning" and its spark "aniLihting", the shine "aniSijanie", the blast
// sprites "bombwave" and "bombglow", the flying gold "sprGold" and
// "sprGoldIce" and the score pop-ups "sprPlus5" and "sprPlus3".
void drawBoardEffects(DataTree& tree, ResourceScript& script);
// The tiles of "aniGmap", the values a level's CELL entries give (tile n
// is frame n - 1): 1..15 the sandstone ledge round the floor, by the sides
// on which floor lies (1 up, 2 right, 4 down, 8 left, added; 15 a block
// with floor all round); 16..19 the ledge's outer corners, for floor only
// diagonally (16 down-right, 17 down-left, 18 up-left, 19 up-right);
// 20..46 props standing where there is no floor; 47 the playable floor.
constexpr int kBoardTileLastSide = 15;
constexpr int kBoardTileFirstCorner = 16;
constexpr int kBoardTileFirstProp = 20;
constexpr int kBoardTileFloor = 47;
// The board's own layers: the tiles "aniGmap", the gold "aniGold" (frame 0
// gold, 1 gold under ice), the stones "aniKamni" (frames 0-1 the shell
// stone's two stages, 2-4 the coin stone's three), the locks "aniChain"
// (one to three), the gold shine "aniBlesk1" (played once at a time), the
// cell highlight "aniSelect" and the chain arrow "aniArrow" (pointing
// right), all looked up by the board at its construction.
void drawBoard(DataTree& tree, ResourceScript& script);
// The undersea scene: its props, weeds, light ("caustic", "sunlight"), the
// vent bubble "ls_bubble", a background per scene family and the scene
// script "aquariums.vma" with every block the game loads.
void drawScenes(DataTree& tree, ResourceScript& script);

// The window icon, which the program compiles in, and the C++ header that
// holds it (the constants kAppIconWidth, kAppIconHeight, kAppIconPixels).
Pixels drawAppIcon();
std::string appIconHeader(const Pixels& icon);
