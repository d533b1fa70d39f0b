// The story comics and the main menu's help pages: the paper tile
// "comix0.jpg", the comic pages "comix1.jpg" to "comix7.jpg" with pale room
// for their captions, the captions themselves ("Intro_00" ...) and the help
// pages "help_page_01.png" and "help_page_02.png". They paint the scene's
// own backdrops and characters, so they run after those families and after
// the fonts, whose caption font they measure.
#pragma once
#include "DataTree.h"
#include "ResourceScript.h"

void drawComics(DataTree& tree, ResourceScript& script);
void drawMenuHelpPages(DataTree& tree, ResourceScript& script);
