// Saves a frame read back from the device as <TIDEWANDER_SHOTS>/<name>.png
// when that variable names a folder, so a person can look at what a look
// test drew; does nothing otherwise. Needs the font baker's PNG writer.
#pragma once
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support
{
inline void SaveShot(const std::vector<uint32_t>& pixels, int width, int height, const std::string& name)
{
    const char* folder = std::getenv("TIDEWANDER_SHOTS");
    if (!folder || !*folder)
        return;
    std::vector<uint8_t> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        rgba[i * 4 + 0] = static_cast<uint8_t>(pixels[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
        rgba[i * 4 + 3] = 0xFF;
    }
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(fontbake::EncodePng(rgba, width, height, png, error)) << error;
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}
} // namespace testing_support
