/*
 * Builds a world matrix from three parts kept separately. They start as identity because
 * SetPosition and SetScale overwrite only some elements, and changes reach world only through
 * GetMatrix.
 */
#include "vbmTransform.h"

#include "vbmMath.h"

vbmTransform::vbmTransform()
    : translation(platform::GfxMatrix::Identity()), rotation(platform::GfxMatrix::Identity()),
      scale(platform::GfxMatrix::Identity()), world(platform::GfxMatrix::Identity())
{
}

void vbmTransform::SetPosition(float x, float y, float z)
{
    translation.m[3][0] = x;
    translation.m[3][1] = y;
    translation.m[3][2] = z;
    translation.m[3][3] = 1.0f;
}

void vbmTransform::SetRotation(float newYaw, float newPitch, float newRoll)
{
    yaw = newYaw;
    pitch = newPitch;
    roll = newRoll;
    rotation = MatrixRotationYawPitchRoll(yaw, pitch, roll);
}

void vbmTransform::SetScale(float x, float y, float z)
{
    scale.m[0][0] = x;
    scale.m[1][1] = y;
    scale.m[2][2] = z;
    scale.m[3][3] = 1.0f;
}

const float* vbmTransform::GetMatrix()
{
    // Row vectors meet the left factor first: with scale 2 and position 10, x 3 becomes 16.
    world = scale * rotation * translation;
    return world.Data();
}
