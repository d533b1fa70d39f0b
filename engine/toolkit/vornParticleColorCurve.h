// The colour curve of a curve particle system: up to 50 (colour, time)
// points, colours 0x00RRGGBB (the top byte is ignored; opacity has a curve of
// its own), with the running red, green and blue (0 to 255) of the system's
// run. Held by value inside vornCurveParticleSystem.
#pragma once
#include "ParticleFileLayout.h"

#include <cstdint>

class vornParticleColorCurve
{
public:
    struct Point
    {
        uint32_t color;
        float time;
    };

    void SetSingle(uint32_t color);
    // Back to the first segment: the running colour is the first point's.
    void Reset();
    void StepSystem(float age, float duration, float dt);
    // One step of a particle's own copy: its segment and red, green, blue.
    void StepParticle(uint8_t& particleSegment, float rgb[3], float age, float life, float dt) const;

    static float Red(uint32_t color) { return static_cast<float>((color >> 16) & 0xFF); }
    static float Green(uint32_t color) { return static_cast<float>((color >> 8) & 0xFF); }
    static float Blue(uint32_t color) { return static_cast<float>(color & 0xFF); }

    Point points[particlefile::psfv::kMaxPoints] = {};
    uint8_t segment = 0;
    uint8_t count = 1;
    uint8_t flag = 0;
    float red = 0, green = 0, blue = 0;
};
