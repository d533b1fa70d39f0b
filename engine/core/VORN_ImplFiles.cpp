// Files: the list of attached file systems, searched newest first, and
// whole-file loading through it.
#include "VORN_Impl.h"

#include "FileSystem.h"
#include "Folder.h"
#include "QrxFileSystem.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Room for a requested name, terminator included; longer names are never
// found.
constexpr size_t kMaxRequestName = 256;

std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}
} // namespace

void* VORN_Impl::LoadFile(const char* name, uint32* size)
{
    uint32 ignored = 0;
    if (!size)
        size = &ignored;
    *size = 0;
    if (!name)
        return nullptr;
    size_t length = std::strlen(name);
    if (length >= kMaxRequestName)
        return nullptr;
    char lower[kMaxRequestName];
    for (size_t i = 0; i <= length; ++i)
    {
        // The game's names use '\'; archives store '/', so one spelling
        // finds a file in folders and archives alike.
        char c = name[i] == '\\' ? '/' : name[i];
        lower[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    for (AttachedFileSystem& entry : fileSystems)
    {
        if (!entry.fileSystem)
            continue;
        if (void* data = entry.fileSystem->LoadFile(lower, size))
            return data;
    }
    *size = 0;
    return nullptr;
}

void VORN_Impl::FreeFile(void* data)
{
    std::free(data);
}

bool VORN_Impl::AttachFileSystem(const char* path, int option)
{
    std::string absolute = MakeAbsolutePath(path);
    if (absolute.empty())
        return false;
    if (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    std::string key = upperAscii(absolute);
    std::string real = FindRealPath(absolute.c_str());
    if (real.empty())
        return false;
    for (const AttachedFileSystem& entry : fileSystems)
        if (entry.key == key)
            return false;

    AttachedFileSystem entry{key, nullptr};
    if (option == 0)
    {
        // Anything that exists and is not a folder is taken for an archive,
        // whether or not it opens as one.
        if (GetPathAttributes(real.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            entry.fileSystem = std::make_unique<Folder>(real.c_str());
        else
            entry.fileSystem = std::make_unique<QrxFileSystem>(real.c_str());
    }
    fileSystems.insert(fileSystems.begin(), std::move(entry));
    return true;
}

void VORN_Impl::DetachFileSystem(const char* path)
{
    std::string key = upperAscii(MakeAbsolutePath(path));
    for (auto it = fileSystems.begin(); it != fileSystems.end(); ++it)
        if (it->key == key)
        {
            fileSystems.erase(it);
            return;
        }
}

void VORN_Impl::DetachAllFileSystems()
{
    fileSystems.clear();
}
