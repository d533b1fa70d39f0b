/*
 * Converts Euler angles to matrices and quaternions, chains and applies 3 x 4 transforms, and
 * blends rotations. A keyed rotation goes through EulerToQuaternion, QuaternionSlerp and
 * QuaternionToMatrix, and MatrixConcat then joins the result to other transforms. No state is kept
 * between calls. MatrixRotationYawPitchRoll stands apart: its result is for row vectors, so its
 * elements cannot be mixed with those of a vbmMatrix.
 */
#include "vbmMath.h"

#include <cmath>
#include <numbers>

namespace
{
// Below this, 1 +- cos of the angle between two quaternions counts as zero.
constexpr float SLERP_EPSILON = 1e-8f;
constexpr float HALF_PI = 0.5f * std::numbers::pi_v<float>;

float dot4(const float a[4], const float b[4])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}
} // namespace

void EulerToMatrix(const float angles[3], vbmMatrix m)
{
    float sr = std::sin(angles[0]), cr = std::cos(angles[0]);
    float sp = std::sin(angles[1]), cp = std::cos(angles[1]);
    float sy = std::sin(angles[2]), cy = std::cos(angles[2]);
    m[0][0] = cp * cy;
    m[1][0] = cp * sy;
    m[2][0] = -sp;
    m[0][1] = sr * sp * cy - cr * sy;
    m[1][1] = sr * sp * sy + cr * cy;
    m[2][1] = sr * cp;
    m[0][2] = cr * sp * cy + sr * sy;
    m[1][2] = cr * sp * sy - sr * cy;
    m[2][2] = cr * cp;
    m[0][3] = m[1][3] = m[2][3] = 0.0f;
}

void MatrixConcat(const vbmMatrix a, const vbmMatrix b, vbmMatrix out)
{
    // Built in a local so that out may be the same array as a or b.
    vbmMatrix r;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 4; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
        // The fourth row is not stored and counts as 0 0 0 1, so a's own translation is added to
        // column 3 alone.
        r[i][3] += a[i][3];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = r[i][j];
}

void InverseRotate(const float v[3], const vbmMatrix m, float out[3])
{
    // Copied first so that out may be v itself; writing out[0] would otherwise spoil the next two
    // sums.
    float x = v[0], y = v[1], z = v[2];
    for (int c = 0; c < 3; ++c)
        out[c] = m[0][c] * x + m[1][c] * y + m[2][c] * z;
}

void TransformPoint(const float v[3], const vbmMatrix m, float out[3])
{
    float x = v[0], y = v[1], z = v[2];
    for (int r = 0; r < 3; ++r)
        out[r] = m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3];
}

void InverseTransformPoint(const float v[3], const vbmMatrix m, float out[3])
{
    // The translation comes off before the rotation is undone, the reverse of the order in
    // TransformPoint.
    float moved[3] = {v[0] - m[0][3], v[1] - m[1][3], v[2] - m[2][3]};
    InverseRotate(moved, m, out);
}

// Works on half angles: 90 degrees about z alone gives (0, 0, 0.707, 0.707).
void EulerToQuaternion(const float angles[3], vbmQuaternion q)
{
    float sr = std::sin(angles[0] * 0.5f), cr = std::cos(angles[0] * 0.5f);
    float sp = std::sin(angles[1] * 0.5f), cp = std::cos(angles[1] * 0.5f);
    float sy = std::sin(angles[2] * 0.5f), cy = std::cos(angles[2] * 0.5f);
    q[0] = sr * cp * cy - cr * sp * sy;
    q[1] = cr * sp * cy + sr * cp * sy;
    q[2] = cr * cp * sy - sr * sp * cy;
    q[3] = cr * cp * cy + sr * sp * sy;
}

// Expects a unit quaternion; nothing is normalised here, so another length would distort the
// matrix.
void QuaternionToMatrix(const vbmQuaternion q, vbmMatrix m)
{
    float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0][0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
    m[1][0] = 2.0f * x * y + 2.0f * w * z;
    m[2][0] = 2.0f * x * z - 2.0f * w * y;
    m[0][1] = 2.0f * x * y - 2.0f * w * z;
    m[1][1] = 1.0f - 2.0f * x * x - 2.0f * z * z;
    m[2][1] = 2.0f * y * z + 2.0f * w * x;
    m[0][2] = 2.0f * x * z + 2.0f * w * y;
    m[1][2] = 2.0f * y * z - 2.0f * w * x;
    m[2][2] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

void QuaternionSlerp(const vbmQuaternion p, const vbmQuaternion qIn, float t, vbmQuaternion out)
{
    float q[4] = {qIn[0], qIn[1], qIn[2], qIn[3]};
    float sum[4], diff[4];
    for (int i = 0; i < 4; ++i)
    {
        sum[i] = p[i] + q[i];
        diff[i] = p[i] - q[i];
    }
    // q and -q are the same rotation. Taking the sign nearer to p makes the blend go the shorter
    // way.
    if (dot4(sum, sum) < dot4(diff, diff))
        for (float& c : q)
            c = -c;

    float cosom = dot4(p, q);
    float r[4];
    if (1.0f + cosom > SLERP_EPSILON)
    {
        float sclp, sclq;
        // Equal rotations, or a dot product rounded above 1, take the linear branch, which keeps
        // acos within its range and avoids dividing by a zero sine.
        if (1.0f - cosom > SLERP_EPSILON)
        {
            // From no turn to 90 degrees about z, omega is 45 degrees; at t = 0.5 both scales are
            // 0.541 and the result is a 45 degree turn.
            float omega = std::acos(cosom);
            float sinom = std::sin(omega);
            sclp = std::sin((1.0f - t) * omega) / sinom;
            sclq = std::sin(t * omega) / sinom;
        }
        else
        {
            sclp = 1.0f - t;
            sclq = t;
        }
        for (int i = 0; i < 4; ++i)
            r[i] = sclp * p[i] + sclq * q[i];
    }
    else
    {
        // Opposite quaternions: turn through a quaternion at right angles.
        r[0] = -p[1];
        r[1] = p[0];
        r[2] = -p[3];
        r[3] = p[2];
        float sclp = std::sin((1.0f - t) * HALF_PI);
        float sclq = std::sin(t * HALF_PI);
        for (int i = 0; i < 3; ++i)
            r[i] = sclp * p[i] + sclq * r[i];
    }
    for (int i = 0; i < 4; ++i)
        out[i] = r[i];
}

platform::GfxMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    platform::GfxMatrix r;
    auto& out = r.m;
    // Rz(roll) x Rx(pitch) x Ry(yaw) in the row-vector convention, multiplied
    // out.
    float sy = std::sin(yaw), cy = std::cos(yaw);
    float sp = std::sin(pitch), cp = std::cos(pitch);
    float sr = std::sin(roll), cr = std::cos(roll);
    // Each row is where one axis lands: a yaw of 90 degrees makes the third row (1, 0, 0), so z
    // turns to x.
    out[0][0] = cr * cy + sr * sp * sy;
    out[0][1] = sr * cp;
    out[0][2] = -cr * sy + sr * sp * cy;
    out[0][3] = 0.0f;
    out[1][0] = -sr * cy + cr * sp * sy;
    out[1][1] = cr * cp;
    out[1][2] = sr * sy + cr * sp * cy;
    out[1][3] = 0.0f;
    out[2][0] = cp * sy;
    out[2][1] = -sp;
    out[2][2] = cp * cy;
    out[2][3] = 0.0f;
    out[3][0] = out[3][1] = out[3][2] = 0.0f;
    out[3][3] = 1.0f;
    return r;
}
