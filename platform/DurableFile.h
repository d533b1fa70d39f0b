// Reading and replacing small files that must survive crashes: the save
// files. A replacement goes through a temporary file in the same folder that
// is flushed to disk and renamed over the old one, so a crash or power cut
// leaves either the old file or the new one, whole. Stateless free functions.
#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform
{
enum class ReadOutcome
{
    Read,        // the file was opened for update and read (maybe short)
    Unavailable, // missing, read-only, not a regular file, or not openable
};

// Opens an existing regular file the way a program that means to update it
// would (read and write access; a file whose owner-write permission is off
// counts as read-only, even for the superuser), reads up to maxBytes into
// buffer and reports in *bytesRead how many it got.
ReadOutcome ReadFileForUpdate(const std::string& path, void* buffer, size_t maxBytes, size_t* bytesRead);

// Writes data as the new content of path: temporary file, fsync, rename,
// fsync of the folder. A read-only existing file is left alone. On failure
// the old file is untouched, no temporary file is left, false is returned
// and *error (when given) says what went wrong.
bool ReplaceFileDurably(const std::string& path, const void* data, size_t size, std::string* error);

// Test seam: the function that writes bytes to the temporary file (same
// contract as POSIX write). Null restores the real write.
using WriteFn = ssize_t (*)(int fd, const void* data, size_t size);
void SetDurableWriteHook(WriteFn write);
} // namespace platform
