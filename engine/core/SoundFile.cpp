// A whole sound file in memory and its release.
#include "SoundFile.h"

#include "c_VORN.h"

#include <utility>

// data is read from copy only after the move, so it points into this object's own storage. owner
// stays null, which tells Release that nothing goes back to the core.
SoundFile::SoundFile(std::vector<uint8> bytes) : copy(std::move(bytes))
{
    data = copy.data();
    size = copy.size();
}

SoundFile SoundFile::Load(c_VORN& core, const char* name)
{
    SoundFile file;
    if (!name)
        return file;
    uint32 length = 0;
    void* loaded = core.LoadFile(name, &length);
    if (!loaded)
        return file;
    file.data = static_cast<const uint8*>(loaded);
    file.size = length;
    file.owner = &core;
    return file;
}

SoundFile::~SoundFile()
{
    Release();
}

SoundFile::SoundFile(SoundFile&& other) noexcept
{
    *this = std::move(other);
}

SoundFile& SoundFile::operator=(SoundFile&& other) noexcept
{
    // Without this check a self-move would release the very bytes it is about to take.
    if (this == &other)
        return *this;
    Release();
    owner = std::exchange(other.owner, nullptr);
    size = std::exchange(other.size, 0);
    copy = std::move(other.copy); // a moved vector keeps its storage, so data stays valid
    data = std::exchange(other.data, nullptr);
    return *this;
}

void SoundFile::Release()
{
    // Only loaded bytes have an owner. Clearing the fields afterwards makes a second Release
    // harmless.
    if (owner && data)
        owner->FreeFile(const_cast<uint8*>(data));
    owner = nullptr;
    data = nullptr;
    size = 0;
    copy.clear();
}
