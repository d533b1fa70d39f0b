// Writes the spline path file that the curve particle system's spline
// emitter follows: samples per segment, the closed flag, an offset taken off
// every point, and the points to the end of the file.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace particlewriters
{
struct SplinePathDescription
{
    uint32_t samplesPerSegment = 24;
    bool closed = false;
    float offsetX = 0, offsetY = 0; // truncated to whole pixels when read
    std::vector<std::pair<int32_t, int32_t>> points;
};

std::vector<uint8_t> EncodeSplinePath(const SplinePathDescription& description);
} // namespace particlewriters
