// Graphics: the device and its two presentation sets, the 1024 x 768 virtual
// screen scaled into the back buffer with pillarbox or letterbox bands,
// device loss and reset, scenes on the screen or a render target, the 2D
// batcher with its blend modes, render targets, the clip rectangle and view
// transform, and the raw drawing path over the device.
#include "VORN_Impl.h"

#include "GfxBitmap.h"
#include "System.h"
#include "Window.h"

#include <algorithm>
#include <cstring>

using platform::GfxMatrix;
using platform::GfxRenderState;

namespace
{
// Drawing coordinates are given in these units whatever the real surface size; mappingFor turns
// them into surface pixels.
constexpr int kVirtualWidth = 1024;
constexpr int kVirtualHeight = 768;
// 4/3 in single precision; an exactly 4:3 surface therefore comes out a
// hair narrower than 4:3 and takes the letterbox branch.
constexpr float kVirtualAspect = 1.3333334f;
// Far plane of SetProjection. Vertex z is multiplied by the screen scale first, so the depth
// stored is z * scale / 1000. SetClipRect installs a projection with a far plane of 1 instead.
constexpr float kProjectionFar = 1000.0f;

// The batch: one vertex buffer and one fixed index buffer for its quads.
constexpr int kBatchVertices = 10000;
constexpr int kVertexStride = 24;
// With four vertices to a quad this makes 2500 quads and 15000 indices. The highest index is 9999,
// which fits the 16-bit index type.
constexpr int kBatchQuads = kBatchVertices / PRIM_QUADS;
constexpr int kIndicesPerQuad = 6;
constexpr int kQuadIndices = kBatchQuads * kIndicesPerQuad;
// addPrimitive copies by sizeof(vornVertex) while FlushBatch and the stream binding count in
// kVertexStride, so a member added to the vertex has to change both.
static_assert(sizeof(vornVertex) == kVertexStride, "the batch stride is the vertex size");

// The alpha test lets through what has any alpha at all.
constexpr uint32 kAlphaRef = 1;

// Surface pixel = virtual coordinate * scale + offset. At most one of the two offsets is non-zero,
// since the picture fills the surface along the other axis.
struct ScreenMapping
{
    float scale, offsetX, offsetY;
    bool pillarbox;
    float band; // pillarbox: the side band; letterbox: the top band
};

// Fits the virtual screen into a w x h surface without distortion. A surface wider than 4:3 is
// scaled by its height and the spare width is split into two side bands: 1920 x 1080 gives a scale
// of 1.40625 and bands a hair under 240.
ScreenMapping mappingFor(int w, int h)
{
    float W = static_cast<float>(w), H = static_cast<float>(h);
    // The band is rounded to single precision once, after a wider product.
    float band = static_cast<float>((static_cast<double>(W) - static_cast<double>(H) * kVirtualAspect) * 0.5);
    if (band >= 0.0f)
        return {H / static_cast<float>(kVirtualHeight), band, 0.0f, true, band};
    // Letterbox: the width decides the scale and the spare height is halved. For 1280 x 1024 the
    // scale is 1.25, the picture is 960 high and the band is 32 at the top and at the bottom.
    float s = W * (1.0f / kVirtualWidth);
    float b = (H - W * 0.75f) * 0.5f;
    return {s, 0.0f, b, false, b};
}

// A null handle becomes a null binding, which is how untextured primitives are drawn.
platform::GfxTexture* platformTexture(vornTexture t) { return t ? t->texture.get() : nullptr; }

// Integer division drops leftover vertices, so 10 vertices of a triangle list make 3 triangles.
// Strips and fans with too few vertices give zero or less, and an unknown type returns 0 without
// writing *kind, so the caller must test for a positive result before using *kind.
int primitivesFor(int type, int vertices, platform::GfxPrimitive* kind)
{
    using platform::GfxPrimitive;
    switch (type)
    {
    case 0: *kind = GfxPrimitive::PointList; return vertices;
    case 1: *kind = GfxPrimitive::LineList; return vertices / 2;
    case 2: *kind = GfxPrimitive::LineStrip; return vertices - 1;
    case 3: *kind = GfxPrimitive::TriangleFan; return vertices - 2;
    case 4: *kind = GfxPrimitive::TriangleStrip; return vertices - 2;
    case 5: *kind = GfxPrimitive::TriangleList; return vertices / 3;
    default: return 0;
    }
}
} // namespace

// --- device lifetime ---------------------------------------------------------

int VORN_Impl::FormatDepthClass(uint32 format)
{
    // Callers use the order of these numbers: 4 and above counts as a 32-bit screen, everything
    // else, unknown formats included, as 16.
    switch (format)
    {
    case platform::GFX_FMT_A8R8G8B8: return 5;
    case platform::GFX_FMT_X8R8G8B8: return 4;
    case platform::GFX_FMT_R5G6B5: return 1;
    case platform::GFX_FMT_X1R5G5B5: return 2;
    case platform::GFX_FMT_A1R5G5B5: return 3;
    default: return 0;
    }
}

bool VORN_Impl::DeviceExists() const { return device != nullptr; }

// Fills the presentation sets for both modes, whichever one is in use, so that ChangeFullscreen
// has only to point presentParams at the other set and reset the device.
bool VORN_Impl::InitGraphics()
{
    if (device || !window)
        return false;
    platform::GfxDisplayMode mode;
    bool haveMode = platform::GfxDevice::GetDisplayMode(mode);
    if (windowed && (!haveMode || mode.format == platform::GFX_FMT_UNKNOWN))
        return false;

    uint32 interval = fpsState == -1 ? platform::GFX_PRESENT_INTERVAL_ONE : platform::GFX_PRESENT_INTERVAL_IMMEDIATE;
    // A window gets the requested screen size; full screen takes the desktop's size, format and
    // refresh rate, and the picture is then scaled into it by the projection.
    auto fill = [&](platform::GfxPresentParams& p, bool forWindow) {
        p = platform::GfxPresentParams{};
        p.backBufferWidth = forWindow ? screenWidth : mode.width;
        p.backBufferHeight = forWindow ? screenHeight : mode.height;
        p.backBufferFormat = mode.format;
        p.backBufferCount = 1;
        p.swapEffect = forWindow ? platform::GfxSwapEffect::Copy : platform::GfxSwapEffect::Flip;
        p.deviceWindow = window;
        p.windowed = forWindow;
        p.autoDepthStencil = zbuffer;
        p.autoDepthStencilFormat = zbuffer ? platform::GFX_FMT_D16 : platform::GFX_FMT_UNKNOWN;
        p.fullScreenRefreshRate = forWindow ? 0 : mode.refreshRate;
        p.presentationInterval = interval;
    };
    fill(windowedParams, true);
    fill(fullscreenParams, false);
    // Points into this object, not at a copy: a later change to the active set reaches the device
    // with the next Reset.
    presentParams = windowed ? &windowedParams : &fullscreenParams;
    screenBpp = FormatDepthClass(presentParams->backBufferFormat) >= 4 ? 32 : 16;

    // Without a readable desktop mode the full-screen set has no size and the
    // device is not made: Initialize fails instead of showing nothing.
    device = platform::GfxDevice::Create(window, *presentParams);
    if (!device)
        return false;
    deviceFacade = std::make_unique<vornDevice>(*device);
    ApplyWindowStyle();
    sceneOpen = false;
    batchVertices = nullptr;
    textureSizes.clear();

    int w, h;
    backBufferSize(&w, &h);
    // SetProjection only computes the matrix. InitDeviceObjects sends projection and view to the
    // device, so both must be ready before it runs.
    SetProjection(w, h);
    view = GfxMatrix::Identity();
    if (!InitDeviceObjects())
        return false;
    Clear(0);
    return true;
}

// Runs after the device is created and again after each successful Reset. It makes the objects
// ResetDevice released and sets the full 2D state from the start, so it relies on nothing left
// from before.
bool VORN_Impl::InitDeviceObjects()
{
    // Both surfaces belong to the device and are fetched anew each time, because ResetDevice drops
    // the old pointers.
    backBufferSurface = device->GetBackBuffer();
    depthSurface = device->GetDepthSurface();

    // Gives existing targets new, empty textures in the current back buffer format; their former
    // pictures are not restored. A target whose texture cannot be made stays in the list without
    // one, and beginScene refuses it.
    for (std::unique_ptr<vornTarget>& t : targets)
    {
        t->texture->texture =
            device->CreateRenderTargetTexture(t->width, t->height, presentParams->backBufferFormat);
        if (t->texture->texture && t->zbuffer)
            t->depth = device->CreateDepthSurface(t->width, t->height, platform::GFX_FMT_D16);
    }

    batchVertexBuffer = device->CreateVertexBuffer(static_cast<size_t>(kBatchVertices) * kVertexStride, true);
    quadIndexBuffer = device->CreateIndexBuffer(kQuadIndices, false);
    if (!batchVertexBuffer || !quadIndexBuffer)
        return false;
    auto* indices = static_cast<uint16_t*>(quadIndexBuffer->Lock());
    if (!indices)
        return false;
    // Each quad becomes two triangles sharing the diagonal from its first to its third corner.
    // Quad 0 uses 0 1 2 and 2 3 0, quad 1 uses 4 5 6 and 6 7 4. The pattern is the same for any
    // batch, so it is written once per device reset.
    for (int n = 0; n < kBatchQuads; ++n)
    {
        uint16_t first = static_cast<uint16_t>(4 * n);
        uint16_t* q = indices + kIndicesPerQuad * n;
        q[0] = first;
        q[1] = static_cast<uint16_t>(first + 1);
        q[2] = static_cast<uint16_t>(first + 2);
        q[3] = static_cast<uint16_t>(first + 2);
        q[4] = static_cast<uint16_t>(first + 3);
        q[5] = first;
    }
    quadIndexBuffer->Unlock();
    device->SetFVF(VERTEX_BATCH);
    device->SetStreamSource(batchVertexBuffer.get(), kVertexStride);
    device->SetIndices(quadIndexBuffer.get());

    device->SetRenderState(GfxRenderState::CullMode, platform::GFX_CULL_NONE);
    device->SetRenderState(GfxRenderState::Lighting, 0);
    // ApplyBlendMode sends only the bits that differ from batchBlend, so the blend states set here
    // and the BLEND_DEFAULT recorded below belong together: change one and the other has to
    // follow.
    device->SetRenderState(GfxRenderState::AlphaBlendEnable, 1);
    device->SetRenderState(GfxRenderState::SrcBlend, platform::GFX_BLEND_SRCALPHA);
    device->SetRenderState(GfxRenderState::DestBlend, platform::GFX_BLEND_INVSRCALPHA);
    device->SetRenderState(GfxRenderState::AlphaTestEnable, 1);
    device->SetRenderState(GfxRenderState::AlphaRef, kAlphaRef);
    device->SetRenderState(GfxRenderState::AlphaFunc, platform::GFX_CMP_GREATEREQUAL);
    device->SetTextureStageState(platform::GfxStageState::ColorOp, platform::GFX_TOP_MODULATE);
    device->SetTextureStageState(platform::GfxStageState::AlphaOp, platform::GFX_TOP_MODULATE);
    device->SetSamplerState(platform::GfxSamplerState::MipFilter, platform::GFX_FILTER_POINT);
    uint32 filter = textureFilter ? platform::GFX_FILTER_LINEAR : platform::GFX_FILTER_POINT;
    device->SetSamplerState(platform::GfxSamplerState::MagFilter, filter);
    device->SetSamplerState(platform::GfxSamplerState::MinFilter, filter);
    // Depth writing keeps the device's default (on) although the batch starts
    // at a blend without ZWRITE: it follows the blend only once a mode with
    // ZWRITE has been applied.

    batchCount = 0;
    batchPrimitive = PRIM_QUADS;
    batchBlend = BLEND_DEFAULT;
    // batchTexture records what the batch last bound. It is cleared together with the device's
    // texture; otherwise addPrimitive would take a texture for bound and skip binding it.
    batchTexture = nullptr;
    batchGranted = 0;
    device->SetTexture(nullptr);
    device->SetTransform(platform::GfxTransform::View, view);
    device->SetTransform(platform::GfxTransform::Projection, projection);
    return true;
}

// Order matters: end the scene, let go of what was made on the device, reset, rebuild, then tell
// the game. False means that drawing cannot go on, whether the reset, the rebuilding or the game's
// own callback failed.
bool VORN_Impl::ResetDevice()
{
    if (!device)
        return false;
    if (batchVertices)
    {
        // A scene cannot survive the reset: what it batched is dropped.
        batchVertices = nullptr;
        batchCount = 0;
        sceneOpen = false;
        device->EndScene();
    }
    // currentTarget itself is left alone until the reset has succeeded, so a retry after a failure
    // still learns that a render target was in use.
    bool onTarget = currentTarget != nullptr;
    backBufferSurface = depthSurface = nullptr;
    // Only the device's parts are released. The vornTarget and its texture object stay, so
    // pointers held by callers remain valid across a reset.
    for (std::unique_ptr<vornTarget>& t : targets)
    {
        t->texture->texture.reset();
        t->depth.reset();
    }
    // Unbound before it is destroyed, so the device is not left pointing at a freed buffer; the
    // vertex buffer below is handled the same way.
    device->SetIndices(nullptr);
    quadIndexBuffer.reset();
    device->SetStreamSource(nullptr, 0);
    batchVertexBuffer.reset();

    // A failed reset leaves the device lost but resettable, so the next
    // BeginScene tries again instead of drawing with buffers never made.
    if (!device->Reset(*presentParams))
        return false;
    if (!InitDeviceObjects())
    {
        // The reset itself succeeded here, so the device would pass for usable; the level is put
        // back by hand to make beginScene take the reset path again.
        device->SetCooperativeLevel(platform::GfxCooperativeLevel::DeviceNotReset);
        return false;
    }
    // The reset leaves the device drawing on the screen; a scene that was on
    // a render target must not pass for "the same target" next time.
    if (onTarget)
    {
        currentTarget = nullptr;
        // InitDeviceObjects has just sent the projection of the render target; the screen needs
        // its own.
        ResetPixelTransforms(nullptr);
    }
    // Called last, when buffers, targets and states exist again, so the callback can use the
    // device to make its resources.
    return gfxRestoreFunc ? gfxRestoreFunc() : true;
}

// Tears down in the order of dependence: textures, targets and buffers first, the device after
// everything made on it. Calling it without a device does nothing.
void VORN_Impl::ReleaseGraphics()
{
    if (!device)
        return;
    batchVertices = nullptr;
    batchCount = 0;
    sceneOpen = false;
    // The list owns these textures, so any handle to them that a caller still holds is dead from
    // here on.
    for (TextureSize& entry : textureSizes)
        delete entry.texture;
    textureSizes.clear();
    backBufferSurface = depthSurface = nullptr;
    currentTarget = nullptr;
    targets.clear();
    device->SetIndices(nullptr);
    quadIndexBuffer.reset();
    device->SetStreamSource(nullptr, 0);
    batchVertexBuffer.reset();
    // The facade was built on *device, so it has to go before the device does.
    deviceFacade.reset();
    device.reset();
    // Without a set, backBufferSize falls back to the screen size fields and the pointer mappings
    // pass coordinates through unchanged.
    presentParams = nullptr;
}

// The effect shows at the next beginScene: a resettable device is reset there, a lost one makes it
// refuse the scene until the level changes.
void VORN_Impl::SimulateDeviceLoss(bool resettable)
{
    if (device)
        device->SetCooperativeLevel(resettable ? platform::GfxCooperativeLevel::DeviceNotReset
                                               : platform::GfxCooperativeLevel::DeviceLost);
}

// The outputs are cleared first, so refusing a target or finding no device leaves no pixels and a
// size of 0 x 0.
bool VORN_Impl::ReadBackPixels(vornTarget* target, std::vector<uint32_t>& pixels, int& w, int& h)
{
    pixels.clear();
    w = h = 0;
    if (!device)
        return false;
    platform::GfxSurface* surface = backBufferSurface;
    if (target)
    {
        if (!isTarget(target) || !target->texture->texture)
            return false;
        surface = target->texture->texture->Surface();
    }
    return device->ReadPixels(surface, pixels, w, h);
}

// --- virtual screen ------------------------------------------------------------

void VORN_Impl::backBufferSize(int* w, int* h) const
{
    *w = presentParams ? presentParams->backBufferWidth : screenWidth;
    *h = presentParams ? presentParams->backBufferHeight : screenHeight;
}

// Fills projection without sending it to the device; the caller does that. The matrices apply left
// to right: scale with y flipped, shift by half a pixel so that texels meet pixel centres, then
// the orthographic view widened by the bands. At 1280 x 1024, virtual y 0 becomes 1024.5 under a
// top edge of 1056, which is 31.5 pixels down: the 32-pixel band less the half pixel.
void VORN_Impl::SetProjection(int w, int h)
{
    ScreenMapping m = mappingFor(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    GfxMatrix ortho = m.pillarbox
                          ? GfxMatrix::OrthoOffCenterLH(-m.band, W - m.band, 0.0f, H, 0.0f, kProjectionFar)
                          : GfxMatrix::OrthoOffCenterLH(0.0f, W, m.band, H + m.band, 0.0f, kProjectionFar);
    projection = GfxMatrix::Scaling(m.scale, -m.scale, m.scale) * GfxMatrix::Translation(-0.5f, H + 0.5f, 0.0f) *
                 ortho;
}

// At 1280 x 1024 the window point (640, 512) gives (512, 384). Points in a band come out beyond
// the virtual screen, so window y 0 gives -25; truncation also pulls the pixel just outside the
// edge onto 0. At exactly 1024 x 768, or before there is a presentation set, values pass through
// with their fractions.
void VORN_Impl::WindowToVirtual(float wx, float wy, float* vx, float* vy) const
{
    int w, h;
    backBufferSize(&w, &h);
    if (!presentParams || (w == kVirtualWidth && h == kVirtualHeight))
    {
        *vx = wx;
        *vy = wy;
        return;
    }
    ScreenMapping m = mappingFor(w, h);
    *vx = static_cast<float>(static_cast<int>((wx - m.offsetX) / m.scale));
    *vy = static_cast<float>(static_cast<int>((wy - m.offsetY) / m.scale));
}

// Not an exact inverse of WindowToVirtual, as both truncate: at 1280 x 1024 virtual y 1 becomes
// window y 33, and that maps back to 0.
void VORN_Impl::VirtualToWindow(float vx, float vy, float* wx, float* wy) const
{
    int w, h;
    backBufferSize(&w, &h);
    if (!presentParams || (w == kVirtualWidth && h == kVirtualHeight))
    {
        *wx = vx;
        *wy = vy;
        return;
    }
    ScreenMapping m = mappingFor(w, h);
    *wx = static_cast<float>(static_cast<int>(vx * m.scale + m.offsetX));
    *wy = static_cast<float>(static_cast<int>(vy * m.scale + m.offsetY));
}

// Reads windowed, so the flag must already hold the new mode. The rectangles are stored as x, y,
// width, height.
void VORN_Impl::ApplyWindowStyle()
{
    const int* r = windowed ? windowedRect : fullscreenRect;
    platform::SetWindowStyle(!windowed, !windowed);
    platform::SetWindowRect({r[0], r[1], r[2], r[3]});
}

// Applies only to a core living inside a parent window. A zero or negative size is ignored, since
// no back buffer can be made from it.
void VORN_Impl::ResizeChildWindow(int w, int h)
{
    if (!parentWindow || !device || w <= 0 || h <= 0)
        return;
    screenWidth = w;
    screenHeight = h;
    windowedParams.backBufferWidth = w;
    windowedParams.backBufferHeight = h;
    // Before the reset, because InitDeviceObjects sends whatever projection holds at that moment.
    SetProjection(w, h);
    ResetDevice();
}

void VORN_Impl::ChangeFullscreen(bool newWindowed)
{
    // Without a device, or with no change of mode, the flag is simply recorded for InitGraphics to
    // use.
    if (newWindowed == windowed || !device)
    {
        windowed = newWindowed;
        return;
    }
    // Both sets need a known format; otherwise the mode stays as it is and windowed keeps its old
    // value.
    if (windowedParams.backBufferFormat == platform::GFX_FMT_UNKNOWN ||
        fullscreenParams.backBufferFormat == platform::GFX_FMT_UNKNOWN)
        return;
    // Must come before presentParams changes, since the waiting pointer messages are mapped
    // through the geometry still in force.
    HoldPendingPointerPositions();
    if (windowed)
    {
        // Remembers where the user left the window, so that ApplyWindowStyle can put it back there
        // on the return from full screen.
        platform::WindowRect r = platform::GetWindowRect();
        windowedRect[0] = r.x;
        windowedRect[1] = r.y;
        windowedRect[2] = r.w;
        windowedRect[3] = r.h;
    }
    windowed = newWindowed;
    presentParams = windowed ? &windowedParams : &fullscreenParams;
    screenBpp = FormatDepthClass(presentParams->backBufferFormat) >= 4 ? 32 : 16;
    ResetDevice();
    ApplyWindowStyle();
    int w, h;
    backBufferSize(&w, &h);
    // The reset sent the projection of the former size; it is computed again from the new back
    // buffer and sent once more.
    SetProjection(w, h);
    device->SetTransform(platform::GfxTransform::Projection, projection);
    PointerMovedByGeometry();
}

// A value of -1 ties presentation to the display's refresh.
void VORN_Impl::ChangeFrameLimit(int, int newValue)
{
    if (!device)
        return;
    windowedParams.swapEffect = platform::GfxSwapEffect::Copy;
    if (newValue == -1)
    {
        windowedParams.presentationInterval = platform::GFX_PRESENT_INTERVAL_DEFAULT;
        fullscreenParams.presentationInterval = platform::GFX_PRESENT_INTERVAL_ONE;
    }
    else
        fullscreenParams.presentationInterval = platform::GFX_PRESENT_INTERVAL_IMMEDIATE;
    // The interval is part of the presentation set, so it takes effect through a reset, which also
    // empties the render targets.
    ResetDevice();
}

void VORN_Impl::ApplyTextureFilter()
{
    if (!device)
        return;
    // What is already queued is drawn with the old filter; the device states apply when a batch is
    // drawn, not when a primitive is added.
    FlushBatch(false);
    uint32 filter = textureFilter ? platform::GFX_FILTER_LINEAR : platform::GFX_FILTER_POINT;
    device->SetSamplerState(platform::GfxSamplerState::MagFilter, filter);
    device->SetSamplerState(platform::GfxSamplerState::MinFilter, filter);
}

// --- scenes ----------------------------------------------------------------------

bool VORN_Impl::isTarget(const vornTarget* target) const
{
    // Compares addresses without reading through the argument, so a pointer to a target already
    // freed can be tested. Null is not in the list and gives false.
    for (const std::unique_ptr<vornTarget>& t : targets)
        if (t.get() == target)
            return true;
    return false;
}

// Opens a scene in stages: check the device, reset it if it can be, bind the target if it differs
// from the last one, then lock the batch buffer. On success the locked pointer, batchVertices, is
// what marks the scene as open for the drawing methods.
bool VORN_Impl::beginScene(vornTarget* target, bool keepTransforms)
{
    if (!device)
        return false;
    platform::GfxCooperativeLevel level = device->TestCooperativeLevel();
    if (level == platform::GfxCooperativeLevel::DeviceLost)
        return false;
    if (level == platform::GfxCooperativeLevel::DeviceNotReset)
    {
        // A window shares the desktop's format, which may have changed while the device was lost,
        // so it is read again before the reset.
        if (windowed)
        {
            platform::GfxDisplayMode mode;
            if (!platform::GfxDevice::GetDisplayMode(mode) || mode.format == platform::GFX_FMT_UNKNOWN)
                return false;
            windowedParams.backBufferFormat = mode.format;
            screenBpp = FormatDepthClass(mode.format) >= 4 ? 32 : 16;
        }
        if (!ResetDevice())
            return false;
    }
    // Tested after the reset on purpose: ResetDevice closes an open scene, so a scene interrupted
    // by device loss does not block the new one.
    if (batchVertices)
        return false;
    if (target && !isTarget(target))
        return false;

    // A scene on the same target as the last one skips all this and so keeps the projection and
    // view then in force, even without keepTransforms.
    if (target != currentTarget)
    {
        platform::GfxSurface* colour = backBufferSurface;
        if (target)
            colour = target->texture->texture ? target->texture->texture->Surface() : nullptr;
        // currentTarget is updated only after the binding worked, so a failed switch is tried
        // again by the next scene.
        if (!colour || !device->SetRenderTarget(colour, target ? target->depth.get() : depthSurface))
            return false;
        device->SetRenderState(GfxRenderState::ZEnable, (target ? target->depth != nullptr : zbuffer) ? 1 : 0);
        if (!keepTransforms)
            ResetPixelTransforms(target);
        currentTarget = target;
    }

    // The buffer is missing when an earlier reset failed halfway.
    if (!batchVertexBuffer || !device->BeginScene())
        return false;
    batchVertices = static_cast<vornVertex*>(batchVertexBuffer->Lock());
    if (!batchVertices)
    {
        device->EndScene();
        return false;
    }
    batchCount = 0;
    batchGranted = 0;
    sceneOpen = true;
    return true;
}

bool VORN_Impl::BeginScene(vornTarget* target) { return beginScene(target, false); }
bool VORN_Impl::BeginSceneKeepTransforms(vornTarget* target) { return beginScene(target, true); }

void VORN_Impl::endScene(bool clearBands)
{
    // Without an open scene (a refused BeginScene) nothing is ended and no
    // stale frame is presented.
    if (!batchVertices)
        return;
    // The final flush draws what is left and sets batchVertices to null, which closes the scene
    // for the drawing methods; a second EndScene then returns at the top.
    FlushBatch(true);
    sceneOpen = false;
    if (!currentTarget && clearBands)
    {
        int bw, bh;
        backBufferSize(&bw, &bh);
        float W = static_cast<float>(bw), H = static_cast<float>(bh);
        float t = H / static_cast<float>(kVirtualHeight);
        float band = (W - t * static_cast<float>(kVirtualWidth)) * 0.5f;
        if (band < 0.0f)
        {
            // A negative side band means that the screen is taller than 4:3. At 1280 x 1024 the
            // scale is 1.25 and b is 32, so the rectangles cover rows 0 to 32 and 992 to 1024 over
            // the full width. Clearing at the end of the scene wipes whatever was drawn into the
            // bands.
            float s = W / static_cast<float>(kVirtualWidth);
            float b = (H - static_cast<float>(kVirtualHeight) * s) * 0.5f;
            int right = static_cast<int>(kVirtualWidth * s);
            platform::GfxRect bands[2] = {
                {0, 0, right, static_cast<int>(b)},
                {0, static_cast<int>(kVirtualHeight * s + b), right, static_cast<int>(kVirtualHeight * s + 2.0f * b)},
            };
            // One clear of colour and depth together, as the bands always had:
            // the device refuses it when the screen has no depth buffer.
            device->Clear(2, bands, platform::GFX_CLEAR_TARGET | platform::GFX_CLEAR_ZBUFFER, 0, 1.0f, 0);
        }
    }
    // The scene must be ended before the picture is presented; a scene on a render target shows
    // nothing by itself and is not presented.
    device->EndScene();
    if (!currentTarget)
        device->Present();
}

void VORN_Impl::EndScene() { endScene(true); }
void VORN_Impl::EndSceneNoBands() { endScene(false); }

// Acts at once without flushing the batch, so primitives already queued are drawn on top of the
// cleared surface. Depth is included only where the current surface has a depth buffer, as the
// device refuses the whole clear otherwise.
void VORN_Impl::Clear(uint32 colour)
{
    if (!device)
        return;
    bool depth = currentTarget ? currentTarget->depth != nullptr : zbuffer;
    uint32 flags = platform::GFX_CLEAR_TARGET | (depth ? platform::GFX_CLEAR_ZBUFFER : 0);
    device->Clear(0, nullptr, flags, colour, 1.0f, 0);
}

void VORN_Impl::ClearBuffers(uint32 colour, bool target, bool zb, bool)
{
    if (!device)
        return;
    // The device has no stencil buffer, so a stencil clear has nothing to do.
    uint32 flags = (target ? platform::GFX_CLEAR_TARGET : 0) | ((zb && zbuffer) ? platform::GFX_CLEAR_ZBUFFER : 0);
    if (flags)
        device->Clear(0, nullptr, flags, colour, 1.0f, 0);
}

// Reads the back buffer even while a render target is current, and without the primitives still
// waiting in the batch. If the pixels cannot be read, no file is written.
void VORN_Impl::SaveScreenshot(const char* file)
{
    if (!device || !file || !backBufferSurface)
        return;
    std::vector<uint32_t> pixels;
    int w, h;
    if (device->ReadPixels(backBufferSurface, pixels, w, h))
        platform::SaveBitmap24(platform::NativePath(file), pixels.data(), w, h);
}

// --- the batch -------------------------------------------------------------------

void VORN_Impl::FlushBatch(bool final)
{
    if (!batchVertices)
        return;
    // The primitive kind is also its number of vertices: 2, 3 or 4. Three quads make 12 vertices,
    // 288 bytes to unlock, and are drawn as 6 triangles.
    int vertices = std::clamp(batchCount, 0, kBatchVertices / batchPrimitive) * batchPrimitive;
    batchVertexBuffer->Unlock(static_cast<size_t>(vertices) * kVertexStride);
    if (batchCount > 0)
    {
        // Whatever raw drawing bound meanwhile, the batch reads its own buffers.
        device->SetFVF(VERTEX_BATCH);
        device->SetStreamSource(batchVertexBuffer.get(), kVertexStride);
        device->SetIndices(quadIndexBuffer.get());
        int count = vertices / batchPrimitive;
        switch (batchPrimitive)
        {
        case PRIM_LINES: device->DrawPrimitive(platform::GfxPrimitive::LineList, 0, count); break;
        case PRIM_TRIANGLES: device->DrawPrimitive(platform::GfxPrimitive::TriangleList, 0, count); break;
        case PRIM_QUADS:
            device->DrawIndexedPrimitive(platform::GfxPrimitive::TriangleList, 0, 0, 4 * count, 0, 2 * count);
            break;
        default: break;
        }
        batchCount = 0;
    }
    // A flush ends any grant: the pointer BeginBatch returned is no longer to be written through,
    // and a late EndBatch is ignored.
    batchGranted = 0;
    // The buffer is locked again for the next primitives unless the scene is ending. The lock can
    // fail, which leaves the scene closed, so callers must look at batchVertices again after each
    // flush.
    batchVertices = final ? nullptr : static_cast<vornVertex*>(batchVertexBuffer->Lock());
    sceneOpen = batchVertices != nullptr;
}

// Sends only the states whose bits changed; going from BLEND_ALPHABLEND to the same plus
// BLEND_ZWRITE touches depth writing alone. It does not flush: addPrimitive and BeginBatch do so
// beforehand, so queued primitives keep their own mode.
void VORN_Impl::ApplyBlendMode(int blend)
{
    if (!device)
        return;
    int changed = blend ^ batchBlend;
    if (changed & BLEND_ALPHABLEND)
        device->SetRenderState(GfxRenderState::DestBlend, (blend & BLEND_ALPHABLEND) ? platform::GFX_BLEND_INVSRCALPHA
                                                                                      : platform::GFX_BLEND_ONE);
    if (changed & BLEND_ZWRITE)
        device->SetRenderState(GfxRenderState::ZWriteEnable, (blend & BLEND_ZWRITE) ? 1 : 0);
    if (changed & BLEND_COLORADD)
        device->SetTextureStageState(platform::GfxStageState::ColorOp,
                                     (blend & BLEND_COLORADD) ? platform::GFX_TOP_ADD : platform::GFX_TOP_MODULATE);
    batchBlend = blend;
}

// Collects primitives as long as kind, texture and blend stay the same and there is room: 5000
// lines, 3333 triangles or 2500 quads. Any change or a full buffer draws the batch first, so
// sorting calls by texture and blend saves draw calls.
void VORN_Impl::addPrimitive(int kind, vornTexture texture, int blend, const vornVertex* vertices)
{
    if (!batchVertices)
        return;
    if (batchPrimitive != kind || batchCount >= kBatchVertices / kind || batchTexture != texture ||
        batchBlend != blend)
    {
        FlushBatch(false);
        if (!batchVertices)
            return;
        // Set after the flush, which still needs the old kind to work out how many vertices it
        // holds.
        batchPrimitive = kind;
        if (blend != batchBlend)
            ApplyBlendMode(blend);
        if (texture != batchTexture)
        {
            device->SetTexture(platformTexture(texture));
            batchTexture = texture;
        }
    }
    // The vertices are copied, so the caller may reuse its own at once.
    std::memcpy(batchVertices + batchCount * kind, vertices, sizeof(vornVertex) * kind);
    ++batchCount;
}

// Lines carry no texture and a fixed blend, so mixing them with textured quads flushes the batch
// at each switch.
void VORN_Impl::DrawLine(float x1, float y1, float x2, float y2, uint32 colour, float z)
{
    vornVertex v[2] = {{x1, y1, z, colour, 0.0f, 0.0f}, {x2, y2, z, colour, 0.0f, 0.0f}};
    addPrimitive(PRIM_LINES, nullptr, BLEND_ALPHABLEND, v);
}

void VORN_Impl::DrawTriangle(const vornTriangle* triangle)
{
    if (triangle)
        addPrimitive(PRIM_TRIANGLES, triangle->tex, triangle->blend, triangle->v);
}

void VORN_Impl::DrawQuad(const vornQuad* quad)
{
    if (quad)
        addPrimitive(PRIM_QUADS, quad->tex, quad->blend, quad->v);
}

// Hands the caller the locked buffer to fill directly; EndBatch then says how many primitives were
// written. Nothing else may be drawn in between: addPrimitive would write into the same memory,
// and a flush would take the pointer back. Other primitive values are refused because the number
// serves as the vertex count and as a divisor.
vornVertex* VORN_Impl::BeginBatch(int primitive, vornTexture texture, int blend, int* maxPrimitives)
{
    if (!batchVertices || (primitive != PRIM_LINES && primitive != PRIM_TRIANGLES && primitive != PRIM_QUADS))
        return nullptr;
    // Empties the batch, so the caller's primitives start at the beginning of the buffer.
    FlushBatch(false);
    if (!batchVertices)
        return nullptr;
    batchPrimitive = primitive;
    if (blend != batchBlend)
        ApplyBlendMode(blend);
    if (texture != batchTexture)
    {
        device->SetTexture(platformTexture(texture));
        batchTexture = texture;
    }
    batchGranted = kBatchVertices / primitive;
    if (maxPrimitives)
        *maxPrimitives = batchGranted;
    return batchVertices;
}

void VORN_Impl::EndBatch(int count)
{
    // Only what BeginBatch handed out in this scene, and never more than it
    // holds, so a flush cannot read past the batch.
    if (!batchVertices || batchGranted == 0)
        return;
    // Nothing is drawn yet. The primitives wait like any others, and later ones of the same kind,
    // texture and blend are added behind them.
    batchCount = std::clamp(count, 0, batchGranted);
    batchGranted = 0;
}

// --- render targets ----------------------------------------------------------

vornTarget* VORN_Impl::CreateRenderTarget(int w, int h, bool zb)
{
    if (!device || w <= 0 || h <= 0)
        return nullptr;
    auto texture = device->CreateRenderTargetTexture(w, h, presentParams->backBufferFormat);
    if (!texture)
        return nullptr;
    auto target = std::make_unique<vornTarget>();
    // The size is taken from the texture actually made, so the depth surface and the projection
    // match it.
    target->width = texture->Width();
    target->height = texture->Height();
    if (zb)
    {
        target->depth = device->CreateDepthSurface(target->width, target->height, platform::GFX_FMT_D16);
        if (!target->depth)
            return nullptr;
    }
    target->zbuffer = zb;
    target->texture = std::make_unique<vornTextureData>();
    target->texture->texture = std::move(texture);
    target->texture->ofTarget = true;
    vornTarget* made = target.get();
    // Inserting moves only the owning pointers, so addresses given out earlier stay valid. The
    // core owns the target until FreeRenderTarget or ReleaseGraphics.
    targets.insert(targets.begin(), std::move(target));
    return made;
}

// Closes a scene still open on the target, drawing its batch there before the screen is bound. An
// EndScene that follows finds no open scene and presents nothing.
void VORN_Impl::switchToScreen()
{
    if (batchVertices)
    {
        FlushBatch(true);
        sceneOpen = false;
        device->EndScene();
    }
    currentTarget = nullptr;
    device->SetRenderTarget(backBufferSurface, depthSurface);
    device->SetRenderState(GfxRenderState::ZEnable, zbuffer ? 1 : 0);
    ResetPixelTransforms(nullptr);
}

void VORN_Impl::FreeRenderTarget(vornTarget* target)
{
    auto it = std::find_if(targets.begin(), targets.end(),
                           [target](const std::unique_ptr<vornTarget>& t) { return t.get() == target; });
    if (it == targets.end())
        return;
    // The screen takes over from a target freed while it is the current one,
    // so a target made later at the same address is bound afresh.
    if (currentTarget == target)
        switchToScreen();
    // Draws what still uses this texture before it goes away. Forgetting the pointer also matters:
    // a new texture at the same address would otherwise pass for the one already bound.
    if (batchTexture == target->texture.get())
    {
        FlushBatch(false);
        batchTexture = nullptr;
        device->SetTexture(nullptr);
    }
    targets.erase(it);
}

vornTexture VORN_Impl::GetRenderTargetTexture(vornTarget* target)
{
    // The handle is borrowed from the target: it survives a device reset but must not be used once
    // the target is freed.
    return (target && isTarget(target)) ? target->texture.get() : nullptr;
}

// --- transforms ----------------------------------------------------------------

void VORN_Impl::SetClipRect(int x, int y, int w, int h)
{
    if (!device)
        return;
    int tw, th;
    // The screen is the back buffer, which in full screen is the desktop's size.
    if (currentTarget)
    {
        tw = currentTarget->width;
        th = currentTarget->height;
    }
    else
        backBufferSize(&tw, &th);
    // A width of 0 asks for the whole target, whatever the other arguments are.
    if (w == 0)
    {
        x = y = 0;
        w = tw;
        h = th;
    }
    else
    {
        // Cuts the part left of the target off the width, so the right edge stays put: x -10 with
        // width 100 becomes x 0 with width 90.
        if (x < 0)
        {
            w += x;
            x = 0;
        }
        if (y < 0)
        {
            h += y;
            y = 0;
        }
        // On a target 800 wide, x 750 with width 100 is cut to 50; x 900 gives -100, which becomes
        // 0 below.
        if (w > tw - x)
            w = tw - x;
        if (h > th - y)
            h = th - y;
        // A rectangle beyond the target is empty: nothing is drawn.
        w = std::max(w, 0);
        h = std::max(h, 0);
    }
    // What is queued belongs to the previous rectangle and is drawn under it.
    FlushBatch(false);
    platform::GfxViewport vp;
    vp.x = std::min(x, tw);
    vp.y = std::min(y, th);
    vp.width = w;
    vp.height = h;
    device->SetViewport(vp);
    // An empty rectangle would make the orthographic matrix divide by zero, so the former
    // projection stays; the empty viewport already hides everything.
    if (w > 0 && h > 0)
    {
        // The projection covers exactly the viewport in target pixels, so the rectangle limits
        // what is seen without moving or scaling it. This replaces the scaled mapping of
        // SetProjection until ResetPixelTransforms sets that again.
        float l = static_cast<float>(x), r = static_cast<float>(x + w);
        float t = -static_cast<float>(y), b = -static_cast<float>(y + h);
        projection = GfxMatrix::Scaling(1.0f, -1.0f, 1.0f) * GfxMatrix::Translation(-0.5f, 0.5f, 0.0f) *
                     GfxMatrix::OrthoOffCenterLH(l, r, b, t, 0.0f, 1.0f);
        device->SetTransform(platform::GfxTransform::Projection, projection);
    }
}

void VORN_Impl::SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale)
{
    if (!device)
        return;
    // A vertical scale of 0 is the request for no transform. Otherwise the scene is scaled and
    // rotated about (x, y) and then moved by (dx, dy): with x 100, dx 10, hscale 2 and no
    // rotation, a point at 110 goes to 10, 20 and finally 130.
    if (vscale == 0.0f)
        view = GfxMatrix::Identity();
    else
        view = GfxMatrix::Translation(-x, -y, 0.0f) * GfxMatrix::Scaling(hscale, vscale, 1.0f) *
               GfxMatrix::RotationZ(-rotation) * GfxMatrix::Translation(x + dx, y + dy, 0.0f);
    FlushBatch(false);
    device->SetTransform(platform::GfxTransform::View, view);
}

// --- raw device path -----------------------------------------------------------

vornDevice* VORN_Impl::GetDevice() { return deviceFacade.get(); }

// To be called before raw drawing: the batch is drawn first, so the raw primitives land on top of
// it. batchTexture is kept, and Resume2D binds it again. A second call does nothing.
void VORN_Impl::Suspend2D()
{
    if (suspended2D || !device)
        return;
    FlushBatch(false);
    suspended2D = true;
    device->SetTexture(nullptr);
}

void VORN_Impl::ResetPixelTransforms(vornTarget* target)
{
    int w, h;
    if (target)
    {
        w = target->width;
        h = target->height;
    }
    else
        backBufferSize(&w, &h);
    // A render target is treated like a screen of its size: on one of 512 x 384 the whole virtual
    // screen appears at a scale of 0.5.
    SetProjection(w, h);
    device->SetTransform(platform::GfxTransform::Projection, projection);
    view = GfxMatrix::Identity();
    device->SetTransform(platform::GfxTransform::View, view);
}

// Puts back the states that raw drawing commonly changes. A view set by SetViewTransform and a
// clip projection are lost here, as both matrices are computed afresh. The index buffer is left to
// FlushBatch, which binds it before drawing.
void VORN_Impl::Resume2D()
{
    suspended2D = false;
    if (!device)
        return;
    device->SetFVF(VERTEX_BATCH);
    device->SetStreamSource(batchVertexBuffer.get(), kVertexStride);
    ResetPixelTransforms(currentTarget);
    device->SetTransform(platform::GfxTransform::World, GfxMatrix::Identity());
    device->SetTexture(platformTexture(batchTexture));
    device->SetRenderState(GfxRenderState::Lighting, 0);
    device->SetRenderState(GfxRenderState::CullMode, platform::GFX_CULL_NONE);
}

void VORN_Impl::SetAmbient(uint32 colour)
{
    if (device)
        device->SetRenderState(GfxRenderState::Ambient, colour);
}

void VORN_Impl::SetZEnable(bool enable)
{
    if (device)
        device->SetRenderState(GfxRenderState::ZEnable, enable ? 1 : 0);
}

void VORN_Impl::SetTexture(vornTexture texture)
{
    if (!device)
        return;
    // The queued primitives are drawn while their own texture is still bound.
    FlushBatch(false);
    device->SetTexture(platformTexture(texture));
}

void VORN_Impl::SetBlendMode(int blend) { ApplyBlendMode(blend); }

// The caller owns the result and must free it with FreeVertexBuffer. It is on none of the core's
// lists, so neither a reset nor ReleaseGraphics takes care of it. A format without a known vertex
// size gives null.
vornVertexBuffer VORN_Impl::CreateVertexBuffer(uint32 vertexFormat, int count)
{
    int size = vornDevice::VertexSize(vertexFormat);
    if (!device || count <= 0 || size == 0)
        return nullptr;
    auto buffer = device->CreateVertexBuffer(static_cast<size_t>(count) * static_cast<size_t>(size), false);
    if (!buffer)
        return nullptr;
    auto* made = new vornVertexBufferData;
    made->buffer = std::move(buffer);
    made->vertexFormat = vertexFormat;
    return made;
}

void VORN_Impl::FreeVertexBuffer(vornVertexBuffer buffer) { delete buffer; }

void* VORN_Impl::LockVertexBuffer(vornVertexBuffer buffer) { return buffer ? buffer->buffer->Lock() : nullptr; }

void VORN_Impl::UnlockVertexBuffer(vornVertexBuffer buffer)
{
    if (buffer)
        buffer->buffer->Unlock();
}

// The count is in indices, not bytes. Ownership is the caller's, as with vertex buffers.
vornIndexBuffer VORN_Impl::CreateIndexBuffer(int count, bool dynamic)
{
    if (!device || count <= 0)
        return nullptr;
    auto buffer = device->CreateIndexBuffer(count, dynamic);
    if (!buffer)
        return nullptr;
    auto* made = new vornIndexBufferData;
    made->buffer = std::move(buffer);
    return made;
}

void VORN_Impl::FreeIndexBuffer(vornIndexBuffer buffer) { delete buffer; }

void* VORN_Impl::LockIndexBuffer(vornIndexBuffer buffer) { return buffer ? buffer->buffer->Lock() : nullptr; }

void VORN_Impl::UnlockIndexBuffer(vornIndexBuffer buffer)
{
    if (buffer)
        buffer->buffer->Unlock();
}

// Draws immediately and does not flush the batch, so Suspend2D should come first if queued
// primitives are to lie underneath. The buffer and format bound here may stay bound, because
// FlushBatch binds its own again.
void VORN_Impl::DrawVertexBuffer(int type, vornVertexBuffer buffer, uint32 vertexFormat, int, int vertexCount)
{
    int stride = vornDevice::VertexSize(vertexFormat);
    if (!device || !buffer || stride == 0)
        return;
    device->SetStreamSource(buffer->buffer.get(), stride);
    device->SetFVF(vertexFormat);
    // Never more vertices than the buffer holds in this format.
    int capacity = static_cast<int>(buffer->buffer->Size() / static_cast<size_t>(stride));
    platform::GfxPrimitive kind;
    // A 2400-byte buffer with 24-byte vertices holds 100, so asking for 150 vertices of a triangle
    // list draws 33 triangles. A zero or negative count gives no primitives and draws nothing.
    int primitives = primitivesFor(type, std::min(vertexCount, capacity), &kind);
    if (primitives > 0)
        device->DrawPrimitive(kind, 0, primitives);
}
