// One float curve of a curve particle system: up to 50 (value, time) points
// that the system follows over its own run or each particle over its life,
// with the running value and slope of the system's run. Held by value inside
// vornCurveParticleSystem.
#pragma once
#include "ParticleFileLayout.h"

#include <cstdint>

class vornParticleCurve
{
public:
    struct Point
    {
        float value, time;
    };

    // One point (value, 0); segment, flag, running value and slope 0.
    void SetSingle(float pointValue);
    // Back to the first segment: value = first point, slope of segment 0.
    void Reset();
    // One step of the system's run (age and duration in seconds).
    void StepSystem(float age, float duration, float dt);
    // One step of a particle's own copy of the curve: its segment and value.
    // `firstBase`, when given, stands for the first point's value as the
    // start of the growth in segment 0 (a particle's start size or spin).
    void StepParticle(uint8_t& particleSegment, float& particleValue, float age, float life, float dt,
                      const float* firstBase = nullptr) const;

    float First() const { return points[0].value; }
    // Change of value per unit of normalised time in segment i; a segment
    // without length is an instant jump, so it has no slope.
    float SegmentSlope(int i) const;

    Point points[particlefile::psfv::kMaxPoints] = {};
    uint8_t segment = 0;
    uint8_t count = 1;
    uint8_t flag = 0;
    float value = 0;
    float slope = 0;
};

// Inline: it runs for every particle and curve in every frame.
inline void vornParticleCurve::StepParticle(uint8_t& particleSegment, float& particleValue, float age,
                                            float life, float dt, const float* firstBase) const
{
    if (count <= 1 || particleSegment + 1 >= count)
        return;
    const Point& current = points[particleSegment];
    const Point& next = points[particleSegment + 1];
    if (next.time * life <= age)
    {
        ++particleSegment;
        particleValue = next.value;
        return;
    }
    float span = (next.time - current.time) * life;
    if (span == 0.0f)
        return;
    float base = (particleSegment == 0 && firstBase) ? *firstBase : current.value;
    particleValue += dt * (next.value - base) / span;
}
