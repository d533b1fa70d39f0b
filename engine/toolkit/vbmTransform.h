// The world matrix of one drawn model: a scale, a yaw-pitch-roll rotation
// and a translation, multiplied in that order into the matrix the owner
// hands to the device as its world transform. A plain value the owner keeps
// (or builds afresh for every draw).
#pragma once
#include "GfxMatrix.h"

class vbmTransform
{
  public:
    vbmTransform();

    // The translation's fourth row becomes (x, y, z, 1).
    void SetPosition(float x, float y, float z);
    // Keeps the angles (radians) and rebuilds the rotation from them.
    void SetRotation(float yaw, float pitch, float roll);
    // The scale's diagonal becomes (x, y, z, 1).
    void SetScale(float x, float y, float z);
    // world = scale x rotation x translation; answers its 16 floats.
    const float* GetMatrix();

    platform::GfxMatrix translation;
    platform::GfxMatrix rotation;
    platform::GfxMatrix scale;
    platform::GfxMatrix world;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};
