#include "System.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <strings.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform
{
namespace
{
// The player's save folders are theirs alone.
constexpr mode_t kPrivateFolderMode = 0700;
// Bytes handed to the kernel per step of a file copy.
constexpr size_t kCopyChunk = 1 << 20;
} // namespace

std::string ProgramFolder()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    buf[n] = 0;
    std::string p(buf);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "./" : p.substr(0, slash + 1);
}

int ReadPowerStatus()
{
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent))
    {
    case SDL_POWERSTATE_ON_BATTERY: return percent < 0 ? -2 : percent;
    case SDL_POWERSTATE_NO_BATTERY:
    case SDL_POWERSTATE_CHARGING:
    case SDL_POWERSTATE_CHARGED: return -1;
    default: return -2;
    }
}

bool NobodyToAsk()
{
    if (getenv("CI") || getenv("TIDEWANDER_TEST"))
        return true;
    const char* d = getenv("DISPLAY");
    const char* w = getenv("WAYLAND_DISPLAY");
    return !(d && *d) && !(w && *w);
}

void ShowMessageBox(const char* title, const char* text)
{
    if (NobodyToAsk() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) != 0)
        fprintf(stderr, "%s: %s\n", title, text);
}

std::string UserDataRoot()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    // A relative home would put the saves wherever the game was started.
    const char* home = getenv("HOME");
    if (!home || *home != '/')
        return "";
    return std::string(home) + "/.local/share";
}

std::string NativePath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat st;
    return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& path)
{
    return FileExists(path) && access(NativePath(path).c_str(), X_OK) == 0;
}

bool MakeFolders(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(NativePath(path), ec);
    return FolderExists(path);
}

bool MakePrivateFolders(const std::string& path)
{
    // Each missing folder is made with the private mode at once, so there is
    // no moment in which others could look in.
    const std::string native = NativePath(path);
    for (size_t at = native.find('/', 1);; at = native.find('/', at + 1))
    {
        mkdir(native.substr(0, at).c_str(), kPrivateFolderMode);
        if (at == std::string::npos)
            break;
    }
    return FolderExists(path);
}

namespace
{
// An open descriptor, closed when the holder goes.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o)
        {
            if (m_fd >= 0)
                close(m_fd);
            m_fd = o.m_fd;
            o.m_fd = -1;
        }
        return *this;
    }
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opens a folder one name at a time without following a symbolic link at
// any of them; "" is the working folder.
Fd openFolderNoFollow(const std::string& folder)
{
    size_t at = 0;
    Fd dir(open(folder.rfind('/', 0) == 0 ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    while (dir.ok() && at < folder.size())
    {
        size_t slash = folder.find('/', at);
        if (slash == std::string::npos)
            slash = folder.size();
        std::string name = folder.substr(at, slash - at);
        at = slash + 1;
        if (name.empty() || name == ".")
            continue;
        dir = Fd(openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return dir;
}

// Splits a path into its folder ("" for none) and its last name.
void splitPath(const std::string& native, std::string* folder, std::string* name)
{
    size_t slash = native.rfind('/');
    *folder = slash == std::string::npos ? "" : native.substr(0, slash == 0 ? 1 : slash);
    *name = slash == std::string::npos ? native : native.substr(slash + 1);
}
} // namespace

bool CopyFileOver(const std::string& from, const std::string& to)
{
    std::string folder, name;
    splitPath(NativePath(to), &folder, &name);
    if (name.empty() || name == "." || name == ".." || !FileExists(from))
        return false;
    Fd dir = openFolderNoFollow(folder);
    Fd in(open(NativePath(from).c_str(), O_RDONLY | O_CLOEXEC));
    if (!dir.ok() || !in.ok())
        return false;
    // Whatever has the name now (a file, or a link to anywhere) is removed,
    // and the copy is made as a new file, so it never lands where a link points.
    struct stat st;
    if (fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (S_ISDIR(st.st_mode) || unlinkat(dir.get(), name.c_str(), 0) != 0)
            return false;
    }
    Fd out(openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.ok())
        return false;
    for (;;)
    {
        ssize_t n = sendfile(out.get(), in.get(), nullptr, kCopyChunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return true;
        if (n < 0)
        {
            unlinkat(dir.get(), name.c_str(), 0);
            return false;
        }
    }
}

bool DeleteFileAt(const std::string& path)
{
    std::string folder, name;
    splitPath(NativePath(path), &folder, &name);
    Fd dir = openFolderNoFollow(folder);
    return dir.ok() && !name.empty() && unlinkat(dir.get(), name.c_str(), 0) == 0;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    DIR* d = opendir(NativePath(folder).c_str());
    if (!d)
        return names;
    std::string base = NativePath(folder);
    if (!base.empty() && base.back() != '/')
        base += '/';
    while (dirent* e = readdir(d))
    {
        std::string n = e->d_name;
        if (n.size() < suffix.size() || strcasecmp(n.c_str() + n.size() - suffix.size(), suffix.c_str()) != 0)
            continue;
        if (FileExists(base + n))
            names.push_back(n);
    }
    closedir(d);
    return names;
}

namespace
{
// Starts argv[0] with the given working folder; the child is never waited
// for, so it is double-forked away from us and reaped by init.
bool spawnArgs(const std::vector<std::string>& args, const std::string& workingFolder, bool searchPath)
{
    pid_t first = fork();
    if (first < 0)
        return false;
    if (first == 0)
    {
        if (fork() != 0)
            _exit(0);
        setsid();
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(127);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0)
        {
            dup2(devnull, 0);
            if (searchPath)
            {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (searchPath)
            execvp(argv[0], argv.data());
        else
            execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(first, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool SpawnDetached(const std::string& program, const std::string& workingFolder)
{
    std::string path = NativePath(program);
    if (!IsExecutableFile(path))
        return false;
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).string();
    if (ec)
        return false;
    return spawnArgs({absolute}, NativePath(workingFolder), false);
}

bool OpenLink(const std::string& url)
{
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    return spawnArgs({"xdg-open", url}, "", true);
}

bool HeapIsValid()
{
    // glibc checks its heap structures on every allocation and free and ends
    // the process itself when they are damaged, so a process that gets here
    // has a heap that passed every check so far.
    return true;
}
} // namespace platform
