// Saves a frame read back from the device (ARGB, w x h) as
// <TIDEWANDER_SHOTS>/<name>.png when that names a folder, so a person can
// look at what a test drew; does nothing otherwise. Answers false only when
// the picture could not be encoded.
#pragma once
#include "PngWriter.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support
{
inline bool SaveFrameShot(const std::string& name, const std::vector<uint32_t>& argb, int w, int h)
{
    const char* folder = std::getenv("TIDEWANDER_SHOTS");
    if (!folder || !*folder)
        return true;
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i)
    {
        rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
        rgba[i * 4 + 3] = 0xFF;
    }
    std::vector<uint8_t> png;
    std::string error;
    if (!fontbake::EncodePng(rgba, w, h, png, error))
        return false;
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return true;
}
} // namespace testing_support
