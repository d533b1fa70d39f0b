// The data tree on disk: only changed files are written, stale data goes,
// names the game could not find or that would leave the tree are refused,
// and the manifest of a run tells when the tree must be made again.
#include "DataManifest.h"
#include "DataTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Runs DataTree and DataManifest against a real folder under the system's temporary directory. A
// test fills a tree in memory, commits it to root, changes files on disk behind its back and then
// looks at what a second commit, a packed commit or the manifest makes of them. The process id in
// the folder's name keeps test programs running at the same time apart, and TearDown removes the
// folder so that the next test starts from nothing. Nothing creates root beforehand: commit or the
// test itself does, and removing a folder that was not made is no error.
class DatagenTree : public ::testing::Test
{
  protected:
    fs::path root = fs::temp_directory_path() / ("datagen_tree_" + std::to_string(getpid()));
    void TearDown() override { fs::remove_all(root); }

    // Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an
    // empty string, which then fails the comparison with the expected content.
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
        // The first commit must come before the writes below: it makes the folders, and an
        // ofstream does not create a missing one, not even logo, for which this tree holds no
        // file.
        DataTree tree(root);
        tree.add("script/a.vrc", std::string("one\n"));
        tree.add("image/b.png", std::string("two"));
        EXPECT_EQ(tree.commit(), 2);
    }
    const auto stamp = fs::last_write_time(root / "script/a.vrc");
    // Files someone else put there: a stale one in a search folder, and the
    // program's own files outside them.
    std::ofstream(root / "image/old.png") << "stale";
    // The unnamed stream closes at the end of its statement, so the bytes are on disk before the
    // next commit looks at them.
    std::ofstream(root / "logo/logo1.jpg") << "copied by the game";
    std::ofstream(root / "tidewander") << "the program";

    DataTree again(root);
    again.add("script/a.vrc", std::string("one\n"));
    again.add("image/b.png", std::string("changed"));
    // The count covers written files: b.png is the one, a.vrc has the same bytes and is left
    // alone, and the removal of old.png does not add to it. The unchanged time stamp confirms that
    // a.vrc was not rewritten with equal content.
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
    // The list covers capitals in the folder and in the file name, a path going up, an absolute
    // path, a space, a backslash, a "." step, an empty name and a folder with no file name.
    for (const char* bad : {"Image/x.png", "image/X.png", "../x.png", "/etc/x", "image/a b.png",
                            "image\\x.png", "image/./x.png", "", "image/"})
        EXPECT_THROW(tree.add(bad, std::string("x")), std::runtime_error) << bad;
    tree.add("image/x.png", std::string("x"));
    // A second file under a taken name is refused even though the name itself is valid. findNamed
    // then searches by the bare file name, without its folder, and gives null when there is none.
    EXPECT_THROW(tree.add("image/x.png", std::string("y")), std::runtime_error);
    EXPECT_EQ(tree.findNamed("x.png")->size(), 1u);
    EXPECT_EQ(tree.findNamed("y.png"), nullptr);
}

TEST_F(DatagenTree, PackedAndUnpackedRunsReplaceEachOther)
{
    DataTree tree(root);
    tree.add("script/a.vrc", std::string("one\n"));
    tree.add("fsdata/splash1.jpg", std::string("picture"));
    // Committing loose files first puts a folder named "script" where the archive has to go, so
    // the packed commit must replace it. The files in fsdata stay loose in both forms.
    tree.commit();
    tree.commitPacked(0);
    EXPECT_TRUE(fs::is_regular_file(root / "script")) << "the folder became an archive";
    EXPECT_TRUE(fs::is_regular_file(root / "levels")) << "empty folders get an empty archive";
    EXPECT_EQ(read("fsdata/splash1.jpg"), "picture");
    EXPECT_EQ(tree.commitPacked(0), 0) << "an unchanged archive is not written again";
    // The tree still holds its files in memory, so it can write them loose again without reading
    // the archives.
    tree.commit();
    EXPECT_TRUE(fs::is_directory(root / "script"));
    EXPECT_EQ(read("script/a.vrc"), "one\n");
}

TEST_F(DatagenTree, TheManifestTellsWhatMakesTheTreeStale)
{
    const fs::path generator = root / "bin" / "datagen";
    const fs::path input = root / "bin" / "face.ttf";
    fs::create_directories(root / "bin");
    std::ofstream(generator) << "program";
    std::ofstream(input) << "font";
    // Called on the class and not on a tree, and before the manifest is made, so that the font is
    // recorded among the inputs. Both it and the generator lie in bin under root, and the fresh
    // check below shows that files there do not count as strangers.
    DataTree::noteInput(input.string());
    DataTree tree(root);
    tree.add("script/a.vrc", std::string("one\n"));
    tree.add("image/b.png", std::string("two"));
    tree.add("logo/logo1.jpg", std::string("three"));
    tree.commit();
    const fs::path file = root / "bin" / "gamedata.manifest";
    DataManifest::of(tree, generator).write(file);

    auto differences = [&]
    {
        const auto m = DataManifest::read(file);
        EXPECT_TRUE(m.has_value());
        return m ? m->differences(root, generator) : std::vector<std::string>{"unreadable"};
    };
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(differences().empty()) << differences().front();

    // Each of these makes the tree stale, and is named; putting it right
    // makes it fresh again.
    struct Case
    {
        const char* what;
        std::function<void()> spoil, mend;
        std::string reason;
    } cases[] = {
        {"deleted", [&] { fs::remove(root / "image/b.png"); },
         [&] { std::ofstream(root / "image/b.png") << "two"; }, "image/b.png is missing"},
        {"damaged in place", [&] { std::ofstream(root / "logo/logo1.jpg") << "thrEE"; },
         [&] { std::ofstream(root / "logo/logo1.jpg") << "three"; }, "logo/logo1.jpg changed"},
        {"cut short", [&] { std::ofstream(root / "script/a.vrc") << "one"; },
         [&] { std::ofstream(root / "script/a.vrc") << "one\n"; }, "script/a.vrc changed"},
        {"a stranger", [&] { std::ofstream(root / "image/c.png") << "?"; },
         [&] { fs::remove(root / "image/c.png"); }, "image/c.png is not the generator's"},
        {"a new font", [&] { std::ofstream(input) << "FONT"; }, [&] { std::ofstream(input) << "font"; },
         input.string() + " changed"},
    };
    for (const Case& c : cases)
    {
        c.spoil();
        const std::vector<std::string> why = differences();
        // Stops the test unless there is exactly one reason, since front() needs one. This also
        // requires each case to be mended before the next, or its reason would still be listed.
        ASSERT_EQ(why.size(), 1u) << c.what;
        EXPECT_EQ(why.front(), c.reason) << c.what;
        c.mend();
        EXPECT_TRUE(differences().empty()) << c.what;
    }
    // The game's own files outside the search folders are not the data.
    std::ofstream(root / "tidewander") << "the program";
    EXPECT_TRUE(differences().empty());
    // A rebuilt generator is a new one, whatever it would write.
    fs::last_write_time(generator, fs::last_write_time(generator) + std::chrono::seconds(1));
    ASSERT_EQ(differences().size(), 1u);
    EXPECT_EQ(differences().front(), "the generator changed");
    // An absent manifest gives an empty optional and no exception.
    EXPECT_FALSE(DataManifest::read(root / "missing.manifest").has_value());
}
