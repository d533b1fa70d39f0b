// Checks the description, then writes every record field by field at the
// shared offsets.
#include "VbmWriter.h"

#include "VbmFileLayout.h"

#include <cstring>
#include <limits>

namespace vbmwriter
{
namespace
{
// One byte of the name field stays free, so even the longest accepted name is followed by a zero.
constexpr size_t kMaxNameLength = vbmfile::material::kNameSize - 1;
constexpr size_t kMaxCount16 = std::numeric_limits<uint16_t>::max();

// Runs before any byte is written, because the encoder copies names and narrows counts without
// checking them again.
bool fitsTheFile(const VbmDescription& d)
{
    // A zero inside a name would look like its end to a reader that stops at the first zero.
    for (const VbmMaterialDescription& m : d.materials)
        if (m.name.size() > kMaxNameLength || m.name.find('\0') != std::string::npos)
            return false;
    for (const VbmGroupDescription& g : d.groups)
    {
        // 65535 triangles still pass; 65536 would be stored as a count of 0.
        if (g.triangles.size() > kMaxCount16)
            return false;
        for (uint16_t t : g.triangles)
            if (t >= d.triangles.size())
                return false;
    }
    for (const VbmTriangleDescription& t : d.triangles)
        for (uint16_t v : t.vertices)
            if (v >= d.vertices.size())
                return false;
    for (size_t i = 0; i < d.joints.size(); ++i)
    {
        const VbmJointDescription& j = d.joints[i];
        // A parent must come before its child, which rules out cycles and self-parenting: joint 0
        // accepts only -1, joint 2 accepts -1, 0 or 1. The index is cast to a signed type because
        // in an unsigned comparison -1 would become a huge number and every root would be refused.
        if (j.keys.size() > kMaxCount16 || j.parent < -1 || j.parent >= static_cast<int64_t>(i))
            return false;
    }
    return true;
}

// Appends the bytes of one record and answers where it starts.
uint8_t* grow(std::vector<uint8_t>& bytes, size_t n)
{
    size_t at = bytes.size();
    // Growing may move the buffer, so a pointer from an earlier call is dead after this. The zero
    // fill also supplies the padding behind short names.
    bytes.resize(at + n, 0);
    return bytes.data() + at;
}

void storeFloats(uint8_t* p, const float* values, int n)
{
    for (int i = 0; i < n; ++i)
        vbmfile::StoreLE(p + 4 * i, values[i]);
}
} // namespace

std::vector<uint8_t> EncodeVbm(const VbmDescription& d)
{
    using namespace vbmfile;
    // Even a description with empty lists yields a header, so an empty result always means
    // refusal.
    if (!fitsTheFile(d))
        return {};
    std::vector<uint8_t> bytes;
    uint8_t* h = grow(bytes, header::kSize);
    std::memcpy(h + header::kMagicAt, kMagic, sizeof kMagic);
    h[header::kVersionAt] = d.version;
    StoreLE(h + header::kFpsAt, d.fps);
    StoreLE(h + header::kMaterialsAt, static_cast<uint32_t>(d.materials.size()));
    StoreLE(h + header::kGroupsAt, static_cast<uint32_t>(d.groups.size()));
    StoreLE(h + header::kTrianglesAt, static_cast<uint32_t>(d.triangles.size()));
    StoreLE(h + header::kVerticesAt, static_cast<uint32_t>(d.vertices.size()));
    StoreLE(h + header::kJointsAt, static_cast<uint32_t>(d.joints.size()));
    StoreLE(h + header::kFramesAt, d.frameCount);

    // The sections follow one another with no stored offsets, so their order here is part of the
    // format.
    for (const VbmMaterialDescription& m : d.materials)
    {
        uint8_t* p = grow(bytes, material::kSize);
        std::memcpy(p + material::kNameAt, m.name.data(), m.name.size());
        storeFloats(p + material::kAmbientAt, m.ambient, 4);
        storeFloats(p + material::kDiffuseAt, m.diffuse, 4);
        storeFloats(p + material::kSpecularAt, m.specular, 4);
        storeFloats(p + material::kEmissiveAt, m.emissive, 4);
        StoreLE(p + material::kShininessAt, m.shininess);
    }
    for (const VbmGroupDescription& g : d.groups)
    {
        // Head and indices are reserved in one call, which keeps p valid for the whole loop below.
        uint8_t* p = grow(bytes, group::kHeadSize + group::kIndexSize * g.triangles.size());
        StoreLE(p + group::kCountAt, static_cast<uint16_t>(g.triangles.size()));
        StoreLE(p + group::kMaterialAt, g.material);
        for (size_t k = 0; k < g.triangles.size(); ++k)
            StoreLE(p + group::kHeadSize + group::kIndexSize * k, g.triangles[k]);
    }
    for (const VbmTriangleDescription& t : d.triangles)
    {
        uint8_t* p = grow(bytes, triangle::kSize);
        StoreLE(p + triangle::kFlagsAt, t.flags);
        for (int c = 0; c < 3; ++c)
            StoreLE(p + triangle::kVerticesAt + 2 * c, t.vertices[c]);
        // The nine floats lie corner by corner, so the second corner's normal starts 12 bytes in.
        storeFloats(p + triangle::kNormalsAt, &t.normals[0][0], 9);
        storeFloats(p + triangle::kSAt, t.s, 3);
        storeFloats(p + triangle::kTAt, t.t, 3);
    }
    for (const VbmVertexDescription& v : d.vertices)
    {
        uint8_t* p = grow(bytes, vertex::kSize);
        const float position[3] = {v.x, v.y, v.z};
        storeFloats(p + vertex::kPositionAt, position, 3);
        // Weights and joints are single bytes, so a raw copy raises no byte order question.
        std::memcpy(p + vertex::kWeightsAt, v.weights, sizeof v.weights);
        std::memcpy(p + vertex::kJointsAt, v.joints, sizeof v.joints);
    }
    for (const VbmJointDescription& j : d.joints)
    {
        uint8_t* p = grow(bytes, joint::kHeadSize + key::kSize * j.keys.size());
        StoreLE(p + joint::kParentAt, j.parent);
        storeFloats(p + joint::kRotationAt, j.rotation, 3);
        storeFloats(p + joint::kPositionAt, j.position, 3);
        StoreLE(p + joint::kKeysAt, static_cast<uint16_t>(j.keys.size()));
        for (size_t k = 0; k < j.keys.size(); ++k)
        {
            // Keys sit directly behind their joint's head; key 2 starts two key sizes after it.
            uint8_t* kp = p + joint::kHeadSize + key::kSize * k;
            StoreLE(kp + key::kTimeAt, j.keys[k].seconds);
            storeFloats(kp + key::kRotationAt, j.keys[k].rotation, 3);
            storeFloats(kp + key::kPositionAt, j.keys[k].position, 3);
        }
    }
    return bytes;
}
} // namespace vbmwriter
