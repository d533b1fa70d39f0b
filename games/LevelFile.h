// The level file format "%s.lvl": LEVEL blocks of entries read with the
// keyword tokenizer, all blocks applied in file order. The one parse of it:
// each game reads with its own keyword set and hands the values to its
// LevelFileHandler; everything else is skipped a token at a time. Static
// functions only; the text lives for the call.
#pragma once
#include "LevelFileHandler.h"

#include <string>

class vornTokenizer;

class LevelFile
{
public:
    // Ball pairs one table holds.
    static constexpr int BALL_TABLE_SIZE = 64;
    // Values of one CELL group.
    static constexpr int CELL_VALUES = 8;

    // The file of a level stem.
    static std::string FileName(const char* stem);

    // Is the keyword code an entry the game of this kind reads? The common
    // entries belong to every game; a kind other than hidden-object or
    // memory reads as match-3, which plays it.
    static bool IsEntryOf(int keyword, int kind);
    // Is it an entry of any game?
    static bool IsEntry(int keyword);

    // Loads the file through the core's file search and parses it, telling
    // the handler first that the file was found; false when there is no such
    // file (then nothing is called).
    static bool Read(const char* fileName, int kind, LevelFileHandler& handler);
    // Parses a text of `length` bytes in place: like every text the game
    // reads, its last byte becomes the terminator.
    static void Parse(const char* name, char* text, int length, int kind, LevelFileHandler& handler);
};
