// Writes ".vbm" model files: the data generator describes a model (materials,
// groups of triangles, vertices bound to joints, joints with their keys) in a
// VbmDescription and gets the file's bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vbmwriter
{
struct VbmMaterialDescription
{
    std::string name; // at most 31 characters; also the texture's file name
    float ambient[4] = {};
    float diffuse[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float shininess = 0;
};

struct VbmGroupDescription
{
    int8_t material = -1; // negative = no material
    std::vector<uint16_t> triangles;
};

struct VbmTriangleDescription
{
    uint16_t flags = 0;
    uint16_t vertices[3] = {};
    float normals[3][3] = {};
    float s[3] = {}; // texture x per corner
    float t[3] = {}; // texture y per corner
};

struct VbmVertexDescription
{
    float x = 0, y = 0, z = 0;
    uint8_t weights[3] = {}; // percent of the first three joints
    int8_t joints[4] = {-1, -1, -1, -1};
};

struct VbmKeyDescription
{
    float seconds = 0;
    float rotation[3] = {}; // radians about x, y, z, on top of the bind pose
    float position[3] = {}; // on top of the bind pose
};

struct VbmJointDescription
{
    int32_t parent = -1; // an earlier joint, or -1 for a root
    float rotation[3] = {};
    float position[3] = {};
    std::vector<VbmKeyDescription> keys;
};

struct VbmDescription
{
    uint8_t version = 1;
    float fps = 24;
    uint32_t frameCount = 30;
    std::vector<VbmMaterialDescription> materials;
    std::vector<VbmGroupDescription> groups;
    std::vector<VbmTriangleDescription> triangles;
    std::vector<VbmVertexDescription> vertices;
    std::vector<VbmJointDescription> joints;
};

// The file's bytes, or an empty vector when the description cannot be read
// back as written: a name too long, more triangles in a group or keys in a
// joint than their 16-bit counts hold, an index past its list, a parent that
// is not an earlier joint.
std::vector<uint8_t> EncodeVbm(const VbmDescription& description);
} // namespace vbmwriter
