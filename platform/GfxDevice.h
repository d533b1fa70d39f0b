// The graphics device stand-in: shaped like the device the engine was
// written for (presentation parameters, cooperative level and reset, render
// targets and depth surfaces, vertex and index buffers, render, texture-stage
// and sampler states, world/view/projection transforms, viewport, clear with
// rectangles, present), built on an OpenGL 3.3 core context with one small
// shader for the fixed-function subset the engine uses. Where the window's
// framebuffer has the back buffer's size and format (and a 16-bit depth
// buffer when one is asked for), the back buffer is that framebuffer and
// drawing goes straight into it; elsewhere it is an offscreen framebuffer
// blitted to the window at present. Either way a frame can be read back
// exactly after it was shown. The engine owns the one device (VORN_Impl).
#pragma once
#include "GfxMatrix.h"
#include "GfxTypes.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform
{
class GfxBuffer;
class GfxResource;
class GfxSurface;
class GfxTexture;
struct GfxTextureImage;

class GfxDevice
{
public:
    // The desktop's current mode on the first display.
    static bool GetDisplayMode(GfxDisplayMode& out);
    // Bytes per vertex of a flexible vertex format; 0 for a format without a
    // position.
    static int VertexSize(uint32_t fvf);
    // The GL internal format standing in for a colour format; false when there
    // is none.
    static bool ColourFormat(uint32_t format, unsigned* glInternalFormat);

    // Makes the GL context on the window (an SDL_Window*) and the back buffer
    // of the parameters; null on failure.
    static std::unique_ptr<GfxDevice> Create(void* window, const GfxPresentParams& params);
    ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // --- lifetime ------------------------------------------------------------
    GfxCooperativeLevel TestCooperativeLevel() const { return m_level; }
    // A GL context is never lost; tests (and a failed reset) put the device in
    // a lost state so the recovery paths run.
    void SetCooperativeLevel(GfxCooperativeLevel level) { m_level = level; }
    // New back buffer for the parameters; every state back to its default.
    // On failure the device stays (or becomes) lost but resettable.
    bool Reset(const GfxPresentParams& params);
    const GfxPresentParams& PresentParams() const { return m_params; }
    void MakeCurrent();

    // --- resources -----------------------------------------------------------
    // With an image, the texture starts with it (see GfxTextureImage),
    // uploaded once; without one it starts as zeros.
    std::unique_ptr<GfxTexture> CreateTexture(int w, int h, int levels, uint32_t format,
                                              const GfxTextureImage* image = nullptr);
    std::unique_ptr<GfxTexture> CreateRenderTargetTexture(int w, int h, uint32_t format);
    std::unique_ptr<GfxSurface> CreateDepthSurface(int w, int h, uint32_t format);
    std::unique_ptr<GfxBuffer> CreateVertexBuffer(size_t bytes, bool dynamic);
    std::unique_ptr<GfxBuffer> CreateIndexBuffer(int count, bool dynamic);
    int MaxTextureSize() const { return m_maxTextureSize; }
    // Test switch: a device that needs power-of-two texture sizes.
    void SetRequirePow2Textures(bool on) { m_pow2Textures = on; }
    bool RequiresPow2Textures() const { return m_pow2Textures; }

    // --- surfaces --------------------------------------------------------------
    GfxSurface* GetBackBuffer() const { return m_backBuffer.get(); }
    // The automatic depth buffer, null without one.
    GfxSurface* GetDepthSurface() const { return m_autoDepth.get(); }
    // Draw into colour (with depth, see GfxSurface::BindForDrawing); the
    // viewport becomes the whole surface.
    bool SetRenderTarget(GfxSurface* colour, GfxSurface* depth);
    GfxSurface* GetRenderTarget() const { return m_target; }
    // Whether the back buffer is the window's own framebuffer just now. What
    // a present finds about the window decides it for the next scene.
    bool BackBufferOnWindow() const;

    // --- states ----------------------------------------------------------------
    void SetRenderState(GfxRenderState state, uint32_t value);
    uint32_t GetRenderState(GfxRenderState state) const { return m_rs[static_cast<int>(state)]; }
    void SetTextureStageState(GfxStageState state, uint32_t value);
    uint32_t GetTextureStageState(GfxStageState state) const { return m_tss[static_cast<int>(state)]; }
    void SetSamplerState(GfxSamplerState state, uint32_t value);
    uint32_t GetSamplerState(GfxSamplerState state) const { return m_ss[static_cast<int>(state)]; }
    void SetTexture(GfxTexture* texture);
    GfxTexture* GetTexture() const { return m_texture; }
    void SetTransform(GfxTransform which, const GfxMatrix& m);
    const GfxMatrix& GetTransform(GfxTransform which) const { return m_transforms[static_cast<int>(which)]; }
    void SetViewport(const GfxViewport& vp);
    const GfxViewport& GetViewport() const { return m_viewport; }

    void SetFVF(uint32_t fvf);
    uint32_t GetFVF() const { return m_fvf; }
    void SetStreamSource(GfxBuffer* buffer, int stride);
    GfxBuffer* GetStreamSource() const { return m_stream; }
    void SetIndices(GfxBuffer* buffer);
    GfxBuffer* GetIndices() const { return m_indices; }

    // --- drawing ---------------------------------------------------------------
    // Clears the rectangles (all of the viewport when count is 0) within the
    // viewport. Fails, clearing nothing, when asked for depth or stencil the
    // current target does not have.
    bool Clear(int count, const GfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil);
    bool BeginScene();
    bool EndScene();
    bool InScene() const { return m_inScene; }
    // Shows the back buffer in the window.
    bool Present();
    bool DrawPrimitive(GfxPrimitive type, int startVertex, int primitiveCount);
    bool DrawIndexedPrimitive(GfxPrimitive type, int baseVertex, int minIndex, int numVertices, int startIndex,
                              int primitiveCount);
    // Draw calls made since the device was created.
    uint64_t DrawCallCount() const { return m_drawCalls; }

    // The pixels of a colour surface as ARGB, row 0 at the top. The back
    // buffer keeps a frame through its present, until it is drawn again or
    // the window changes size.
    bool ReadPixels(GfxSurface* surface, std::vector<uint32_t>& out, int& w, int& h);

    // --- for the device's own objects ---------------------------------------
    void Register(GfxResource* resource) { m_resources.insert(resource); }
    void Unregister(GfxResource* resource) { m_resources.erase(resource); }
    void ForgetTexture(GfxTexture* texture);
    void ForgetSurface(GfxSurface* surface);
    void ForgetBuffer(GfxBuffer* buffer);
    // Binds the framebuffer of the current render target again.
    void RestoreFramebuffer();

private:
    GfxDevice() = default;
    bool initContext(void* window);
    bool makeBackBuffer(const GfxPresentParams& params);
    // Whether the window's framebuffer can be the back buffer now: its size,
    // colour and depth bits are the back buffer's and it outlives the swap.
    bool windowFitsBackBuffer() const;
    void placeBackBuffer(bool onWindow);
    bool targetOnWindow() const;
    // GL rows of a rectangle given with row 0 at the top of the target.
    int glRow(int top, int height) const;
    void setDefaultStates();
    bool prepareDraw();
    void applyVertexFormat();
    void applyRenderStates();
    void applyTransform();
    // A program for the fragment shader key, built at first use, made current.
    struct Program;
    Program* useProgram(uint32_t key);
    // The program for the states in force, with its uniforms brought up to date.
    bool applyProgram();
    int vertexCapacity() const;

    void* m_window = nullptr;
    void* m_context = nullptr;
    GfxPresentParams m_params;
    GfxCooperativeLevel m_level = GfxCooperativeLevel::Ok;
    int m_maxTextureSize = 0;
    int m_maxRenderbufferSize = 0;
    bool m_pow2Textures = false;
    bool m_inScene = false;
    uint64_t m_drawCalls = 0;

    std::unordered_set<GfxResource*> m_resources;
    std::unique_ptr<GfxSurface> m_backBuffer;
    std::unique_ptr<GfxSurface> m_autoDepth;
    std::unique_ptr<GfxTexture> m_white; // stands in for "no texture"
    GfxSurface* m_target = nullptr;
    GfxSurface* m_targetDepth = nullptr;

    // What the window's framebuffer offers, read once at creation.
    struct WindowFormat
    {
        int red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
    } m_windowFormat;
    bool m_swapKeepsBackBuffer = false;
    bool m_clipControl = false;
    bool m_nextOnWindow = false; // for the next scene, as the last present found

    // GL objects of the device itself.
    unsigned m_vertexShader = 0, m_vao = 0, m_sampler = 0;
    struct Program
    {
        unsigned name = 0;
        int uTransform = -1, uLighting = -1, uAlphaRef = -1;
        // The uniform values the program holds.
        uint64_t transformSerial = 0;
        int lighting = -1;
        float alphaRef = -1.0f;
    };
    std::unordered_map<uint32_t, Program> m_programs; // by fragment key; elements never move
    Program* m_current = nullptr;
    GfxMatrix m_combined = GfxMatrix::Identity(); // world x view x projection x fix-up
    uint64_t m_transformSerial = 1;                // counts changes of m_combined

    // The states as the engine set them, and what GL last received.
    uint32_t m_rs[static_cast<int>(GfxRenderState::Count)] = {};
    uint32_t m_tss[static_cast<int>(GfxStageState::Count)] = {};
    uint32_t m_ss[static_cast<int>(GfxSamplerState::Count)] = {};
    GfxMatrix m_transforms[static_cast<int>(GfxTransform::Count)] = {};
    GfxViewport m_viewport;
    GfxTexture* m_texture = nullptr;
    int m_boundLevels = 0; // of the texture GL has bound
    uint32_t m_fvf = 0;
    GfxBuffer* m_stream = nullptr;
    int m_stride = 0;
    GfxBuffer* m_indices = nullptr;

    bool m_statesDirty = true, m_samplerDirty = true, m_transformDirty = true, m_formatDirty = true,
         m_textureDirty = true, m_viewportDirty = true, m_programDirty = true;
    struct AppliedGL
    {
        int depthTest = -1, depthMask = -1, depthFunc = -1, blend = -1, srcBlend = -1, dstBlend = -1, cull = -1,
            frontFace = -1, clipOrigin = -1;
    } m_gl;
};
} // namespace platform
