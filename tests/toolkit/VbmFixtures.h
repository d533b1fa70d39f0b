// Model fixtures for the model tests: descriptions written with our model
// writer into a scratch search folder, and the small builders the tests
// share (a joint with keys, a vertex bound to joints).
#pragma once
#include "ScratchData.h"
#include "VbmWriter.h"
#include "vbmModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace vbmfixtures
{
using namespace vbmwriter;

inline VbmKeyDescription Key(float seconds, float rx, float ry, float rz, float px, float py, float pz)
{
    VbmKeyDescription k;
    k.seconds = seconds;
    k.rotation[0] = rx;
    k.rotation[1] = ry;
    k.rotation[2] = rz;
    k.position[0] = px;
    k.position[1] = py;
    k.position[2] = pz;
    return k;
}

inline VbmJointDescription Joint(int32_t parent, float px, float py, float pz,
                                 std::initializer_list<VbmKeyDescription> keys = {})
{
    VbmJointDescription j;
    j.parent = parent;
    j.position[0] = px;
    j.position[1] = py;
    j.position[2] = pz;
    j.keys = keys;
    return j;
}

inline VbmVertexDescription Vertex(float x, float y, float z, std::initializer_list<int> weights = {},
                                   std::initializer_list<int> joints = {})
{
    VbmVertexDescription v;
    v.x = x;
    v.y = y;
    v.z = z;
    int i = 0;
    for (int w : weights)
        v.weights[i++] = static_cast<uint8_t>(w);
    i = 0;
    for (int j : joints)
        v.joints[i++] = static_cast<int8_t>(j);
    return v;
}

// A scratch folder that takes model files.
class ModelFolder : public ScratchData
{
  public:
    // Writes the description as `name`; false when the writer refuses it.
    bool Put(const VbmDescription& d, const std::string& name = "model.vbm") const
    {
        std::vector<uint8_t> bytes = EncodeVbm(d);
        if (bytes.empty())
            return false;
        Write(name, bytes);
        return true;
    }
};

// The state of a model that holds nothing.
inline void ExpectEmpty(vbmModel& m)
{
    EXPECT_EQ(m.vertices.Count(), 0);
    EXPECT_EQ(m.triangles.Count(), 0);
    EXPECT_EQ(m.groups.Count(), 0);
    EXPECT_EQ(m.materials.Count(), 0);
    EXPECT_EQ(m.joints.Count(), 0);
    EXPECT_EQ(m.GetFps(), 24.0f);
    EXPECT_EQ(m.GetFrameCount(), 30);
}
} // namespace vbmfixtures
