// A whole sound file in memory together with the way to give it back: files
// read through the core return to its FreeFile, bytes built in memory are a
// plain copy. Owned by whoever decodes it (an effect while loading, a stream
// for its whole life).
#pragma once
#include "vornTypes.h"

#include <cstddef>
#include <vector>

class c_VORN;

class SoundFile
{
  public:
    SoundFile() = default;
    explicit SoundFile(std::vector<uint8> bytes);
    // The file read whole with the core's LoadFile; empty when it is missing.
    static SoundFile Load(c_VORN& core, const char* name);

    ~SoundFile();
    SoundFile(SoundFile&& other) noexcept;
    SoundFile& operator=(SoundFile&& other) noexcept;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const uint8* Data() const { return data; }
    size_t Size() const { return size; }
    bool Empty() const { return size == 0; }

  private:
    void Release();

    const uint8* data = nullptr;
    size_t size = 0;
    c_VORN* owner = nullptr; // gives loaded data back; null for a copy
    std::vector<uint8> copy;
};
