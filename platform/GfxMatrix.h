// A 4 x 4 float matrix in the row-vector layout the engine's drawing code
// is written for (a point is a row vector multiplied from the left, the
// translation sits in the fourth row), with the few constructors it uses.
// A plain value type.
#pragma once

namespace platform
{
struct GfxMatrix
{
    float m[4][4];

    static GfxMatrix Identity();
    static GfxMatrix Scaling(float sx, float sy, float sz);
    static GfxMatrix Translation(float tx, float ty, float tz);
    // Turns around the z axis by `angle` radians.
    static GfxMatrix RotationZ(float angle);
    // Left-handed off-centre orthographic projection onto depth 0..1.
    static GfxMatrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
    static GfxMatrix FromArray(const float values[16]);

    // this x other: `this` acts first on a row vector.
    GfxMatrix operator*(const GfxMatrix& other) const;
    bool operator==(const GfxMatrix& other) const;

    // The point (x, y, z, 1) times this matrix.
    void TransformPoint(float x, float y, float z, float out[4]) const;
    const float* Data() const { return &m[0][0]; }
};
} // namespace platform
