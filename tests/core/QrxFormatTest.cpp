// The archive format's pieces: the name hash, the directory scrambling, the
// UCL call and the archive builder's refusals.
#include "QrxFormat.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
constexpr int kUclOk = 0; // UCL_E_OK

TEST(QrxFormat, NameHashIsTheCrcRegisterWithoutFinalInversion)
{
    struct Case
    {
        const char* name;
        uint32 hash;
    };
    // The register starts at all ones, which is what the empty name returns. For "abc" the usual
    // CRC-32 0x352441C2 with every bit flipped gives 0xCADBBE3D. The two logo names differ only in
    // the separator and hash differently, so packer and reader must agree on one separator before
    // hashing.
    const Case cases[] = {
        {"", 0xFFFFFFFFu},
        {"abc", 0xCADBBE3Du}, // CRC-32 of "abc" is 0x352441C2
        {"bubbles.png", 0xFA12013Au},
        {"nerilla.vrc", 0xFEB43CEEu},
        {"logo\\logo1.jpg", 0xFC0B936Bu}, // the separator is hashed as given
        {"logo/logo1.jpg", 0xE175ADF0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QrxNameHash(c.name), c.hash) << c.name;
}

TEST(QrxFormat, ScrambledRecordsMatchTheRuleInBothDirections)
{
    struct Case
    {
        QrxEntry entry;
        uint32 stored[4];
    };
    // The stored words are literals, so each direction is checked on its own; a round trip alone
    // would miss a mistake made alike in both. In the first record the stored offset 0x98476F60 is
    // 16 times the stored size 0x098476F6, just as 160 is 16 times 10, and a packed size of 0
    // stays 0.
    const Case cases[] = {
        {{QrxNameHash("abc"), 160, 10, 0}, {0xD8FD4036u, 0x98476F60u, 0x098476F6u, 0u}},
        {{QrxNameHash("nerilla.vrc"), 170, 200, 33}, {0x7880BC45u, 0xC0EACFAEu, 0x798CB818u, 0x7E4BB2DBu}},
    };
    for (const Case& c : cases)
    {
        uint32 stored[4];
        QrxScrambleEntry(c.entry, stored);
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(stored[w], c.stored[w]) << "word " << w;
        QrxEntry back = QrxUnscrambleEntry(c.stored);
        EXPECT_EQ(back.hash, c.entry.hash);
        EXPECT_EQ(back.offset, c.entry.offset);
        EXPECT_EQ(back.size, c.entry.size);
        EXPECT_EQ(back.packed, c.entry.packed);
    }
}

TEST(QrxFormat, PackedEntryNeverReadsAsRawAndEveryRecordRoundTrips)
{
    std::mt19937 random(20240611u);
    for (int i = 0; i < 20000; ++i)
    {
        // Braces evaluate their values from left to right, so the fixed seed gives the same
        // records on every run. Odd rounds force the packed size to be nonzero, then every third
        // round sets it to 0, so both kinds of entry occur often.
        QrxEntry e{uint32(random()), uint32(random()), uint32(random()), uint32(random()) | (i & 1)};
        if (i % 3 == 0)
            e.packed = 0;
        uint32 stored[4];
        QrxScrambleEntry(e, stored);
        // Zero must map to zero and nothing else may, because a packed size of 0 is what marks a
        // raw entry.
        ASSERT_EQ(stored[3] == 0, e.packed == 0) << i;
        QrxEntry back = QrxUnscrambleEntry(stored);
        ASSERT_EQ(back.hash, e.hash);
        ASSERT_EQ(back.offset, e.offset);
        ASSERT_EQ(back.size, e.size);
        ASSERT_EQ(back.packed, e.packed);

        // Any stored first word is some hash's key.
        uint32 anyStored[4] = {uint32(random()), 0, 0, 0};
        uint32 again[4];
        QrxScrambleEntry(QrxUnscrambleEntry(anyStored), again);
        ASSERT_EQ(again[0], anyStored[0]);
    }
}

TEST(QrxFormat, UclDecompressHonoursTheCapacity)
{
    std::vector<uint8> text(5000);
    // The phrase is 11 characters long with its space, so the index never reaches the terminator.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = uint8("tidewander "[i % 11]);
    std::vector<uint8> packed;
    ASSERT_TRUE(QrxCompress(QRX_UCL, text.data(), uint32(text.size()), &packed));

    std::vector<uint8> out(text.size());
    // The length goes in as the capacity of the output and comes back as the bytes written, so it
    // has to be set again before each call.
    uint32 length = uint32(out.size());
    EXPECT_EQ(UclDecompress(out.data(), &length, packed.data(), uint32(packed.size())), kUclOk);
    EXPECT_EQ(length, text.size());
    EXPECT_EQ(out, text);

    // One byte too little, 4999 for 5000 bytes of text: the call must report an error.
    length = uint32(text.size() - 1);
    EXPECT_NE(UclDecompress(out.data(), &length, packed.data(), uint32(packed.size())), kUclOk);
    length = uint32(out.size());
    EXPECT_NE(UclDecompress(out.data(), &length, packed.data(), uint32(packed.size() / 2)), kUclOk);
}

TEST(QrxFormat, BuilderRefusesWhatTheReaderCouldNotServe)
{
    struct Case
    {
        const char* what;
        std::vector<QrxSourceFile> files;
        uint32 method;
    };
    const std::vector<uint8> bytes = {1, 2, 3};
    // Each row would give an entry that no request could reach, or data no decoder knows. The two
    // spellings, for example, become one name once requests are lower-cased.
    const Case cases[] = {
        {"two spellings of one name", {{"Logo.png", bytes}, {"logo.png", bytes}}, QRX_ZLIB},
        {"a name never requested whole", {{std::string(256, 'n'), bytes}}, QRX_ZLIB},
        {"an empty name", {{"", bytes}}, QRX_ZLIB},
        {"an unknown method", {{"a.txt", bytes}}, 3},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8> archive;
        std::string error;
        // A refusal has to explain itself in the error text and leave the archive empty, so no
        // half-built result can be written out.
        EXPECT_FALSE(QrxBuildArchive(c.files, c.method, &archive, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(archive.empty()) << c.what;
    }
    std::vector<uint8> archive;
    std::string error;
    // The other side of the limit: 255 characters are accepted where 256 were refused.
    EXPECT_TRUE(QrxBuildArchive({{std::string(255, 'n'), bytes}}, QRX_BZIP2, &archive, &error)) << error;
}
} // namespace
