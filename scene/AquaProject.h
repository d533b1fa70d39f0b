// The floor projection of the scene: a height above the floor and a depth into
// the scene give a screen y and a perspective scale. x is never projected.
#pragma once

// The horizon distance of the scene in force; every loaded block sets it.
extern float AquaHorizon;

// The default horizon, in force until a block sets another.
constexpr float AQUA_DEFAULT_HORIZON = 1100.0f;

// Screen y of (height, depth); *scaleOut, when given, gets the drawing scale.
float AquaProject(float height, float depth, float* scaleOut);
