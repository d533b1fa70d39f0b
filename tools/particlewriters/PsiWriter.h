// Writes the point particle system's ".psi" record: one 128-byte record with
// the emitter's rates, lives, directions, accelerations, sizes, spins and
// colours. The data generator fills a PsiDescription and saves the bytes.
#pragma once
#include <cstdint>
#include <vector>

namespace particlewriters
{
struct PsiDescription
{
    int32_t emission = 0;  // particles per second
    float lifetime = 0;    // seconds the system emits; -1 = endless
    float lifeMin = 0, lifeMax = 0;
    float direction = 0;   // radians, 0 = straight up
    float spread = 0;      // radians
    bool relative = false; // direction follows the emitter's movement
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialMin = 0, radialMax = 0;
    float tangentialMin = 0, tangentialMax = 0;
    float sizeStart = 0, sizeEnd = 0, sizeVariation = 0;
    float spinStart = 0, spinEnd = 0, spinVariation = 0;
    float colorStart[4] = {}; // r, g, b, a in 0..1; a negative red keeps the sprite's colour
    float colorEnd[4] = {};
    float colorVariation = 0;
    float alphaVariation = 0;
};

std::vector<uint8_t> EncodePsi(const PsiDescription& description);
} // namespace particlewriters
