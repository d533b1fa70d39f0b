#include "GfxTexture.h"

#include "GfxDevice.h"
#include "GfxGL.h"

#include <algorithm>

namespace platform
{
namespace
{
// Uploads and read-backs use their own texture unit, so the unit the
// device draws with keeps its binding.
constexpr GLenum kTransferUnit = GL_TEXTURE1;

int fullChainLevels(int w, int h)
{
    int levels = 1;
    for (int side = std::max(w, h); side > 1; side >>= 1)
        ++levels;
    return levels;
}

bool lockable(uint32_t format) { return format == GFX_FMT_A8R8G8B8 || format == GFX_FMT_X8R8G8B8; }

struct TransferBinding
{
    explicit TransferBinding(unsigned name)
    {
        glActiveTexture(kTransferUnit);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    ~TransferBinding()
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
};
} // namespace

GfxTexture::GfxTexture(GfxDevice* device, int width, int height, int levels, bool renderTarget, uint32_t format)
    : GfxResource(device), m_width(width), m_height(height), m_format(format), m_renderTarget(renderTarget)
{
    unsigned internal = 0;
    if (!device || width <= 0 || height <= 0 || width > device->MaxTextureSize() ||
        height > device->MaxTextureSize() || !GfxDevice::ColourFormat(format, &internal))
        return;
    int full = fullChainLevels(width, height);
    m_levels = (levels <= 0 || levels > full) ? full : levels;
    if (renderTarget)
        m_levels = 1;

    glGenTextures(1, &m_name);
    {
        TransferBinding bind(m_name);
        // Every level is allocated and the last one named, so a texture is
        // never incomplete whatever filter the sampler uses.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, m_levels - 1);
        std::vector<uint32_t> zeros(static_cast<size_t>(width) * height, 0);
        for (int level = 0; level < m_levels; ++level)
        {
            int lw = std::max(1, width >> level), lh = std::max(1, height >> level);
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internal), lw, lh, 0, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
        }
    }
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &m_name);
        m_name = 0;
        return;
    }
    if (renderTarget)
    {
        m_surface = std::make_unique<GfxSurface>(device, *this);
        if (!m_surface->Valid())
        {
            m_surface.reset();
            glDeleteTextures(1, &m_name);
            m_name = 0;
        }
    }
}

GfxTexture::~GfxTexture()
{
    m_surface.reset();
    Detach();
}

void GfxTexture::ReleaseGL()
{
    if (Device())
        Device()->ForgetTexture(this);
    if (m_name)
        glDeleteTextures(1, &m_name);
    m_name = 0;
}

void GfxTexture::generateMipmaps()
{
    if (m_levels <= 1)
        return;
    TransferBinding bind(m_name);
    glGenerateMipmap(GL_TEXTURE_2D);
}

bool GfxTexture::Upload(const uint32_t* argb, int w, int h)
{
    if (!m_name || m_renderTarget || !argb || w <= 0 || h <= 0 || w > m_width || h > m_height)
        return false;
    Device()->MakeCurrent();
    {
        TransferBinding bind(m_name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    }
    if (!m_shadow.empty())
        for (int y = 0; y < h; ++y)
            std::copy(argb + static_cast<size_t>(y) * w, argb + static_cast<size_t>(y + 1) * w,
                      m_shadow.begin() + static_cast<ptrdiff_t>(y) * m_width);
    generateMipmaps();
    return true;
}

bool GfxTexture::fillShadow()
{
    if (!m_shadow.empty())
        return true;
    m_shadow.assign(static_cast<size_t>(m_width) * m_height, 0);
    Device()->MakeCurrent();
    TransferBinding bind(m_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, m_shadow.data());
    return glGetError() == GL_NO_ERROR;
}

uint32_t* GfxTexture::Lock(bool readOnly, int x, int y, int w, int h)
{
    if (!m_name || m_renderTarget || m_lock.active || !lockable(m_format))
        return nullptr;
    if (w == 0 || h == 0)
    {
        x = y = 0;
        w = m_width;
        h = m_height;
    }
    if (x < 0 || y < 0 || w < 0 || h < 0 || w > m_width - x || h > m_height - y)
        return nullptr;
    if (!fillShadow())
        return nullptr;
    m_lock = {true, readOnly, x, y, w, h};
    return m_shadow.data() + static_cast<size_t>(y) * m_width + x;
}

void GfxTexture::Unlock()
{
    if (!m_lock.active)
        return;
    m_lock.active = false;
    if (m_lock.readOnly || !m_name)
        return;
    Device()->MakeCurrent();
    {
        TransferBinding bind(m_name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, m_lock.x, m_lock.y, m_lock.w, m_lock.h, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV,
                        m_shadow.data() + static_cast<size_t>(m_lock.y) * m_width + m_lock.x);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
}
} // namespace platform
