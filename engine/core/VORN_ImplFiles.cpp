// Files: whole-file loading from the attached file systems, newest first.
#include "VORN_Impl.h"

#include "FileSystem.h"

void* VORN_Impl::LoadFile(const char*, uint32* size)
{
    if (size)
        *size = 0;
    return nullptr;
}
void VORN_Impl::FreeFile(void*) {}
bool VORN_Impl::AttachFileSystem(const char*, int) { return false; }
void VORN_Impl::DetachFileSystem(const char*) {}
void VORN_Impl::DetachAllFileSystems() { fileSystems.clear(); }
