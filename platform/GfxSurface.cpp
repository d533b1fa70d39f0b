/*
 * Creates the GL storage behind colour and depth surfaces and binds a colour surface, with a
 * matching depth buffer, as the place to draw. Constructors report failure only through m_valid,
 * which BindForDrawing checks before it touches GL. Depth surfaces own just a renderbuffer; the
 * framebuffer belongs to the colour surface, and depth is attached to it at each bind.
 */
#include "GfxSurface.h"

#include "GfxDevice.h"
#include "GfxGL.h"
#include "GfxTexture.h"

namespace platform
{
GfxSurface::GfxSurface(GfxDevice* device, Kind kind, int width, int height, uint32_t format)
    : GfxResource(device), m_kind(kind), m_width(width), m_height(height), m_format(format)
{
    // Returning early leaves m_valid false and every GL name 0, which ReleaseGL skips.
    if (!device || width <= 0 || height <= 0)
        return;
    if (kind == Kind::Depth)
    {
        if (format != GFX_FMT_D16)
            return;
        glGenRenderbuffers(1, &m_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        m_valid = glGetError() == GL_NO_ERROR;
        return;
    }
    unsigned internal = 0;
    if (!GfxDevice::ColourFormat(format, &internal))
        return;
    glGenRenderbuffers(1, &m_colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, internal, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colourBuffer);
    m_valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    // The completeness check needed m_fbo bound, so the device's current target has to be bound
    // again afterwards.
    device->RestoreFramebuffer();
}

GfxSurface::GfxSurface(GfxDevice* device, GfxTexture& texture)
    : GfxResource(device), m_kind(Kind::TextureLevel), m_width(texture.Width()), m_height(texture.Height()),
      m_format(texture.Format()), m_texture(&texture)
{
    if (!device || !texture.Valid())
        return;
    // No colour renderbuffer is made here: drawing lands directly in level 0 of the texture, whose
    // storage must therefore exist already.
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
    m_valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    device->RestoreFramebuffer();
}

GfxSurface::~GfxSurface() { Detach(); }

void GfxSurface::ReleaseGL()
{
    // Device() is still set here, because Detach and Orphan clear the pointer only after this
    // call.
    if (Device())
        Device()->ForgetSurface(this);
    if (m_fbo)
        glDeleteFramebuffers(1, &m_fbo);
    unsigned buffers[3] = {m_colourBuffer, m_depthBuffer, m_standInDepth};
    for (unsigned b : buffers)
        if (b)
            glDeleteRenderbuffers(1, &b);
    // Zeroed names leave an orphaned surface empty but still destructible by its owner.
    m_fbo = m_colourBuffer = m_depthBuffer = m_standInDepth = m_attachedDepth = 0;
    m_valid = false;
}

// Works on whichever framebuffer is bound, so m_fbo must be bound first. A renderbuffer of 0
// detaches the depth.
void GfxSurface::attachDepth(unsigned renderbuffer)
{
    // Always re-attached: a depth surface deleted meanwhile may have left its
    // name to a new one.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    m_attachedDepth = renderbuffer;
}

bool GfxSurface::BindForDrawing(GfxSurface* depth)
{
    if (!m_valid || m_kind == Kind::Depth)
        return false;
    // Depth may be larger than the colour surface but not smaller in either direction: 640 x 480
    // depth serves a 256 x 256 target, but not a 1024 x 256 one.
    if (depth && (depth->GetKind() != Kind::Depth || !depth->Valid() || depth->Width() < m_width ||
                  depth->Height() < m_height))
        return false;
    if (m_onWindow)
    {
        // The window's framebuffer takes no other depth buffer than its own.
        if (depth && depth != Device()->GetDepthSurface())
            return false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Nothing is attached to framebuffer 0; the name is recorded so that HasDepth answers for
        // the window's own depth buffer.
        m_attachedDepth = depth ? depth->m_depthBuffer : 0;
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    unsigned wanted = depth ? depth->m_depthBuffer : 0;
    if (!depth && m_kind == Kind::TextureLevel)
    {
        // Made at first use in the surface's own size, then kept until ReleaseGL. A back buffer
        // without depth skips this and gets 0, so HasDepth is false for it.
        if (!m_standInDepth)
        {
            glGenRenderbuffers(1, &m_standInDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_standInDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        wanted = m_standInDepth;
    }
    attachDepth(wanted);
    return true;
}
} // namespace platform
