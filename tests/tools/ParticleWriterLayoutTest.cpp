// The writers put every field where the file formats have it: checked with
// the formats' own offsets and sizes written out here, not with the shared
// layout constants, so a drift in those constants shows.
#include "PsfvWriter.h"
#include "PsiWriter.h"
#include "SplinePathWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Copies the bytes out instead of casting the pointer, because many fields sit at odd offsets (a
// float at 5, a 16-bit value at 7) where a direct read would be undefined. The offset is not
// checked against the size of the buffer, so it is up to the caller to stay inside it.
template <class T> T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
} // namespace

TEST(ParticleWriterLayout, PsiFieldsSitAtTheirOffsets)
{
    particlewriters::PsiDescription d;
    d.emission = 37;
    d.lifetime = -1;
    d.relative = true;
    d.speedMax = 3.5f;
    d.tangentialMax = -9;
    d.spinVariation = 0.25f;
    d.colorStart[0] = -1;
    d.colorEnd[3] = 0.5f;
    d.alphaVariation = 0.75f;
    std::vector<uint8_t> bytes = particlewriters::EncodePsi(d);
    // An assert, not an expect: the reads below go up to byte 127 and must not run on a shorter
    // buffer.
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(At<uint32_t>(bytes, 0), 0u);
    EXPECT_EQ(At<int32_t>(bytes, 4), 37);
    EXPECT_EQ(At<float>(bytes, 8), -1.0f);
    EXPECT_EQ(bytes[28], 1);
    // The flag takes one byte of a four-byte slot, and the other three must be zero.
    EXPECT_EQ(bytes[29] | bytes[30] | bytes[31], 0);
    EXPECT_EQ(At<float>(bytes, 36), 3.5f);
    EXPECT_EQ(At<float>(bytes, 60), -9.0f);
    EXPECT_EQ(At<float>(bytes, 84), 0.25f);
    EXPECT_EQ(At<float>(bytes, 88), -1.0f);
    // Each colour is four floats in a row: the start colour begins at 88, the end colour at 88 +
    // 16 = 104, and its element 3 is at 104 + 12 = 116.
    EXPECT_EQ(At<float>(bytes, 116), 0.5f);
    EXPECT_EQ(At<float>(bytes, 124), 0.75f);
}

TEST(ParticleWriterLayout, PsfvHeaderAndSizesFollowTheVersion)
{
    particlewriters::PsfvDescription d;
    d.blend = 2;
    d.frame = -3;
    d.immortal = 1;
    d.duration = 2.5f;
    d.loop = 1;
    d.maxParticles = 300;
    d.area = 1;
    d.motion = 4;
    d.directionCount = 8;
    std::vector<uint8_t> v11 = particlewriters::EncodePsfv(d);
    EXPECT_EQ(std::memcmp(v11.data(), "PSFV", 4), 0);
    EXPECT_EQ(At<uint16_t>(v11, 4), 11);
    EXPECT_EQ(v11[6], 2);
    // The header is packed without padding, so this 16-bit value begins at the odd offset 7, right
    // after the single byte at 6.
    EXPECT_EQ(At<int16_t>(v11, 7), -3);
    EXPECT_EQ(v11[9], 1);
    EXPECT_EQ(At<float>(v11, 10), 2.5f);
    EXPECT_EQ(v11[14], 1);
    EXPECT_EQ(At<int16_t>(v11, 15), 300);
    EXPECT_EQ(v11[17], 1);
    EXPECT_EQ(v11[18], 4);
    EXPECT_EQ(v11[19], 8);

    // One point per curve and empty names: 20 + 32 x 10 + 4 bytes in
    // version 11, 19 + 30 x 18 + 4 in version 10, header and names alone in
    // any other version.
    for (auto& curve : d.curves)
        curve = particlewriters::Constant(1.0f);
    d.color.points = {{0xFFFFFF, 0.0f}};
    // A one-point record is a flag byte, a count byte, a value and a time: 1 + 1 + 4 + 4 = 10
    // bytes with floats, 1 + 1 + 8 + 8 = 18 with doubles. An empty name still takes two bytes, its
    // length and its zero.
    EXPECT_EQ(particlewriters::EncodePsfv(d).size(), 344u);
    d.version = 10;
    std::vector<uint8_t> v10 = particlewriters::EncodePsfv(d);
    EXPECT_EQ(v10.size(), 563u);
    EXPECT_EQ(v10[19], 0); // the first curve's flag: no direction count in version 10
    EXPECT_EQ(v10[20], 1); // its point count
    EXPECT_EQ(At<double>(v10, 21), 1.0);
    d.version = 12;
    EXPECT_EQ(particlewriters::EncodePsfv(d).size(), 24u);
}

TEST(ParticleWriterLayout, PsfvNamesAreLengthCharactersAndZero)
{
    particlewriters::PsfvDescription d;
    // With no curve records in version 12, the names begin right behind the 20-byte header.
    d.version = 12;
    d.maskName = "mask.png";
    d.pathName = "p";
    std::vector<uint8_t> bytes = particlewriters::EncodePsfv(d);
    const uint8_t names[] = {8, 'm', 'a', 's', 'k', '.', 'p', 'n', 'g', 0, 1, 'p', 0};
    ASSERT_EQ(bytes.size(), 20 + sizeof names);
    EXPECT_EQ(std::memcmp(bytes.data() + 20, names, sizeof names), 0);

    // The length is stored in one byte, so 256 characters cannot be written and the writer throws.
    d.maskName.assign(256, 'x');
    EXPECT_THROW(particlewriters::EncodePsfv(d), std::invalid_argument);
}

TEST(ParticleWriterLayout, SplinePathHeaderThenPoints)
{
    particlewriters::SplinePathDescription d;
    d.samplesPerSegment = 24;
    d.closed = true;
    d.offsetX = 10.5f;
    d.offsetY = -2;
    d.points = {{1, 2}, {-300, 400}};
    std::vector<uint8_t> bytes = particlewriters::EncodeSplinePath(d);
    // The header is 4 + 1 + 4 + 4 = 13 bytes and each point two 32-bit integers. No point count is
    // stored, so a reader has to work it out from the file's length.
    ASSERT_EQ(bytes.size(), 13u + 16u);
    EXPECT_EQ(At<uint32_t>(bytes, 0), 24u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(At<float>(bytes, 5), 10.5f);
    EXPECT_EQ(At<float>(bytes, 9), -2.0f);
    EXPECT_EQ(At<int32_t>(bytes, 13), 1);
    EXPECT_EQ(At<int32_t>(bytes, 17), 2);
    EXPECT_EQ(At<int32_t>(bytes, 21), -300);
    EXPECT_EQ(At<int32_t>(bytes, 25), 400);
}
