// The colour curve of a curve particle system.
#include "vornParticleColorCurve.h"

namespace
{
void Bytes(uint32_t color, float rgb[3])
{
    rgb[0] = vornParticleColorCurve::Red(color);
    rgb[1] = vornParticleColorCurve::Green(color);
    rgb[2] = vornParticleColorCurve::Blue(color);
}

// Moves rgb from the colour of `from` towards that of `to` over `span`
// seconds; a span of no length is left to the jump.
void Grow(uint32_t from, uint32_t to, float span, float dt, float rgb[3])
{
    if (span == 0.0f)
        return;
    float a[3], b[3];
    Bytes(from, a);
    Bytes(to, b);
    // Linear growth, added step by step: red going from 0 to 200 over 2 seconds gains 50 in a step
    // of 0.5.
    for (int i = 0; i < 3; ++i)
        rgb[i] += dt * (b[i] - a[i]) / span;
}
} // namespace

// Leaves the running colour black; it takes the point's colour only at the next Reset.
void vornParticleColorCurve::SetSingle(uint32_t color)
{
    points[0] = {color, 0.0f};
    segment = 0;
    count = 1;
    flag = 0;
    red = green = blue = 0;
}

void vornParticleColorCurve::Reset()
{
    segment = 0;
    float rgb[3];
    Bytes(points[0].color, rgb);
    red = rgb[0];
    green = rgb[1];
    blue = rgb[2];
}

void vornParticleColorCurve::StepSystem(float age, float duration, float dt)
{
    if (segment + 1 >= count)
        return;
    const Point& current = points[segment];
    const Point& next = points[segment + 1];
    float rgb[3] = {red, green, blue};
    // Point times are fractions of the duration: time 0.5 in a 4 second run is reached at age 2.
    // One call passes at most one point, and landing on it takes its exact colour, which drops any
    // error the growth gathered.
    if (next.time * duration <= age)
    {
        ++segment;
        Bytes(next.color, rgb);
    }
    else
        Grow(current.color, next.color, (next.time - current.time) * duration, dt, rgb);
    red = rgb[0];
    green = rgb[1];
    blue = rgb[2];
}

// Steps like StepSystem, but segment and colour are the caller's, so many particles can share one
// curve. Point times scale with the particle's life.
void vornParticleColorCurve::StepParticle(uint8_t& particleSegment, float rgb[3], float age, float life,
                                          float dt) const
{
    if (count <= 1 || particleSegment + 1 >= count)
        return;
    const Point& current = points[particleSegment];
    const Point& next = points[particleSegment + 1];
    if (next.time * life <= age)
    {
        ++particleSegment;
        Bytes(next.color, rgb);
        return;
    }
    Grow(current.color, next.color, (next.time - current.time) * life, dt, rgb);
}
