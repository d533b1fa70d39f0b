// One float curve of a curve particle system.
#include "vornParticleCurve.h"

void vornParticleCurve::SetSingle(float pointValue)
{
    points[0] = {pointValue, 0.0f};
    segment = 0;
    count = 1;
    flag = 0;
    value = 0;
    slope = 0;
}

float vornParticleCurve::SegmentSlope(int i) const
{
    if (i + 1 >= count)
        return 0.0f;
    float span = points[i + 1].time - points[i].time;
    if (span == 0.0f)
        return 0.0f;
    return (points[i + 1].value - points[i].value) / span;
}

void vornParticleCurve::Reset()
{
    segment = 0;
    value = points[0].value;
    slope = SegmentSlope(0);
}

void vornParticleCurve::StepSystem(float age, float duration, float dt)
{
    if (segment + 1 < count && points[segment + 1].time * duration <= age)
    {
        ++segment;
        value = points[segment].value;
        slope = SegmentSlope(segment);
    }
    // A run of no length has nothing to spread the slope over.
    if (segment + 1 < count && duration != 0.0f)
        value += slope / duration * dt;
}
