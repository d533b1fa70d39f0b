// Encodes 8-bit RGBA pixels as a PNG file in memory with libpng, with fixed
// settings and no time stamp, so the same pixels always give the same bytes.
// This is the one PNG writer of the tools: the font baker's glyph textures
// and every picture of the data generator go through it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontbake
{
// Gives every fully transparent pixel the colour of its nearest pixels that
// are not, ring by ring outwards (the alpha-weighted mean of the neighbours
// coloured in the rings before), alpha left at 0. Filtered or scaled drawing
// mixes a shape's edge with the pixels beside it; with black there the edge
// shows a dark rim over light backgrounds, with the shape's own colour none.
// A picture without any visible pixel is left as it is.
void BleedEdges(std::vector<uint8_t>& rgba, int width, int height);

// rgba holds width x height pixels of four bytes, rows top to bottom. The
// edges are bled (BleedEdges) before encoding.
bool EncodePng(std::vector<uint8_t> rgba, int width, int height, std::vector<uint8_t>& out,
               std::string& error);
} // namespace fontbake
