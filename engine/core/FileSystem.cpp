/*
 * Finds existing paths without regard to case and builds joined or absolute ones. The lookups all
 * go through FindRealPath, which returns its own string. The builders both write through answer()
 * into one static buffer, so a result must be used or copied before the next builder call.
 */
#include "FileSystem.h"

#include "FileAccess.h"

#include <cstring>
#include <unistd.h>

namespace
{
char g_pathBuffer[kMaxPathChars];

void toForwardSlashes(char* s)
{
    for (; *s; ++s)
        if (*s == '\\')
            *s = '/';
}

// Writes the concatenation of the parts into the shared buffer, or "" when it
// does not fit.
const char* answer(std::initializer_list<const char*> parts)
{
    size_t used = 0;
    for (const char* p : parts)
    {
        size_t n = std::strlen(p);
        // Equality is refused too, to keep room for the terminator: 4095 characters are the most
        // that fit.
        if (used + n >= kMaxPathChars)
        {
            g_pathBuffer[0] = 0;
            return g_pathBuffer;
        }
        std::memcpy(g_pathBuffer + used, p, n);
        used += n;
    }
    g_pathBuffer[used] = 0;
    toForwardSlashes(g_pathBuffer);
    return g_pathBuffer;
}

bool isAbsolute(const char* path)
{
    // The test of path[0] keeps an empty string from being read past its terminator.
    return path[0] == '/' || path[0] == '\\' || (path[0] && path[1] == ':');
}
} // namespace

FileSystem::~FileSystem() = default;

bool FileSystem::IsValid()
{
    // The default for a source that does not override it.
    return false;
}

std::string FindRealPath(const char* path)
{
    if (!path || !*path)
        return "";
    std::string native = path;
    for (char& c : native)
        if (c == '\\')
            c = '/';
    // The spelling as given is tried first, so the search by case runs only when that finds
    // nothing.
    if (platform::GetPathKind(native) != platform::PathKind::Missing)
        return native;
    return native[0] == '/' ? platform::ResolveNoCase(native) : platform::ResolveNoCase(".", native);
}

bool PathExists(const char* path)
{
    return !FindRealPath(path).empty();
}

uint32 GetPathAttributes(const char* path)
{
    std::string real = FindRealPath(path);
    if (real.empty())
        return 0;
    return platform::GetPathKind(real) == platform::PathKind::Folder ? FILE_ATTRIBUTE_DIRECTORY
                                                                     : FILE_ATTRIBUTE_NORMAL;
}

const char* JoinPath(const char* folder, const char* name)
{
    if (!name)
        name = "";
    if (!folder || !*folder)
        return answer({name});
    // The folder is known not to be empty here, so the index cannot fall below zero.
    char last = folder[std::strlen(folder) - 1];
    bool needsSeparator = last != '/' && last != '\\' && last != ':';
    return answer({folder, needsSeparator ? "/" : "", name});
}

const char* MakeAbsolutePath(const char* path)
{
    if (path && isAbsolute(path))
        return answer({path});
    char cwd[kMaxPathChars];
    if (!getcwd(cwd, sizeof cwd))
        return answer({});
    // The root folder already ends in a separator; adding another would give "//name".
    bool rootCwd = cwd[0] == '/' && cwd[1] == 0;
    return answer({cwd, rootCwd ? "" : "/", path ? path : ""});
}
