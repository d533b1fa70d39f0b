// An emitter that travels along a path drawn in an image.
#include "vornImagePathMotion.h"

#include <cmath>

namespace
{
// Pixel steps taken in one update at most: a huge speed would otherwise
// keep one update tracing for ever (a float phase that large no longer
// drops by one at a time). Steps beyond this are skipped.
constexpr float kMaxStepsPerUpdate = 4096.0f;
} // namespace

vornImagePathMotion::~vornImagePathMotion() { FreeImagePath(); }

void vornImagePathMotion::FreeImagePath()
{
    if (texture)
    {
        if (pixels)
            m_vorn->UnlockTexture(texture);
        m_vorn->FreeTexture(texture);
    }
    texture = nullptr;
    pixels = nullptr;
    tracer.Clear();
}

void vornImagePathMotion::LoadImagePath(const char* name)
{
    FreeImagePath();
    if (!name || !name[0])
        return;
    texture = m_vorn->LoadTexture(name, 0, false);
    if (!texture)
        return;
    int width = m_vorn->GetTextureWidth(texture, false);
    int height = m_vorn->GetTextureHeight(texture, false);
    pixels = m_vorn->LockTexture(texture, true, 0, 0, 0, 0);
    if (pixels && width > 0 && height > 0)
        tracer.SetImage(pixels, width, height);
    tracer.FindPathStart();
}

void vornImagePathMotion::Reset()
{
    phase = 0;
    tracer.ResetStep();
    tracer.FindPathStart();
}

void vornImagePathMotion::Step(const vornMotionParams& params, float dt, float& ex, float& ey)
{
    phase += params.speed * dt;
    if (!std::isfinite(phase))
        phase = 0;
    if (phase < 1)
        return;
    float whole = std::floor(phase);
    phase -= whole;
    int steps = static_cast<int>(std::fmin(whole, kMaxStepsPerUpdate));
    for (int i = 0; i < steps; ++i)
    {
        tracer.StepPath();
        ex += static_cast<float>(tracer.lastX);
        ey += static_cast<float>(tracer.lastY);
    }
}

void vornImagePathMotion::Offset(const vornMotionParams&, float& ox, float& oy)
{
    ox = static_cast<float>(tracer.currentX - tracer.startX);
    oy = static_cast<float>(tracer.currentY - tracer.startY);
}
