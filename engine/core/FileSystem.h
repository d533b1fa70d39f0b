// A source of whole files: a folder or an archive, attached to the core and
// searched newest first. The core owns its file systems.
#pragma once
#include <cstdint>
#include <string>

class FileSystem
{
public:
    virtual ~FileSystem() = default;
    // The identity under which the file system was attached.
    virtual const std::string& GetKey() const = 0;
    // Whole file into memory owned by the caller (released with FreeFile);
    // null when the file is not here.
    virtual void* LoadFile(const char* name, uint32_t* size) = 0;
};
