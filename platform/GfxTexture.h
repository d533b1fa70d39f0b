// A device texture: GL storage of one or more levels, 32-bit ARGB pixels
// (or the back buffer's format for render targets), and a copy in memory
// that locks read and write with a row pitch of exactly width x 4 bytes.
// Made by GfxDevice; owned by whoever asked for it.
#pragma once
#include "GfxResource.h"
#include "GfxSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{
// Pixels a new texture starts with: width x height ARGB words, row 0 at the
// top, placed in the top-left corner of level 0 (the rest of a larger
// surface is zero).
struct GfxTextureImage
{
    const uint32_t* argb = nullptr;
    int width = 0;
    int height = 0;
};

class GfxTexture : public GfxResource
{
public:
    // levels 0 asks for the full chain down to 1 x 1. Without an image (or
    // for a render target) every level starts as zeros; with one, level 0
    // is made from it in one upload and the smaller levels are built from it.
    GfxTexture(GfxDevice* device, int width, int height, int levels, bool renderTarget, uint32_t format,
               const GfxTextureImage* image = nullptr);
    ~GfxTexture() override;

    bool Valid() const { return m_name != 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Levels() const { return m_levels; }
    uint32_t Format() const { return m_format; }
    bool IsRenderTarget() const { return m_renderTarget; }
    unsigned Name() const { return m_name; }
    // Level 0 as a surface to draw into (render targets only).
    GfxSurface* Surface() const { return m_surface.get(); }

    // Writes an image of w x h pixels (row 0 at the top) into the top-left
    // corner of level 0 and rebuilds the smaller levels from it.
    bool Upload(const uint32_t* argb, int w, int h);

    // Level 0, whole (w or h 0) or the rectangle; null for formats other than
    // 32-bit ones, render targets, a second lock and rectangles that leave
    // the surface.
    uint32_t* Lock(bool readOnly, int x, int y, int w, int h);
    void Unlock();
    bool Locked() const { return m_lock.active; }

protected:
    void ReleaseGL() override;

private:
    bool fillShadow();
    void generateMipmaps();

    int m_width, m_height, m_levels = 0;
    uint32_t m_format;
    bool m_renderTarget;
    unsigned m_name = 0;
    std::unique_ptr<GfxSurface> m_surface;
    std::vector<uint32_t> m_shadow; // level 0, filled at the first lock
    struct
    {
        bool active = false, readOnly = false;
        int x = 0, y = 0, w = 0, h = 0;
    } m_lock;
};
} // namespace platform
