// The model writer puts every field where the ".vbm" file has it: checked
// with the format's offsets and sizes written out here, not with the shared
// layout constants, so a drift in those constants shows. Descriptions the
// file cannot hold are refused.
#include "VbmWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vbmwriter;

namespace
{
// The copy allows reads at any alignment, such as the floats of a vertex or joint at whatever
// offset the records before them lead to. Staying inside the buffer is the caller's part.
template <class T> T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A small description the writer accepts, with one material, group, triangle and vertex and two
// joints. The layout test reads its values back, and the refusal test spoils one thing at a time
// in it, so it must stay valid itself or each refusal would pass for the wrong reason.
VbmDescription OneOfEach()
{
    VbmDescription d;
    d.version = 3;
    d.fps = 12.5f;
    d.frameCount = 77;
    VbmMaterialDescription m;
    m.name = "scales.png";
    // The four colours together run from 1 to 16, so the layout test can check them as one row of
    // floats.
    for (int i = 0; i < 4; ++i)
    {
        m.ambient[i] = 1 + i;
        m.diffuse[i] = 5 + i;
        m.specular[i] = 9 + i;
        m.emissive[i] = 13 + i;
    }
    m.shininess = 17;
    d.materials = {m};
    // The group names triangle 0 twice, which is allowed and gives it a count of 2 with a single
    // triangle in the file.
    d.groups = {{-3, {0, 0}}};
    VbmTriangleDescription t;
    t.flags = 0xA1B2;
    t.vertices[0] = 0;
    t.vertices[1] = 0;
    t.vertices[2] = 0;
    for (int k = 0; k < 9; ++k)
        t.normals[k / 3][k % 3] = 20 + k;
    for (int k = 0; k < 3; ++k)
    {
        t.s[k] = 30 + k;
        t.t[k] = 40 + k;
    }
    d.triangles = {t};
    VbmVertexDescription v;
    v.x = -1;
    v.y = -2;
    v.z = -3;
    v.weights[0] = 70;
    v.weights[1] = 20;
    v.weights[2] = 10;
    v.joints[0] = 0;
    v.joints[1] = -5;
    v.joints[2] = 1;
    v.joints[3] = 127;
    d.vertices = {v};
    VbmJointDescription root;
    root.rotation[0] = 0.5f;
    root.position[2] = 6;
    // The six numbers of each key run on from one key to the next, 1 to 6 and then 7 to 12.
    root.keys = {{0.25f, {1, 2, 3}, {4, 5, 6}}, {0.75f, {7, 8, 9}, {10, 11, 12}}};
    VbmJointDescription child;
    child.parent = 0;
    d.joints = {root, child};
    return d;
}
} // namespace

TEST(VbmWriterLayout, EveryFieldSitsAtItsOffset)
{
    std::vector<uint8_t> b = EncodeVbm(OneOfEach());
    // Group and joint records vary in length: a group is 4 bytes plus 2 per triangle index, a
    // joint 32 plus 28 per key. With this description the material is at 80, the group at 184, the
    // triangle at 192, the vertex at 260, the first joint at 280 and the child at 368, for 400
    // bytes in all.
    const size_t material = 80, group = material + 104, triangle = group + 4 + 2 * 2, vertex = triangle + 68,
                 joint = vertex + 20, child = joint + 32 + 2 * 28;
    ASSERT_EQ(b.size(), child + 32);

    EXPECT_EQ(0, std::memcmp(b.data(), "VBM", 3));
    EXPECT_EQ(b[3], 3);
    EXPECT_EQ(At<float>(b, 4), 12.5f);
    for (size_t i = 8; i < 48; ++i)
        EXPECT_EQ(b[i], 0) << "header byte " << i;
    // Materials, groups, triangles and vertices, then the joints (2) and the frame count (77).
    const uint32_t counts[] = {1, 1, 1, 1, 2, 77};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(At<uint32_t>(b, 48 + 4 * i), counts[i]) << "header count " << i;
    EXPECT_EQ(At<uint64_t>(b, 72), 0u);

    EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + material), "scales.png");
    for (size_t i = material + 10; i < material + 32; ++i)
        EXPECT_EQ(b[i], 0) << "name byte " << i - material;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(At<float>(b, material + 32 + 4 * i), 1.0f + i) << "colour " << i;
    EXPECT_EQ(At<float>(b, material + 96), 17.0f);
    EXPECT_EQ(At<uint32_t>(b, material + 100), 0u);

    EXPECT_EQ(At<uint16_t>(b, group), 2);
    EXPECT_EQ(At<int8_t>(b, group + 2), -3);
    EXPECT_EQ(b[group + 3], 0);
    // Reads both 16-bit triangle indices at once; each is 0.
    EXPECT_EQ(At<uint32_t>(b, group + 4), 0u);

    EXPECT_EQ(At<uint16_t>(b, triangle), 0xA1B2);
    EXPECT_EQ(At<uint16_t>(b, triangle + 2) | At<uint16_t>(b, triangle + 4) | At<uint16_t>(b, triangle + 6),
              0);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(At<float>(b, triangle + 8 + 4 * k), 20.0f + k);
    for (int k = 0; k < 3; ++k)
    {
        // The three s values come first and then the three t values, not in pairs by corner.
        EXPECT_EQ(At<float>(b, triangle + 44 + 4 * k), 30.0f + k);
        EXPECT_EQ(At<float>(b, triangle + 56 + 4 * k), 40.0f + k);
    }

    EXPECT_EQ(At<float>(b, vertex), -1.0f);
    EXPECT_EQ(At<float>(b, vertex + 8), -3.0f);
    EXPECT_EQ(b[vertex + 12], 70);
    EXPECT_EQ(b[vertex + 14], 10);
    // The joints are signed bytes, directly behind the three weight bytes, so -5 has to survive as
    // it is.
    EXPECT_EQ(At<int8_t>(b, vertex + 15), 0);
    EXPECT_EQ(At<int8_t>(b, vertex + 16), -5);
    EXPECT_EQ(At<int8_t>(b, vertex + 18), 127);
    EXPECT_EQ(b[vertex + 19], 0);

    // The root was given no parent, which is stored as -1.
    EXPECT_EQ(At<int32_t>(b, joint), -1);
    EXPECT_EQ(At<float>(b, joint + 4), 0.5f);
    EXPECT_EQ(At<float>(b, joint + 24), 6.0f);
    EXPECT_EQ(At<uint16_t>(b, joint + 28), 2);
    EXPECT_EQ(At<uint16_t>(b, joint + 30), 0);
    for (int k = 0; k < 2; ++k)
    {
        size_t key = joint + 32 + 28 * k;
        EXPECT_EQ(At<float>(b, key), 0.25f + 0.5f * k) << "key time in seconds";
        // For the second key (k = 1) the values start at 1 + 6 = 7.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(At<float>(b, key + 4 + 4 * i), 1.0f + 6 * k + i);
    }
    EXPECT_EQ(At<int32_t>(b, child), 0);
    EXPECT_EQ(At<uint16_t>(b, child + 28), 0);
}

TEST(VbmWriterLayout, RefusesWhatTheFileCannotHold)
{
    // Each case makes one change to a valid description. The lambdas capture nothing, so they
    // convert to plain function pointers. The oversized counts use 65536, one more than 16 bits
    // hold, and the long group repeats the valid index 0 so that its count is the one thing wrong.
    struct Case
    {
        const char* what;
        void (*change)(VbmDescription&);
    } const cases[] = {
        {"a 32-character name", [](VbmDescription& d) { d.materials[0].name = std::string(32, 'n'); }},
        {"a name with a zero inside",
         [](VbmDescription& d) { d.materials[0].name = std::string("a\0b", 3); }},
        {"a group past the 16-bit count", [](VbmDescription& d) { d.groups[0].triangles.assign(65536, 0); }},
        {"a group naming a missing triangle", [](VbmDescription& d) { d.groups[0].triangles[1] = 1; }},
        {"a triangle naming a missing vertex", [](VbmDescription& d) { d.triangles[0].vertices[2] = 1; }},
        {"keys past the 16-bit count", [](VbmDescription& d) { d.joints[0].keys.resize(65536); }},
        {"a parent that comes later", [](VbmDescription& d) { d.joints[0].parent = 1; }},
        {"a joint its own parent", [](VbmDescription& d) { d.joints[1].parent = 1; }},
        {"a parent below -1", [](VbmDescription& d) { d.joints[1].parent = -2; }},
    };
    // The name field is 32 bytes with its closing zero, so 31 characters are the most it takes.
    // This also shows that the description behind the cases is accepted when nothing is wrong with
    // it.
    VbmDescription longest = OneOfEach();
    longest.materials[0].name = std::string(31, 'n');
    EXPECT_FALSE(EncodeVbm(longest).empty()) << "31 characters fit";
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so that one change does not carry over into the next.
        VbmDescription d = OneOfEach();
        c.change(d);
        // The writer reports a refusal by returning no bytes, not by throwing.
        EXPECT_TRUE(EncodeVbm(d).empty()) << c.what;
    }
}
