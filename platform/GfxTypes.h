// Constants and plain records of the graphics device stand-in, in the terms
// of the device the engine was designed for: display formats, presentation
// parameters, render, texture-stage and sampler states, primitive kinds,
// vertex-format bits and clear flags. Values are plain data owned by callers.
#pragma once
#include <cstdint>

namespace platform
{
// Pixel formats (the numbering of the original device, so stored values and
// format classes read the same).
enum GfxFormat : uint32_t
{
    GFX_FMT_UNKNOWN = 0,
    GFX_FMT_A8R8G8B8 = 21,
    GFX_FMT_X8R8G8B8 = 22,
    GFX_FMT_R5G6B5 = 23,
    GFX_FMT_X1R5G5B5 = 24,
    GFX_FMT_A1R5G5B5 = 25,
    GFX_FMT_D16 = 80,
};

enum class GfxSwapEffect
{
    Discard,
    Flip,
    Copy,
};

// Presentation intervals: the default and "one" wait for vertical sync.
constexpr uint32_t GFX_PRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t GFX_PRESENT_INTERVAL_ONE = 1;
constexpr uint32_t GFX_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

struct GfxPresentParams
{
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    uint32_t backBufferFormat = GFX_FMT_UNKNOWN;
    int backBufferCount = 0;
    GfxSwapEffect swapEffect = GfxSwapEffect::Discard;
    void* deviceWindow = nullptr;
    bool windowed = false;
    bool autoDepthStencil = false;
    uint32_t autoDepthStencilFormat = GFX_FMT_UNKNOWN;
    int fullScreenRefreshRate = 0;
    uint32_t presentationInterval = GFX_PRESENT_INTERVAL_DEFAULT;
};

struct GfxDisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    uint32_t format = GFX_FMT_UNKNOWN;
};

enum class GfxCooperativeLevel
{
    Ok,
    DeviceLost,     // nothing can be drawn; wait
    DeviceNotReset, // lost, but a reset brings it back
};

enum class GfxRenderState
{
    ZEnable,
    ZWriteEnable,
    ZFunc,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    AlphaTestEnable,
    AlphaRef,
    AlphaFunc,
    CullMode,
    Lighting,
    Ambient,
    Count,
};

enum class GfxStageState
{
    ColorOp,
    AlphaOp,
    Count,
};

enum class GfxSamplerState
{
    MagFilter,
    MinFilter,
    MipFilter,
    Count,
};

enum class GfxTransform
{
    World,
    View,
    Projection,
    Count,
};

// Render-state values.
enum GfxBlendFactor : uint32_t
{
    GFX_BLEND_ZERO = 1,
    GFX_BLEND_ONE = 2,
    GFX_BLEND_SRCCOLOR = 3,
    GFX_BLEND_INVSRCCOLOR = 4,
    GFX_BLEND_SRCALPHA = 5,
    GFX_BLEND_INVSRCALPHA = 6,
    GFX_BLEND_DESTALPHA = 7,
    GFX_BLEND_INVDESTALPHA = 8,
    GFX_BLEND_DESTCOLOR = 9,
    GFX_BLEND_INVDESTCOLOR = 10,
};

enum GfxCompare : uint32_t
{
    GFX_CMP_NEVER = 1,
    GFX_CMP_LESS = 2,
    GFX_CMP_EQUAL = 3,
    GFX_CMP_LESSEQUAL = 4,
    GFX_CMP_GREATER = 5,
    GFX_CMP_NOTEQUAL = 6,
    GFX_CMP_GREATEREQUAL = 7,
    GFX_CMP_ALWAYS = 8,
};

enum GfxCull : uint32_t
{
    GFX_CULL_NONE = 1,
    GFX_CULL_CW = 2,
    GFX_CULL_CCW = 3,
};

// Texture-stage operations of stage 0 (argument 1 is the texture, argument 2
// the diffuse colour).
enum GfxTextureOp : uint32_t
{
    GFX_TOP_DISABLE = 1,
    GFX_TOP_SELECTARG1 = 2,
    GFX_TOP_SELECTARG2 = 3,
    GFX_TOP_MODULATE = 4,
    GFX_TOP_ADD = 7,
};

enum GfxFilter : uint32_t
{
    GFX_FILTER_NONE = 0,
    GFX_FILTER_POINT = 1,
    GFX_FILTER_LINEAR = 2,
};

enum class GfxPrimitive
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Flexible vertex format bits.
constexpr uint32_t GFX_FVF_POSITION_MASK = 0x400E;
constexpr uint32_t GFX_FVF_XYZ = 0x002;
constexpr uint32_t GFX_FVF_XYZRHW = 0x004;
constexpr uint32_t GFX_FVF_XYZB1 = 0x006;
constexpr uint32_t GFX_FVF_XYZB5 = 0x00E;
constexpr uint32_t GFX_FVF_XYZW = 0x4002;
constexpr uint32_t GFX_FVF_NORMAL = 0x010;
constexpr uint32_t GFX_FVF_PSIZE = 0x020;
constexpr uint32_t GFX_FVF_DIFFUSE = 0x040;
constexpr uint32_t GFX_FVF_SPECULAR = 0x080;
constexpr uint32_t GFX_FVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t GFX_FVF_TEXCOUNT_SHIFT = 8;
constexpr uint32_t GFX_FVF_TEX1 = 0x100;
// Two bits per texture-coordinate set from bit 16: 0 two floats, 1 three,
// 2 four, 3 one.
constexpr uint32_t GFX_FVF_TEXCOORDSIZE_SHIFT = 16;

// Clear flags.
constexpr uint32_t GFX_CLEAR_TARGET = 1;
constexpr uint32_t GFX_CLEAR_ZBUFFER = 2;
constexpr uint32_t GFX_CLEAR_STENCIL = 4;

struct GfxRect
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // right and bottom edges exclusive
};

struct GfxViewport
{
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};
} // namespace platform
