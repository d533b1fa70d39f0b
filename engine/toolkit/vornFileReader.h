// A read cursor over one whole file loaded through the core: the particle
// and spline path readers pull their fields from it in order. The reader owns
// the loaded bytes and frees them when it is reopened or destroyed.
#pragma once
#include "vornBasic.h"

class vornFileReader : public vornBasic
{
public:
    explicit vornFileReader(const char* name);
    ~vornFileReader() override;

    // Frees what is held, then loads the named file whole (null loads
    // nothing). True when data is held.
    bool Open(const char* name);

    // Copies up to n bytes and answers how many were copied. The position
    // advances by n whatever happens, so it may pass the size.
    uint32 Read(void* destination, uint32 n);

    // Reads one value whole, or leaves it as it was when the file ends
    // first (the position still advances by its size).
    template <class T> bool ReadValue(T& value)
    {
        T read;
        if (Read(&read, sizeof read) != sizeof read)
            return false;
        value = read;
        return true;
    }

    bool IsOpen() const { return data != nullptr; }
    uint32 GetSize() const { return size; }
    uint32 GetPosition() const { return position; }
    // True once a read asked for more than the file holds.
    bool PassedEnd() const { return position > size; }

private:
    void Free();

    uint8* data = nullptr;
    const uint8* cursor = nullptr;
    uint32 size = 0;
    uint32 position = 0;
};
