#include "DurableFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
// The temporary file sits next to its target so the rename never crosses
// file systems (a rename across them is not atomic, it is refused).
constexpr const char* kTempSuffix = ".tmp";
constexpr mode_t kNewFileMode = 0644;

WriteFn g_write = nullptr;

ssize_t writeBytes(int fd, const void* data, size_t size)
{
    return g_write ? g_write(fd, data, size) : ::write(fd, data, size);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool fail(std::string* error, const std::string& what, int err)
{
    if (error)
        *error = err ? what + ": " + std::strerror(err) : what;
    return false;
}

bool writeAll(int fd, const unsigned char* data, size_t size, int* err)
{
    while (size > 0)
    {
        ssize_t n = writeBytes(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // A write that makes no progress without an error is a full disk.
            *err = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

void SetDurableWriteHook(WriteFn write)
{
    g_write = write;
}

ReadOutcome ReadFileForUpdate(const std::string& path, void* buffer, size_t maxBytes, size_t* bytesRead)
{
    *bytesRead = 0;
    // O_NONBLOCK keeps a FIFO planted under the name from blocking the open;
    // anything but a regular file is then turned away.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ReadOutcome::Unavailable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)
    {
        ::close(fd);
        return ReadOutcome::Unavailable;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    size_t got = 0;
    while (got < maxBytes)
    {
        ssize_t n = ::read(fd, out + got, maxBytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    *bytesRead = got;
    return ReadOutcome::Read;
}

bool ReplaceFileDurably(const std::string& requested, const void* data, size_t size, std::string* error)
{
    std::string path = requested;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
    {
        if (!S_ISREG(st.st_mode))
            return fail(error, "it is not a regular file", 0);
        if ((st.st_mode & S_IWUSR) == 0)
            return fail(error, "it is read-only", 0);
        // A save the player linked elsewhere is replaced where it lives, so
        // the link stays a link.
        if (char* real = ::realpath(requested.c_str(), nullptr))
        {
            path = real;
            std::free(real);
        }
    }

    const std::string temp = path + kTempSuffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0)
        return fail(error, "cannot create " + temp, errno);

    int err = 0;
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size, &err);
    std::string what = "cannot write " + temp;
    if (ok && ::fsync(fd) != 0)
    {
        ok = false;
        err = errno;
        what = "cannot flush " + temp + " to disk";
    }
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        err = errno;
        what = "cannot close " + temp;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        err = errno;
        what = "cannot rename " + temp + " over it";
    }
    if (!ok)
    {
        ::unlink(temp.c_str());
        return fail(error, what, err);
    }
    // Without this the rename itself may not survive a power cut.
    if (!syncFolder(folderOf(path)))
        return fail(error, "saved, but its folder could not be flushed to disk", errno);
    return true;
}
} // namespace platform
