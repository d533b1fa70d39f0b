#include "vornAnimation.h"

namespace
{
// Whole pixels of a float for the row layout, held inside the int range.
int wholePixels(float v)
{
    constexpr float LIMIT = 1.0e9f;
    if (!(v > -LIMIT))
        return static_cast<int>(-LIMIT);
    if (v > LIMIT)
        return static_cast<int>(LIMIT);
    return static_cast<int>(v);
}
} // namespace

vornAnimation::vornAnimation(vornTexture texture, int frames, float fps, float x, float y, float w, float h)
    : vornSprite(texture, x, y, w, h), imageWidth(texture ? m_vorn->GetTextureWidth(texture, true) : 0),
      frameTime(vornAnimFrameTime(fps)), frameCount(frames)
{
    SetFrame(0);
}

vornAnimation::vornAnimation(const vornAnimation& o)
    : vornSprite(o), imageWidth(o.imageWidth), playing(o.playing), frameTime(o.frameTime), timer(o.timer),
      mode(o.mode), direction(o.direction), frameCount(o.frameCount), current(o.current)
{
}

void vornAnimation::SetFrame(int n)
{
    // Without frames there is nothing to select: the first frame stays.
    if (frameCount < 1)
        return;
    n = vornAnimWrapFrame(n, frameCount);
    current = n;
    float fx = srcX + srcW * static_cast<float>(n);
    float fy = srcY;
    // Frames that would pass the image's right edge go on in the rows below
    // from x = 0. The layout needs a loaded image at least one frame wide
    // and a frame at least one pixel wide; without them frames stay in one
    // row.
    int frameWidth = wholePixels(srcW);
    bool rowsPossible = imageWidth > 0 && frameWidth >= 1 && frameWidth <= imageWidth;
    if (rowsPossible && fx > static_cast<float>(imageWidth) - srcW)
    {
        int perRow = imageWidth / frameWidth;
        int firstRow = wholePixels(static_cast<float>(imageWidth) - srcX) / frameWidth;
        int m = n - firstRow;
        fx = srcW * static_cast<float>(m % perRow);
        fy = srcY + static_cast<float>(m / perRow + 1) * srcH;
    }
    mapTextureRect(fx, fy, srcW, srcH);
    timer = 0.0f;
}

void vornAnimation::SetMode(int newMode)
{
    vornAnimStartMode(*this, newMode);
}

void vornAnimation::Play()
{
    playing = true;
    SetMode(mode);
}

void vornAnimation::Update(float dt)
{
    vornAnimStep(*this, dt);
}
