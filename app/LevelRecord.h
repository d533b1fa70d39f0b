// One level of the level list: its name, which game plays it, its level
// file stem, four kept numbers and where its pearl lies on the map. A plain
// value, created zeroed; the map screen's level list owns them.
#pragma once
#include "LevelKind.h"

struct LevelRecord
{
    static constexpr int kNameSize = 32;
    static constexpr int kFileSize = 64;

    char name[kNameSize] = {};
    int kind = LEVEL_NONE;
    char file[kFileSize] = {};
    float other[4] = {};
    float pearlX = 0;
    float pearlZ = 0;
};
