// A folder on disk as a file system: whole files are read by names relative
// to it, matched without regard to case. Owned by the core's attached list.
#pragma once
#include "FileSystem.h"

#include <string>

class Folder : public FileSystem
{
  public:
    // path: the folder's real path, without a trailing separator.
    explicit Folder(const char* path);
    bool IsValid() override;
    // name: relative to the folder, '/' or '\' between folders. Names that
    // would leave the folder ("..", a leading separator, a drive) find
    // nothing; so does anything but a regular file.
    void* LoadFile(const char* name, uint32* size) override;

  private:
    std::string path;
};
