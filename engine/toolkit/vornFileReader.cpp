// A read cursor over one whole file loaded through the core.
#include "vornFileReader.h"

#include <cstring>
#include <limits>

vornFileReader::vornFileReader(const char* name) { Open(name); }

vornFileReader::~vornFileReader() { Free(); }

void vornFileReader::Free()
{
    if (data)
        m_vorn->FreeFile(data);
    data = nullptr;
    cursor = nullptr;
    size = 0;
    position = 0;
}

bool vornFileReader::Open(const char* name)
{
    Free();
    if (!name)
        return false;
    uint32 loaded = 0;
    data = static_cast<uint8*>(m_vorn->LoadFile(name, &loaded));
    if (!data)
        return false;
    size = loaded;
    cursor = data;
    return true;
}

uint32 vornFileReader::Read(void* destination, uint32 n)
{
    uint32 left = position < size ? size - position : 0;
    // The position counts what was asked for; it stops at the largest
    // count rather than wrapping round to look like a short read.
    uint64_t asked = static_cast<uint64_t>(position) + n;
    position = asked > std::numeric_limits<uint32>::max() ? std::numeric_limits<uint32>::max()
                                                          : static_cast<uint32>(asked);
    if (!data)
        return 0;
    uint32 copied = n < left ? n : left;
    if (copied)
    {
        std::memcpy(destination, cursor, copied);
        cursor += copied;
    }
    return copied;
}
