#include "GfxBuffer.h"

#include "GfxDevice.h"
#include "GfxGL.h"

namespace platform
{
GfxBuffer::GfxBuffer(GfxDevice* device, GfxBufferKind kind, size_t bytes, bool dynamic)
    : GfxResource(device), m_kind(kind), m_dynamic(dynamic), m_staging(bytes, 0), m_drawable(bytes)
{
    if (!device || bytes == 0)
        return;
    glGenBuffers(1, &m_name);
    // Uploads go through the copy-write binding, so the vertex array's
    // element binding and the device's array binding stay as they are.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), m_staging.data(),
                 dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &m_name);
        m_name = 0;
    }
}

GfxBuffer::~GfxBuffer() { Detach(); }

void GfxBuffer::ReleaseGL()
{
    if (m_name)
    {
        if (Device())
            Device()->ForgetBuffer(this);
        glDeleteBuffers(1, &m_name);
    }
    m_name = 0;
}

void* GfxBuffer::Lock()
{
    if (m_locked || !m_name)
        return nullptr;
    m_locked = true;
    return m_staging.data();
}

void GfxBuffer::Unlock(size_t bytesWritten)
{
    if (!m_locked)
        return;
    m_locked = false;
    if (!m_name)
        return;
    size_t bytes = bytesWritten < m_staging.size() ? bytesWritten : m_staging.size();
    if (bytes == 0)
        return;
    Device()->MakeCurrent();
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    // Fresh storage costs in proportion to its size, so a batch of a few
    // quads gets a few quads' worth, filled in the same call.
    if (m_dynamic)
    {
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), m_staging.data(), GL_STREAM_DRAW);
        m_drawable = bytes;
    }
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_staging.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}
} // namespace platform
