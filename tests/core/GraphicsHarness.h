// Harness of the graphics tests: a real core on a real window (Xvfb in CI)
// with a back buffer of a chosen size, quads and frames built in one line,
// and the frame read back from the device.
#pragma once
#include "VORN_Impl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace graphics_test
{
struct CoreOptions
{
    int width = 1024, height = 768; // back buffer in windowed mode
    bool fullscreen = false;        // back buffer of the desktop's size instead
    bool zbuffer = true;            // as the application always sets it
};

class GraphicsCore
{
public:
    explicit GraphicsCore(const CoreOptions& o = {})
    {
        core = static_cast<VORN_Impl*>(vornCreate(1));
        core->SetState(STATE_FULLSCREEN, o.fullscreen ? 1 : 0);
        core->SetState(STATE_SCREEN_WIDTH, o.width);
        core->SetState(STATE_SCREEN_HEIGHT, o.height);
        core->SetState(STATE_ZBUFFER, o.zbuffer ? 1 : 0);
        ok = core->Initialize();
    }
    ~GraphicsCore()
    {
        core->Shutdown();
        core->Release();
    }
    GraphicsCore(const GraphicsCore&) = delete;
    GraphicsCore& operator=(const GraphicsCore&) = delete;

    // One frame on the screen: colour and depth cleared, then `draw`.
    template <typename F> void Frame(uint32_t clearColour, F&& draw)
    {
        ASSERT_TRUE(core->BeginScene(nullptr));
        core->ClearBuffers(clearColour, true, true, false);
        draw();
        core->EndScene();
        Read();
    }

    // Reads the back buffer (or a render target) into `pixels`.
    void Read(vornTarget* target = nullptr) { ASSERT_TRUE(core->ReadBackPixels(target, pixels, width, height)); }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint64_t DrawCalls() const { return core->device->DrawCallCount(); }

    VORN_Impl* core = nullptr;
    bool ok = false;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

// An axis-aligned quad from (x1, y1) to (x2, y2) in one colour, with texture
// coordinates 0..1 across it.
inline vornQuad Quad(float x1, float y1, float x2, float y2, uint32_t colour, vornTexture tex = nullptr,
                     int blend = BLEND_DEFAULT, float z = 0.5f)
{
    vornQuad q{};
    q.v[0] = {x1, y1, z, colour, 0.0f, 0.0f};
    q.v[1] = {x2, y1, z, colour, 1.0f, 0.0f};
    q.v[2] = {x2, y2, z, colour, 1.0f, 1.0f};
    q.v[3] = {x1, y2, z, colour, 0.0f, 1.0f};
    q.tex = tex;
    q.blend = blend;
    return q;
}

// A texture of w x h pixels filled by `pixel(x, y)`.
template <typename F> vornTexture FilledTexture(c_VORN* core, int w, int h, F&& pixel)
{
    vornTexture t = core->CreateTexture(w, h);
    if (!t)
        return nullptr;
    uint32_t* p = core->LockTexture(t, false, 0, 0, 0, 0);
    if (!p)
        return t;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[y * w + x] = pixel(x, y);
    core->UnlockTexture(t);
    return t;
}

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
} // namespace graphics_test
