// A source of whole files by name (a folder or a QRX archive), and the path
// helpers the file systems share. The core owns every attached file system
// and deletes it when it is detached.
#pragma once
#include "vornTypes.h"

#include <string>

// Attribute bits answered by GetPathAttributes.
constexpr uint32 FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32 FILE_ATTRIBUTE_NORMAL = 0x80;

// Room of the shared path buffer, terminator included (the longest path the
// system itself allows).
constexpr size_t kMaxPathChars = 4096;

class FileSystem
{
  public:
    virtual ~FileSystem();
    virtual bool IsValid();
    // A newly malloc'd buffer with the whole file and its length in *size,
    // or null. The caller releases it with c_VORN::FreeFile.
    virtual void* LoadFile(const char* name, uint32* size) = 0;
};

// True when the path names something that exists (names matched without
// regard to case).
bool PathExists(const char* path);
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything
// else that exists, 0 when nothing matches.
uint32 GetPathAttributes(const char* path);
// The real spelling of an existing path ('/' separators, names matched
// without regard to case), or "" when nothing matches.
std::string FindRealPath(const char* path);

// The two helpers answer text in one shared buffer, valid only until the
// next call of either; both give '/' separators. A result that would not
// fit in kMaxPathChars answers "".
// folder + separator + name ("name" alone when folder is empty; no separator
// is added after a folder ending in '/', '\' or ':').
const char* JoinPath(const char* folder, const char* name);
// path unchanged when it starts with a separator or has ':' as its second
// character, else the current folder, a separator and path; null gives the
// current folder and a separator.
const char* MakeAbsolutePath(const char* path);
