// The small 3D maths the skinned models rest on: 3 x 4 joint matrices
// (rotation in columns 0..2, translation in column 3, acting on column
// vectors), rotation quaternions (x, y, z, w), and the yaw-pitch-roll
// rotation of the world matrices, which are the device's row-vector 4 x 4
// matrices (translation in the fourth row). Plain functions on values.
#pragma once
#include "GfxMatrix.h"

typedef float vbmMatrix[3][4];
typedef float vbmQuaternion[4];

// The rotation by angles[0] about x, then angles[1] about y, then angles[2]
// about z (radians); the translation column becomes zero.
void EulerToMatrix(const float angles[3], vbmMatrix out);
// a x b: the transform that applies b first, then a.
void MatrixConcat(const vbmMatrix a, const vbmMatrix b, vbmMatrix out);
// v through the transposed rotation part (the inverse of a pure rotation).
void InverseRotate(const float v[3], const vbmMatrix m, float out[3]);
void TransformPoint(const float v[3], const vbmMatrix m, float out[3]);
// The inverse of TransformPoint for a matrix whose rotation part is a pure
// rotation.
void InverseTransformPoint(const float v[3], const vbmMatrix m, float out[3]);

// The same rotation as EulerToMatrix, as a unit quaternion.
void EulerToQuaternion(const float angles[3], vbmQuaternion out);
// Writes the rotation part only; the translation column is left as it was.
void QuaternionToMatrix(const vbmQuaternion q, vbmMatrix m);
// Spherical interpolation from p (t = 0) to q (t = 1), the shorter way round.
void QuaternionSlerp(const vbmQuaternion p, const vbmQuaternion q, float t, vbmQuaternion out);

// Roll about z first, then pitch about x, then yaw about y, each turning
// the way the device's left-handed axes do.
platform::GfxMatrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
