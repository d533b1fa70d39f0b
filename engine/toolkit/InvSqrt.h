// The fast approximate inverse square root the particle loops use in place
// of a square root and a division.
#pragma once

float InvSqrt(float x);
