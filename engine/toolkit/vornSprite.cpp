/*
 * Draws a textured rectangle by keeping one ready quad and rewriting only its screen corners for
 * each draw. Construction fills in the texture, depth, colour and texture coordinates; the setters
 * then change those in place, and they persist from draw to draw. The source rectangle is held in
 * texture pixels and also gives the drawn size, except when stretching. Texture coordinates are
 * that rectangle divided by the texture size, so the size must be known before they are mapped.
 */
#include "vornSprite.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float DEFAULT_Z = 0.5f;
constexpr uint32 DEFAULT_COLOR = 0xFFFFFFFF;
constexpr int CORNERS = 4;
// The order runs round the rectangle, and the coordinate lists passed to drawCorners must follow
// it.
enum Corner
{
    TOP_LEFT = 0,
    TOP_RIGHT = 1,
    BOTTOM_RIGHT = 2,
    BOTTOM_LEFT = 3,
};

void swapTexCoords(vornVertex& a, vornVertex& b)
{
    std::swap(a.tx, b.tx);
    std::swap(a.ty, b.ty);
}
} // namespace

vornSprite::vornSprite(const char* file, float x, float y)
{
    vornTexture texture = m_vorn->LoadTexture(file, 0, false);
    // The image size is unknown until init has read it, so a zero-sized rectangle goes in first
    // and is mapped again below with the real width and height.
    init(texture, true, true, x, y, 0.0f, 0.0f);
    srcW = texW;
    srcH = texH;
    mapTextureRect(srcX, srcY, srcW, srcH);
}

vornSprite::vornSprite(vornTexture texture, float x, float y, float w, float h)
{
    init(texture, false, false, x, y, w, h);
}

vornSprite::vornSprite(const char* file, float x, float y, float w, float h)
{
    init(m_vorn->LoadTexture(file, 0, false), true, false, x, y, w, h);
}

// The copied quad carries the same texture handle, so a copy must not be drawn after the owning
// sprite has freed it.
vornSprite::vornSprite(const vornSprite& o)
    : vornBasic(), quad(o.quad), srcX(o.srcX), srcY(o.srcY), srcW(o.srcW), srcH(o.srcH), texW(o.texW),
      texH(o.texH), hotX(o.hotX), hotY(o.hotY), flipX(o.flipX), flipY(o.flipY), flipHot(o.flipHot),
      ownsTexture(false)
{
}

vornSprite::~vornSprite()
{
    if (ownsTexture && quad.tex)
        m_vorn->FreeTexture(quad.tex);
}

void vornSprite::init(vornTexture texture, bool owns, bool imageSize, float x, float y, float w, float h)
{
    quad.tex = texture;
    quad.blend = BLEND_DEFAULT;
    for (vornVertex& v : quad.v)
    {
        v.x = v.y = 0.0f;
        v.z = DEFAULT_Z;
        v.col = DEFAULT_COLOR;
    }
    ownsTexture = owns && texture;
    // No texture, or one whose size cannot be read, counts as 1 x 1 so the
    // coordinates stay finite.
    int tw = texture ? m_vorn->GetTextureWidth(texture, imageSize) : 0;
    int th = texture ? m_vorn->GetTextureHeight(texture, imageSize) : 0;
    texW = tw > 0 ? static_cast<float>(tw) : 1.0f;
    texH = th > 0 ? static_cast<float>(th) : 1.0f;
    srcX = x;
    srcY = y;
    srcW = w;
    srcH = h;
    mapTextureRect(x, y, w, h);
}

// The corners are written unmirrored, so the flip flags are cleared first to match them. SetFlip
// then sees the saved flags as a change and swaps the coordinates again. Because the flags are off
// when it starts, the hot spot does not move.
void vornSprite::mapTextureRect(float x, float y, float w, float h)
{
    bool fx = flipX, fy = flipY;
    flipX = flipY = false;
    float u1 = x / texW, v1 = y / texH;
    float u2 = (x + w) / texW, v2 = (y + h) / texH;
    quad.v[TOP_LEFT].tx = u1;
    quad.v[TOP_LEFT].ty = v1;
    quad.v[TOP_RIGHT].tx = u2;
    quad.v[TOP_RIGHT].ty = v1;
    quad.v[BOTTOM_RIGHT].tx = u2;
    quad.v[BOTTOM_RIGHT].ty = v2;
    quad.v[BOTTOM_LEFT].tx = u1;
    quad.v[BOTTOM_LEFT].ty = v2;
    SetFlip(fx, fy, flipHot);
}

void vornSprite::drawCorners(const float (&xs)[4], const float (&ys)[4])
{
    for (int i = 0; i < CORNERS; ++i)
    {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
    }
    m_vorn->DrawQuad(&quad);
}

void vornSprite::Render(float x, float y)
{
    float left = x - hotX, top = y - hotY;
    drawCorners({left, left + srcW, left + srcW, left}, {top, top, top + srcH, top + srcH});
}

void vornSprite::RenderTransformed(float x, float y, float rotation, float hScale, float vScale)
{
    // This test must precede the corner arithmetic, or a zero vScale would flatten the quad to a
    // line.
    if (vScale == 0.0f)
        vScale = hScale;
    // Corners are taken relative to the hot spot, which makes it the origin for scaling and
    // rotation. With srcW 10, hotX 4 and hScale 2, left is -8 and right is 12.
    float left = -hScale * hotX, right = hScale * (srcW - hotX);
    float top = -vScale * hotY, bottom = vScale * (srcH - hotY);
    float xs[4] = {left, right, right, left};
    float ys[4] = {top, top, bottom, bottom};
    if (rotation != 0.0f)
    {
        float c = std::cos(rotation), s = std::sin(rotation);
        for (int i = 0; i < CORNERS; ++i)
        {
            // Both old coordinates are saved because the new y still needs the x that the next
            // line overwrites. With y growing downwards, a positive angle turns clockwise.
            float dx = xs[i], dy = ys[i];
            xs[i] = c * dx - s * dy;
            ys[i] = s * dx + c * dy;
        }
    }
    for (int i = 0; i < CORNERS; ++i)
    {
        xs[i] += x;
        ys[i] += y;
    }
    drawCorners(xs, ys);
}

void vornSprite::RenderStretched(float x1, float y1, float x2, float y2)
{
    drawCorners({x1, x2, x2, x1}, {y1, y1, y2, y2});
}

void vornSprite::SetColor(uint32 argb, int vertex)
{
    // Any index other than -1 and 0 to 3 is ignored.
    if (vertex == -1)
        for (vornVertex& v : quad.v)
            v.col = argb;
    else if (vertex >= 0 && vertex < CORNERS)
        quad.v[vertex].col = argb;
}

void vornSprite::SetZ(float z, int vertex)
{
    if (vertex == -1)
        for (vornVertex& v : quad.v)
            v.z = z;
    else if (vertex >= 0 && vertex < CORNERS)
        quad.v[vertex].z = z;
}

void vornSprite::SetFlip(bool newFlipX, bool newFlipY, bool newFlipHot)
{
    // The hot spot follows the flags as they were before the call, so it
    // moves only when flipHot itself changes while a flip is on.
    auto mirrorHotSpot = [this]
    {
        if (flipX)
            hotX = srcW - hotX;
        if (flipY)
            hotY = srcH - hotY;
    };
    // Undoes the old mirroring before the new setting is applied. If flipHot stays on, the two
    // steps cancel: with srcW 100 and flipX set, hotX 30 becomes 70 and then 30 again.
    if (flipHot)
        mirrorHotSpot();
    flipHot = newFlipHot;
    if (flipHot)
        mirrorHotSpot();
    // Swapping is its own inverse, so it runs only when the flag really changes; repeating a call
    // with the same flags leaves the picture alone.
    if (newFlipX != flipX)
    {
        flipX = newFlipX;
        swapTexCoords(quad.v[TOP_LEFT], quad.v[TOP_RIGHT]);
        swapTexCoords(quad.v[BOTTOM_LEFT], quad.v[BOTTOM_RIGHT]);
    }
    if (newFlipY != flipY)
    {
        flipY = newFlipY;
        swapTexCoords(quad.v[TOP_LEFT], quad.v[BOTTOM_LEFT]);
        swapTexCoords(quad.v[TOP_RIGHT], quad.v[BOTTOM_RIGHT]);
    }
}

void vornSprite::SetTextureRect(float x, float y, float w, float h, bool setSize)
{
    srcX = x;
    srcY = y;
    if (setSize)
    {
        srcW = w;
        srcH = h;
    }
    mapTextureRect(srcX, srcY, srcW, srcH);
}

void vornSprite::SetTexture(vornTexture texture)
{
    quad.tex = texture;
    int tw = texture ? m_vorn->GetTextureWidth(texture, false) : 0;
    int th = texture ? m_vorn->GetTextureHeight(texture, false) : 0;
    float newW = tw > 0 ? static_cast<float>(tw) : 1.0f;
    float newH = th > 0 ? static_cast<float>(th) : 1.0f;
    if (newW == texW && newH == texH)
        return;
    // Scaling by old size over new size keeps the same texture pixels selected. A coordinate of
    // 0.5 on a texture 64 wide is pixel 32; on one 128 wide it becomes 0.25, still pixel 32.
    float sx = texW / newW, sy = texH / newH;
    texW = newW;
    texH = newH;
    vornVertex& tl = quad.v[TOP_LEFT];
    vornVertex& br = quad.v[BOTTOM_RIGHT];
    tl.tx *= sx;
    tl.ty *= sy;
    br.tx *= sx;
    br.ty *= sy;
    // The other two corners share their coordinates with the two just scaled. This holds for a
    // mirrored sprite too, since a flip exchanges whole columns or rows.
    quad.v[TOP_RIGHT].tx = br.tx;
    quad.v[TOP_RIGHT].ty = tl.ty;
    quad.v[BOTTOM_LEFT].tx = tl.tx;
    quad.v[BOTTOM_LEFT].ty = br.ty;
}
