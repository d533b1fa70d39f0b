// The byte layouts of the particle files: the point system's ".psi" record,
// the curve system's ".psfv" file and the spline path file of the spline
// emitter. The readers in this folder and the writers in tools/particlewriters
// both take their offsets, sizes and orders from here, so the two sides cannot
// drift apart. All numbers are little-endian and stored without alignment.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace particlefile
{
static_assert(std::endian::native == std::endian::little, "the particle files are read by plain copies");

// Unaligned little-endian access to one value in a byte buffer.
template <class T> T LoadLE(const uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}
template <class T> void StoreLE(uint8_t* p, T value) { std::memcpy(p, &value, sizeof value); }

// ".psi": exactly one 128-byte record. Offsets of its fields.
namespace psi
{
constexpr uint32_t kRecordSize = 128;
constexpr uint32_t kSpriteSlot = 0; // 4 bytes, ignored on reading
constexpr uint32_t kEmission = 4;   // int32, particles per second
constexpr uint32_t kLifetime = 8;   // float, -1 = endless
constexpr uint32_t kLifeMin = 12;
constexpr uint32_t kLifeMax = 16;
constexpr uint32_t kDirection = 20;
constexpr uint32_t kSpread = 24;
constexpr uint32_t kRelative = 28; // uint8, then 3 bytes of padding
constexpr uint32_t kSpeedMin = 32;
constexpr uint32_t kSpeedMax = 36;
constexpr uint32_t kGravityMin = 40;
constexpr uint32_t kGravityMax = 44;
constexpr uint32_t kRadialMin = 48;
constexpr uint32_t kRadialMax = 52;
constexpr uint32_t kTangentialMin = 56;
constexpr uint32_t kTangentialMax = 60;
constexpr uint32_t kSizeStart = 64;
constexpr uint32_t kSizeEnd = 68;
constexpr uint32_t kSizeVariation = 72;
constexpr uint32_t kSpinStart = 76;
constexpr uint32_t kSpinEnd = 80;
constexpr uint32_t kSpinVariation = 84;
constexpr uint32_t kColorStart = 88; // float r, g, b, a
constexpr uint32_t kColorEnd = 104;  // float r, g, b, a
constexpr uint32_t kColorVariation = 120;
constexpr uint32_t kAlphaVariation = 124;
} // namespace psi

// ".psfv": a header, the curve records in the order of `Curve`, two names.
namespace psfv
{
constexpr char kMagic[4] = {'P', 'S', 'F', 'V'};
constexpr uint16_t kVersionDoubles = 10; // points as pairs of 64-bit floats, no direction count
constexpr uint16_t kVersionFloats = 11;  // points as pairs of 32-bit floats

// Header offsets. The direction count is present in every version but 10.
constexpr uint32_t kMagicAt = 0;
constexpr uint32_t kVersionAt = 4;        // uint16
constexpr uint32_t kBlendAt = 6;          // uint8
constexpr uint32_t kFrameAt = 7;          // int16
constexpr uint32_t kImmortalAt = 9;       // uint8
constexpr uint32_t kDurationAt = 10;      // float
constexpr uint32_t kLoopAt = 14;          // uint8
constexpr uint32_t kMaxParticlesAt = 15;  // int16
constexpr uint32_t kAreaAt = 17;          // uint8
constexpr uint32_t kMotionAt = 18;        // uint8
constexpr uint32_t kDirectionCountAt = 19; // uint8

constexpr uint32_t HeaderSize(uint16_t version) { return version == kVersionDoubles ? 19u : 20u; }
constexpr bool HasCurveData(uint16_t version) { return version == kVersionDoubles || version == kVersionFloats; }
// Bytes of one point: value and time (a colour point: colour and time).
constexpr uint32_t PointSize(uint16_t version) { return version == kVersionDoubles ? 16u : 8u; }

// The curve records in file order.
enum Curve : uint8_t
{
    CURVE_LIFE_MIN,
    CURVE_LIFE_MAX,
    CURVE_SPEED_OVER_LIFE,
    CURVE_GRAVITY_MIN,
    CURVE_GRAVITY_MAX,
    CURVE_GRAVITY_OVER_LIFE,
    CURVE_RADIAL_MIN,
    CURVE_RADIAL_MAX,
    CURVE_RADIAL_OVER_LIFE,
    CURVE_TANGENTIAL_MIN,
    CURVE_TANGENTIAL_MAX,
    CURVE_TANGENTIAL_OVER_LIFE,
    CURVE_SIZE,
    CURVE_SIZE_SCALE, // not in version 10
    CURVE_SIZE_VARIATION,
    CURVE_SPIN,
    CURVE_SPIN_VARIATION,
    CURVE_COLOR, // the one colour record
    CURVE_ALPHA,
    CURVE_FRAME_RATE,
    CURVE_EMISSION_RATE,
    CURVE_TURN,
    CURVE_SPREAD,
    CURVE_SPEED_MIN,
    CURVE_SPEED_MAX,
    CURVE_AREA_WIDTH,
    CURVE_AREA_HEIGHT,
    CURVE_RING_ANGLE, // not in version 10
    CURVE_MOTION_RANGE_X,
    CURVE_MOTION_RANGE_Y,
    CURVE_MOTION_ANGLE,
    CURVE_MOTION_SPEED,
    CURVE_COUNT
};

// Version 10 has no size scale and no ring angle; a reader puts these in.
constexpr bool CurveInFile(Curve curve, uint16_t version)
{
    return version != kVersionDoubles || (curve != CURVE_SIZE_SCALE && curve != CURVE_RING_ANGLE);
}
constexpr float kVersion10SizeScale = 1.0f;
constexpr float kVersion10RingAngle = 6.2831855f;

// A curve record: flag byte, point count byte, the points.
constexpr int kMaxPoints = 50;     // points a curve keeps
constexpr int kMaxNameLength = 63; // characters a name keeps
} // namespace psfv

// The spline path file: a header, then points to the end of the file.
namespace splinepath
{
constexpr uint32_t kSamplesAt = 0; // uint32, samples per segment
constexpr uint32_t kClosedAt = 4;  // uint8, nonzero = closed
constexpr uint32_t kOffsetXAt = 5; // float
constexpr uint32_t kOffsetYAt = 9; // float
constexpr uint32_t kHeaderSize = 13;
constexpr uint32_t kPointSize = 8; // int32 x, int32 y
} // namespace splinepath
} // namespace particlefile
