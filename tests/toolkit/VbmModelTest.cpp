// Reading ".vbm" files: a model written by our writer comes back with every
// count and field as written; the header's rate and version rules; broken
// files of every kind are refused with the message, leave the model empty and
// never read past the data.
#include "VbmFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vbmfixtures;

namespace
{
// The text expected on stderr when a file's content is refused. A file that cannot be found must
// not produce it.
constexpr const char* MESSAGE = "ERROR!!!: This is not a valid VBM file format!";

bool Says(const std::string& said, const char* text)
{
    return said.find(text) != std::string::npos;
}

// Spaces the colours so that no two components within one material are equal: base 0.2 gives
// ambient from 0.20, diffuse from 0.30, specular from 0.40 and emissive from 0.50. Swapped fields
// or shifted components therefore show up in the comparison.
VbmMaterialDescription Material(const std::string& name, float base)
{
    VbmMaterialDescription m;
    m.name = name;
    for (int i = 0; i < 4; ++i)
    {
        m.ambient[i] = base + 0.01f * i;
        m.diffuse[i] = base + 0.1f + 0.01f * i;
        m.specular[i] = base + 0.2f + 0.01f * i;
        m.emissive[i] = base + 0.3f + 0.01f * i;
    }
    m.shininess = base * 100;
    return m;
}

// Normals differ by corner and by axis, s rises and t falls from corner to corner. With base 1, s
// is 1, 1.25, 1.5 and t is 1, 0.75, 0.5.
VbmTriangleDescription Triangle(uint16_t flags, uint16_t a, uint16_t b, uint16_t c, float base)
{
    VbmTriangleDescription t;
    t.flags = flags;
    t.vertices[0] = a;
    t.vertices[1] = b;
    t.vertices[2] = c;
    for (int k = 0; k < 3; ++k)
    {
        for (int i = 0; i < 3; ++i)
            t.normals[k][i] = base + k + 0.1f * i;
        t.s[k] = base + 0.25f * k;
        t.t[k] = base - 0.25f * k;
    }
    return t;
}

// Two materials, two groups (one without a material), three triangles, four
// vertices, three joints (the middle one without keys).
VbmDescription SampleModel()
{
    VbmDescription d;
    d.version = 1;
    d.fps = 24;
    d.frameCount = 40;
    d.materials = {Material("fish_skin.png", 0.2f), Material("fin", 0.5f)};
    // The first group lists triangle 2 before 0, so a reader that sorted the list would fail.
    // Material -1 stands for no material.
    d.groups = {{1, {2, 0}}, {-1, {1}}};
    d.triangles = {Triangle(0x1234, 0, 1, 2, 1), Triangle(7, 1, 2, 3, 2), Triangle(0xFF00, 3, 2, 0, 3)};
    d.vertices = {Vertex(1, 2, 3, {100}, {0}), Vertex(-4, 5, -6, {60, 40}, {0, 2, -1, -1}),
                  Vertex(7, 8, 9, {}, {2, -1, -1, -1}), Vertex(0.5f, 0, -0.5f, {20, 30, 40}, {0, 1, 2, 3})};
    // A parent is named by index and stands before its child; -1 marks the root. The different key
    // counts give the joints different sizes in the file, which the byte offsets further down
    // depend on.
    d.joints = {Joint(-1, 1, 2, 3, {Key(0, 0, 0, 0, 0, 0, 0), Key(0.5f, 0.1f, 0.2f, 0.3f, 4, 5, 6)}),
                Joint(0, -1, 0, 1), Joint(1, 0, 0, 2, {Key(1.25f, -0.5f, 0, 0.5f, 0, 1, 0)})};
    // Joint() takes no rotation, so it is set here.
    d.joints[0].rotation[0] = 0.4f;
    d.joints[1].rotation[2] = -1.5f;
    return d;
}
} // namespace

TEST(VbmModel, ReadsEveryCountAndFieldAsWritten)
{
    ModelFolder folder;
    const VbmDescription d = SampleModel();
    ASSERT_TRUE(folder.Put(d));
    vbmModel m;
    ASSERT_TRUE(m.ReadFile("model.vbm"));

    EXPECT_EQ(m.GetFps(), 24.0f);
    EXPECT_EQ(m.GetFrameCount(), 40);
    ASSERT_EQ(m.materials.Count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        vbmMaterial& got = m.materials.At(i);
        const VbmMaterialDescription& want = d.materials[i];
        EXPECT_STREQ(got.name, want.name.c_str());
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(got.ambient[c], want.ambient[c]);
            EXPECT_EQ(got.diffuse[c], want.diffuse[c]);
            EXPECT_EQ(got.specular[c], want.specular[c]);
            EXPECT_EQ(got.emissive[c], want.emissive[c]);
        }
        // Only three colour components are taken from the file. The fourth was written as a
        // different value, 0.23 for the first ambient colour, and must come back as 1.
        EXPECT_EQ(got.ambient[3], 1.0f);
        EXPECT_EQ(got.diffuse[3], 1.0f);
        EXPECT_EQ(got.specular[3], 1.0f);
        EXPECT_EQ(got.emissive[3], 1.0f);
        EXPECT_EQ(got.power, want.shininess);
        // ReadFile fills in the data but attaches no texture.
        EXPECT_EQ(got.texture, nullptr);
    }

    ASSERT_EQ(m.groups.Count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        vbmGroup& got = m.groups.At(i);
        EXPECT_EQ(got.material, d.groups[i].material);
        ASSERT_EQ(got.triangles->Count(), static_cast<int>(d.groups[i].triangles.size()));
        for (int k = 0; k < got.triangles->Count(); ++k)
            EXPECT_EQ(got.triangles->At(k), d.groups[i].triangles[k]);
    }

    ASSERT_EQ(m.triangles.Count(), 3);
    // The flags are written with 16 bits and kept with 8: 0x1234 becomes 0x34 and 0xFF00 becomes
    // 0.
    const uint8_t flagsLowByte[] = {0x34, 7, 0x00};
    for (int i = 0; i < 3; ++i)
    {
        vbmTriangle& got = m.triangles.At(i);
        const VbmTriangleDescription& want = d.triangles[i];
        EXPECT_EQ(got.flags, flagsLowByte[i]);
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(got.vertices[c], want.vertices[c]);
            EXPECT_EQ(got.s[c], want.s[c]);
            EXPECT_EQ(got.t[c], want.t[c]);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(got.normals[c][k], want.normals[c][k]);
        }
    }

    ASSERT_EQ(m.vertices.Count(), 4);
    for (int i = 0; i < 4; ++i)
    {
        vbmVertex& got = m.vertices.At(i);
        const VbmVertexDescription& want = d.vertices[i];
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, want.z);
        EXPECT_EQ(0, std::memcmp(got.weights, want.weights, 3));
        EXPECT_EQ(0, std::memcmp(got.joints, want.joints, 4));
    }

    ASSERT_EQ(m.joints.Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        vbmJoint& got = m.joints.At(i);
        const VbmJointDescription& want = d.joints[i];
        EXPECT_EQ(got.parent, want.parent);
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(got.rotation[c], want.rotation[c]);
            EXPECT_EQ(got.position[c], want.position[c]);
        }
        ASSERT_EQ(got.keys->Count(), static_cast<int>(want.keys.size()));
        for (int k = 0; k < got.keys->Count(); ++k)
        {
            vbmKeyframe& key = got.keys->At(k);
            // Half a second at 24 frames a second is frame 12, and 1.25 seconds is frame 30. Both
            // products are exact in a float, so equality holds.
            EXPECT_EQ(key.time, want.keys[k].seconds * 24.0f) << "key times are read in frames";
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_EQ(key.rotation[c], want.keys[k].rotation[c]);
                EXPECT_EQ(key.position[c], want.keys[k].position[c]);
            }
        }
    }
}

TEST(VbmModel, HeaderRateAndVersionRules)
{
    // In the first row the file says 0.5 frames a second. The model reports 1, yet the key at 2
    // seconds lands on frame 2 x 0.5 = 1. Converting the key after raising the rate would give 2.
    struct Case
    {
        uint8_t version;
        float fileFps;
        float keySeconds;
        float modelFps;
        float keyFrames;
    } const cases[] = {
        {1, 0.5f, 2.0f, 1.0f, 1.0f},    // the model's rate is raised, the keys keep the stored one
        {7, 30.0f, 0.5f, 30.0f, 15.0f}, // any version byte after the magic
        {0, 1.0f, 3.0f, 1.0f, 3.0f},
    };
    for (const Case& c : cases)
    {
        ModelFolder folder;
        VbmDescription d;
        d.version = c.version;
        d.fps = c.fileFps;
        // One joint with one key is the whole model; the empty lists beside it are accepted.
        d.joints = {Joint(-1, 0, 0, 0, {Key(c.keySeconds, 0, 0, 0, 0, 0, 0)})};
        ASSERT_TRUE(folder.Put(d));
        vbmModel m;
        ASSERT_TRUE(m.ReadFile("model.vbm")) << "version " << int(c.version);
        EXPECT_EQ(m.GetFps(), c.modelFps);
        EXPECT_EQ(m.joints.At(0).keys->At(0).time, c.keyFrames);
    }
}

TEST(VbmModel, LoadPutsTheModelInItsBindPose)
{
    ModelFolder folder;
    ASSERT_TRUE(folder.Put(SampleModel()));
    vbmModel m;
    // A value other than white, to show that Load resets the colour.
    m.color = 0x12345678;
    ASSERT_TRUE(m.Load("model.vbm"));
    EXPECT_EQ(m.color, 0xFFFFFFFFu);
    // A loaded model has a time below zero, unlike an emptied one, where Clear leaves it at 1.
    EXPECT_LT(m.time, 0.0f);
    for (int i = 0; i < m.joints.Count(); ++i)
    {
        vbmJoint& j = m.joints.At(i);
        // There is one tangent entry for each key, so the joint without keys has none.
        EXPECT_EQ(j.tangents->Count(), j.keys->Count());
        // Compared byte for byte: before any animation, the current pose has to be identical to
        // the bind pose and not just close to it.
        EXPECT_EQ(0, std::memcmp(j.finalPose, j.absoluteBind, sizeof(vbmMatrix)));
        EXPECT_EQ(0, std::memcmp(j.relativePose, j.relativeBind, sizeof(vbmMatrix)));
        // The last column of the matrix carries the translation, which is the stored position
        // unchanged.
        EXPECT_EQ(j.relativeBind[0][3], j.position[0]);
        EXPECT_EQ(j.relativeBind[2][3], j.position[2]);
    }
    // The child's rest place is its parent's rest place with its own offset.
    float origin[3] = {0, 0, 0}, parentSpace[3], modelSpace[3];
    // The child's origin goes through its own relative matrix first and then through the parent's
    // absolute one. The parent is itself rotated, so adding the positions (1, 2, 3) and (-1, 0, 1)
    // would not give the right place.
    TransformPoint(origin, m.joints.At(1).relativeBind, parentSpace);
    TransformPoint(parentSpace, m.joints.At(0).absoluteBind, modelSpace);
    EXPECT_FLOAT_EQ(m.joints.At(1).absoluteBind[0][3], modelSpace[0]);
    EXPECT_FLOAT_EQ(m.joints.At(1).absoluteBind[1][3], modelSpace[1]);
    EXPECT_FLOAT_EQ(m.joints.At(1).absoluteBind[2][3], modelSpace[2]);
}

// The sample file's bytes with one change; offsets follow the file layout:
// header 80, two materials of 104, groups of 4 + 2n, triangles of 68,
// vertices of 20, joints of 32 + 28 per key.
namespace
{
// These offsets fit SampleModel alone: 288, 302, 506, 586, 674 and 706. A change to its number of
// materials, group lengths, triangles, vertices or keys has to be repeated here.
constexpr size_t GROUPS_AT = 80 + 2 * 104;
constexpr size_t TRIANGLES_AT = GROUPS_AT + (4 + 2 * 2) + (4 + 2 * 1);
constexpr size_t VERTICES_AT = TRIANGLES_AT + 3 * 68;
constexpr size_t JOINTS_AT = VERTICES_AT + 4 * 20;
constexpr size_t JOINT1_AT = JOINTS_AT + 32 + 2 * 28;
constexpr size_t JOINT2_AT = JOINT1_AT + 32;

// T is named at each call because it sets how many bytes are overwritten; a plain 3 would be an
// int and spill into the next field. memcpy is needed since some fields are not aligned, such as
// the 4-byte parent at 706. The caller must keep the offset inside the buffer.
template <class T> void Patch(std::vector<uint8_t>& bytes, size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
} // namespace

TEST(VbmModel, RefusesBrokenFilesWithTheMessageAndStaysEmpty)
{
    const std::vector<uint8_t> good = EncodeVbm(SampleModel());
    // 706 + 32 + 28 = 766 bytes. If the sample and the offsets drift apart in size, the test stops
    // here before patching the wrong fields.
    ASSERT_EQ(good.size(), JOINT2_AT + 32 + 28);

    // Bad indices lie just past the end: triangle 3 of 0 to 2, vertex 4 of 0 to 3. The large
    // counts also test the size arithmetic: 200000000 vertices of 20 bytes make 4000000000, more
    // than a signed 32-bit number holds. A key count of 2 in the last joint asks for 28 bytes
    // beyond the end. A parent must have a lower index than its child, which leaves -1 as the sole
    // choice for the first joint.
    struct Case
    {
        const char* what;
        void (*change)(std::vector<uint8_t>&);
    } const cases[] = {
        {"another magic with version 1", [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "XYZ\1", 4); }},
        {"magic one letter off", [](std::vector<uint8_t>& b) { b[2] = 'N'; }},
        {"shorter than a header", [](std::vector<uint8_t>& b) { b.resize(79); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(80); }},
        {"material count past the data",
         [](std::vector<uint8_t>& b) { Patch<uint32_t>(b, 48, 0xFFFFFFFFu); }},
        {"vertex count past the data", [](std::vector<uint8_t>& b) { Patch<uint32_t>(b, 60, 200000000u); }},
        {"group length past the data", [](std::vector<uint8_t>& b) { Patch<uint16_t>(b, GROUPS_AT, 60000); }},
        {"key count past the data", [](std::vector<uint8_t>& b) { Patch<uint16_t>(b, JOINT2_AT + 28, 2); }},
        {"group names a missing triangle",
         [](std::vector<uint8_t>& b) { Patch<uint16_t>(b, GROUPS_AT + 4, 3); }},
        {"triangle names a missing vertex",
         [](std::vector<uint8_t>& b) { Patch<uint16_t>(b, TRIANGLES_AT + 68 + 4, 4); }},
        {"joint is its own parent", [](std::vector<uint8_t>& b) { Patch<int32_t>(b, JOINT1_AT, 1); }},
        {"parent comes later", [](std::vector<uint8_t>& b) { Patch<int32_t>(b, JOINT1_AT, 2); }},
        {"parent below -1", [](std::vector<uint8_t>& b) { Patch<int32_t>(b, JOINT2_AT, -2); }},
        {"first joint has a parent", [](std::vector<uint8_t>& b) { Patch<int32_t>(b, JOINTS_AT, 0); }},
    };
    for (const Case& c : cases)
    {
        ModelFolder folder;
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        folder.Write("broken.vbm", bytes);
        folder.Write("good.vbm", good);
        vbmModel m;
        // A good model is loaded first, so finding the model empty afterwards proves that a failed
        // Load also drops the earlier contents.
        ASSERT_TRUE(m.Load("good.vbm"));
        // Capturing starts after the good load, so the message can come from the broken file
        // alone.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m.Load("broken.vbm")) << c.what;
        EXPECT_TRUE(Says(testing::internal::GetCapturedStderr(), MESSAGE)) << c.what;
        ExpectEmpty(m);
    }
}

TEST(VbmModel, EveryCutOfTheFileIsRefused)
{
    const std::vector<uint8_t> good = EncodeVbm(SampleModel());
    ModelFolder folder;
    // Tries every length from 0 to 765. The loop stops short of the full size, which is the one
    // prefix that must load.
    for (size_t length = 0; length < good.size(); ++length)
    {
        // The cut bytes go to the heap as a buffer of their own, so reading
        // one byte too far shows under the address sanitizer.
        std::string name = "cut" + std::to_string(length) + ".vbm";
        folder.Write(name, std::vector<uint8_t>(good.begin(), good.begin() + length));
        vbmModel m;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m.ReadFile(name.c_str())) << length << " bytes";
        std::string said = testing::internal::GetCapturedStderr();
        // An empty file has to be refused too, but the message is not required for it.
        if (length > 0)
        {
            EXPECT_TRUE(Says(said, MESSAGE)) << length << " bytes";
        }
        ExpectEmpty(m);
    }
}

TEST(VbmModel, MissingFileIsRefusedWithoutTheMessage)
{
    ModelFolder folder;
    vbmModel m;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m.Load("nowhere.vbm"));
    // A null name fails like a missing file. Both calls share one capture, so neither may print
    // the format message.
    EXPECT_FALSE(m.Load(nullptr));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Says(said, "nowhere.vbm"));
    EXPECT_FALSE(Says(said, MESSAGE));
    ExpectEmpty(m);
}

TEST(VbmModel, NameWithoutTerminatorIsCutToTheField)
{
    std::vector<uint8_t> bytes = EncodeVbm(SampleModel());
    // Fills all 32 bytes, terminator included. The reader has to end the text itself, which leaves
    // 31 letters.
    std::memset(bytes.data() + 80, 'a', 32); // the first material's whole name field
    ModelFolder folder;
    folder.Write("model.vbm", bytes);
    vbmModel m;
    ASSERT_TRUE(m.ReadFile("model.vbm"));
    EXPECT_EQ(std::string(m.materials.At(0).name), std::string(31, 'a'));
    // The colours start directly after the name at byte 112, so a terminator written one place too
    // far would damage this value.
    EXPECT_EQ(m.materials.At(0).ambient[0], 0.2f) << "the colours after the name are read as they are";
}

TEST(VbmModel, ClearKeepsStorageAndSetsTheEmptyFigures)
{
    ModelFolder folder;
    ASSERT_TRUE(folder.Put(SampleModel()));
    vbmModel m;
    ASSERT_TRUE(m.Load("model.vbm"));
    // Remembered before Clear to show that the vertex storage is kept for the next model and not
    // released.
    int capacity = m.vertices.Capacity();
    m.Clear();
    ExpectEmpty(m);
    EXPECT_EQ(m.time, 1.0f);
    EXPECT_EQ(m.vertices.Capacity(), capacity);
    // A model read again after being emptied is whole again.
    ASSERT_TRUE(m.ReadFile("model.vbm"));
    // The lists inside joints and groups must start afresh on the second read. Entries left from
    // the first one would make these counts 2 and 4.
    EXPECT_EQ(m.joints.At(2).keys->Count(), 1);
    EXPECT_EQ(m.groups.At(0).triangles->Count(), 2);
}
