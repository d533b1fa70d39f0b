/*
 * Builds and combines 4 x 4 matrices for row vectors. The factories start from identity and
 * overwrite the cells they need, while FromArray copies all sixteen floats in row order. Products
 * chain left to right, and TransformPoint leaves w undivided in out[3].
 */
#include "GfxMatrix.h"

#include <cmath>
#include <cstring>

namespace platform
{
GfxMatrix GfxMatrix::Identity()
{
    GfxMatrix r{};
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

GfxMatrix GfxMatrix::Scaling(float sx, float sy, float sz)
{
    GfxMatrix r = Identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

GfxMatrix GfxMatrix::Translation(float tx, float ty, float tz)
{
    GfxMatrix r = Identity();
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

GfxMatrix GfxMatrix::RotationZ(float angle)
{
    GfxMatrix r = Identity();
    float c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

GfxMatrix GfxMatrix::OrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf)
{
    // With l = 0 and r = 640, x = 0 maps to -1 and x = 640 to 2 - 1 = 1. Each pair of bounds must
    // differ, or its divisions are by zero.
    GfxMatrix o = Identity();
    o.m[0][0] = 2.0f / (r - l);
    o.m[1][1] = 2.0f / (t - b);
    o.m[2][2] = 1.0f / (zf - zn);
    o.m[3][0] = (l + r) / (l - r);
    o.m[3][1] = (t + b) / (b - t);
    o.m[3][2] = zn / (zn - zf);
    return o;
}

GfxMatrix GfxMatrix::FromArray(const float values[16])
{
    GfxMatrix r;
    std::memcpy(r.m, values, sizeof r.m);
    return r;
}

GfxMatrix GfxMatrix::operator*(const GfxMatrix& o) const
{
    // Built in a separate matrix, so the operands stay intact even when both are the same object.
    GfxMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

// Compares bytes, not values: 0.0f and -0.0f count as different.
bool GfxMatrix::operator==(const GfxMatrix& o) const { return std::memcmp(m, o.m, sizeof m) == 0; }

void GfxMatrix::TransformPoint(float x, float y, float z, float out[4]) const
{
    for (int j = 0; j < 4; ++j)
        out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
}
} // namespace platform
