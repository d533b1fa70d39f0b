// The texts of the resource script: every text the game shows is written in
// Windows-1251, the 8-bit encoding its fonts are baked for. writeRecordTexts
// adds the defaults the save files take on a first start.
#pragma once
#include "ResourceScript.h"

#include <string>
#include <string_view>

class DataTree;

// UTF-8 to Windows-1251; throws for a character the encoding lacks.
std::string toCp1251(std::string_view utf8);

// The script part that holds the game's texts.
constexpr const char* kTextPart = "lang/texts.vrc";

// The empty-slot player name and the default records: top ten, and the best
// time and score of every level with their holders.
void writeRecordTexts(ResourceScript& script);
// The match-3 board's texts: the praise "Praising_00" to "Praising_04" of
// long chains and the tutorial tips "PuzzleHint_Select" to
// "PuzzleHint_Clock".
void writeBoardTexts(ResourceScript& script);

// The credits text "about.txt": headlines with their lines.
void writeCredits(DataTree& tree);
