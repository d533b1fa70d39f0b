/*
 * Builds the complete BMP image in memory, headers first and then the pixel rows, and writes it
 * out in one go. The size fields are computed up front from the padded row length, so they must
 * agree with what the pixel loop appends.
 */
#include "GfxBitmap.h"

#include <cstdio>
#include <vector>

namespace platform
{
namespace
{
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsPerMetre = 2835; // 72 dpi

// Low byte first, as BMP requires, whatever the byte order of the machine.
void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
} // namespace

bool SaveBitmap24(const std::string& path, const uint32_t* argb, int w, int h)
{
    if (!argb || w <= 0 || h <= 0 || path.empty())
        return false;
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes and become 16, so the loop
    // below adds one zero byte.
    uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
    uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<uint8_t> file;
    file.reserve(offset + imageBytes);
    file.push_back('B');
    file.push_back('M');
    put32(file, offset + imageBytes);
    put32(file, 0);
    put32(file, offset);
    put32(file, kInfoHeaderSize);
    put32(file, static_cast<uint32_t>(w));
    put32(file, static_cast<uint32_t>(h)); // positive: rows stored bottom-up
    put16(file, 1);                        // planes
    put16(file, 24);                       // bits per pixel
    put32(file, 0);                        // no compression
    put32(file, imageBytes);
    put32(file, kPixelsPerMetre);
    put32(file, kPixelsPerMetre);
    put32(file, 0);
    put32(file, 0);
    // The source has its top row first and the file its bottom row first, so the rows are walked
    // backwards.
    for (int y = h - 1; y >= 0; --y)
    {
        const uint32_t* row = argb + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x)
        {
            file.push_back(static_cast<uint8_t>(row[x]));       // blue
            file.push_back(static_cast<uint8_t>(row[x] >> 8));  // green
            file.push_back(static_cast<uint8_t>(row[x] >> 16)); // red
        }
        for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowBytes; ++pad)
            file.push_back(0);
    }

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first in the expression so the file is closed even after a short write, and an
    // error while flushing the last bytes also counts as failure.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}
} // namespace platform
