// The byte layout of the ".vbm" model file: a fixed header, then materials,
// groups, triangles, vertices and joints (each joint followed by its keys).
// The model reader in this folder and the writer in tools/vbmwriter both take
// their offsets and sizes from here, so the two sides cannot drift apart.
// All numbers are little-endian and stored without alignment.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace vbmfile
{
static_assert(std::endian::native == std::endian::little, "the model files are read by plain copies");

// Unaligned little-endian access to one value in a byte buffer.
template <class T> T LoadLE(const uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}
template <class T> void StoreLE(uint8_t* p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

constexpr char kMagic[3] = {'V', 'B', 'M'};
constexpr uint8_t kVersion = 1; // what our writer stores; a reader takes any version

// Header: 80 bytes.
namespace header
{
constexpr uint32_t kMagicAt = 0;      // 3 characters
constexpr uint32_t kVersionAt = 3;    // uint8
constexpr uint32_t kFpsAt = 4;        // float, frames per second
constexpr uint32_t kMaterialsAt = 48; // uint32 counts from here on
constexpr uint32_t kGroupsAt = 52;
constexpr uint32_t kTrianglesAt = 56;
constexpr uint32_t kVerticesAt = 60;
constexpr uint32_t kJointsAt = 64;
constexpr uint32_t kFramesAt = 68;
constexpr uint32_t kSize = 80;
} // namespace header

// Material: 104 bytes.
namespace material
{
constexpr uint32_t kNameAt = 0; // zero-terminated within its 32 bytes
constexpr uint32_t kNameSize = 32;
constexpr uint32_t kAmbientAt = 32; // four floats r, g, b, a each
constexpr uint32_t kDiffuseAt = 48;
constexpr uint32_t kSpecularAt = 64;
constexpr uint32_t kEmissiveAt = 80;
constexpr uint32_t kShininessAt = 96; // float
constexpr uint32_t kSize = 104;
} // namespace material

// Group: this head, then `count` uint16 triangle indices.
namespace group
{
constexpr uint32_t kCountAt = 0;    // uint16
constexpr uint32_t kMaterialAt = 2; // int8, negative = no material
constexpr uint32_t kHeadSize = 4;
constexpr uint32_t kIndexSize = 2;
} // namespace group

// Triangle: 68 bytes.
namespace triangle
{
constexpr uint32_t kFlagsAt = 0;    // uint16, the low byte is kept
constexpr uint32_t kVerticesAt = 2; // three uint16
constexpr uint32_t kNormalsAt = 8;  // three corners of x, y, z floats
constexpr uint32_t kSAt = 44;       // three floats
constexpr uint32_t kTAt = 56;       // three floats
constexpr uint32_t kSize = 68;
} // namespace triangle

// Vertex: 20 bytes.
namespace vertex
{
constexpr uint32_t kPositionAt = 0; // x, y, z floats
constexpr uint32_t kWeightsAt = 12; // three uint8 percentages
constexpr uint32_t kJointsAt = 15;  // four int8, negative = none
constexpr uint32_t kSize = 20;
} // namespace vertex

// Joint: this head, then `keys` keyframes.
namespace joint
{
constexpr uint32_t kParentAt = 0;   // int32, -1 for a root
constexpr uint32_t kRotationAt = 4; // x, y, z floats, radians
constexpr uint32_t kPositionAt = 16;
constexpr uint32_t kKeysAt = 28; // uint16
constexpr uint32_t kHeadSize = 32;
} // namespace joint

// Keyframe: 28 bytes.
namespace key
{
constexpr uint32_t kTimeAt = 0;     // float, seconds
constexpr uint32_t kRotationAt = 4; // x, y, z floats
constexpr uint32_t kPositionAt = 16;
constexpr uint32_t kSize = 28;
} // namespace key
} // namespace vbmfile
