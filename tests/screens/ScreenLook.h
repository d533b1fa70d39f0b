// Drawing the screens' pieces as the player sees them: a sea-coloured
// background under whatever a test draws, and, when TIDEWANDER_SHOTS names a
// folder, the frame saved there as a PNG picture for a person to look at.
#pragma once
#include "GameDataRig.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace screenlook
{
// The water from the surface down to the sea floor, as the scene shows it.
constexpr uint32 kSurface = 0xFF1B7FA6;
constexpr uint32 kDeep = 0xFF0A2A57;

inline void DrawSea(c_VORN* core)
{
    vornQuad sea{};
    const float xs[4] = {0, 1024, 1024, 0}, ys[4] = {0, 0, 768, 768};
    for (int i = 0; i < 4; ++i)
        sea.v[i] = {xs[i], ys[i], 0.5f, i < 2 ? kSurface : kDeep, 0, 0};
    sea.blend = BLEND_DEFAULT;
    core->DrawQuad(&sea);
}

// Saves the rig's last frame as <TIDEWANDER_SHOTS>/<name>.png, when asked for.
inline void Shot(const testing_support::GameDataRig& rig, const std::string& name)
{
    const char* folder = std::getenv("TIDEWANDER_SHOTS");
    if (!folder || !*folder)
        return;
    std::vector<uint8_t> rgba(rig.pixels.size() * 4);
    for (size_t i = 0; i < rig.pixels.size(); ++i)
    {
        rgba[i * 4 + 0] = static_cast<uint8_t>(rig.pixels[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(rig.pixels[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(rig.pixels[i]);
        rgba[i * 4 + 3] = 0xFF;
    }
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(fontbake::EncodePng(rgba, rig.width, rig.height, png, error)) << error;
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}
} // namespace screenlook
