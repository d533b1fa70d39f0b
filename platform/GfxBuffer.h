// A device vertex or index buffer (16-bit indices): GL buffer storage plus a
// staging copy in memory that Lock hands out and Unlock uploads. Made by
// GfxDevice; owned by whoever asked for it.
#pragma once
#include "GfxResource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{
enum class GfxBufferKind
{
    Vertex,
    Index16,
};

class GfxBuffer : public GfxResource
{
public:
    GfxBuffer(GfxDevice* device, GfxBufferKind kind, size_t bytes, bool dynamic);
    ~GfxBuffer() override;

    GfxBufferKind Kind() const { return m_kind; }
    size_t Size() const { return m_staging.size(); }
    // Bytes a draw may read: all of them, but for a dynamic buffer only what
    // its last upload wrote.
    size_t DrawableSize() const { return m_drawable; }
    bool Valid() const { return m_name != 0; }

    // The whole buffer's memory; null while already locked or when the
    // device is gone.
    void* Lock();
    // Uploads the first `bytesWritten` bytes (all of them by default). A
    // dynamic buffer gets fresh storage each time, just large enough for
    // them, so the GPU never waits for draws still reading the previous
    // contents and no unused storage is made.
    void Unlock(size_t bytesWritten = SIZE_MAX);
    bool Locked() const { return m_locked; }

    unsigned Name() const { return m_name; }

protected:
    void ReleaseGL() override;

private:
    GfxBufferKind m_kind;
    bool m_dynamic;
    bool m_locked = false;
    unsigned m_name = 0;
    std::vector<uint8_t> m_staging;
    size_t m_drawable = 0;
};
} // namespace platform
