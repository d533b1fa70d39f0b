/*
 * Creates a 2D OpenGL texture with its mip levels and moves 32-bit pixels between it and memory.
 * The constructor checks its arguments, allocates each level and, for a render target, builds the
 * drawing surface; a failure leaves the GL name 0, which the other methods test before touching
 * GL. Upload writes straight to level 0, while Lock hands out a pointer into a memory copy and
 * Unlock sends the locked rectangle back unless the lock was read-only. That copy is read from GL
 * at the first lock, and Upload keeps it in step afterwards.
 */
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

// Counts the halvings of the longer side down to 1, plus the first level: 640 x 480 gives 640,
// 320, 160, 80, 40, 20, 10, 5, 2, 1, so 10 levels.
int fullChainLevels(int w, int h)
{
    int levels = 1;
    for (int side = std::max(w, h); side > 1; side >>= 1)
        ++levels;
    return levels;
}

bool lockable(uint32_t format) { return format == GFX_FMT_A8R8G8B8 || format == GFX_FMT_X8R8G8B8; }

// Scopes must not nest: the inner destructor would unbind the outer one's texture and switch to
// unit 0.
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

GfxTexture::GfxTexture(GfxDevice* device, int width, int height, int levels, bool renderTarget, uint32_t format,
                       const GfxTextureImage* image)
    : GfxResource(device), m_width(width), m_height(height), m_format(format), m_renderTarget(renderTarget)
{
    unsigned internal = 0;
    // The device is tested first because the size limits come from it. Returning here leaves
    // m_name at 0, so Valid() is false.
    if (!device || width <= 0 || height <= 0 || width > device->MaxTextureSize() ||
        height > device->MaxTextureSize() || !GfxDevice::ColourFormat(format, &internal))
        return;
    int full = fullChainLevels(width, height);
    // A request beyond the full chain is cut to it: 12 levels for 256 x 256 become 9.
    m_levels = (levels <= 0 || levels > full) ? full : levels;
    if (renderTarget)
        m_levels = 1;

    if (image && (renderTarget || !image->argb || image->width <= 0 || image->height <= 0 ||
                  image->width > width || image->height > height))
        return;

    // The pixels level 0 is made from: the image itself when it fills the
    // surface, else the image in the corner of a zero surface; zeros for an
    // empty texture, which smaller levels share.
    std::vector<uint32_t> staged;
    const uint32_t* level0 = image ? image->argb : nullptr;
    if (!image || image->width != width || image->height != height)
    {
        // The widening to size_t comes before the multiplication, so the pixel count is not
        // computed in int.
        staged.assign(static_cast<size_t>(width) * height, 0);
        if (image)
            for (int y = 0; y < image->height; ++y)
                std::copy_n(image->argb + static_cast<size_t>(y) * image->width, image->width,
                            staged.begin() + static_cast<ptrdiff_t>(y) * width);
        level0 = staged.data();
    }

    glGenTextures(1, &m_name);
    {
        TransferBinding bind(m_name);
        // Every level is allocated and the last one named, so a texture is
        // never incomplete whatever filter the sampler uses.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, m_levels - 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        for (int level = 0; level < m_levels; ++level)
        {
            // The shorter side reaches 1 first and stays there: level 4 of 64 x 4 is 4 x 1, not 4
            // x 0.
            int lw = std::max(1, width >> level), lh = std::max(1, height >> level);
            // An image's smaller levels are only allocated: they are built
            // from level 0 below.
            const uint32_t* pixels = level == 0 ? level0 : (image ? nullptr : level0);
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internal), lw, lh, 0, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        }
    }
    // Reading the error also clears it, so the second check below reports on the mipmap step
    // alone.
    bool made = glGetError() == GL_NO_ERROR;
    if (made && image)
    {
        generateMipmaps();
        made = glGetError() == GL_NO_ERROR;
    }
    if (!made)
    {
        glDeleteTextures(1, &m_name);
        m_name = 0;
        return;
    }
    if (renderTarget)
    {
        // The surface is built on this texture, so the GL name must exist by now; if the surface
        // is unusable, the whole texture is given up.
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

// Clearing the name makes a second call harmless and turns later Upload and Lock calls into
// refusals. The device drops its reference while the name is still set.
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
    // The source rows are w pixels apart but the copy's are m_width apart, hence row by row. With
    // no copy yet there is nothing to update, since the first lock reads level 0 back from GL.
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
    // One zero side is enough to select the whole level, and x and y are then ignored.
    if (w == 0 || h == 0)
    {
        x = y = 0;
        w = m_width;
        h = m_height;
    }
    // Subtracting instead of adding x + w avoids integer overflow. On a 256-wide texture with x
    // 200, a width of 56 fits and 57 is refused.
    if (x < 0 || y < 0 || w < 0 || h < 0 || w > m_width - x || h > m_height - y)
        return nullptr;
    if (!fillShadow())
        return nullptr;
    m_lock = {true, readOnly, x, y, w, h};
    // Points at the rectangle's first pixel, with the next row m_width words further on: at width
    // 256, x 10 and y 2 the offset is 522 words.
    return m_shadow.data() + static_cast<size_t>(y) * m_width + x;
}

void GfxTexture::Unlock()
{
    if (!m_lock.active)
        return;
    // The lock ends even when nothing is sent, so a texture whose GL name went away while locked
    // does not stay locked.
    m_lock.active = false;
    if (m_lock.readOnly || !m_name)
        return;
    Device()->MakeCurrent();
    {
        TransferBinding bind(m_name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Rows of the rectangle lie a full texture width apart in the copy; without this GL would
        // take them as w apart. It goes back to 0 because the other uploads pass tightly packed
        // rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, m_lock.x, m_lock.y, m_lock.w, m_lock.h, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV,
                        m_shadow.data() + static_cast<size_t>(m_lock.y) * m_width + m_lock.x);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
}
} // namespace platform
