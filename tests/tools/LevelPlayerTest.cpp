// The level player program on a data folder of its own: the game's data
// with a level list of a few small levels, each played through the real
// program. A level won says so and exits 0; one that cannot be won (pictures
// without a twin, a clock too short) says why and exits 1, as does a win
// below the cup asked for; a run that cannot be made exits 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Four lagoon oysters each: a level that can be won, one with a picture
// left over, and one with three seconds on the clock.
const char* kLevels[][2] = {
    {"pairs", "  TIME 120\n  OYSTER 1 250 0 300\n  OYSTER 2 450 0 300\n  OYSTER 1 650 0 300\n  OYSTER 2 850 0 300\n"},
    {"odd", "  TIME 120\n  OYSTER 1 250 0 300\n  OYSTER 1 450 0 300\n  OYSTER 2 650 0 300\n"},
    {"short", "  TIME 3\n  OYSTER 1 250 0 300\n  OYSTER 2 450 0 300\n  OYSTER 3 650 0 300\n  OYSTER 4 850 0 300\n"
              "  OYSTER 4 250 0 500\n  OYSTER 3 450 0 500\n  OYSTER 2 650 0 500\n  OYSTER 1 850 0 500\n"},
};

// The build's game folder, but for a levels folder holding only these.
class PlayerData
{
  public:
    PlayerData()
    {
        root = fs::temp_directory_path() / ("levelplayer-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        for (const fs::directory_entry& e : fs::directory_iterator(fs::absolute("game")))
            if (e.path().filename() != "levels")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        std::ofstream list(root / "levels" / "level_list.txt");
        for (const auto& [stem, entries] : kLevels)
        {
            std::ofstream(root / "levels" / (std::string(stem) + ".lvl"))
                << "LEVEL 1 {\n  MUSIC \"menu.ogg\"\n  AQUARIUM \"level_lagoon\"\n" << entries << "}\n";
            list << "LEVEL \"" << stem << "\" {\n  GAME MEMORY \"" << stem << "\"\n  PEARL 100 100\n}\n";
        }
    }
    ~PlayerData() { fs::remove_all(root); }

    fs::path root;
};

std::pair<int, std::string> run(const std::string& args)
{
    const std::string out = (fs::temp_directory_path() / ("levelplayer-out-" + std::to_string(getpid()))).string();
    const int status = std::system((std::string(LEVELPLAYER_BINARY) + " " + args + " > " + out + " 2>&1").c_str());
    std::ifstream in(out);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}
} // namespace

TEST(LevelPlayerProgram, SaysHowEachLevelWentInItsExitStatus)
{
    PlayerData data;
    const std::string d = "--data " + data.root.string() + " ";
    struct Case
    {
        std::string args;
        int status;
        const char* said;
    } cases[] = {
        {d + "--stem pairs --seed 4 --seed 5 --least-cup 3", 0, "seed 5: won, gold"},
        {d + "--level 1 --least-cup 3", 0, "level 1 \"pairs\" (pairs, memory) seed 1: won, gold"},
        {d + "--level 2", 1, "no twin"},
        {d + "--level 3", 1, "seed 1: lost"},
        {d + "--level 4", 2, "has no level 4"},
        {d + "--stem none", 2, "has no level none"},
        {d + "--level 1 --stem pairs", 2, "usage"},
        {d + "--level 1 --least-cup 4", 2, "usage"},
        {"--data /nonexistent/folder --level 1", 2, "is not a folder"},
    };
    for (const Case& c : cases)
    {
        const auto [status, said] = run(c.args);
        EXPECT_EQ(status, c.status) << c.args << "\n" << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.args << "\n" << said;
    }
}
