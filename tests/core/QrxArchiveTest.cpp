// QRX archives through the core: every method reads back the packed tree,
// archives and folders override one another by attach order, and damaged
// archives fail cleanly (no entries, or the one entry not found).
#include "CoreFileTest.h"
#include "FileAccess.h"
#include "FileTestTree.h"
#include "QrxFileSystem.h"
#include "QrxFormat.h"
#include "c_VORN.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8>;

// The tests that loop over this list build their archives anew for each method, so a new method
// added here is covered by them too.
const uint32 kMethods[] = {QRX_ZLIB, QRX_UCL, QRX_BZIP2};

// Repeats the phrase to fill the length, which makes data that packs well. Length 12 with the
// ten-character "LEVEL {\n}\n" gives the phrase followed by "LE". The phrase may not be empty
// unless the length is 0, since its length is the divisor.
Bytes textBytes(size_t length, const char* phrase)
{
    Bytes b(length);
    size_t n = std::strlen(phrase);
    for (size_t i = 0; i < length; ++i)
        b[i] = uint8(phrase[i % n]);
    return b;
}

// Keeps the low byte of each draw. The fixed seed gives the same bytes on every run, and different
// seeds give files of equal length with different contents.
Bytes noiseBytes(size_t length, uint32 seed)
{
    std::mt19937 random(seed);
    Bytes b(length);
    for (uint8& v : b)
        v = uint8(random());
    return b;
}

std::string asString(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// Reads a little-endian word: the bytes 78 56 34 12 give 0x12345678. Nothing checks the range, so
// at + 3 must lie inside the archive.
uint32 readWord(const Bytes& a, size_t at)
{
    return uint32(a[at]) | uint32(a[at + 1]) << 8 | uint32(a[at + 2]) << 16 | uint32(a[at + 3]) << 24;
}

// The inverse of readWord, with the same demand on the range; the archive never grows here.
void writeWord(Bytes& a, size_t at, uint32 v)
{
    for (int i = 0; i < 4; ++i)
        a[at + i] = uint8(v >> (8 * i));
}

// Changes the directory record of name in place, scrambling it again.
void editEntry(Bytes& archive, const char* name, const std::function<void(QrxEntry&)>& edit)
{
    // The word at byte 8 of the header is the entry count, and the records follow the header back
    // to back, four words each.
    uint32 count = readWord(archive, 8);
    for (uint32 i = 0; i < count; ++i)
    {
        size_t at = kQrxHeaderSize + i * kQrxEntrySize;
        uint32 stored[4];
        for (int w = 0; w < 4; ++w)
            stored[w] = readWord(archive, at + w * 4);
        // The hash can be compared only after unscrambling. The first match ends the search, so
        // with two records of one hash only the earlier is edited.
        QrxEntry e = QrxUnscrambleEntry(stored);
        if (e.hash != QrxNameHash(name))
            continue;
        edit(e);
        QrxScrambleEntry(e, stored);
        // All four words are written back because the edit may have changed any field, the hash
        // included.
        for (int w = 0; w < 4; ++w)
            writeWord(archive, at + w * 4, stored[w]);
        return;
    }
    // A wrong name marks the test as failed but does not stop it; the archive is then left
    // unchanged.
    ADD_FAILURE() << "no entry " << name;
}

// Reuses editEntry's search on a copy, so the caller's archive stays untouched. For an unknown
// name the failure is recorded there and a default record is returned.
QrxEntry findEntry(const Bytes& archive, const char* name)
{
    QrxEntry found;
    Bytes copy = archive;
    editEntry(copy, name, [&](QrxEntry& e) { found = e; });
    return found;
}

class QrxArchiveTest : public CoreFileTest
{
  protected:
    // Replaces any earlier archive of that name and returns its path, ready to be passed to
    // AttachFileSystem.
    std::string WriteArchive(const std::string& relative, const Bytes& archive)
    {
        return tree.Write(relative, asString(archive));
    }

    // Loads expect an archive's answer, with its slack, unless told 0.
    std::string Load(const char* name, size_t slack = kQrxSlackBytes)
    {
        return CoreFileTest::Load(name, slack);
    }
};

TEST_F(QrxArchiveTest, EveryMethodReadsBackThePackedTree)
{
    // The set covers the edges of the format: a file above 64 KiB, an empty one, a single byte,
    // nested folders and noise that gains nothing from packing.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"nerilla.vrc", textBytes(3000, "TEXTURE logo { file = \"logo.png\" }\n")},
        {"image/logo.png", noiseBytes(4000, 7)}, // does not compress: stored raw
        {"sound/click.wav", textBytes(70000, "RIFF\x01\x02\x7f\x80wave")},
        {"levels/deep/level01.txt", textBytes(12, "LEVEL {\n}\n")},
        {"empty.txt", {}},
        {"one.bin", {0x5a}},
    };
    for (const auto& [name, bytes] : files)
        tree.Write("src/" + name, asString(bytes));

    // The archive is attached by the bare name "data", which resolves against the working folder,
    // so this must stay in scope for the whole loop.
    ScopedWorkingFolder cwd(tree.Root());
    for (uint32 method : kMethods)
    {
        SCOPED_TRACE("method " + std::to_string(method));
        Bytes archive;
        std::string error;
        ASSERT_TRUE(QrxPackFolder(tree.Path("src"), method, &archive, &error)) << error;
        WriteArchive("data", archive);

        // The directory is first read without the core, so a fault in the format shows up apart
        // from one in the lookup.
        platform::FileAccess file(tree.Path("data"));
        QrxDirectory directory;
        ASSERT_TRUE(QrxReadDirectory(file, &directory));
        EXPECT_EQ(directory.method, method);
        // A packed size of 0 marks an entry stored raw; for a compressed entry it is the length of
        // the stream.
        EXPECT_EQ(findEntry(archive, "image/logo.png").packed, 0u);
        EXPECT_NE(findEntry(archive, "sound/click.wav").packed, 0u);
        EXPECT_NE(findEntry(archive, "nerilla.vrc").packed, 0u);
        std::vector<std::string> names = QrxReadNames(file, directory);
        // A record holds only a hash, so readable names come from a list kept in the archive
        // besides. The count must equal the number of source files, which means that the list does
        // not count itself.
        EXPECT_EQ(names.size(), files.size());
        EXPECT_NE(std::find(names.begin(), names.end(), "levels/deep/level01.txt"), names.end());

        ASSERT_TRUE(core->AttachFileSystem("data", 0));
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(Load(name.c_str()), asString(bytes)) << name;
        EXPECT_EQ(Load("Image/LOGO.png"), asString(files[1].second)); // the core lower-cases the request
        // Load gives "<null>" when nothing attached answers, which keeps a missing file apart from
        // an empty one.
        EXPECT_EQ(Load("missing.txt"), "<null>");
        // The game's own names use '\\'; they find the entries packed with '/'.
        EXPECT_EQ(Load("levels\\deep\\level01.txt"), asString(files[3].second));
        // Without this the next pass would attach "data" again while this method's archive is
        // still attached.
        core->DetachFileSystem("data");
    }
}

TEST_F(QrxArchiveTest, ArchivesAndFoldersOverrideByAttachOrder)
{
    Bytes archive;
    std::string error;
    ASSERT_TRUE(QrxBuildArchive(
        {{"both.txt", textBytes(500, "from the archive ")}, {"only.txt", textBytes(3, "abc")}}, QRX_BZIP2,
        &archive, &error))
        << error;
    WriteArchive("fsdata", archive);
    tree.Write("sound/both.txt", "from the folder");
    ScopedWorkingFolder cwd(tree.Root());

    ASSERT_TRUE(core->AttachFileSystem("sound", 0));
    ASSERT_TRUE(core->AttachFileSystem("fsdata", 0));
    // The archive was attached last and wins for the shared name.
    EXPECT_EQ(Load("both.txt"), asString(textBytes(500, "from the archive ")));
    EXPECT_EQ(Load("only.txt"), "abc");

    core->DetachAllFileSystems();
    ASSERT_TRUE(core->AttachFileSystem("fsdata", 0));
    ASSERT_TRUE(core->AttachFileSystem("sound", 0));
    // With the order reversed the folder wins. Its answer carries no archive slack, hence the
    // explicit 0.
    EXPECT_EQ(Load("both.txt", 0), "from the folder");
    EXPECT_FALSE(core->AttachFileSystem("FSDATA", 0));
}

TEST_F(QrxArchiveTest, FirstRecordAnswersForASharedHash)
{
    Bytes archive;
    std::string error;
    ASSERT_TRUE(QrxBuildArchive({{"a.txt", textBytes(4, "aaaa")}, {"b.txt", textBytes(4, "bbbb")}}, QRX_ZLIB,
                                &archive, &error));
    // Gives the second record the first one's hash. A lookup of "a.txt" now matches both records,
    // and one of "b.txt" matches none, since names are found by hash alone.
    editEntry(archive, "b.txt", [](QrxEntry& e) { e.hash = QrxNameHash("a.txt"); });
    ASSERT_TRUE(core->AttachFileSystem(WriteArchive("pair", archive).c_str(), 0));
    EXPECT_EQ(Load("a.txt"), "aaaa");
    EXPECT_EQ(Load("b.txt"), "<null>");
}

// One row of the table below: a change made in place to a freshly built archive, and what must
// still work afterwards. When opens is false neither entry may load.
struct Damage
{
    const char* what;
    std::function<void(Bytes&)> apply;
    bool opens;                 // the directory is taken
    bool packedLoads;           // the packed entry still reads back
    bool needsChecksum = false; // only zlib and bzip2 can tell a damaged stream
};

TEST_F(QrxArchiveTest, DamagedArchivesFailCleanly)
{
    // The repeated text gets packed and the 64 noise bytes stay raw, so one archive holds an entry
    // of each kind and shows whether damage to one spreads to the other.
    const Bytes packedText = textBytes(2000, "a packed line of text\n");
    const Bytes rawNoise = noiseBytes(64, 3);
    // Both helpers return a function that runs later, so they capture by value; references to
    // their parameters would dangle by then.
    auto word = [](size_t at, uint32 v) { return [=](Bytes& a) { writeWord(a, at, v); }; };
    auto entry = [](const char* name, std::function<void(QrxEntry&)> edit)
    { return [=](Bytes& a) { editEntry(a, name, edit); }; };
    // The values near 2^32 are there to defeat 32-bit sums: an offset of 0xFFFFFFF0 plus the 64
    // bytes of raw.bin wraps to 48, which looks like a place inside the file. A range check has to
    // hold without such wrapping. Wrong sizes in a record that still fits the file leave the
    // directory valid and cost only that entry.
    const Damage damages[] = {
        {"intact", [](Bytes&) {}, true, true},
        {"empty file", [](Bytes& a) { a.clear(); }, false, false},
        {"truncated header", [](Bytes& a) { a.resize(100); }, false, false},
        {"header without its directory", [](Bytes& a) { a.resize(kQrxHeaderSize); }, false, false},
        {"not an archive", [](Bytes& a) { a = textBytes(300, "LEVEL { TIME 100 } "); }, false, false},
        {"foreign first word (ignored)", word(0, 0x12345678u), true, true},
        {"unknown method", word(4, 3), false, false},
        {"count past the end", word(8, 1000), false, false},
        {"negative count", word(8, 0xFFFFFFFFu), false, false},
        {"offset past the end",
         [&](Bytes& a) { editEntry(a, "raw.bin", [&](QrxEntry& e) { e.offset = uint32(a.size()); }); }, false,
         false},
        {"offset that wraps", entry("raw.bin", [](QrxEntry& e) { e.offset = 0xFFFFFFF0u; }), false, false},
        {"size near 2^32", entry("raw.bin", [](QrxEntry& e) { e.size = 0xFFFFFC10u; }), false, false},
        {"packed size near 2^32", entry("packed.txt", [](QrxEntry& e) { e.packed = 0xFFFFFFF0u; }), false,
         false},
        {"data cut short", [](Bytes& a) { a.resize(readWord(a, 12) - 5); }, false, false},
        {"stated size above the stream's", entry("packed.txt", [](QrxEntry& e) { ++e.size; }), true, false},
        {"stated size below the stream's", entry("packed.txt", [](QrxEntry& e) { --e.size; }), true, false},
        {"stream cut short", entry("packed.txt", [](QrxEntry& e) { e.packed -= 8; }), true, false},
        {"damaged stream",
         [&](Bytes& a)
         {
             // The record is read first to find the stream. Four bytes in its middle are then
             // flipped; XOR with a nonzero value changes each of them, while the lengths stay
             // right, so only decoding can notice.
             QrxEntry e = findEntry(a, "packed.txt");
             for (uint32 i = e.packed / 2; i < e.packed / 2 + 4; ++i)
                 a[e.offset + i] ^= 0x5A;
         },
         true, false, true},
    };

    for (uint32 method : kMethods)
        for (const Damage& d : damages)
        {
            if (d.needsChecksum && method == QRX_UCL)
                continue;
            SCOPED_TRACE(std::string(d.what) + ", method " + std::to_string(method));
            // Built anew for each case, so that damage does not add up from row to row.
            Bytes archive;
            std::string error;
            ASSERT_TRUE(QrxBuildArchive({{"packed.txt", packedText}, {"raw.bin", rawNoise}}, method, &archive,
                                        &error));
            // The stream cases depend on this: on a raw entry, taking 8 from a packed size of 0
            // would wrap round and test something else.
            ASSERT_NE(findEntry(archive, "packed.txt").packed, 0u);
            d.apply(archive);
            std::string path = WriteArchive("case", archive);

            // Validity is asked of a separate object because attaching succeeds even for a broken
            // archive; through the core the damage shows only as missing files.
            EXPECT_EQ(QrxFileSystem(path.c_str()).IsValid(), d.opens);
            ASSERT_TRUE(
                core->AttachFileSystem(path.c_str(), 0)); // it exists: attached, answering what it can
            // The raw entry must load whenever the directory opens, even in the rows where its
            // packed neighbour is ruined.
            EXPECT_EQ(Load("raw.bin"), d.opens ? asString(rawNoise) : "<null>");
            EXPECT_EQ(Load("packed.txt"), d.packedLoads ? asString(packedText) : "<null>");
            // The next case writes to the same path, so the old attachment has to go first.
            core->DetachFileSystem(path.c_str());
        }
}

TEST_F(QrxArchiveTest, PackedEntryOfAnotherMethodIsNotFound)
{
    const Bytes text = textBytes(1000, "zlib text ");
    Bytes archive;
    std::string error;
    ASSERT_TRUE(QrxBuildArchive({{"t.txt", text}}, QRX_ZLIB, &archive, &error));
    for (uint32 other : {QRX_UCL, QRX_BZIP2})
    {
        // Changes only the method word in the header. The directory still reads, but the zlib
        // stream now goes to another decoder, which must refuse it and not hand out garbage.
        writeWord(archive, 4, other);
        ASSERT_TRUE(core->AttachFileSystem(WriteArchive("other", archive).c_str(), 0));
        EXPECT_EQ(Load("t.txt"), "<null>") << other;
        core->DetachAllFileSystems();
    }
}

TEST_F(QrxArchiveTest, AnArchiveReplacedOnDiskServesNothing)
{
    // Two archives of the same size and layout: served after the swap, the
    // second's bytes would pass for the first's.
    const Bytes first = noiseBytes(3000, 1), second = noiseBytes(3000, 2);
    Bytes original, replacement;
    std::string error;
    ASSERT_TRUE(QrxBuildArchive({{"a.bin", first}}, QRX_ZLIB, &original, &error));
    ASSERT_TRUE(QrxBuildArchive({{"a.bin", second}}, QRX_ZLIB, &replacement, &error));
    // If the sizes differed, a plain size check would catch the swap and the first two changes
    // would prove less.
    ASSERT_EQ(original.size(), replacement.size());

    namespace fs = std::filesystem;
    const std::function<void(const std::string&)> changes[] = {
        // another file renamed over it
        [&](const std::string& path)
        {
            WriteArchive("incoming", replacement);
            // Renaming puts a different file under the same path; its size gives no hint of the
            // change.
            fs::rename(tree.Path("incoming"), path);
        },
        // rewritten in place at the same size, later
        [&](const std::string& path)
        {
            // Read before the rewrite, so that the new time can be set exactly one second later.
            // Two quick writes may otherwise share a timestamp on a coarse file system, and the
            // outcome would depend on luck.
            const fs::file_time_type attached = fs::last_write_time(path);
            WriteArchive("swapped", replacement);
            fs::last_write_time(path, attached + std::chrono::seconds(1));
        },
        // grown in place
        [&](const std::string&)
        {
            // The original bytes stay intact at the front and only 16 zero bytes are added, so
            // even an archive that would still read correctly must stop answering.
            Bytes longer = original;
            longer.resize(longer.size() + 16);
            WriteArchive("swapped", longer);
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        SCOPED_TRACE("change " + std::to_string(i));
        // Restores the original before each change, so the three are tested independently.
        const std::string path = WriteArchive("swapped", original);
        ASSERT_TRUE(core->AttachFileSystem(path.c_str(), 0));
        EXPECT_EQ(Load("a.bin"), asString(first));
        EXPECT_EQ(Load("a.bin"), asString(first)) << "an untouched archive serves every time";
        changes[i](path);
        EXPECT_EQ(Load("a.bin"), "<null>");
        core->DetachAllFileSystems();
    }
}

TEST_F(QrxArchiveTest, NonFilesAndShrunkArchivesAnswerNothing)
{
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a reader
    // that opened it in the plain way would hang this test.
    tree.MakeFifo("pipe");
    tree.MakeFolder("folder");
    EXPECT_FALSE(QrxFileSystem(tree.Path("pipe").c_str()).IsValid());
    EXPECT_FALSE(QrxFileSystem(tree.Path("folder").c_str()).IsValid());
    EXPECT_FALSE(QrxFileSystem(tree.Path("missing").c_str()).IsValid());
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("pipe").c_str(), 0)); // exists, is no folder: an archive
    EXPECT_EQ(Load("anything.txt"), "<null>");

    Bytes archive;
    std::string error;
    ASSERT_TRUE(QrxBuildArchive({{"big.bin", noiseBytes(5000, 9)}}, QRX_ZLIB, &archive, &error));
    std::string path = WriteArchive("shrinks", archive);
    ASSERT_TRUE(core->AttachFileSystem(path.c_str(), 0));
    // Shrinks the file after it was attached. The record remembered from that moment now points
    // past the end, and the load must fail as a whole, not return a short or partly filled buffer.
    archive.resize(kQrxHeaderSize + 100);
    WriteArchive("shrinks", archive);
    EXPECT_EQ(Load("big.bin"), "<null>");
}
} // namespace
