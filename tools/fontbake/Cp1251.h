// The game's 8-bit text encoding (Windows-1251: ASCII plus Cyrillic): the
// Unicode code point of each byte, so fonts are baked for exactly the
// characters its texts can hold.
#pragma once
#include <cstdint>

namespace fontbake
{
// The code point of a byte; 0 for the one byte the encoding leaves unused.
uint32_t Cp1251ToUnicode(unsigned char byte);
} // namespace fontbake
