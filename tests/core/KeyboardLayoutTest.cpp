// Typing through real keyboard layouts: an X server of the test's own, its
// layout set with setxkbmap and keys pressed with xdotool, so every key comes
// the way a person's does and reaches the core as a key-down with its
// virtual key and the character the layout typed with it.
#include "CoreHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testing_support::CoreWindow;

namespace
{
// How long a tool on the test's own display may take before the test gives
// up on it (a guard against a hang; nothing is measured).
constexpr auto kToolPatience = std::chrono::seconds(20);

// Starts a program found on PATH; keepFd, when given, becomes its fd 3, and
// a quiet one's complaints go nowhere.
pid_t spawn(const std::vector<std::string>& args, int keepFd = -1, bool quiet = false)
{
    // Everything that allocates happens before the fork: the drawing
    // library's threads may hold the allocator's lock at that moment.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0)
    {
        if (keepFd >= 0 && keepFd != 3)
            dup2(keepFd, 3);
        int devnull = quiet ? open("/dev/null", O_WRONLY) : -1;
        if (devnull >= 0)
            dup2(devnull, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// An Xvfb of the test's own on a display number it picks itself; DISPLAY
// names it while the object lives. It keeps its keymap when the last client
// leaves (-noreset), so a layout set before the window opens stays.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_server = spawn({"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                         fds[1], true);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        const char* old = getenv("DISPLAY");
        m_hadDisplay = old != nullptr;
        if (old)
            m_oldDisplay = old;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ok = true;
    }
    ~OwnDisplay()
    {
        if (m_hadDisplay)
            setenv("DISPLAY", m_oldDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
        if (m_server > 0)
        {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // Runs a tool on this display to its end; true when it succeeded.
    static bool Run(const std::vector<std::string>& args)
    {
        int status = 0;
        pid_t pid = spawn(args);
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    bool ok = false;

private:
    pid_t m_server = -1;
    bool m_hadDisplay = false;
    std::string m_oldDisplay;
};

struct Typed
{
    int key, chr;
    bool operator==(const Typed& o) const { return key == o.key && chr == o.chr; }
};

std::ostream& operator<<(std::ostream& out, const Typed& t)
{
    return out << "{key 0x" << std::hex << t.key << ", chr 0x" << t.chr << std::dec << "}";
}

struct LayoutCase
{
    const char* layout;
    std::vector<std::string> keys; // xdotool key names, one press each
    std::vector<Typed> downs;      // what each key-down brings, in order
};
} // namespace

TEST(KeyboardLayout, EveryKeyBringsItsVirtualKeyAndTheCharacterItTyped)
{
    const LayoutCase cases[] = {
        {"ru",
         {"Cyrillic_ha", "Cyrillic_hardsign", "Cyrillic_zhe", "Cyrillic_e", "Cyrillic_be", "Cyrillic_yu",
          "Cyrillic_io", "Cyrillic_ef", "shift+Cyrillic_ha", "F1", "Cyrillic_zhe", "period", "Return"},
         {// The letters on the punctuation places, with the US layout's keys there.
          {0xDB, 0xF5}, {0xDD, 0xFA}, {0xBA, 0xE6}, {0xDE, 0xFD}, {0xBC, 0xE1}, {0xBE, 0xFE}, {0xC0, 0xB8},
          {'A', 0xF4},
          // Shift types nothing and must not take the capital that follows.
          {0x10, 0}, {0xDB, 0xD5},
          // Nor may F1 take the letter after it.
          {0x70, 0}, {0xBA, 0xE6},
          // The period sits on the US slash; Enter types its control character.
          {0xBF, '.'}, {0x0D, 13}}},
        {"fr",
         // é has no Windows-1251 byte: it types nothing rather than the US '2'.
         {"eacute", "shift+eacute", "a", "ampersand"},
         {{'2', 0}, {0x10, 0}, {'2', '2'}, {'A', 'a'}, {'1', '&'}}},
    };

    OwnDisplay display;
    ASSERT_TRUE(display.ok) << "Xvfb could not start a display of its own";
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(OwnDisplay::Run({"setxkbmap", "-layout", c.layout}));
        platform::UseVirtualClock(0, 1);
        CoreWindow w;
        ASSERT_TRUE(w.ok);
        testing_support::DeviceInputCounts keyboard;
        // With no window manager the keys go to the window under the pointer.
        ASSERT_TRUE(OwnDisplay::Run({"xdotool", "mousemove", "512", "384"}));

        std::vector<std::string> args = {"xdotool", "key", "--delay", "30"};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        pid_t typist = spawn(args);
        ASSERT_GT(typist, 0);
        bool typistDone = false;
        int typistStatus = 0;
        std::vector<Typed> downs;
        std::map<int, int> typedBy; // key -> chr of its last key-down
        int ups = 0, mismatchedUps = 0;
        auto giveUp = std::chrono::steady_clock::now() + kToolPatience;
        w.RunFrames(1 << 30, [&](int) {
            for (const vornInputRecord& ev : w.core->eventQueue)
            {
                if (ev.type == EVENT_KEYDOWN && !(ev.flags & EVFLAG_REPEAT))
                {
                    downs.push_back({ev.key, ev.chr});
                    typedBy[ev.key] = ev.chr;
                }
                if (ev.type == EVENT_KEYUP)
                {
                    ++ups;
                    if (typedBy.count(ev.key) && typedBy[ev.key] != ev.chr)
                        ++mismatchedUps;
                }
            }
            if (!typistDone)
                typistDone = waitpid(typist, &typistStatus, WNOHANG) == typist;
            bool allUp = typistDone && ups >= static_cast<int>(c.downs.size());
            return allUp || std::chrono::steady_clock::now() > giveUp;
        });
        if (!typistDone)
        {
            kill(typist, SIGKILL);
            waitpid(typist, &typistStatus, 0);
        }
        ASSERT_TRUE(typistDone && WIFEXITED(typistStatus) && WEXITSTATUS(typistStatus) == 0) << "xdotool failed";
        EXPECT_EQ(downs, c.downs);
        EXPECT_EQ(mismatchedUps, 0) << "a key-up brings the character of its key-down";
    }
}
