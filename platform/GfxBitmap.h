// Writes pixels as an uncompressed 24-bit BMP file (bottom-up rows, each
// padded to four bytes), the format screenshots are saved in.
#pragma once
#include <cstdint>
#include <string>

namespace platform
{
// argb holds w x h pixels, row 0 at the top; alpha is dropped. False when
// the file cannot be written (a partial file is removed).
bool SaveBitmap24(const std::string& path, const uint32_t* argb, int w, int h);
} // namespace platform
