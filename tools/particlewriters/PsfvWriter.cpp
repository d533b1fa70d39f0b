// Writes a ".psfv" file in the shared layout.
#include "PsfvWriter.h"

#include <stdexcept>

namespace particlewriters
{
namespace
{
using namespace particlefile;

// Counts and name lengths each take one byte in the file.
constexpr size_t kMaxByteCount = 255;

template <class T> void Put(std::vector<uint8_t>& out, T value)
{
    // The old size is kept as an offset, since resize may move the storage. The type T alone fixes
    // how many bytes are added.
    size_t at = out.size();
    out.resize(at + sizeof value);
    StoreLE(out.data() + at, value);
}

uint8_t CountByte(size_t count)
{
    // Tested before the cast, which would turn 256 into 0.
    if (count > kMaxByteCount)
        throw std::invalid_argument("a curve holds at most 255 points in the file");
    return static_cast<uint8_t>(count);
}

// A float or colour curve: its flag, its count and its points, in 64-bit
// floats for the version that stores doubles.
template <class Curve> void PutCurve(std::vector<uint8_t>& out, const Curve& curve, bool doubles)
{
    out.push_back(curve.flag);
    out.push_back(CountByte(curve.points.size()));
    for (const auto& point : curve.points)
    {
        const auto& [value, time] = point;
        if (doubles)
        {
            // Colours are converted by value too: 0x00FF0000 is stored as 16711680.0. A point
            // takes 16 bytes here and 8 below.
            Put<double>(out, value);
            Put<double>(out, time);
        }
        else
        {
            // The type follows the field, float or uint32_t, so a colour keeps its exact bits.
            Put(out, value);
            Put(out, time);
        }
    }
}

void PutName(std::vector<uint8_t>& out, const std::string& name)
{
    if (name.size() > kMaxByteCount)
        throw std::invalid_argument("a name holds at most 255 characters in the file");
    // The length leaves out the closing zero: "ab" becomes 2, 'a', 'b', 0, and an empty name
    // becomes 0, 0.
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}
} // namespace

CurveDescription Constant(float value, uint8_t flag) { return {flag, {{value, 0.0f}}}; }

std::vector<uint8_t> EncodePsfv(const PsfvDescription& d)
{
    std::vector<uint8_t> out(psfv::HeaderSize(d.version), 0);
    // Points into out, so every header field must be stored before PutCurve or PutName grows the
    // vector and may move it.
    uint8_t* h = out.data();
    std::memcpy(h + psfv::kMagicAt, psfv::kMagic, sizeof psfv::kMagic);
    StoreLE(h + psfv::kVersionAt, d.version);
    h[psfv::kBlendAt] = d.blend;
    StoreLE(h + psfv::kFrameAt, d.frame);
    h[psfv::kImmortalAt] = d.immortal;
    StoreLE(h + psfv::kDurationAt, d.duration);
    h[psfv::kLoopAt] = d.loop;
    StoreLE(h + psfv::kMaxParticlesAt, d.maxParticles);
    h[psfv::kAreaAt] = d.area;
    h[psfv::kMotionAt] = d.motion;
    if (d.version != psfv::kVersionDoubles)
        h[psfv::kDirectionCountAt] = d.directionCount;

    if (psfv::HasCurveData(d.version))
    {
        const bool doubles = d.version == psfv::kVersionDoubles;
        // The enum's order is the record order in the file. A curve the version lacks is skipped
        // whole, without even a zero count.
        for (int c = 0; c < psfv::CURVE_COUNT; ++c)
        {
            auto curve = static_cast<psfv::Curve>(c);
            if (!psfv::CurveInFile(curve, d.version))
                continue;
            if (curve == psfv::CURVE_COLOR)
                PutCurve(out, d.color, doubles);
            else
                PutCurve(out, d.curves[c], doubles);
        }
    }
    PutName(out, d.maskName);
    PutName(out, d.pathName);
    return out;
}
} // namespace particlewriters
