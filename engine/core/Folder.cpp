#include "Folder.h"

#include "FileAccess.h"

#include <cerrno>
#include <cstring>

namespace
{
bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// True when name stays below the folder it is joined to: no leading
// separator, no drive prefix and no ".." component.
bool staysInside(const char* name)
{
    if (isSeparator(name[0]) || (name[0] && name[1] == ':'))
        return false;
    const char* p = name;
    while (*p)
    {
        const char* end = p;
        while (*end && !isSeparator(*end))
            ++end;
        if (end - p == 2 && p[0] == '.' && p[1] == '.')
            return false;
        p = *end ? end + 1 : end;
    }
    return true;
}
} // namespace

Folder::Folder(const char* path) : path(path ? path : "") {}

bool Folder::IsValid()
{
    return true;
}

void* Folder::LoadFile(const char* name, uint32* size)
{
    *size = 0;
    if (!name || !*name || !staysInside(name))
        return nullptr;
    std::string full = JoinPath(path.c_str(), name);
    if (full.empty())
        return nullptr;
    int error = 0;
    void* data = platform::ReadWholeFile(full, size, 0, &error);
    if (data || (error != ENOENT && error != ENOTDIR))
        return data;
    // Not under this spelling: look for the name in another case.
    std::string real = platform::ResolveNoCase(path, name);
    if (real.empty() || real == full)
        return nullptr;
    return platform::ReadWholeFile(real, size);
}
