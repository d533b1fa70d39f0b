/*
 * Measures and moves 2D points on a screen whose y grows downwards. MoveTowards takes a direction
 * from HeadingTo and passes it to StepBack, whose subtracted sine and cosine match that heading
 * convention, so the two must change together.
 */
#include "vornVector.h"

#include "InvSqrt.h"

#include <cmath>

namespace
{
constexpr float PI_APPROX = 3.1415927f;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float HEADING_SELF = -1.0f;
constexpr float HEADING_UP = 360.0f;
constexpr float HEADING_DOWN = 180.0f;
} // namespace

float vornVector::HeadingTo(float tx, float ty) const
{
    float dx = tx - x;
    float dy = ty - y;
    if (dx == 0.0f)
    {
        // Straight up or down: the arctangent of an infinite ratio, written
        // out so a negative zero cannot turn "up" into "down".
        if (dy == 0.0f)
            return HEADING_SELF;
        return dy < 0.0f ? HEADING_UP : HEADING_DOWN;
    }
    // The arctangent spans only half a turn, so the target's side picks the half: an offset of (1,
    // -1) gives 180 + 45 + 90 = 315, and (-1, -1) gives 180 - 45 - 90 = 45.
    float h = 180.0f - std::atan(dy / dx) * 180.0f / PI_APPROX;
    return tx >= x ? h + 90.0f : h - 90.0f;
}

float vornVector::DistanceTo(float tx, float ty) const
{
    float dx = tx - x;
    float dy = ty - y;
    return std::sqrt(dx * dx + dy * dy);
}

void vornVector::StepBack(float d, float heading)
{
    float r = heading * DEGREES_TO_RADIANS;
    x = x - std::sin(r) * d;
    y = y - std::cos(r) * d;
}

void vornVector::MoveTowards(float step, float tx, float ty)
{
    if (step < DistanceTo(tx, ty))
    {
        StepBack(step, HeadingTo(tx, ty));
        return;
    }
    x = tx;
    y = ty;
}

vornVector& vornVector::Rotate(float angle)
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Both results need the old x and y, so neither field is written until both are computed.
    float nx = c * x - s * y;
    float ny = s * x + c * y;
    x = nx;
    y = ny;
    return *this;
}

float vornVector::Angle(const vornVector* other) const
{
    if (!other)
        return std::atan2(y, x);
    // With both vectors at unit length, their dot product is the cosine of the angle.
    float a = InvSqrt(x * x + y * y);
    float b = InvSqrt(other->x * other->x + other->y * other->y);
    float ax = x * a, ay = y * a;
    float bx = other->x * b, by = other->y * b;
    // Not clamped: callers get exactly the arccosine of the product.
    return std::acos(ax * bx + ay * by);
}
