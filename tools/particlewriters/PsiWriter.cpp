// Writes the ".psi" record field by field at the shared offsets.
#include "PsiWriter.h"

#include "ParticleFileLayout.h"

namespace particlewriters
{
// Returns exactly kRecordSize bytes. Values are stored as given, with no range check, so special
// ones such as a lifetime of -1 pass through unchanged.
std::vector<uint8_t> EncodePsi(const PsiDescription& d)
{
    using namespace particlefile;
    // Zero filling gives any byte without a field below a fixed value, so equal descriptions give
    // equal records.
    std::vector<uint8_t> bytes(psi::kRecordSize, 0);
    uint8_t* p = bytes.data();
    // The explicit type pins this field to four bytes; the calls below take their width from the
    // member's type.
    StoreLE<int32_t>(p + psi::kEmission, d.emission);
    StoreLE(p + psi::kLifetime, d.lifetime);
    StoreLE(p + psi::kLifeMin, d.lifeMin);
    StoreLE(p + psi::kLifeMax, d.lifeMax);
    StoreLE(p + psi::kDirection, d.direction);
    StoreLE(p + psi::kSpread, d.spread);
    p[psi::kRelative] = d.relative ? 1 : 0;
    StoreLE(p + psi::kSpeedMin, d.speedMin);
    StoreLE(p + psi::kSpeedMax, d.speedMax);
    StoreLE(p + psi::kGravityMin, d.gravityMin);
    StoreLE(p + psi::kGravityMax, d.gravityMax);
    StoreLE(p + psi::kRadialMin, d.radialMin);
    StoreLE(p + psi::kRadialMax, d.radialMax);
    StoreLE(p + psi::kTangentialMin, d.tangentialMin);
    StoreLE(p + psi::kTangentialMax, d.tangentialMax);
    StoreLE(p + psi::kSizeStart, d.sizeStart);
    StoreLE(p + psi::kSizeEnd, d.sizeEnd);
    StoreLE(p + psi::kSizeVariation, d.sizeVariation);
    StoreLE(p + psi::kSpinStart, d.spinStart);
    StoreLE(p + psi::kSpinEnd, d.spinEnd);
    StoreLE(p + psi::kSpinVariation, d.spinVariation);
    for (int i = 0; i < 4; ++i)
    {
        // Each channel is a four-byte float, so blue, i = 2, lies 8 bytes past the start of its
        // colour.
        StoreLE(p + psi::kColorStart + 4 * i, d.colorStart[i]);
        StoreLE(p + psi::kColorEnd + 4 * i, d.colorEnd[i]);
    }
    StoreLE(p + psi::kColorVariation, d.colorVariation);
    StoreLE(p + psi::kAlphaVariation, d.alphaVariation);
    return bytes;
}
} // namespace particlewriters
