// Writes the curve particle system's ".psfv" file: the header switches, the
// curve records in file order and the mask and path names. Version 11 is what
// the game's data uses; version 10 (points as 64-bit floats) and other
// versions (no curve data) can be written to exercise the reader.
#pragma once
#include "ParticleFileLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace particlewriters
{
struct CurvePoint
{
    float value;
    float time; // fraction of the life the curve runs over
};

struct CurveDescription
{
    uint8_t flag = 0;               // nonzero: runs over each particle's life
    std::vector<CurvePoint> points; // written as they are (an empty list is a count of 0)
};

struct ColorPoint
{
    uint32_t color; // 0x00RRGGBB
    float time;
};

struct ColorCurveDescription
{
    uint8_t flag = 0;
    std::vector<ColorPoint> points;
};

struct PsfvDescription
{
    uint16_t version = particlefile::psfv::kVersionFloats;
    uint8_t blend = 0;
    int16_t frame = 0;
    uint8_t immortal = 0;
    float duration = 0; // seconds of one run; -1 = endless
    uint8_t loop = 0;
    int16_t maxParticles = 0;
    uint8_t area = 0;
    uint8_t motion = 0;
    uint8_t directionCount = 0; // not written in version 10
    // Indexed by particlefile::psfv::Curve; the colour entry is `color`.
    CurveDescription curves[particlefile::psfv::CURVE_COUNT];
    ColorCurveDescription color;
    std::string maskName, pathName;

    CurveDescription& operator[](particlefile::psfv::Curve curve) { return curves[curve]; }
};

// One point at time 0: what a curve that does not change holds.
CurveDescription Constant(float value, uint8_t flag = 0);

// Throws std::invalid_argument when a count or a name does not fit its
// length byte (255).
std::vector<uint8_t> EncodePsfv(const PsfvDescription& description);
} // namespace particlewriters
