// The archive tool from the command line (bin/qrx in the build folder, where
// the tests run): pack, list and extract round trip, and extraction keeps
// hostile entry names inside the target folder.
#include "FileTestTree.h"
#include "QrxFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace
{
const char* const kTool = "bin/qrx";

// Runs the tool through the shell and returns its exit code, or -1 if it did not exit normally,
// such as on a signal. Standard output and errors both go to outputFile. The arguments are not
// quoted, so a path with a space would be split.
int runTool(const std::string& arguments, const std::string& outputFile = "/dev/null")
{
    std::string command = std::string(kTool) + " " + arguments + " >" + outputFile + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so the result does not tell a missing
// file from an empty one.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class QrxToolTest : public ::testing::Test
{
  protected:
    // A failed assertion here skips the test body, so a missing tool gives this one message and
    // not a row of failed commands.
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(kTool)) << "build the qrx tool first"; }
    FileTestTree tree;
};

TEST_F(QrxToolTest, PackListAndExtractRoundTrip)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i % 7) + " of a level file\n";
    // Stored in mixed case, but listed and extracted below as "levels/level01.txt": packing
    // lower-cases the names.
    tree.Write("src/Levels/Level01.TXT", text);
    tree.Write("src/logo.png", std::string("\x89PNG\r\n\x1a\n", 8));
    tree.Write("src/empty.txt", "");

    for (const char* method : {"zlib", "ucl", "bzip2"})
    {
        SCOPED_TRACE(method);
        std::string archive = tree.Path(std::string(method) + ".qrx");
        ASSERT_EQ(runTool(std::string("pack --method ") + method + " " + tree.Path("src") + " " + archive),
                  0);
        ASSERT_EQ(runTool("list " + archive, tree.Path("listing.txt")), 0);
        std::string listing = readText(tree.Path("listing.txt"));
        EXPECT_NE(listing.find(std::string("method ") + method + ", 3 entries"), std::string::npos)
            << listing;
        EXPECT_NE(listing.find("levels/level01.txt"), std::string::npos) << listing;

        std::string out = tree.Path(std::string("out-") + method);
        ASSERT_EQ(runTool("extract " + archive + " " + out), 0);
        EXPECT_EQ(readText(out + "/levels/level01.txt"), text);
        EXPECT_EQ(readText(out + "/logo.png"), std::string("\x89PNG\r\n\x1a\n", 8));
        // Existence is checked directly because readText would give the same empty string if the
        // file had not been extracted.
        EXPECT_TRUE(std::filesystem::exists(out + "/empty.txt"));
    }
    // The exit codes differ: 2 for a command line the tool does not accept, 1 for a job that fails
    // on its files. Neither failed pack may leave an archive behind.
    EXPECT_EQ(runTool("pack --method lzma " + tree.Path("src") + " " + tree.Path("x.qrx")), 2);
    EXPECT_EQ(runTool("pack " + tree.Path("missing") + " " + tree.Path("x.qrx")), 1);
    EXPECT_EQ(runTool("list " + tree.Path("src/logo.png")), 1);
    EXPECT_FALSE(std::filesystem::exists(tree.Path("x.qrx")));
}

TEST_F(QrxToolTest, ExtractKeepsHostileNamesInsideTheTarget)
{
    std::vector<uint8> archive;
    std::string error;
    const std::vector<uint8> bytes = {'b', 'a', 'd'};
    // The builder accepts both names, so it is up to extraction to keep them in the target.
    ASSERT_TRUE(
        QrxBuildArchive({{"../escaped.txt", bytes}, {"/rooted.txt", bytes}}, QRX_ZLIB, &archive, &error));
    std::string path = tree.Write("hostile.qrx", std::string(archive.begin(), archive.end()));
    // The target is one level down, so that following "../escaped.txt" would land in "out", where
    // the check can find it.
    std::string out = tree.MakeFolder("out/inner");

    ASSERT_EQ(runTool("extract " + path + " " + out), 0);
    EXPECT_FALSE(std::filesystem::exists(tree.Path("out/escaped.txt")));
    // Such an entry is still extracted, but under its name hash as eight hex digits. The buffer of
    // 16 holds those and the terminator.
    char byHash[16];
    std::snprintf(byHash, sizeof byHash, "%08x", QrxNameHash("../escaped.txt"));
    EXPECT_EQ(readText(out + "/" + byHash), "bad");
    std::snprintf(byHash, sizeof byHash, "%08x", QrxNameHash("/rooted.txt"));
    EXPECT_EQ(readText(out + "/" + byHash), "bad");
}
} // namespace
