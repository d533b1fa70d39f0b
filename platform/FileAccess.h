// Read-only access to files for the engine's file systems: an open regular
// file read at given offsets, whole-file reading, case-insensitive name
// resolution and folder listing. A FileAccess is owned by whoever opened it
// and closes its file when destroyed; buffers from ReadWholeFile are malloc'd
// and belong to the caller (release them with free).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
// Largest file read whole: the engine's sizes are 32-bit, and nothing the
// game reads comes near this.
constexpr uint64_t kMaxWholeFileBytes = 1ull << 30;

// What a path names.
enum class PathKind
{
    Missing,
    File, // a regular file
    Folder,
    Other // FIFO, device, socket...
};

// What tells one file at a path from another that took its place or was
// rewritten: where it lives (device and inode), its size and the time its
// contents last changed.
struct FileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// An open regular file. Opening refuses FIFOs, devices, sockets and folders
// (and never blocks on a FIFO).
class FileAccess
{
  public:
    FileAccess() = default;
    explicit FileAccess(const std::string& path) { Open(path); }
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    // True when path is a regular file that could be opened for reading.
    // Errors are kept in LastError (an errno value).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd >= 0; }
    uint64_t Size() const { return size; }
    // The open file's identity, as it was when it was opened.
    const FileIdentity& Identity() const { return identity; }
    int LastError() const { return error; }

    // Reads exactly length bytes at offset; false on any shortfall.
    bool ReadAt(uint64_t offset, void* dest, size_t length);

  private:
    int fd = -1;
    uint64_t size = 0;
    FileIdentity identity;
    int error = 0;
};

// The whole regular file at path in a malloc'd buffer of its length plus
// slack bytes (the slack is left uninitialised; at least one byte is always
// allocated, so an empty file gives a valid buffer with *size 0). Null on
// any failure, with *size 0; *error (when given) receives the errno value.
void* ReadWholeFile(const std::string& path, uint32_t* size, size_t slack = 0, int* error = nullptr);

// Kind of the thing at path (followed through symbolic links).
PathKind GetPathKind(const std::string& path);

// Finds relative (components separated by '/' or '\') under folder without
// regard to ASCII case and answers the real path, folder + '/' + the real
// names, or "" when nothing matches. Each component is taken exactly when it
// exists; otherwise the first name of that folder, in byte order, that
// equals it ignoring case. Folder listings are cached and re-read when a
// folder changes. The caller vets relative: it is resolved as given.
std::string ResolveNoCase(const std::string& folder, const std::string& relative);

// An absolute path ('/' first) resolved the same way from the root.
std::string ResolveNoCase(const std::string& absolutePath);

// Relative paths ('/' separators, byte order) of the regular files below
// folder, its sub-folders included; symbolic links to folders are not
// followed.
std::vector<std::string> ListFilesBelow(const std::string& folder);
} // namespace platform
