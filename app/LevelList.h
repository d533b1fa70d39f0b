// The level list "level_list.txt": one LEVEL block per level, read in file
// order into LevelRecords, index i being level i. Owned by the map screen,
// which reads it once and looks its records up by level index; it owns the
// records.
#pragma once
#include "LevelRecord.h"

#include <vector>

class c_VORN;

class LevelList
{
public:
    static constexpr const char* kFileName = "level_list.txt";
    // The save records hold this many levels; blocks past it are not kept.
    static constexpr int kMaxLevels = 80;

    // Reads the named file through the core's search folders and replaces
    // the records with its blocks; a missing file changes nothing and
    // answers 0. Answers the number of records.
    int Load(c_VORN* vorn, const char* fileName = kFileName);
    // Replaces the records with the blocks of the text (its last byte is
    // overwritten, as the tokenizer does); answers their number.
    int Read(char* text, int length);

    int Count() const { return static_cast<int>(levels.size()); }
    // Null for an index the list does not hold.
    const LevelRecord* At(int level) const;

private:
    std::vector<LevelRecord> levels;
};
