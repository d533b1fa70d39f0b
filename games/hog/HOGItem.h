// One line of the hidden-object game's list: a name still to be found and
// how many further items of that name remain. Owned by the game's list.
#pragma once
#include <cstdint>

struct HOGItem
{
    static constexpr int NAME_SIZE = 64; // 63 characters and the terminator

    // 0 for a single item; the panel prints the name with extraCount + 1.
    int32_t extraCount = 0;
    char name[NAME_SIZE] = {};
};
