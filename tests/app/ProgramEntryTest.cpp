// The program entry, run as a real process in a scratch working folder: the
// logo images are refreshed before the window opens (never through a link,
// never into a folder it made), a polite stop (SIGTERM, as a desktop session
// sends at log-out) ends a normal run with 0, and a start without a display
// fails at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
void writeFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tidewander-entry-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game in `dir`, waits until it has been up for a moment,
    // stops it with `sig` and answers its exit status (-1 on a crash).
    int runAndStop(int sig)
    {
        pid_t pid = fork();
        if (pid == 0)
        {
            if (chdir(dir.c_str()) != 0)
                _exit(120);
            setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
            execl(TIDEWANDER_BINARY, "tidewander", static_cast<char*>(nullptr));
            _exit(121);
        }
        // The logo refresh happens before the window opens; wait for its sign.
        for (int i = 0; i < 200 && !fs::exists(dir / "home" / "Nerilla"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};
} // namespace

TEST_F(ProgramEntry, OnlySplashOneBecomesTheFirstLogoAndOldLogosGo)
{
    writeFile(dir / "fsdata" / "splash1.jpg", "first splash");
    writeFile(dir / "logo" / "old.jpg", "old");
    writeFile(dir / "logo" / "LOGO2.JPG", "older");
    writeFile(dir / "logo" / "keep.png", "not a jpg");
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    EXPECT_EQ(readFile(dir / "logo" / "logo1.jpg"), "first splash");
    EXPECT_FALSE(fs::exists(dir / "logo" / "logo2.jpg"));
    EXPECT_FALSE(fs::exists(dir / "logo" / "old.jpg"));
    EXPECT_FALSE(fs::exists(dir / "logo" / "LOGO2.JPG"));
    EXPECT_TRUE(fs::exists(dir / "logo" / "keep.png"));
    EXPECT_TRUE(fs::is_directory(dir / "home" / "Nerilla")) << "the save folder is made at start";
}

TEST_F(ProgramEntry, BothSplashesBecomeLogosInOrder)
{
    fs::create_directories(dir / "logo");
    writeFile(dir / "fsdata" / "splash1.jpg", "one");
    writeFile(dir / "fsdata" / "splash2.jpg", "two");
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    EXPECT_EQ(readFile(dir / "logo" / "logo1.jpg"), "two");
    EXPECT_EQ(readFile(dir / "logo" / "logo2.jpg"), "one");
}

TEST_F(ProgramEntry, OutsideProgramsStartOnlyWhenPresentAndExecutable)
{
    // "Play.url" present but no "data/game.dat": nothing to start, still a clean exit.
    writeFile(dir / "Play.url", "[InternetShortcut]\n");
    // A script that is not executable must not be run.
    writeFile(dir / "fscommand" / "wgame.exe", "#!/bin/sh\ntouch ran\n");
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir / "fscommand" / "ran"));

    fs::permissions(dir / "fscommand" / "wgame.exe", fs::perms::owner_all);
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    for (int i = 0; i < 100 && !fs::exists(dir / "fscommand" / "ran"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(dir / "fscommand" / "ran")) << "started in its own folder";
}

TEST_F(ProgramEntry, WithoutALogoFolderNoneIsMade)
{
    writeFile(dir / "fsdata" / "splash1.jpg", "one");
    writeFile(dir / "fsdata" / "splash2.jpg", "two");
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    std::vector<std::string> made;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        made.push_back(e.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"fsdata", "home"}));
}

TEST_F(ProgramEntry, TheSplashCopiesNeverWriteThroughALink)
{
    writeFile(dir / "fsdata" / "splash1.jpg", "one");
    writeFile(dir / "fsdata" / "splash2.jpg", "two");
    writeFile(dir / "outside" / "kept.txt", "keep");
    fs::create_directories(dir / "logo");
    // One link to a file that exists, one to a file that does not (yet).
    fs::create_symlink(dir / "outside" / "kept.txt", dir / "logo" / "logo1.jpg");
    fs::create_symlink(dir / "outside" / "planted.txt", dir / "logo" / "logo2.jpg");
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    EXPECT_EQ(readFile(dir / "outside" / "kept.txt"), "keep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "outside" / "planted.txt")));
    for (const char* name : {"logo1.jpg", "logo2.jpg"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "logo" / name))) << name;
    EXPECT_EQ(readFile(dir / "logo" / "logo1.jpg"), "two");
    EXPECT_EQ(readFile(dir / "logo" / "logo2.jpg"), "one");

    // A logo folder that is itself a link: nothing is removed or written in
    // the folder it points to.
    fs::remove_all(dir / "logo");
    writeFile(dir / "outside" / "old.jpg", "old");
    fs::create_directory_symlink(dir / "outside", dir / "logo");
    EXPECT_EQ(runAndStop(SIGTERM), 0);
    EXPECT_EQ(readFile(dir / "outside" / "old.jpg"), "old");
    EXPECT_FALSE(fs::exists(dir / "outside" / "logo1.jpg"));
}

// A display number on which no server listens: neither its socket file nor
// its abstract socket exists.
std::string deadDisplay()
{
    std::ifstream in("/proc/net/unix");
    std::string sockets(std::istreambuf_iterator<char>(in), {});
    for (int n = 1000;; ++n)
    {
        std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!fs::exists(path) && sockets.find(path) == std::string::npos)
            return ":" + std::to_string(n);
    }
}

TEST_F(ProgramEntry, WithoutADisplayTheStartFailsWithOneLineAndNoSave)
{
    // What a person meets: no video driver asked for, and either no display
    // at all or one whose server is gone.
    for (std::string display : {std::string(), deadDisplay()})
    {
        SCOPED_TRACE("DISPLAY=" + display);
        fs::remove_all(dir / "home");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0)
        {
            dup2(fds[1], 2);
            close(fds[0]);
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("WAYLAND_DISPLAY");
            if (display.empty())
                unsetenv("DISPLAY");
            else
                setenv("DISPLAY", display.c_str(), 1);
            setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
            if (chdir(dir.c_str()) != 0)
                _exit(120);
            execl(TIDEWANDER_BINARY, "tidewander", static_cast<char*>(nullptr));
            _exit(121);
        }
        close(fds[1]);
        // A game that started unseen would never end by itself: it is stopped
        // after a generous while and counts as a failure.
        std::string err;
        bool ended = false;
        int status = 0;
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        for (int i = 0; i < 3000 && !ended; ++i)
        {
            char buf[256];
            ssize_t n;
            while ((n = read(fds[0], buf, sizeof buf)) > 0)
                err.append(buf, static_cast<size_t>(n));
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        char buf[256];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            err.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        ASSERT_TRUE(ended) << "the game ran with no display to show it";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);

        std::vector<std::string> ours;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("tidewander:", 0) == 0)
                ours.push_back(line);
        ASSERT_EQ(ours.size(), 1u) << err;
        EXPECT_NE(ours[0].find("could not start"), std::string::npos) << err;

        EXPECT_TRUE(fs::is_directory(dir / "home" / "Nerilla")) << "the save folder still comes first";
        EXPECT_TRUE(fs::is_empty(dir / "home" / "Nerilla")) << "no save file is written";
    }
}

TEST_F(ProgramEntry, ADamagedRecordsFileEndsTheRunWithOneAndIsKept)
{
    std::string damaged(11580, 'x');
    writeFile(dir / "home" / "Nerilla" / "user.cfg", damaged);
    pid_t pid = fork();
    if (pid == 0)
    {
        if (chdir(dir.c_str()) != 0)
            _exit(120);
        setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execl(TIDEWANDER_BINARY, "tidewander", static_cast<char*>(nullptr));
        _exit(121);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(dir / "home" / "Nerilla" / "user.cfg"), damaged);
}
