// An emitter that travels along a path drawn in an image, one pixel of the
// image per pixel on the screen, at `motionSpeed` pixels per second. It owns
// the path image (kept locked for reading while it is held) and the tracer
// over its pixels. Owned by vornCurveParticleSystem.
#pragma once
#include "vornBasic.h"
#include "vornEmitterMotion.h"
#include "vornPathTracer.h"

class vornImagePathMotion : public vornEmitterMotion, public vornBasic
{
public:
    ~vornImagePathMotion() override;

    // Loads the path image (no mipmaps) and finds its start pixel. A name
    // that does not load leaves no image: the emitter then rests.
    void LoadImagePath(const char* name);
    // Frees the path image and clears the whole record.
    void FreeImagePath();

    void Reset() override;
    void Step(const vornMotionParams& params, float dt, float& ex, float& ey) override;
    void Offset(const vornMotionParams& params, float& ox, float& oy) override;

    const vornPathTracer& GetTracer() const { return tracer; }

private:
    vornTexture texture = nullptr;
    uint32* pixels = nullptr;
    vornPathTracer tracer;
    float phase = 0; // fraction of a pixel step
};
