/*
 * Moves pictures between cairo surfaces, PNG and JPEG bytes, and Pixels, whose words hold
 * straight-alpha ARGB with rows from the top. Surfaces pass through pixelsOf, which undoes cairo's
 * premultiplication, before either encoder sees them. Encoders throw std::runtime_error on
 * failure, while decoders return false. Both JPEG directions share one error trap, because libjpeg
 * reports fatal errors through a callback that must not return.
 */
#include "ImageFiles.h"

#include "PngWriter.h"

#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <setjmp.h>
#include <stdexcept>

namespace
{
struct JpegErrorTrap
{
    // Must stay the first member: libjpeg hands back only a pointer to the manager, and jpegFail
    // casts that to the whole trap.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. The jump makes the caller's setjmp
// return 1, so its cleanup branch runs.
void jpegFail(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}
} // namespace

Pixels pixelsOf(cairo_surface_t* surface)
{
    // Finishes pending drawing, so the memory read below is up to date.
    cairo_surface_flush(surface);
    Pixels out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // In cairo's formats without alpha the top byte is undefined, so those pixels are taken as
    // opaque.
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
    {
        // Stride counts bytes and may include padding, so rows are found from it and not from the
        // width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < out.width; ++x)
        {
            uint32_t p = row[x];
            uint32_t a = hasAlpha ? p >> 24 : 0xFF;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Adding a / 2 rounds to nearest: a stored red of 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. Alpha 255 needs no change, and alpha 0 would divide by zero.
            if (a != 0 && a != 0xFF)
            {
                // Cairo keeps colour premultiplied by alpha; the game wants it straight.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            else if (a == 0)
                r = g = b = 0;
            out.argb[static_cast<size_t>(y) * out.width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

namespace
{
// Shifts fix the byte order on any machine: 0x80FF4020 becomes FF 40 20 80.
std::vector<uint8_t> rgbaOf(const Pixels& pixels)
{
    std::vector<uint8_t> rgba(pixels.argb.size() * 4);
    for (size_t i = 0; i < pixels.argb.size(); ++i)
    {
        const uint32_t p = pixels.argb[i];
        rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
    }
    return rgba;
}
} // namespace

void bleedEdges(Pixels& pixels)
{
    // Works on an RGBA copy, then packs the result back. The casts to uint32_t keep the alpha
    // shift out of int's sign bit.
    std::vector<uint8_t> rgba = rgbaOf(pixels);
    fontbake::BleedEdges(rgba, pixels.width, pixels.height);
    for (size_t i = 0; i < pixels.argb.size(); ++i)
        pixels.argb[i] = uint32_t(rgba[i * 4 + 3]) << 24 | uint32_t(rgba[i * 4]) << 16 |
                         uint32_t(rgba[i * 4 + 1]) << 8 | rgba[i * 4 + 2];
}

Bytes encodePng(const Pixels& pixels)
{
    Bytes out;
    std::string error;
    if (!fontbake::EncodePng(rgbaOf(pixels), pixels.width, pixels.height, out, error))
        throw std::runtime_error("cannot encode a picture: " + error);
    return out;
}

// Alpha is dropped without blending, so a transparent pixel is written with whatever colour it
// holds.
Bytes encodeJpeg(const Pixels& pixels, int quality)
{
    jpeg_compress_struct info{};
    JpegErrorTrap trap{};
    // Set before the compressor is created, since creation can already report an error.
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Declared ahead of setjmp so that a jump back does not skip its destructor.
    std::vector<uint8_t> row(static_cast<size_t>(pixels.width) * 3);
    if (setjmp(trap.jump))
    {
        jpeg_destroy_compress(&info);
        free(buffer);
        throw std::runtime_error("libjpeg failed to encode a picture");
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and overwrite other settings, so quality, sampling and
    // coding options come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour: the pictures are stretched on screen, and
    // halved chroma would smear the coral edges.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < pixels.width; ++x)
        {
            uint32_t p = pixels.at(x, y);
            row[x * 3 + 0] = static_cast<uint8_t>(p >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg sets the final buffer and size in jpeg_finish_compress. The buffer is malloc memory
    // that destroying the compressor leaves to the caller.
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

Bytes encodePng(cairo_surface_t* surface)
{
    return encodePng(pixelsOf(surface));
}
Bytes encodeJpeg(cairo_surface_t* surface, int quality)
{
    return encodeJpeg(pixelsOf(surface), quality);
}

// If the header cannot be read, out is left untouched; a later failure empties it.
bool decodePng(const Bytes& file, Pixels& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    image.format = PNG_FORMAT_BGRA; // little-endian memory order of ARGB words
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.argb.assign(static_cast<size_t>(out.width) * out.height, 0);
    // A row stride of 0 means tightly packed rows, which matches argb.
    if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr))
    {
        png_image_free(&image);
        out = Pixels{};
        return false;
    }
    return true;
}

bool decodeJpeg(const Bytes& file, Pixels& out)
{
    jpeg_decompress_struct info{};
    JpegErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegFail;
    std::vector<uint8_t> row;
    // Any fatal libjpeg error below lands here, and out is emptied even if some rows were already
    // decoded.
    if (setjmp(trap.jump))
    {
        jpeg_destroy_decompress(&info);
        out = Pixels{};
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output colour space, so the override must sit between it
    // and the start of decompression.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.argb.assign(static_cast<size_t>(out.width) * out.height, 0);
    row.resize(static_cast<size_t>(out.width) * 3);
    while (info.output_scanline < info.output_height)
    {
        // Taken before the read, which advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out.width; ++x)
            out.argb[static_cast<size_t>(y) * out.width + x] =
                0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
