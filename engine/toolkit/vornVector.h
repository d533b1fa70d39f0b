// A 2D point or vector of floats. Headings are degrees counter-clockwise on
// the screen from "up"; rotations and angles are radians. A plain value type.
#pragma once

struct vornVector
{
    float x = 0.0f;
    float y = 0.0f;

    // Heading from this point to (tx, ty), in (0, 360]: 360 up, 90 left,
    // 180 down, 270 right; -1 when the target is the point itself.
    float HeadingTo(float tx, float ty) const;
    float DistanceTo(float tx, float ty) const;
    // Moves the point d against the heading, which is towards the target
    // when the heading came from HeadingTo.
    void StepBack(float d, float heading);
    // Steps towards the target, landing on it exactly once it is in reach.
    void MoveTowards(float step, float tx, float ty);
    vornVector& Rotate(float angle);
    // With null, the direction of this vector; otherwise the angle between
    // the two vectors.
    float Angle(const vornVector* other) const;
};
