#include "vbmTransform.h"

vbmTransform::vbmTransform()
{
    MatrixIdentity(translation);
    MatrixIdentity(rotation);
    MatrixIdentity(scale);
    MatrixIdentity(world);
}

void vbmTransform::SetPosition(float x, float y, float z)
{
    translation[3][0] = x;
    translation[3][1] = y;
    translation[3][2] = z;
    translation[3][3] = 1.0f;
}

void vbmTransform::SetRotation(float newYaw, float newPitch, float newRoll)
{
    yaw = newYaw;
    pitch = newPitch;
    roll = newRoll;
    MatrixRotationYawPitchRoll(yaw, pitch, roll, rotation);
}

void vbmTransform::SetScale(float x, float y, float z)
{
    scale[0][0] = x;
    scale[1][1] = y;
    scale[2][2] = z;
    scale[3][3] = 1.0f;
}

const float* vbmTransform::GetMatrix()
{
    MatrixMultiply(scale, rotation, world);
    MatrixMultiply(world, translation, world);
    return &world[0][0];
}
