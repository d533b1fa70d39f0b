// Image files built by the decoder tests themselves: PNGs and JPEGs written
// with libpng and libjpeg, PNG chunks assembled by hand (for headers no
// writer would produce), and byte-exact BMP, TGA, PPM, HDR, DDS and PFM.
#pragma once
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fixtures
{
using Bytes = std::vector<uint8_t>;

inline void append(Bytes& out, std::initializer_list<uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}
inline void append(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}
inline void append(Bytes& out, const Bytes& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}
inline void putLe16(Bytes& out, uint32_t v)
{
    append(out, {uint8_t(v), uint8_t(v >> 8)});
}
inline void putLe32(Bytes& out, uint32_t v)
{
    append(out, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}
inline void putBe32(Bytes& out, uint32_t v)
{
    append(out, {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}
inline void setLe32(Bytes& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.at(at + i) = uint8_t(v >> (8 * i));
}

// ---- PNG written by libpng ------------------------------------------------
struct PngLayout
{
    uint32_t width = 1;
    uint32_t height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    Bytes rows;                     // height rows, each packed as PNG stores it
    std::vector<png_color> palette; // palette images only
    Bytes paletteAlpha;             // tRNS for a palette image
    int transparentGrey = -1;       // tRNS for a grey image
    double fileGamma = 0.0;         // non-zero writes a gAMA chunk
};

inline Bytes encodePng(const PngLayout& layout)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the fixture");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n)
        {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
    if (layout.transparentGrey >= 0)
    {
        png_color_16 grey{};
        grey.gray = png_uint_16(layout.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    if (layout.fileGamma > 0.0)
        png_set_gAMA(png, info, layout.fileGamma);
    png_write_info(png, info);
    const size_t rowBytes = layout.rows.size() / layout.height;
    std::vector<png_bytep> rows(layout.height);
    for (uint32_t y = 0; y < layout.height; ++y)
        rows[y] = const_cast<png_bytep>(layout.rows.data() + y * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- PNG assembled chunk by chunk (any header, right or wrong) ------------
inline void pngChunk(Bytes& out, const char* type, const Bytes& payload)
{
    putBe32(out, uint32_t(payload.size()));
    Bytes body(type, type + 4);
    append(body, payload);
    append(out, body);
    putBe32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

inline Bytes deflateBytes(const Bytes& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return out;
}

// An 8-bit RGB PNG whose header says width x height and whose IDAT holds
// the given zlib stream.
inline Bytes handmadePng(uint32_t width, uint32_t height, const Bytes& zlibStream)
{
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    putBe32(ihdr, width);
    putBe32(ihdr, height);
    append(ihdr, {8, 2, 0, 0, 0});
    pngChunk(out, "IHDR", ihdr);
    pngChunk(out, "IDAT", zlibStream);
    pngChunk(out, "IEND", {});
    return out;
}

// A one-bit greyscale PNG of width x height, every pixel black. The rows are
// deflated one at a time, so a picture of any size is made without holding
// its raw rows.
inline Bytes oneBitBlackPng(uint32_t width, uint32_t height)
{
    Bytes row(1 + (width + 7) / 8, 0); // filter byte "none", then the bits
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    Bytes zlibStream;
    uint8_t chunk[1 << 16];
    for (uint32_t y = 0; y <= height; ++y)
    {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        do
        {
            z.next_out = chunk;
            z.avail_out = sizeof chunk;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            zlibStream.insert(zlibStream.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    putBe32(ihdr, width);
    putBe32(ihdr, height);
    append(ihdr, {1, 0, 0, 0, 0}); // 1 bit, grey
    pngChunk(out, "IHDR", ihdr);
    pngChunk(out, "IDAT", zlibStream);
    pngChunk(out, "IEND", {});
    return out;
}

// ---- JPEG written by libjpeg ----------------------------------------------
struct JpegLayout
{
    int width = 16;
    int height = 16;
    int components = 3; // 1 grey, 3 RGB, 4 CMYK
    Bytes samples;      // width * height * components, top row first
    int quality = 100;
    bool progressive = false;
    bool fullChroma = true; // no subsampling
};

inline Bytes encodeJpeg(const JpegLayout& layout)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(layout.width);
    cinfo.image_height = JDIMENSION(layout.height);
    cinfo.input_components = layout.components;
    cinfo.in_color_space = layout.components == 1   ? JCS_GRAYSCALE
                           : layout.components == 3 ? JCS_RGB
                                                    : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, layout.quality, TRUE);
    if (layout.fullChroma)
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (layout.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t(layout.width) * layout.components;
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(layout.samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

// Offset of the first byte after a JPEG marker's two bytes (FF xx).
inline size_t findJpegMarker(const Bytes& jpeg, uint8_t marker)
{
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i + 2;
    throw std::runtime_error("marker not found");
}

// The JPEG with its frame header (marker 0xC0 baseline, 0xC2 progressive)
// changed to claim side x side pixels; the scans stay as they were.
inline Bytes jpegClaiming(Bytes jpeg, uint8_t frameMarker, uint16_t side)
{
    const size_t height = findJpegMarker(jpeg, frameMarker) + 3; // past the length and the precision
    for (size_t at : {height, height + 2})
    {
        jpeg.at(at) = uint8_t(side >> 8);
        jpeg.at(at + 1) = uint8_t(side);
    }
    return jpeg;
}

// ---- BMP: BITMAPFILEHEADER + BITMAPINFOHEADER -----------------------------
// rows: as stored (bottom-up unless topDown), each padded to 4 bytes.
inline Bytes bmp(int32_t width, int32_t height, uint16_t bitCount, const Bytes& palette, const Bytes& rows,
                 bool topDown = false)
{
    Bytes out = {'B', 'M'};
    const uint32_t offset = 14 + 40 + uint32_t(palette.size());
    putLe32(out, offset + uint32_t(rows.size()));
    putLe32(out, 0);
    putLe32(out, offset);
    putLe32(out, 40);
    putLe32(out, uint32_t(width));
    putLe32(out, uint32_t(topDown ? -height : height));
    putLe16(out, 1);
    putLe16(out, bitCount);
    putLe32(out, 0); // BI_RGB
    putLe32(out, uint32_t(rows.size()));
    putLe32(out, 2835);
    putLe32(out, 2835);
    putLe32(out, uint32_t(palette.size() / 4));
    putLe32(out, 0);
    append(out, palette);
    append(out, rows);
    return out;
}

// ---- TGA: 18-byte header, no id, no colour map, no footer -----------------
inline Bytes tga(uint8_t imageType, uint16_t width, uint16_t height, uint8_t bitsPerPixel, uint8_t descriptor,
                 const Bytes& data)
{
    Bytes out = {0, 0, imageType, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    putLe16(out, width);
    putLe16(out, height);
    append(out, {bitsPerPixel, descriptor});
    append(out, data);
    return out;
}

// ---- DDS: "DDS " + 124-byte header ----------------------------------------
constexpr uint32_t kDdsAlphaPixels = 0x1, kDdsAlpha = 0x2, kDdsFourCc = 0x4, kDdsRgb = 0x40,
                   kDdsLuminance = 0x20000;

inline Bytes dds(uint32_t width, uint32_t height, uint32_t formatFlags, const char* fourCc, uint32_t bitCount,
                 uint32_t r, uint32_t g, uint32_t b, uint32_t a, const Bytes& data)
{
    Bytes out = {'D', 'D', 'S', ' '};
    putLe32(out, 124);
    putLe32(out, 0x1007); // caps, height, width, pixel format
    putLe32(out, height);
    putLe32(out, width);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 1);
    for (int i = 0; i < 11; ++i)
        putLe32(out, 0);
    putLe32(out, 32);
    putLe32(out, formatFlags);
    append(out, fourCc ? Bytes(fourCc, fourCc + 4) : Bytes(4, 0));
    putLe32(out, bitCount);
    putLe32(out, r);
    putLe32(out, g);
    putLe32(out, b);
    putLe32(out, a);
    putLe32(out, 0x1000); // a texture
    for (int i = 0; i < 4; ++i)
        putLe32(out, 0);
    append(out, data);
    return out;
}

inline Bytes dxtFile(uint32_t width, uint32_t height, const char* fourCc, const Bytes& blocks)
{
    return dds(width, height, kDdsFourCc, fourCc, 0, 0, 0, 0, 0, blocks);
}

// ---- PFM ------------------------------------------------------------------
inline Bytes pfm(const std::string& header, const std::vector<float>& values, bool littleEndian)
{
    Bytes out;
    append(out, header);
    for (float f : values)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        littleEndian ? putLe32(out, bits) : putBe32(out, bits);
    }
    return out;
}

inline Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}
} // namespace fixtures
