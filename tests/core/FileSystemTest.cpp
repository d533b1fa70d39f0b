// Whole-file loading through the attached folders: search order, attach and
// detach identity, names without regard to case, refused names and paths.
#include "FileSystem.h"
#include "CoreFileTest.h"
#include "FileTestTree.h"
#include "Folder.h"
#include "c_VORN.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class FileSystemTest : public CoreFileTest
{
};

TEST_F(FileSystemTest, NewestAttachedSourceAnswersFirst)
{
    tree.Write("data/both.txt", "from data");
    tree.Write("fsdata/both.txt", "from fsdata");
    tree.Write("sound/only.txt", "from sound");
    // The folders are attached by relative name, which is made absolute against the working
    // folder, so this must come before the attaches.
    ScopedWorkingFolder cwd(tree.Root());
    ASSERT_TRUE(core->AttachFileSystem("data", 0));
    ASSERT_TRUE(core->AttachFileSystem("sound", 0));
    ASSERT_TRUE(core->AttachFileSystem("fsdata", 0));

    // The search runs fsdata, sound, data. The first name is in fsdata and stops there; only.txt
    // is missing from fsdata and is found one step later in sound.
    EXPECT_EQ(Load("both.txt"), "from fsdata");
    EXPECT_EQ(Load("only.txt"), "from sound");
    EXPECT_EQ(Load("nowhere.txt"), "<null>");

    core->DetachFileSystem("fsdata");
    // With fsdata gone, sound is asked first and has no such file, so the search reaches data,
    // whose copy was hidden until now.
    EXPECT_EQ(Load("both.txt"), "from data");
    core->DetachAllFileSystems();
    EXPECT_EQ(Load("only.txt"), "<null>");
}

TEST_F(FileSystemTest, AttachUsesTheAbsoluteUpperCasePathAsIdentity)
{
    tree.MakeFolder("data");
    ScopedWorkingFolder cwd(tree.Root());
    ASSERT_TRUE(core->AttachFileSystem("data", 0));
    std::string absolute = tree.Root() + "/data";

    struct Case
    {
        const char* path;
        bool attaches;
    };
    // The first five rows are refused because they come down to the path already attached;
    // "missing" is refused because there is no such folder.
    const Case cases[] = {
        {"data", false},                            // already attached
        {"data/", false},                           // same after the trailing separator goes
        {"data\\", false},         {"DATA", false}, // same when upper-cased
        {absolute.c_str(), false},                  // same when absolute
        {"missing", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core->AttachFileSystem(c.path, 0), c.attaches) << c.path;

    // Detach makes the path absolute and upper-case but keeps a trailing
    // separator, so "data/" finds nothing; "Data" finds the entry.
    core->DetachFileSystem("data/");
    // Attaching serves as the probe for what detach did: a refusal means the entry is still held,
    // a success means it was removed.
    EXPECT_FALSE(core->AttachFileSystem("data", 0));
    core->DetachFileSystem("Data");
    EXPECT_TRUE(core->AttachFileSystem("data", 0));
}

TEST_F(FileSystemTest, EntryWithOptionAnswersNoFileButHoldsItsPath)
{
    tree.Write("data/a.txt", "a");
    ScopedWorkingFolder cwd(tree.Root());
    // With option 1 the attach succeeds and takes the path, but loading passes the entry by. The
    // same folder can be attached with option 0 only after a detach.
    ASSERT_TRUE(core->AttachFileSystem("data", 1));
    EXPECT_EQ(Load("a.txt"), "<null>");
    EXPECT_FALSE(core->AttachFileSystem("data", 0));
    core->DetachFileSystem("data");
    ASSERT_TRUE(core->AttachFileSystem("data", 0));
    EXPECT_EQ(Load("a.txt"), "a");
}

TEST_F(FileSystemTest, NamesAreFoundWithoutRegardToCaseOrSeparator)
{
    tree.Write("Image/Logo.PNG", "logo");
    tree.Write("lang/Sub/Deep/Text.TXT", "deep");
    tree.Write("lang/plain.txt", "plain");
    ScopedWorkingFolder cwd(tree.Root());
    ASSERT_TRUE(core->AttachFileSystem("", 0));     // the working folder itself
    ASSERT_TRUE(core->AttachFileSystem("LANG", 0)); // the folder is "lang"

    const char* names[] = {"image/logo.png", "Image/Logo.PNG", "IMAGE\\LOGO.PNG", "image\\logo.png"};
    for (const char* name : names)
        EXPECT_EQ(Load(name), "logo") << name;
    EXPECT_EQ(Load("sub\\deep\\text.txt"), "deep");
    EXPECT_EQ(Load("Plain.Txt"), "plain");
    // The lang entry is newer and is asked first, but it has no lang/plain.txt inside it, so the
    // search falls through to the working folder, where the name fits from the top.
    EXPECT_EQ(Load("lang/plain.txt"), "plain"); // through the working folder
}

TEST_F(FileSystemTest, ExactSpellingWinsOverOtherCases)
{
    // These pairs differ only in case, so the test needs a file system that keeps such names
    // apart.
    tree.Write("data/Pick.txt", "upper");
    tree.Write("data/pick.txt", "lower");
    tree.Write("data/TWO.txt", "first in byte order");
    tree.Write("data/Two.txt", "second");
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("data").c_str(), 0));
    // Byte order alone would pick Pick.txt, as 'P' (0x50) sorts before 'p' (0x70). The answer
    // shows that the all-lower-case spelling is preferred even when the name is asked for in
    // capitals.
    EXPECT_EQ(Load("PICK.TXT"), "lower");
    // No file is spelled two.txt, so byte order decides: 'W' (0x57) comes before 'w' (0x77), which
    // puts TWO.txt ahead of Two.txt.
    EXPECT_EQ(Load("two.txt"), "first in byte order");
}

TEST_F(FileSystemTest, FileAddedAfterAFailedLookupIsFound)
{
    ASSERT_TRUE(core->AttachFileSystem(tree.MakeFolder("data").c_str(), 0));
    // The miss has to come before the file is written: a lookup that remembered misses, or kept an
    // old listing of the folder, would fail the second load.
    EXPECT_EQ(Load("late.txt"), "<null>");
    tree.Write("data/LATE.txt", "late");
    EXPECT_EQ(Load("late.txt"), "late");
}

TEST_F(FileSystemTest, BufferHasExactlyTheFileBytes)
{
    // The length is given because the text begins with a zero byte; without it the string would
    // end there and be empty. The 14 bytes also hold a zero in the middle, so a loader that treats
    // the data as text would be caught.
    std::string bytes("\0\x01\xff text \0 end", 14);
    tree.Write("data/bin.dat", bytes);
    tree.Write("data/empty.txt", "");
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("data").c_str(), 0));
    EXPECT_EQ(Load("bin.dat"), bytes);

    // Starts at 99 so that the 0 below must have been written by LoadFile. An empty file still
    // answers a buffer, which tells it apart from a missing one, and that buffer is freed like any
    // other.
    uint32 size = 99;
    void* empty = core->LoadFile("empty.txt", &size);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);
    core->FreeFile(empty);
    // Freeing null is allowed and does nothing the test can notice.
    core->FreeFile(nullptr);
}

TEST_F(FileSystemTest, NamesThatLeaveTheFolderAreRefused)
{
    tree.Write("secret.txt", "secret");
    tree.Write("data/inner/ok.txt", "ok");
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("data").c_str(), 0));
    // This file really exists, as does the target of the ".." names, so a null answer means the
    // name was refused and not merely that nothing was there. For example, inner/../../secret.txt
    // climbs from inner to data and then to the root that holds secret.txt.
    std::string absolute = tree.Path("secret.txt");
    const char* refused[] = {"../secret.txt",
                             "..\\secret.txt",
                             "inner/../../secret.txt",
                             "inner\\..\\..\\secret.txt",
                             absolute.c_str(),
                             "/etc/hostname",
                             "\\etc\\hostname",
                             "c:secret.txt",
                             ""};
    for (const char* name : refused)
        EXPECT_EQ(Load(name), "<null>") << name;
    EXPECT_EQ(Load("inner/ok.txt"), "ok");
    // A single dot stays inside the folder and is accepted.
    EXPECT_EQ(Load("./inner/ok.txt"), "ok");
}

TEST_F(FileSystemTest, OnlyRegularFilesAreReadAndTheSearchGoesOn)
{
    tree.Write("older/clip.wav", "older clip");
    tree.Write("older/sub", "older sub");
    // The newer folder is asked first, so its FIFO and its subfolder stand in front of the regular
    // files of the same names. Neither may end the search. A plain open of a FIFO for reading
    // waits for a writer, so a loader that did that would hang here.
    tree.MakeFifo("newer/clip.wav");
    tree.MakeFolder("newer/sub");
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("older").c_str(), 0));
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("newer").c_str(), 0));
    EXPECT_EQ(Load("clip.wav"), "older clip");
    EXPECT_EQ(Load("sub"), "older sub");
}

TEST_F(FileSystemTest, OverlongNamesAreNeverFound)
{
    // 255 characters is the usual limit for one file name on Linux, so the longest possible name
    // must load and one character more must simply not be found.
    std::string name(255, 'a');
    tree.Write("data/" + name, "longest");
    ASSERT_TRUE(core->AttachFileSystem(tree.Path("data").c_str(), 0));
    EXPECT_EQ(Load(name.c_str()), "longest");
    EXPECT_EQ(Load((name + "a").c_str()), "<null>");
    // A null name answers null, and the size pointer may be null as well.
    EXPECT_EQ(core->LoadFile(nullptr, nullptr), nullptr);
}

TEST(FilePathHelpers, JoinPathAddsOneSeparatorAndUsesSlashes)
{
    struct Case
    {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // A separator is added only where one is needed: /game gets one, while an empty folder, a
    // folder already ending in a separator and a bare drive such as C: get none. Backslashes
    // become slashes in both parts.
    const Case cases[] = {
        {"", "image\\logo.png", "image/logo.png"}, {"/game", "image\\logo.png", "/game/image/logo.png"},
        {"/game/", "a.txt", "/game/a.txt"},        {"C:", "a.txt", "C:a.txt"},
        {"\\game\\", "a.txt", "/game/a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    // A result that does not fit comes back as an empty string, not as a shortened path that could
    // name another file.
    std::string tooLong(kMaxPathChars, 'x');
    EXPECT_STREQ(JoinPath("/game", tooLong.c_str()), "");
}

TEST(FilePathHelpers, MakeAbsolutePathKeepsAbsoluteAndPrefixesTheRest)
{
    std::string cwd = std::filesystem::current_path().string();
    struct Case
    {
        const char* path;
        std::string absolute;
    };
    // A leading separator of either kind or a drive letter makes a path absolute, and then only
    // its separators change. Empty and null both give the working folder with a trailing slash.
    const Case cases[] = {
        {"/usr/share", "/usr/share"},
        {"\\usr\\share", "/usr/share"},
        {"C:\\game", "C:/game"},
        {"data\\sub", cwd + "/data/sub"},
        {"", cwd + "/"},
        {nullptr, cwd + "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeAbsolutePath(c.path), c.absolute) << (c.path ? c.path : "(null)");
}

TEST(FilePathHelpers, AttributesTellFoldersFromFiles)
{
    FileTestTree tree;
    tree.Write("Data/file.bin", "x");
    // The folder on disk is "Data", so attributes are found without regard to case, as loading
    // does.
    EXPECT_EQ(GetPathAttributes(tree.Path("data").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetPathAttributes(tree.Path("DATA\\FILE.BIN").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetPathAttributes(tree.Path("data/none").c_str()), 0u);
    EXPECT_TRUE(PathExists(tree.Path("data/File.bin").c_str()));
    // A path that goes on below a regular file does not exist.
    EXPECT_FALSE(PathExists(tree.Path("data/file.bin/x").c_str()));
    // The empty path does not exist here, although MakeAbsolutePath turns it into the working
    // folder.
    EXPECT_FALSE(PathExists(""));
}
} // namespace
