// Encodes 8-bit RGBA pixels as a PNG file in memory with libpng, with fixed
// settings and no time stamp, so the same pixels always give the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontbake
{
// rgba holds width x height pixels of four bytes, rows top to bottom.
bool EncodePng(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& out,
               std::string& error);
} // namespace fontbake
