// A drawing surface of the graphics device: the back buffer, level 0 of a
// render-target texture, or a depth surface. Colour surfaces carry the GL
// framebuffer that drawing into them binds; the back buffer's is the window's
// own while the device draws straight into it. The back buffer belongs to the
// device, a texture's surface to its texture, a depth surface made with
// GfxDevice::CreateDepthSurface to whoever asked for it.
#pragma once
#include "GfxResource.h"

#include <cstdint>

namespace platform
{
class GfxTexture;

class GfxSurface : public GfxResource
{
public:
    enum class Kind
    {
        BackBuffer,
        TextureLevel,
        Depth,
    };

    // A back buffer or a depth surface with storage of its own.
    GfxSurface(GfxDevice* device, Kind kind, int width, int height, uint32_t format);
    // Level 0 of a render-target texture.
    GfxSurface(GfxDevice* device, GfxTexture& texture);
    ~GfxSurface() override;

    bool Valid() const { return m_valid; }
    Kind GetKind() const { return m_kind; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t Format() const { return m_format; }
    GfxTexture* Texture() const { return m_texture; }

    // Colour surfaces: the framebuffer to draw into, with `depth` as its depth
    // buffer. A texture's surface without one gets a depth buffer of its own
    // standing in for the screen's, which stays bound on the original device
    // while a scene draws into a texture. False when depth is smaller.
    bool BindForDrawing(GfxSurface* depth);
    bool HasDepth() const { return m_attachedDepth != 0; }
    unsigned Framebuffer() const { return m_onWindow ? 0 : m_fbo; }

    // The back buffer only: drawing goes to the window's framebuffer, whose
    // rows run bottom up and whose depth buffer stands in for the device's
    // automatic one, instead of to the offscreen framebuffer.
    void SetOnWindow(bool on) { m_onWindow = on && m_kind == Kind::BackBuffer; }
    bool OnWindow() const { return m_onWindow; }

protected:
    void ReleaseGL() override;

private:
    void attachDepth(unsigned renderbuffer);

    Kind m_kind;
    int m_width, m_height;
    uint32_t m_format;
    GfxTexture* m_texture = nullptr;
    bool m_valid = false;
    bool m_onWindow = false;
    unsigned m_fbo = 0;
    unsigned m_colourBuffer = 0; // renderbuffer of a back buffer
    unsigned m_depthBuffer = 0;  // renderbuffer of a depth surface
    unsigned m_standInDepth = 0; // a texture surface's own depth
    unsigned m_attachedDepth = 0;
};
} // namespace platform
