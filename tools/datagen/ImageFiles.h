// Encoding drawn pictures as the image files the game loads: PNG with straight
// alpha and no time or colour-space chunks, its transparent pixels coloured
// like the edges beside them, and baseline JPEG. The same pixels always give
// the same bytes.
#pragma once
#include "DataTree.h"

#include <cairo.h>

// Pixels as the game's textures hold them: ARGB, alpha in the top byte,
// straight (not premultiplied), row 0 at the top.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(at(x, y) >> 24); }
};

// Reads back a cairo ARGB32 or RGB24 image surface as straight ARGB.
Pixels pixelsOf(cairo_surface_t* surface);

// Colours the transparent pixels like the visible ones nearest to them, as
// every PNG the generator writes has it done (see fontbake::BleedEdges).
void bleedEdges(Pixels& pixels);

Bytes encodePng(const Pixels& pixels);
Bytes encodeJpeg(const Pixels& pixels, int quality);
Bytes encodePng(cairo_surface_t* surface);
Bytes encodeJpeg(cairo_surface_t* surface, int quality);

// Decoding for the generator's own checks and its tests; false on bad data.
bool decodePng(const Bytes& file, Pixels& out);
bool decodeJpeg(const Bytes& file, Pixels& out);
