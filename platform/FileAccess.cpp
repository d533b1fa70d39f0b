/*
 * Opens, reads, finds and lists files through POSIX calls. FileAccess holds one descriptor and
 * reads by offset, and ReadWholeFile wraps it for a single pass into memory. ResolveNoCase walks a
 * path one component at a time and turns to listingFor only when the exact spelling does not
 * exist. The listings live in one process-wide cache with no lock around it, so calls that resolve
 * names must not run at the same time on several threads.
 */
#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform
{
namespace
{
// A cached folder listing is trusted only when the folder's change time lies
// at least this long before the listing was taken: file systems stamp
// changes with a coarse clock, so a file added right after a listing may not
// move the stamp.
constexpr int64_t kListingSettleNs = 1000000000;
// Bound on the cache; it is simply emptied when full.
constexpr size_t kMaxCachedFolders = 4096;

// One folder's names as read at listedNs. Device and inode reveal that another folder now stands
// at the same path, and changedNs that entries were added, removed or renamed.
struct FolderListing
{
    dev_t device = 0;
    ino_t inode = 0;
    int64_t changedNs = 0;
    int64_t listedNs = 0;
    // lower-case name -> the first real name in byte order with that spelling
    std::unordered_map<std::string, std::string> byLowerName;
};

std::unordered_map<std::string, FolderListing>& listingCache()
{
    static std::unordered_map<std::string, FolderListing> cache;
    return cache;
}

int64_t toNs(const timespec& t)
{
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t nowNs()
{
    // Wall-clock time, because the result is compared with file modification stamps.
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return toNs(t);
}

// Folds only A to Z, independent of locale; the bytes of UTF-8 letters beyond ASCII pass through
// unchanged.
std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string joinNative(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Names in folder (without "." and ".."), sorted in byte order; false when it
// cannot be listed.
bool listNames(const std::string& folder, std::vector<std::string>* names)
{
    DIR* d = opendir(folder.c_str());
    if (!d)
        return false;
    while (dirent* e = readdir(d))
    {
        std::string n = e->d_name;
        if (n != "." && n != "..")
            names->push_back(std::move(n));
    }
    closedir(d);
    std::sort(names->begin(), names->end());
    return true;
}

// The answer points into the cache and holds only until a later call replaces that entry or
// empties the cache, so use it before asking for another folder.
const FolderListing* listingFor(const std::string& folder)
{
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    auto& cache = listingCache();
    auto it = cache.find(folder);
    int64_t changed = toNs(st.st_mtim);
    // A folder changed at 10.0 s and listed at 10.4 s is read again on the next call; once a
    // listing is taken at 11.0 s or later it is reused until the stamp moves.
    if (it != cache.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino &&
        it->second.changedNs == changed && it->second.listedNs - changed >= kListingSettleNs)
        return &it->second;

    FolderListing listing;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.changedNs = changed;
    // Taken before the names are read, so a slow read cannot make the listing look more settled
    // than it is.
    listing.listedNs = nowNs();
    std::vector<std::string> names;
    if (!listNames(folder, &names))
        return nullptr;
    for (std::string& n : names)
        listing.byLowerName.emplace(lowerAscii(n), std::move(n)); // keeps the first in byte order
    if (it == cache.end() && cache.size() >= kMaxCachedFolders)
        cache.clear();
    FolderListing& slot = cache[folder];
    slot = std::move(listing);
    return &slot;
}

// Walks depth first, with prefix as the path relative to root. A folder that cannot be listed
// simply adds nothing.
void collectFiles(const std::string& root, const std::string& prefix, std::vector<std::string>* out)
{
    std::vector<std::string> names;
    if (!listNames(joinNative(root, prefix), &names))
        return;
    for (const std::string& n : names)
    {
        std::string rel = prefix.empty() ? n : prefix + '/' + n;
        std::string full = joinNative(root, rel);
        struct stat st;
        // lstat sees the link itself, so a link to a folder is never entered and cannot lead the
        // walk in circles; a link to a regular file still counts.
        if (lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            collectFiles(root, rel, out);
        else if (S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && GetPathKind(full) == PathKind::File))
            out->push_back(rel);
    }
}
} // namespace

FileAccess::~FileAccess()
{
    Close();
}

// Any file held before is closed first, so after a failed Open the object is closed and only the
// error remains.
bool FileAccess::Open(const std::string& path)
{
    Close();
    struct stat st;
    // Look before opening: opening a device or a FIFO can block or act.
    if (stat(path.c_str(), &st) != 0)
    {
        error = errno;
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        error = errno;
        return false;
    }
    // The path may have been swapped between the look and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        error = EINVAL;
        Close();
        return false;
    }
    size = uint64_t(st.st_size);
    identity = {uint64_t(st.st_dev), uint64_t(st.st_ino), size, toNs(st.st_mtim)};
    error = 0;
    return true;
}

void FileAccess::Close()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    size = 0;
    identity = {};
}

// pread leaves no file position behind, so reads at different offsets do not affect each other.
bool FileAccess::ReadAt(uint64_t offset, void* dest, size_t length)
{
    if (fd < 0)
        return false;
    auto* p = static_cast<char*>(dest);
    while (length > 0)
    {
        ssize_t n = pread(fd, p, length, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // Reaching the end early counts as an I/O error. Asking for 20 bytes at offset 90 of a
            // 100-byte file copies 10 and then fails, so dest may be partly filled.
            error = n < 0 ? errno : EIO;
            return false;
        }
        p += n;
        offset += uint64_t(n);
        length -= size_t(n);
    }
    return true;
}

void* ReadWholeFile(const std::string& path, uint32_t* size, size_t slack, int* error)
{
    *size = 0;
    // The checks form a chain in which the first failure sets the code and skips the rest. At
    // least one byte is requested because malloc(0) may return null, which would pass for lack of
    // memory.
    FileAccess file;
    int failure = 0;
    void* data = nullptr;
    if (!file.Open(path))
        failure = file.LastError();
    else if (file.Size() > kMaxWholeFileBytes)
        failure = EFBIG;
    else if (!(data = std::malloc(std::max<size_t>(size_t(file.Size()) + slack, 1))))
        failure = ENOMEM;
    else if (!file.ReadAt(0, data, size_t(file.Size())))
    {
        failure = file.LastError();
        std::free(data);
        data = nullptr;
    }
    else
        *size = uint32_t(file.Size());
    if (error)
        *error = failure;
    return data;
}

PathKind GetPathKind(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return PathKind::Missing;
    if (S_ISREG(st.st_mode))
        return PathKind::File;
    if (S_ISDIR(st.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
}

// With folder "/g" holding "Data/a.png", the relative "Data\A.PNG" takes "/g/Data" as it stands,
// then finds "a.png" through the listing. The walk never backs up: once a folder is chosen, a
// sibling differing only in case is not tried. An empty relative gives the folder itself if it
// exists.
std::string ResolveNoCase(const std::string& folder, const std::string& relative)
{
    std::string current = folder;
    size_t i = 0;
    while (i < relative.size())
    {
        if (isSeparator(relative[i]))
        {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < relative.size() && !isSeparator(relative[end]))
            ++end;
        std::string component = relative.substr(i, end - i);
        i = end;

        std::string exact = joinNative(current, component);
        struct stat st;
        if (stat(exact.c_str(), &st) == 0)
        {
            current = std::move(exact);
            continue;
        }
        const FolderListing* listing = listingFor(current);
        if (!listing)
            return "";
        auto it = listing->byLowerName.find(lowerAscii(component));
        if (it == listing->byLowerName.end())
            return "";
        current = joinNative(current, it->second);
    }
    // A name taken from a listing may be a dangling link or already gone, so the result is checked
    // once more.
    struct stat st;
    return stat(current.c_str(), &st) == 0 ? current : "";
}

std::string ResolveNoCase(const std::string& absolutePath)
{
    if (absolutePath.empty() || absolutePath[0] != '/')
        return "";
    return ResolveNoCase("/", absolutePath.substr(1));
}

std::vector<std::string> ListFilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    collectFiles(folder, "", &files);
    // The walk sorts each folder separately, which is not yet the order of whole paths: it yields
    // "a/b" before "a.txt", but '.' sorts before '/'.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace platform
