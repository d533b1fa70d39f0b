// The data tree on disk: only changed files are written, stale data goes,
// and names the game could not find or that would leave the tree are refused.
#include "DataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class DatagenTree : public ::testing::Test
{
  protected:
    fs::path root = fs::temp_directory_path() / ("datagen_tree_" + std::to_string(getpid()));
    void TearDown() override { fs::remove_all(root); }

    std::string read(const std::string& name)
    {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
} // namespace

TEST_F(DatagenTree, CommitWritesOnlyFilesWhoseBytesChange)
{
    {
        DataTree tree(root);
        tree.add("script/a.vrc", std::string("one\n"));
        tree.add("image/b.png", std::string("two"));
        EXPECT_EQ(tree.commit(), 2);
    }
    const auto stamp = fs::last_write_time(root / "script/a.vrc");
    // Files someone else put there: a stale one in a search folder, and the
    // program's own files outside them.
    std::ofstream(root / "image/old.png") << "stale";
    std::ofstream(root / "logo/logo1.jpg") << "copied by the game";
    std::ofstream(root / "tidewander") << "the program";

    DataTree again(root);
    again.add("script/a.vrc", std::string("one\n"));
    again.add("image/b.png", std::string("changed"));
    EXPECT_EQ(again.commit(), 1);
    EXPECT_EQ(fs::last_write_time(root / "script/a.vrc"), stamp);
    EXPECT_EQ(read("image/b.png"), "changed");
    EXPECT_FALSE(fs::exists(root / "image/old.png"));
    EXPECT_TRUE(fs::exists(root / "logo/logo1.jpg"));
    EXPECT_TRUE(fs::exists(root / "tidewander"));
    for (const std::string& folder : DataTree::allFolders())
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
}

TEST_F(DatagenTree, RefusesNamesTheGameCouldNotFindOrThatLeaveTheTree)
{
    DataTree tree(root);
    for (const char* bad : {"Image/x.png", "image/X.png", "../x.png", "/etc/x", "image/a b.png",
                            "image\\x.png", "image/./x.png", "", "image/"})
        EXPECT_THROW(tree.add(bad, std::string("x")), std::runtime_error) << bad;
    tree.add("image/x.png", std::string("x"));
    EXPECT_THROW(tree.add("image/x.png", std::string("y")), std::runtime_error);
    EXPECT_EQ(tree.findNamed("x.png")->size(), 1u);
    EXPECT_EQ(tree.findNamed("y.png"), nullptr);
}

TEST_F(DatagenTree, PackedAndUnpackedRunsReplaceEachOther)
{
    DataTree tree(root);
    tree.add("script/a.vrc", std::string("one\n"));
    tree.add("fsdata/splash1.jpg", std::string("picture"));
    tree.commit();
    tree.commitPacked(0);
    EXPECT_TRUE(fs::is_regular_file(root / "script")) << "the folder became an archive";
    EXPECT_TRUE(fs::is_regular_file(root / "levels")) << "empty folders get an empty archive";
    EXPECT_EQ(read("fsdata/splash1.jpg"), "picture");
    EXPECT_EQ(tree.commitPacked(0), 0) << "an unchanged archive is not written again";
    tree.commit();
    EXPECT_TRUE(fs::is_directory(root / "script"));
    EXPECT_EQ(read("script/a.vrc"), "one\n");
}
