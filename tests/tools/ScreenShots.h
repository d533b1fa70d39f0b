// Saves what a test drew when TIDEWANDER_SHOTS names a folder, so a person
// can look at it (fonts, art over light and dark grounds); does nothing
// otherwise.
#pragma once
#include "DataTree.h"
#include "PngWriter.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline void saveShotIfAsked(const std::string& name, const std::vector<uint32_t>& argb, int w, int h)
{
    const char* folder = std::getenv("TIDEWANDER_SHOTS");
    if (!folder)
        return;
    std::vector<uint8_t> rgba(argb.size() * 4), png;
    for (size_t i = 0; i < argb.size(); ++i)
    {
        rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
        rgba[i * 4 + 3] = 0xFF;
    }
    std::string error;
    if (!fontbake::EncodePng(rgba, w, h, png, error))
        return;
    std::filesystem::create_directories(folder);
    DataTree::writeIfChanged(std::filesystem::path(folder) / (name + ".png"), png);
}
