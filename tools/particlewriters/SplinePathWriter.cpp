// Writes a spline path file in the shared layout.
#include "SplinePathWriter.h"

#include "ParticleFileLayout.h"

namespace particlewriters
{
std::vector<uint8_t> EncodeSplinePath(const SplinePathDescription& d)
{
    using namespace particlefile;
    // The size is fixed up front, so p stays valid throughout. No point count is stored; the
    // file's length implies it.
    std::vector<uint8_t> out(splinepath::kHeaderSize + splinepath::kPointSize * d.points.size(), 0);
    uint8_t* p = out.data();
    StoreLE(p + splinepath::kSamplesAt, d.samplesPerSegment);
    p[splinepath::kClosedAt] = d.closed ? 1 : 0;
    StoreLE(p + splinepath::kOffsetXAt, d.offsetX);
    StoreLE(p + splinepath::kOffsetYAt, d.offsetY);
    uint8_t* at = p + splinepath::kHeaderSize;
    for (const auto& [x, y] : d.points)
    {
        // Coordinates are 32-bit integers, which puts y four bytes after x.
        StoreLE(at, x);
        StoreLE(at + 4, y);
        at += splinepath::kPointSize;
    }
    return out;
}
} // namespace particlewriters
