/*
 * Presents a fixed-function style drawing interface, with render states, stage states and vertex
 * format codes, on top of an OpenGL 3.3 core context made for an SDL window. State setters record
 * values and raise dirty flags; a draw call goes through prepareDraw, which turns the dirty parts
 * into GL state, a shader program chosen by key, and uniforms. The back buffer lives either in the
 * window's own framebuffer or offscreen, and the row order of that place decides viewport,
 * clip-space fix-up and facing. Present picks the place for the next frame and BeginScene moves
 * the back buffer there. The device holds plain pointers to the target, texture and buffers in
 * use, which the Forget methods clear.
 */
#include "GfxDevice.h"

#include "GfxBuffer.h"
#include "GfxGL.h"
#include "GfxSurface.h"
#include "GfxTexture.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform
{
namespace
{
// These numbers must equal the layout locations written in kVertexShader; applyVertexFormat
// addresses the shader's inputs through them.
enum Attribute : GLuint
{
    kAttrPosition = 0,
    kAttrDiffuse = 1,
    kAttrTexCoord = 2,
};

// Reproduces the fixed-function subset: position times one combined matrix;
// stage 0 with argument 1 the texture and argument 2 the diffuse colour;
// the alpha test on the 8-bit alpha value. Lighting on, with no lights and
// the default material, leaves only the diffuse alpha.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aTexCoord;
uniform mat4 uTransform;
uniform int uLighting;
out vec4 vDiffuse;
out vec2 vTexCoord;
void main()
{
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vDiffuse = uLighting != 0 ? vec4(0.0, 0.0, 0.0, aDiffuse.a) : aDiffuse;
    vTexCoord = aTexCoord.xy;
}
)";

// The fragment stage is put together for each combination of colour
// operation, alpha operation and alpha test in use: a shader holding only the
// work the states ask for runs markedly faster on a software rasterizer than
// one choosing per pixel.
const char* const kFragmentHead = R"(#version 330 core
uniform sampler2D uTexture;
uniform float uAlphaRef;
in vec4 vDiffuse;
in vec2 vTexCoord;
out vec4 fragColor;
void main()
{
    vec4 t = texture(uTexture, vTexCoord);
    vec4 d = vDiffuse;
)";

// The stage's result for a texture operation, in the shader's terms.
const char* stageExpression(uint32_t op)
{
    // The letters t and d are the texel and the diffuse colour declared at the end of
    // kFragmentHead, so the strings only make sense in a source that begins with it.
    switch (op)
    {
    case GFX_TOP_SELECTARG1: return "t";
    // The clamp matters to the alpha test, which runs before the framebuffer would clamp: 0.75 +
    // 0.5 must count as 255, not as 319.
    case GFX_TOP_ADD: return "min(t + d, vec4(1.0))";
    case GFX_TOP_MODULATE: return "t * d";
    default: return "d";
    }
}

// The comparison the alpha test passes with, null when every pixel passes.
const char* alphaComparison(uint32_t func)
{
    // In the strings, v and uAlphaRef are both whole numbers held in floats, which is what makes
    // == and != dependable here.
    switch (func)
    {
    case GFX_CMP_NEVER: return "false";
    case GFX_CMP_LESS: return "v < uAlphaRef";
    case GFX_CMP_EQUAL: return "v == uAlphaRef";
    case GFX_CMP_LESSEQUAL: return "v <= uAlphaRef";
    case GFX_CMP_GREATER: return "v > uAlphaRef";
    case GFX_CMP_NOTEQUAL: return "v != uAlphaRef";
    case GFX_CMP_GREATEREQUAL: return "v >= uAlphaRef";
    // GFX_CMP_ALWAYS ends up here together with unknown values, and fragmentSource then writes no
    // discard at all.
    default: return nullptr;
    }
}

// Operations that behave alike share a shader, so the key stays small.
uint32_t stageClass(uint32_t op)
{
    // Zero stands for the operations not listed, and stageExpression answers it from its default
    // case. This relies on the three listed operations being nonzero and fitting in kKeyStageBits
    // bits.
    switch (op)
    {
    case GFX_TOP_SELECTARG1:
    case GFX_TOP_ADD:
    case GFX_TOP_MODULATE: return op;
    default: return 0;
    }
}

// Which fragment shader serves the operations and the alpha test.
constexpr int kKeyStageBits = 8;
// Packs the colour operation into bits 0 to 7, the alpha operation into bits 8 to 15 and the
// comparison into the bits from 16 up. fragmentSource unpacks the same layout, so the two must
// change together.
uint32_t fragmentKey(uint32_t colorOp, uint32_t alphaOp, uint32_t alphaFunc)
{
    // Unknown comparisons are folded into GFX_CMP_ALWAYS, so that they share its program instead
    // of each compiling an identical one.
    uint32_t func = alphaComparison(alphaFunc) ? alphaFunc : GFX_CMP_ALWAYS;
    return stageClass(colorOp) | stageClass(alphaOp) << kKeyStageBits | func << (2 * kKeyStageBits);
}

// Rebuilds the shader text from the key alone, so equal keys give equal programs. For modulated
// colour, texture alpha and no alpha test the body becomes vec4 c = vec4((t * d).rgb, (t).a);
// followed by fragColor = c;.
std::string fragmentSource(uint32_t key)
{
    constexpr uint32_t mask = (1u << kKeyStageBits) - 1;
    std::string source = kFragmentHead;
    source += "    vec4 c = vec4((";
    source += stageExpression(key & mask);
    source += ").rgb, (";
    source += stageExpression((key >> kKeyStageBits) & mask);
    source += ").a);\n";
    // The comparison sits in the topmost bits of the key, so the shift alone isolates it and no
    // mask is needed.
    if (const char* passes = alphaComparison(key >> (2 * kKeyStageBits)))
    {
        // Alpha is turned back into its 8-bit step before comparing: 0.5 gives floor(127.5 + 0.5)
        // = 128. Without the rounding an equality test could miss by a tiny fraction.
        source += "    float v = floor(c.a * 255.0 + 0.5);\n    if (!(";
        source += passes;
        source += "))\n        discard;\n";
    }
    source += "    fragColor = c;\n}\n";
    return source;
}

// The single texel bound when no usable texture is set. As it reads as 1 in each channel,
// modulating with it leaves the diffuse colour unchanged.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The only depth format the device has; the window's own depth buffer serves
// as the automatic one only when it has exactly these bits, so depths compare
// alike on the window and offscreen.
constexpr int kDepthBits = 16;

// Channel widths of a back buffer format, compared one by one with those of the window in
// windowFitsBackBuffer.
struct ColourBits
{
    int red, green, blue, alpha;
};

// Formats without stored alpha report 0 alpha bits, so a window that does have an alpha channel
// will not match them.
ColourBits colourBits(uint32_t format)
{
    switch (format)
    {
    case GFX_FMT_A8R8G8B8: return {8, 8, 8, 8};
    case GFX_FMT_X8R8G8B8: return {8, 8, 8, 0};
    case GFX_FMT_R5G6B5: return {5, 6, 5, 0};
    case GFX_FMT_X1R5G5B5: return {5, 5, 5, 0};
    case GFX_FMT_A1R5G5B5: return {5, 5, 5, 1};
    default: return {0, 0, 0, 0};
    }
}

// Bits of one attachment of the bound framebuffer; 0 when it has none.
int attachmentBits(GLenum attachment, GLenum what)
{
    // The type has to be asked first, because GL raises an error when the size of an absent
    // attachment is queried, and initContext fails on an error left pending.
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE)
        return 0;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &bits);
    return bits;
}

// Whether GL can put the clip-space origin at the top (4.5, or the
// extension).
bool hasClipControl()
{
    // Needs a current context. The answer is kept in m_clipControl and decides whether
    // glClipControl may be called at all.
    GLint major = 0, minor = 0, extensions = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Version 4.6 passes here at once, while 3.3 goes on to the list of extensions.
    if (major > 4 || (major == 4 && minor >= 5))
        return true;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i)
    {
        // A core context gives no single string of extensions, so the names are fetched one by one
        // by index.
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, "GL_ARB_clip_control") == 0)
            return true;
    }
    return false;
}

// A frame is read back after it was shown, which the original device's copy
// swap effect allows: the window's back buffer must keep its pixels through
// the swap. An EGL surface can be told to; GLX offers no such promise, and
// there the back buffer stays offscreen.
bool keepBackBufferAcrossSwap()
{
    // The EGL functions are looked up by name at run time, so a context made through another
    // window system interface simply ends in the false return below.
    auto proc = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    auto currentContext = reinterpret_cast<PFNEGLGETCURRENTCONTEXTPROC>(proc("eglGetCurrentContext"));
    auto currentDisplay = reinterpret_cast<PFNEGLGETCURRENTDISPLAYPROC>(proc("eglGetCurrentDisplay"));
    auto currentSurface = reinterpret_cast<PFNEGLGETCURRENTSURFACEPROC>(proc("eglGetCurrentSurface"));
    auto surfaceAttrib = reinterpret_cast<PFNEGLSURFACEATTRIBPROC>(proc("eglSurfaceAttrib"));
    auto querySurface = reinterpret_cast<PFNEGLQUERYSURFACEPROC>(proc("eglQuerySurface"));
    // The pointer tests come before the call to currentContext, and short-circuit evaluation keeps
    // a null pointer from being called.
    if (!currentContext || !currentDisplay || !currentSurface || !surfaceAttrib || !querySurface ||
        currentContext() == EGL_NO_CONTEXT)
        return false;
    EGLDisplay display = currentDisplay();
    EGLSurface surface = currentSurface(EGL_DRAW);
    if (surface == EGL_NO_SURFACE)
        return false;
    // The request may be refused, as not all EGL configurations support preserved swaps. Its
    // result is not used; the query below tells what the surface really does.
    surfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint behaviour = 0;
    return querySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

// Factors outside the list become GL_ONE, for source and destination alike.
GLenum glBlendFactor(uint32_t f)
{
    switch (f)
    {
    case GFX_BLEND_ZERO: return GL_ZERO;
    case GFX_BLEND_ONE: return GL_ONE;
    case GFX_BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case GFX_BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case GFX_BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case GFX_BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case GFX_BLEND_DESTALPHA: return GL_DST_ALPHA;
    case GFX_BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case GFX_BLEND_DESTCOLOR: return GL_DST_COLOR;
    case GFX_BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
    }
}

// Used for the depth comparison; the alpha comparison is handled in the shader by alphaComparison.
// Unknown values let everything pass.
GLenum glCompare(uint32_t c)
{
    switch (c)
    {
    case GFX_CMP_NEVER: return GL_NEVER;
    case GFX_CMP_LESS: return GL_LESS;
    case GFX_CMP_EQUAL: return GL_EQUAL;
    case GFX_CMP_LESSEQUAL: return GL_LEQUAL;
    case GFX_CMP_GREATER: return GL_GREATER;
    case GFX_CMP_NOTEQUAL: return GL_NOTEQUAL;
    case GFX_CMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// Turns a primitive count into the number of vertices or indices GL wants: 10 triangles take 30 as
// a list but 12 as a strip or fan. On an unknown type it returns false and leaves both outputs
// unset, so callers must test the result before using them.
bool glPrimitive(GfxPrimitive type, int primitives, GLenum* mode, int* vertices)
{
    switch (type)
    {
    case GfxPrimitive::PointList: *mode = GL_POINTS; *vertices = primitives; return true;
    case GfxPrimitive::LineList: *mode = GL_LINES; *vertices = primitives * 2; return true;
    case GfxPrimitive::LineStrip: *mode = GL_LINE_STRIP; *vertices = primitives + 1; return true;
    case GfxPrimitive::TriangleList: *mode = GL_TRIANGLES; *vertices = primitives * 3; return true;
    case GfxPrimitive::TriangleStrip: *mode = GL_TRIANGLE_STRIP; *vertices = primitives + 2; return true;
    case GfxPrimitive::TriangleFan: *mode = GL_TRIANGLE_FAN; *vertices = primitives + 2; return true;
    default: return false;
    }
}

// Returns 0 after printing the compiler's log when the source is rejected. Otherwise the caller
// owns the shader and has to delete it.
unsigned compile(GLenum kind, const char* source)
{
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        fprintf(stderr, "graphics: shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Floats per texture-coordinate set, from the two size bits of the set.
int texCoordFloats(uint32_t fvf, int set)
{
    // Each set has two bits, set 0 the lowest. The codes do not follow the sizes: 0 means two
    // floats, so a format that names no size has plain pairs of coordinates.
    switch ((fvf >> (GFX_FVF_TEXCOORDSIZE_SHIFT + 2 * set)) & 3u)
    {
    case 1: return 3;
    case 2: return 4;
    case 3: return 1;
    default: return 2;
    }
}

// Byte offsets within one vertex, where -1 marks a part the format lacks. A size of 0 means the
// position code was not recognised.
struct VertexLayout
{
    int size = 0;
    bool drawable = false; // a position the shader transforms
    // Both texture fields describe set 0 only, the one set the shader reads.
    int diffuse = -1, texCoord = -1, texCoordFloats = 2;
};

// Walks the parts in their order in memory, and each offset is the size reached just before its
// part is added. A position, diffuse colour and one pair of coordinates give 12, then diffuse at
// 12, then coordinates at 16, and a size of 24. Changing the order of the steps would shift the
// offsets.
VertexLayout layoutOf(uint32_t fvf)
{
    VertexLayout l;
    // Positions that come with a fourth component get a size, so VertexSize can answer for them,
    // but they stay not drawable and prepareDraw turns them away.
    uint32_t position = fvf & GFX_FVF_POSITION_MASK;
    if (position == GFX_FVF_XYZ)
    {
        l.size = 12;
        l.drawable = true;
    }
    else if (position == GFX_FVF_XYZRHW || position == GFX_FVF_XYZW)
        l.size = 16;
    else if (position >= GFX_FVF_XYZB1 && position <= GFX_FVF_XYZB5 && (position & 1u) == 0)
    {
        // Counts on the weight codes rising in steps of two from GFX_FVF_XYZRHW. One weight gives
        // 12 + 4 = 16 bytes, five give 32.
        l.size = 12 + 4 * static_cast<int>((position - GFX_FVF_XYZRHW) / 2); // one to five weights
        l.drawable = true;
    }
    else
        return VertexLayout{};
    if (fvf & GFX_FVF_NORMAL)
        l.size += 12;
    if (fvf & GFX_FVF_PSIZE)
        l.size += 4;
    if (fvf & GFX_FVF_DIFFUSE)
    {
        l.diffuse = l.size;
        l.size += 4;
    }
    if (fvf & GFX_FVF_SPECULAR)
        l.size += 4;
    int sets = static_cast<int>((fvf & GFX_FVF_TEXCOUNT_MASK) >> GFX_FVF_TEXCOUNT_SHIFT);
    // Stops at eight sets whatever count the bits hold. Sets after the first only add to the size,
    // so that the stride check in prepareDraw covers the whole vertex.
    for (int set = 0; set < sets && set < 8; ++set)
    {
        if (set == 0)
        {
            l.texCoord = l.size;
            l.texCoordFloats = texCoordFloats(fvf, 0);
        }
        l.size += 4 * texCoordFloats(fvf, set);
    }
    return l;
}

// Checked before anything is built, so bad parameters leave the device's surfaces as they were.
// ColourFormat is called only for its yes or no, and the GL format it writes is dropped.
bool validParams(const GfxPresentParams& p, int maxSize)
{
    unsigned internal;
    return p.backBufferWidth > 0 && p.backBufferHeight > 0 && p.backBufferWidth <= maxSize &&
           p.backBufferHeight <= maxSize && GfxDevice::ColourFormat(p.backBufferFormat, &internal) &&
           (!p.autoDepthStencil || p.autoDepthStencilFormat == GFX_FMT_D16);
}

int roundUpPow2(int v)
{
    // 100 becomes 128, 64 stays 64, and zero or a negative size becomes 1. The bound of 1 << 30
    // keeps the shift from overflowing an int, so a larger value comes back as 1 << 30.
    int p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}
} // namespace

// Describes the desktop of display 0 and touches no device member. The output is cleared first, so
// a failure leaves default values in it.
bool GfxDevice::GetDisplayMode(GfxDisplayMode& out)
{
    out = GfxDisplayMode{};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    out.width = mode.w;
    out.height = mode.h;
    out.refreshRate = mode.refresh_rate;
    switch (mode.format)
    {
    case SDL_PIXELFORMAT_ARGB8888: out.format = GFX_FMT_A8R8G8B8; break;
    case SDL_PIXELFORMAT_RGB888: out.format = GFX_FMT_X8R8G8B8; break;
    case SDL_PIXELFORMAT_RGB565: out.format = GFX_FMT_R5G6B5; break;
    case SDL_PIXELFORMAT_RGB555: out.format = GFX_FMT_X1R5G5B5; break;
    case SDL_PIXELFORMAT_ARGB1555: out.format = GFX_FMT_A1R5G5B5; break;
    // An unlisted desktop format is no failure: size and refresh rate are still good, and the
    // caller sees GFX_FMT_UNKNOWN.
    default: out.format = GFX_FMT_UNKNOWN; break;
    }
    return true;
}

int GfxDevice::VertexSize(uint32_t fvf) { return layoutOf(fvf).size; }

// Decides which formats count as colour formats at all; validParams relies on it too. When it
// returns false, *internal is left untouched.
bool GfxDevice::ColourFormat(uint32_t format, unsigned* internal)
{
    switch (format)
    {
    case GFX_FMT_A8R8G8B8: *internal = GL_RGBA8; return true;
    // No alpha stored: sampling answers alpha 1, as for the original format.
    case GFX_FMT_X8R8G8B8: *internal = GL_RGB8; return true;
    case GFX_FMT_R5G6B5: *internal = GL_RGB565; return true;
    case GFX_FMT_X1R5G5B5: *internal = GL_RGB5; return true;
    case GFX_FMT_A1R5G5B5: *internal = GL_RGB5_A1; return true;
    default: return false;
    }
}

// The steps depend on one another: the context gives the size limits that validParams needs, and
// surfaces and textures need the context. Returning early destroys the half-built device, and the
// destructor copes with parts that were never made.
std::unique_ptr<GfxDevice> GfxDevice::Create(void* window, const GfxPresentParams& params)
{
    if (!window)
        return nullptr;
    std::unique_ptr<GfxDevice> device(new GfxDevice());
    if (!device->initContext(window))
        return nullptr;
    if (!validParams(params, device->m_maxRenderbufferSize) || !device->makeBackBuffer(params))
        return nullptr;
    // Made through the ordinary texture path, so it also proves that a texture can be created and
    // filled before the device is handed out.
    device->m_white = device->CreateTexture(1, 1, 1, GFX_FMT_A8R8G8B8);
    if (!device->m_white || !device->m_white->Upload(&kWhite, 1, 1))
        return nullptr;
    // Comes last because it binds the back buffer as the target and marks the GL state for
    // sending, whatever the steps before it left bound.
    device->setDefaultStates();
    return device;
}

// Takes the window as an opaque pointer that must be an SDL_Window. The device keeps the pointer
// but does not destroy the window, which therefore has to outlive the device.
bool GfxDevice::initContext(void* window)
{
    m_window = window;
    m_context = SDL_GL_CreateContext(static_cast<SDL_Window*>(window));
    if (!m_context)
    {
        fprintf(stderr, "graphics: no OpenGL 3.3 context: %s\n", SDL_GetError());
        return false;
    }
    MakeCurrent();
    // attachmentBits asks about the bound framebuffer, so the window's own, number 0, has to be
    // bound for the reads that follow.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_windowFormat.red = attachmentBits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
    m_windowFormat.green = attachmentBits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
    m_windowFormat.blue = attachmentBits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
    m_windowFormat.alpha = attachmentBits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    m_windowFormat.depth = attachmentBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    m_swapKeepsBackBuffer = keepBackBufferAcrossSwap();
    m_clipControl = hasClipControl();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &m_maxRenderbufferSize);

    // Kept for the life of the device, since useProgram links this one vertex shader into each
    // program it makes.
    m_vertexShader = compile(GL_VERTEX_SHADER, kVertexShader);
    // The shader of the default states: if it does not build, none will.
    if (!m_vertexShader || !useProgram(fragmentKey(GFX_TOP_MODULATE, GFX_TOP_SELECTARG1, GFX_CMP_ALWAYS)))
        return false;

    // A core context draws only with a vertex array bound. This one stays bound and holds the
    // attribute settings as well as the index buffer binding.
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    // A bound sampler object overrides the filter settings stored in a texture, so filtering
    // belongs to the device's state and not to the texture.
    glGenSamplers(1, &m_sampler);
    glBindSampler(0, m_sampler);
    glActiveTexture(GL_TEXTURE0);
    // GL starts with dithering on, which could alter colours written to the 16-bit formats.
    glDisable(GL_DITHER);
    // Clear is the one place that turns the scissor test on, and it turns it off again; draws and
    // the copy in Present count on that.
    glDisable(GL_SCISSOR_TEST);
    // GL keeps an error until it is fetched, so this one test covers the GL calls made above as
    // well.
    return glGetError() == GL_NO_ERROR;
}

GfxDevice::~GfxDevice()
{
    // Without a context no GL object can exist, as after a failed initContext.
    if (!m_context)
        return;
    MakeCurrent();
    m_white.reset();
    m_autoDepth.reset();
    m_backBuffer.reset();
    // What the engine still holds keeps its objects, emptied while the
    // context still exists.
    std::vector<GfxResource*> left(m_resources.begin(), m_resources.end());
    // The copy is walked and the set emptied beforehand, so nothing Orphan does to m_resources can
    // disturb the loop.
    m_resources.clear();
    for (GfxResource* r : left)
        r->Orphan();
    if (m_sampler)
        glDeleteSamplers(1, &m_sampler);
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
    // GL only marks a program for deletion while it is in use, so it is released before the loop
    // deletes them.
    glUseProgram(0);
    for (auto& [key, program] : m_programs)
        glDeleteProgram(program.name);
    if (m_vertexShader)
        glDeleteShader(m_vertexShader);
    // The context is detached from the window before it is destroyed, so the thread is not left
    // with a dead context as its current one.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

void GfxDevice::MakeCurrent()
{
    // The comparison makes repeated calls cheap, so entry points can call this freely before their
    // GL work.
    if (m_context && SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context));
}

// Builds the new surfaces in local variables and moves them in only when both are valid, so a
// failure leaves the former back buffer and parameters in place. On success the caller must go on
// to setDefaultStates, which sets the target again.
bool GfxDevice::makeBackBuffer(const GfxPresentParams& params)
{
    auto colour = std::make_unique<GfxSurface>(this, GfxSurface::Kind::BackBuffer, params.backBufferWidth,
                                               params.backBufferHeight, params.backBufferFormat);
    if (!colour->Valid())
        return false;
    std::unique_ptr<GfxSurface> depth;
    if (params.autoDepthStencil)
    {
        depth = std::make_unique<GfxSurface>(this, GfxSurface::Kind::Depth, params.backBufferWidth,
                                             params.backBufferHeight, params.autoDepthStencilFormat);
        if (!depth->Valid())
            return false;
    }
    // The assignment below destroys the old back buffer, so a target pointing at it has to be
    // dropped first.
    if (m_target == m_backBuffer.get())
        m_target = m_targetDepth = nullptr;
    m_backBuffer = std::move(colour);
    m_autoDepth = std::move(depth);
    // Has to be stored before windowFitsBackBuffer runs, which reads the format and the depth
    // choice from m_params.
    m_params = params;
    m_nextOnWindow = windowFitsBackBuffer();
    m_backBuffer->SetOnWindow(m_nextOnWindow);
    // An interval of 0 shows a frame at once, while 1 waits for the display's next refresh.
    SDL_GL_SetSwapInterval(params.presentationInterval == GFX_PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    return true;
}

// Tells whether the window's framebuffer can stand in for the back buffer without a visible
// difference. Size, colour bits and depth must match exactly; a 5-6-5 back buffer on an 8-8-8
// window, for example, stays offscreen.
bool GfxDevice::windowFitsBackBuffer() const
{
    if (!m_backBuffer || !m_swapKeepsBackBuffer)
        return false;
    int w = 0, h = 0;
    // This is the size in pixels, which on a high-density display can be larger than the window's
    // size in SDL's units.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &w, &h);
    if (w != m_backBuffer->Width() || h != m_backBuffer->Height())
        return false;
    ColourBits want = colourBits(m_params.backBufferFormat);
    if (want.red != m_windowFormat.red || want.green != m_windowFormat.green || want.blue != m_windowFormat.blue ||
        want.alpha != m_windowFormat.alpha)
        return false;
    if (m_params.autoDepthStencil && m_windowFormat.depth != kDepthBits)
        return false;
    // The window's framebuffer has no room for another depth surface.
    return m_target != m_backBuffer.get() || !m_targetDepth || m_targetDepth == m_autoDepth.get();
}

void GfxDevice::placeBackBuffer(bool onWindow)
{
    if (!m_backBuffer || m_backBuffer->OnWindow() == onWindow)
        return;
    m_backBuffer->SetOnWindow(onWindow);
    // When something else is the target, no GL state needs changing now: SetRenderTarget raises
    // the same flags once the back buffer is bound again.
    if (m_target == m_backBuffer.get())
    {
        m_backBuffer->BindForDrawing(m_targetDepth);
        // The rows run the other way now: viewport, clip-space fix-up and
        // facing follow.
        m_viewportDirty = m_transformDirty = m_statesDirty = true;
    }
}

bool GfxDevice::BackBufferOnWindow() const { return m_backBuffer && m_backBuffer->OnWindow(); }

bool GfxDevice::targetOnWindow() const { return m_target && m_target->OnWindow(); }

int GfxDevice::glRow(int top, int height) const
{
    // Callers count rows from the top, but GL counts the window's from the bottom. On a target 480
    // rows high, a block 100 high at row 10 starts at 480 - 10 - 100 = 370 on the window and at 10
    // offscreen.
    return targetOnWindow() ? m_target->Height() - top - height : top;
}

// After success the render states, transforms and bindings are back at their defaults, so the
// caller has to set its own again. Resources other than the back buffer and its depth are not
// recreated here.
bool GfxDevice::Reset(const GfxPresentParams& params)
{
    MakeCurrent();
    m_inScene = false;
    if (!validParams(params, m_maxRenderbufferSize) || !makeBackBuffer(params))
    {
        // In this state Present refuses to work until a later Reset succeeds.
        m_level = GfxCooperativeLevel::DeviceNotReset;
        return false;
    }
    setDefaultStates();
    m_level = GfxCooperativeLevel::Ok;
    return true;
}

// Brings the recorded state to its starting values and forgets what GL was last told, then binds
// the back buffer. Both Create and Reset end with it, after m_params has been filled in.
void GfxDevice::setDefaultStates()
{
    auto rs = [this](GfxRenderState s, uint32_t v) { m_rs[static_cast<int>(s)] = v; };
    // Depth testing starts switched on only if the device was asked to supply a depth surface.
    rs(GfxRenderState::ZEnable, m_params.autoDepthStencil ? 1u : 0u);
    rs(GfxRenderState::ZWriteEnable, 1);
    rs(GfxRenderState::ZFunc, GFX_CMP_LESSEQUAL);
    rs(GfxRenderState::AlphaBlendEnable, 0);
    rs(GfxRenderState::SrcBlend, GFX_BLEND_ONE);
    rs(GfxRenderState::DestBlend, GFX_BLEND_ZERO);
    rs(GfxRenderState::AlphaTestEnable, 0);
    rs(GfxRenderState::AlphaRef, 0);
    rs(GfxRenderState::AlphaFunc, GFX_CMP_ALWAYS);
    rs(GfxRenderState::CullMode, GFX_CULL_CCW);
    rs(GfxRenderState::Lighting, 1);
    rs(GfxRenderState::Ambient, 0);
    m_tss[static_cast<int>(GfxStageState::ColorOp)] = GFX_TOP_MODULATE;
    m_tss[static_cast<int>(GfxStageState::AlphaOp)] = GFX_TOP_SELECTARG1;
    m_ss[static_cast<int>(GfxSamplerState::MagFilter)] = GFX_FILTER_POINT;
    m_ss[static_cast<int>(GfxSamplerState::MinFilter)] = GFX_FILTER_POINT;
    m_ss[static_cast<int>(GfxSamplerState::MipFilter)] = GFX_FILTER_NONE;
    for (GfxMatrix& m : m_transforms)
        m = GfxMatrix::Identity();
    m_texture = nullptr;
    m_fvf = 0;
    m_stream = nullptr;
    m_stride = 0;
    m_indices = nullptr;
    // The record of applied values has to be dropped together with raising the flags, or
    // applyRenderStates would compare against it and might skip a call.
    m_gl = AppliedGL{};
    m_boundLevels = 0;
    // The viewport flag is missing here because SetRenderTarget raises it through SetViewport.
    m_statesDirty = m_samplerDirty = m_transformDirty = m_formatDirty = m_textureDirty = m_programDirty = true;
    SetRenderTarget(m_backBuffer.get(), m_autoDepth.get());
}

std::unique_ptr<GfxTexture> GfxDevice::CreateTexture(int w, int h, int levels, uint32_t format,
                                                     const GfxTextureImage* image)
{
    MakeCurrent();
    // With this switch on, 100 by 60 becomes 128 by 64, so callers should take the size from the
    // texture and not from what they asked for.
    if (m_pow2Textures)
    {
        w = roundUpPow2(w);
        h = roundUpPow2(h);
    }
    auto t = std::make_unique<GfxTexture>(this, w, h, levels, false, format, image);
    // A texture that could not be set up is destroyed right here, and the caller receives null.
    return t->Valid() ? std::move(t) : nullptr;
}

std::unique_ptr<GfxTexture> GfxDevice::CreateRenderTargetTexture(int w, int h, uint32_t format)
{
    MakeCurrent();
    if (m_pow2Textures)
    {
        w = roundUpPow2(w);
        h = roundUpPow2(h);
    }
    // Tested after the rounding, which can push a size over the limit: 5000 becomes 8192.
    if (w > m_maxRenderbufferSize || h > m_maxRenderbufferSize)
        return nullptr;
    // A render target has exactly one level, so m_boundLevels stays at 1 for it and mip filtering
    // is left out when it is drawn with.
    auto t = std::make_unique<GfxTexture>(this, w, h, 1, true, format);
    return t->Valid() ? std::move(t) : nullptr;
}

std::unique_ptr<GfxSurface> GfxDevice::CreateDepthSurface(int w, int h, uint32_t format)
{
    MakeCurrent();
    // The size is taken as given, even with m_pow2Textures set. A depth surface meant for a
    // rounded colour target must be asked for in the rounded size.
    if (w > m_maxRenderbufferSize || h > m_maxRenderbufferSize)
        return nullptr;
    auto s = std::make_unique<GfxSurface>(this, GfxSurface::Kind::Depth, w, h, format);
    return s->Valid() ? std::move(s) : nullptr;
}

std::unique_ptr<GfxBuffer> GfxDevice::CreateVertexBuffer(size_t bytes, bool dynamic)
{
    MakeCurrent();
    auto b = std::make_unique<GfxBuffer>(this, GfxBufferKind::Vertex, bytes, dynamic);
    return b->Valid() ? std::move(b) : nullptr;
}

std::unique_ptr<GfxBuffer> GfxDevice::CreateIndexBuffer(int count, bool dynamic)
{
    // Refused before the cast below, which would turn a negative count into a huge size.
    if (count <= 0)
        return nullptr;
    MakeCurrent();
    // An index takes two bytes, so 600 indices need 1200.
    auto b = std::make_unique<GfxBuffer>(this, GfxBufferKind::Index16, static_cast<size_t>(count) * 2, dynamic);
    return b->Valid() ? std::move(b) : nullptr;
}

// Changes the recorded target only once the framebuffer has been bound successfully. It also sets
// the viewport to the whole target, so a caller wanting a smaller one must set it afterwards.
bool GfxDevice::SetRenderTarget(GfxSurface* colour, GfxSurface* depth)
{
    if (!colour || colour->Device() != this)
        return false;
    MakeCurrent();
    // A depth surface of its own takes the back buffer off the window.
    if (colour == m_backBuffer.get() && depth && depth != m_autoDepth.get())
        colour->SetOnWindow(m_nextOnWindow = false);
    // After a failed bind the former target is still the recorded one, so its framebuffer is bound
    // again to keep GL in step.
    if (!colour->BindForDrawing(depth))
    {
        RestoreFramebuffer();
        return false;
    }
    m_target = colour;
    m_targetDepth = depth;
    // Depth testing and facing depend on the target.
    m_statesDirty = true;
    GfxViewport full;
    full.width = colour->Width();
    full.height = colour->Height();
    SetViewport(full);
    return true;
}

// Binds the reading and the drawing side together, which undoes the separate bindings made in
// Present and ReadPixels. Without a target it falls back to framebuffer 0.
void GfxDevice::RestoreFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, m_target ? m_target->Framebuffer() : 0); }

void GfxDevice::ForgetTexture(GfxTexture* texture)
{
    // The device does not own the texture, so the pointer must go before the object does. The next
    // draw then uses the white texel.
    if (m_texture == texture)
    {
        m_texture = nullptr;
        m_textureDirty = true;
    }
}

void GfxDevice::ForgetSurface(GfxSurface* surface)
{
    if (m_target == surface)
    {
        // Losing the colour target drops its depth surface as well. prepareDraw refuses to draw
        // until SetRenderTarget names a new target.
        m_target = m_targetDepth = nullptr;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // If only the depth surface goes, the colour target stays set.
    if (m_targetDepth == surface)
        m_targetDepth = nullptr;
}

void GfxDevice::ForgetBuffer(GfxBuffer* buffer)
{
    if (m_stream == buffer)
        m_stream = nullptr;
    if (m_indices == buffer)
    {
        m_indices = nullptr;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // The attribute pointers in the vertex array may still refer to this buffer, so
    // applyVertexFormat has to run again before another draw.
    m_formatDirty = true;
}

// Makes no GL call; the value reaches GL in the next prepareDraw. Setting the value already held
// raises no flag, and a state out of range is ignored.
void GfxDevice::SetRenderState(GfxRenderState state, uint32_t value)
{
    int i = static_cast<int>(state);
    if (i < 0 || i >= static_cast<int>(GfxRenderState::Count) || m_rs[i] == value)
        return;
    m_rs[i] = value;
    m_statesDirty = true;
}

void GfxDevice::SetTextureStageState(GfxStageState state, uint32_t value)
{
    int i = static_cast<int>(state);
    if (i < 0 || i >= static_cast<int>(GfxStageState::Count) || m_tss[i] == value)
        return;
    m_tss[i] = value;
    // The operations are part of the shader key, and prepareDraw follows this flag with
    // m_programDirty, so a change here leads to another program.
    m_statesDirty = true;
}

void GfxDevice::SetSamplerState(GfxSamplerState state, uint32_t value)
{
    int i = static_cast<int>(state);
    if (i < 0 || i >= static_cast<int>(GfxSamplerState::Count) || m_ss[i] == value)
        return;
    m_ss[i] = value;
    // Kept apart from m_statesDirty, since filters touch only the sampler object and never the
    // choice of program.
    m_samplerDirty = true;
}

void GfxDevice::SetTexture(GfxTexture* texture)
{
    // A texture of another device has a name that means nothing in this context, so it counts as
    // no texture.
    if (texture && texture->Device() != this)
        texture = nullptr;
    if (texture == m_texture)
        return;
    m_texture = texture;
    m_textureDirty = true;
}

void GfxDevice::SetTransform(GfxTransform which, const GfxMatrix& m)
{
    int i = static_cast<int>(which);
    if (i < 0 || i >= static_cast<int>(GfxTransform::Count))
        return;
    m_transforms[i] = m;
    // Matrices are not compared, so each call costs a new product and a uniform upload at the next
    // draw, however many transforms were set in between.
    m_transformDirty = true;
}

void GfxDevice::SetViewport(const GfxViewport& vp)
{
    m_viewport = vp;
    // The transform depends on the viewport too, because its half-pixel shift is 1 divided by the
    // width and height.
    m_viewportDirty = m_transformDirty = true;
}

void GfxDevice::SetFVF(uint32_t fvf)
{
    if (fvf == m_fvf)
        return;
    m_fvf = fvf;
    m_formatDirty = true;
}

void GfxDevice::SetStreamSource(GfxBuffer* buffer, int stride)
{
    // A buffer of another device or of the wrong kind is treated as none, and draws then fail in
    // prepareDraw.
    if (buffer && (buffer->Device() != this || buffer->Kind() != GfxBufferKind::Vertex))
        buffer = nullptr;
    if (buffer == m_stream && stride == m_stride)
        return;
    m_stream = buffer;
    m_stride = stride;
    m_formatDirty = true;
}

// Unlike the vertex stream, the index buffer is bound at once. The binding is stored in the one
// vertex array, and applyVertexFormat leaves it alone, so it lasts until the next change.
void GfxDevice::SetIndices(GfxBuffer* buffer)
{
    if (buffer && (buffer->Device() != this || buffer->Kind() != GfxBufferKind::Index16))
        buffer = nullptr;
    if (buffer == m_indices)
        return;
    m_indices = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer ? buffer->Name() : 0);
}

// Clears the part of each rectangle that lies inside the viewport, or the whole viewport when the
// count is not positive. Asking for stencil fails before anything is cleared.
bool GfxDevice::Clear(int count, const GfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t)
{
    if (!m_target || (count > 0 && !rects))
        return false;
    // Like the original device: asking for a buffer the target lacks fails.
    if (((flags & GFX_CLEAR_ZBUFFER) && !m_target->HasDepth()) || (flags & GFX_CLEAR_STENCIL))
        return false;
    GLbitfield mask = 0;
    if (flags & GFX_CLEAR_TARGET)
    {
        mask |= GL_COLOR_BUFFER_BIT;
        // The colour is an ARGB word: 0x80FF0000 gives red 1, green and blue 0, and alpha 128 /
        // 255, about 0.5.
        glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                     ((colour >> 24) & 0xFF) / 255.0f);
    }
    if (flags & GFX_CLEAR_ZBUFFER)
    {
        mask |= GL_DEPTH_BUFFER_BIT;
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        // GL honours the depth mask while clearing; the original device does not.
        glDepthMask(GL_TRUE);
    }
    if (mask == 0)
        return true;
    // The right and lower edges are exclusive. glClear ignores the viewport, so the scissor box
    // has to do the limiting.
    GfxRect whole{m_viewport.x, m_viewport.y, m_viewport.x + m_viewport.width, m_viewport.y + m_viewport.height};
    glEnable(GL_SCISSOR_TEST);
    int n = count > 0 ? count : 1;
    for (int i = 0; i < n; ++i)
    {
        GfxRect r = count > 0 ? rects[i] : whole;
        int x1 = std::max(r.x1, whole.x1), y1 = std::max(r.y1, whole.y1);
        int x2 = std::min(r.x2, whole.x2), y2 = std::min(r.y2, whole.y2);
        // An empty overlap is skipped, since GL rejects a negative scissor size. A rectangle from
        // 0 to 50 against a viewport starting at 100 would be 50 - 100 wide.
        if (x2 <= x1 || y2 <= y1)
            continue;
        glScissor(x1, glRow(y1, y2 - y1), x2 - x1, y2 - y1);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    if (flags & GFX_CLEAR_ZBUFFER)
    {
        // Puts back the mask that applyRenderStates last sent. If none was recorded yet, the flag
        // makes the next draw send it.
        if (m_gl.depthMask >= 0)
            glDepthMask(m_gl.depthMask ? GL_TRUE : GL_FALSE);
        else
            m_statesDirty = true;
    }
    return true;
}

bool GfxDevice::BeginScene()
{
    // Scenes do not nest: a second call fails until EndScene has closed the first.
    if (m_inScene)
        return false;
    MakeCurrent();
    // A scene starts on the framebuffer the last present chose.
    placeBackBuffer(m_nextOnWindow);
    m_inScene = true;
    return true;
}

bool GfxDevice::EndScene()
{
    if (!m_inScene)
        return false;
    m_inScene = false;
    return true;
}

bool GfxDevice::Present()
{
    // After a failed Reset nothing is shown until another one succeeds.
    if (m_level != GfxCooperativeLevel::Ok || !m_backBuffer)
        return false;
    MakeCurrent();
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    if (m_backBuffer->OnWindow())
        SDL_GL_SwapWindow(window);
    else
    {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        int w = m_backBuffer->Width(), h = m_backBuffer->Height();
        // Copies the offscreen frame into the window, stretching it when the sizes differ. The
        // scissor test would cut a blit, which is one reason Clear leaves it off.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The offscreen back buffer keeps row 0 at the top; the window's at
        // the bottom.
        glBlitFramebuffer(0, 0, w, h, 0, dh, dw, 0, GL_COLOR_BUFFER_BIT,
                          (dw == w && dh == h) ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(window);
        // The copy left other framebuffers bound, while later draws and clears expect the recorded
        // target.
        RestoreFramebuffer();
    }
    // The window may have changed size: the next scene draws where the frame
    // fits. Only after this swap does GL see the window's new size.
    m_nextOnWindow = windowFitsBackBuffer();
    return true;
}

// Counts whole vertices only: 1000 bytes at a stride of 24 hold 41. Without a stream or a positive
// stride it is 0, so the range checks of the draw calls reject everything.
int GfxDevice::vertexCapacity() const
{
    if (!m_stream || m_stride <= 0)
        return 0;
    return static_cast<int>(m_stream->DrawableSize() / static_cast<size_t>(m_stride));
}

void GfxDevice::applyVertexFormat()
{
    VertexLayout l = layoutOf(m_fvf);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the binding has
    // to come before the pointers.
    glBindBuffer(GL_ARRAY_BUFFER, m_stream ? m_stream->Name() : 0);
    // prepareDraw tests the same conditions and refuses the draw, so the old pointers left in
    // place are not used.
    if (!m_stream || !l.drawable || m_stride < l.size)
        return;
    // With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
    auto at = [](int offset) { return reinterpret_cast<const void*>(static_cast<intptr_t>(offset)); };
    glEnableVertexAttribArray(kAttrPosition);
    // Reads three floats even when blending weights follow them; the stride carries GL past the
    // rest.
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, m_stride, at(0));
    if (l.diffuse >= 0)
    {
        glEnableVertexAttribArray(kAttrDiffuse);
        // The ARGB word lies in memory as B, G, R, A.
        glVertexAttribPointer(kAttrDiffuse, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, m_stride, at(l.diffuse));
    }
    else
    {
        glDisableVertexAttribArray(kAttrDiffuse);
        // With its array off, an attribute takes this constant value, so vertices without a colour
        // count as opaque white.
        glVertexAttrib4f(kAttrDiffuse, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (l.texCoord >= 0)
    {
        glEnableVertexAttribArray(kAttrTexCoord);
        // GL fills the components a short set lacks, so a set of one float reads with 0 as its
        // second coordinate.
        glVertexAttribPointer(kAttrTexCoord, l.texCoordFloats, GL_FLOAT, GL_FALSE, m_stride, at(l.texCoord));
    }
    else
    {
        glDisableVertexAttribArray(kAttrTexCoord);
        glVertexAttrib4f(kAttrTexCoord, 0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void GfxDevice::applyRenderStates()
{
    auto rs = [this](GfxRenderState s) { return m_rs[static_cast<int>(s)]; };
    // Compares with the value last sent, held in m_gl, and calls GL only on a difference. Code
    // that changes one of these settings elsewhere must restore it, as Clear does with the depth
    // mask.
    auto set = [](int& applied, int wanted, auto apply) {
        if (applied != wanted)
        {
            applied = wanted;
            apply(wanted);
        }
    };
    // A target without depth passes every pixel, also where the window's
    // framebuffer has a depth buffer the back buffer was not given.
    set(m_gl.depthTest, (rs(GfxRenderState::ZEnable) && m_target && m_target->HasDepth()) ? 1 : 0,
        [](int on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); });
    set(m_gl.depthMask, rs(GfxRenderState::ZWriteEnable) ? 1 : 0,
        [](int on) { glDepthMask(on ? GL_TRUE : GL_FALSE); });
    set(m_gl.depthFunc, static_cast<int>(glCompare(rs(GfxRenderState::ZFunc))),
        [](int f) { glDepthFunc(static_cast<GLenum>(f)); });
    set(m_gl.blend, rs(GfxRenderState::AlphaBlendEnable) ? 1 : 0,
        [](int on) { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); });
    // One GL call sets both factors, so they are compared and sent as a pair.
    int src = static_cast<int>(glBlendFactor(rs(GfxRenderState::SrcBlend)));
    int dst = static_cast<int>(glBlendFactor(rs(GfxRenderState::DestBlend)));
    if (m_gl.srcBlend != src || m_gl.dstBlend != dst)
    {
        m_gl.srcBlend = src;
        m_gl.dstBlend = dst;
        glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
    }
    // The window's rows run bottom up, the offscreen ones top down as the
    // original screen's. With clip control GL turns the picture over for the
    // window, and with it the facing and the rule for pixel centres on an
    // edge, so both draw the same picture; without it the fix-up matrix turns
    // it over (centres on a horizontal edge may then fall the other way).
    bool turnedByMatrix = targetOnWindow() && !m_clipControl;
    // The function exists only where hasClipControl found it, hence the guard around the call.
    if (m_clipControl)
        set(m_gl.clipOrigin, targetOnWindow() ? GL_UPPER_LEFT : GL_LOWER_LEFT,
            [](int origin) { glClipControl(static_cast<GLenum>(origin), GL_NEGATIVE_ONE_TO_ONE); });
    // Facing is judged on the rows as they came out: top down, the original
    // screen's clockwise is GL's anticlockwise.
    set(m_gl.frontFace, turnedByMatrix ? GL_CW : GL_CCW, [](int face) { glFrontFace(static_cast<GLenum>(face)); });
    set(m_gl.cull, static_cast<int>(rs(GfxRenderState::CullMode)), [](int mode) {
        if (mode == GFX_CULL_CW || mode == GFX_CULL_CCW)
        {
            glEnable(GL_CULL_FACE);
            // The front face set above is the original clockwise one, so culling the anticlockwise
            // faces means dropping GL's back faces.
            glCullFace(mode == GFX_CULL_CCW ? GL_BACK : GL_FRONT);
        }
        else
            glDisable(GL_CULL_FACE);
    });
}

// Returns the program for a key and leaves it in use, building it the first time the key appears.
// A failed build is not stored, so the next request with that key tries again and null comes back
// each time it fails.
GfxDevice::Program* GfxDevice::useProgram(uint32_t key)
{
    auto found = m_programs.find(key);
    if (found == m_programs.end())
    {
        std::string source = fragmentSource(key);
        unsigned fs = compile(GL_FRAGMENT_SHADER, source.c_str());
        if (!fs)
            return nullptr;
        unsigned name = glCreateProgram();
        glAttachShader(name, m_vertexShader);
        glAttachShader(name, fs);
        glLinkProgram(name);
        // Detaching leaves the shared vertex shader free for the next program. The fragment shader
        // belongs to this program alone and is deleted at once.
        glDetachShader(name, m_vertexShader);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        if (!linked)
        {
            fprintf(stderr, "graphics: shader program does not link\n");
            glDeleteProgram(name);
            return nullptr;
        }
        Program made;
        made.name = name;
        made.uTransform = glGetUniformLocation(name, "uTransform");
        made.uLighting = glGetUniformLocation(name, "uLighting");
        // Without an alpha test the shader never reads this uniform, and its location may be -1.
        // GL silently ignores uploads to -1, so applyProgram needs no special case.
        made.uAlphaRef = glGetUniformLocation(name, "uAlphaRef");
        glUseProgram(name);
        // The call above went around m_current, so it is cleared, and the code below then records
        // the new program.
        m_current = nullptr;
        // The texture unit never changes, so it is sent once; uniform values stay with the
        // program.
        glUniform1i(glGetUniformLocation(name, "uTexture"), 0);
        found = m_programs.emplace(key, made).first;
    }
    Program* p = &found->second;
    if (p != m_current)
    {
        glUseProgram(p->name);
        // Points at an element of m_programs, which therefore has to keep its elements in place
        // when others are added.
        m_current = p;
    }
    return p;
}

bool GfxDevice::applyProgram()
{
    auto rs = [this](GfxRenderState s) { return m_rs[static_cast<int>(s)]; };
    // A test that is switched off becomes GFX_CMP_ALWAYS, so it shares the programs that have no
    // discard.
    uint32_t func =
        rs(GfxRenderState::AlphaTestEnable) ? rs(GfxRenderState::AlphaFunc) : static_cast<uint32_t>(GFX_CMP_ALWAYS);
    Program* p = useProgram(fragmentKey(m_tss[static_cast<int>(GfxStageState::ColorOp)],
                                        m_tss[static_cast<int>(GfxStageState::AlphaOp)], func));
    if (!p)
        return false;
    // Each program keeps its own uniforms: only what changed since it was
    // last in use is sent.
    int lighting = rs(GfxRenderState::Lighting) ? 1 : 0;
    // glUniform calls act on the program in use, which useProgram has just made sure is p.
    if (p->lighting != lighting)
    {
        p->lighting = lighting;
        glUniform1i(p->uLighting, lighting);
    }
    // Only the low byte counts: 0x180 acts as 128. It stays on the 0 to 255 scale, like v in the
    // shader.
    float ref = static_cast<float>(rs(GfxRenderState::AlphaRef) & 0xFF);
    if (p->alphaRef != ref)
    {
        p->alphaRef = ref;
        glUniform1f(p->uAlphaRef, ref);
    }
    // The serial rises with each new matrix, so a program left idle through several changes
    // notices that its copy is old and gets the latest one.
    if (p->transformSerial != m_transformSerial)
    {
        p->transformSerial = m_transformSerial;
        glUniformMatrix4fv(p->uTransform, 1, GL_FALSE, m_combined.Data());
    }
    return true;
}

void GfxDevice::applyTransform()
{
    // From the original clip space to GL's for this viewport: pixel centres
    // move half a pixel (the original puts them on whole coordinates) and
    // depth 0..1 becomes -1..1. Where rows are stored top first (offscreen,
    // or the window with GL's clip origin turned to the top) y turns over
    // too; on a window whose rows run bottom up, as the original's clip space
    // does, it stays.
    float w = static_cast<float>(std::max(1, m_viewport.width));
    // Sizes below 1 are raised to 1, so the divisions below cannot divide by zero.
    float h = static_cast<float>(std::max(1, m_viewport.height));
    bool up = targetOnWindow() && !m_clipControl;
    GfxMatrix fix = GfxMatrix::Identity();
    fix.m[1][1] = up ? 1.0f : -1.0f;
    // Together with the -1 in the last row this gives z' = 2z - w, so z = 0 becomes -w and z = w
    // becomes w, the ends of GL's depth range.
    fix.m[2][2] = 2.0f;
    // Clip space is 2 units wide, so half a pixel of a 640-wide viewport is 1 / 640. Sitting in
    // the last row it is multiplied by w and stays half a pixel after the perspective division.
    fix.m[3][0] = 1.0f / w;
    fix.m[3][1] = up ? -1.0f / h : 1.0f / h;
    fix.m[3][2] = -1.0f;
    // Vectors are rows here, so the product reads from left to right, world first, and the fix-up
    // has to come last.
    m_combined = m_transforms[static_cast<int>(GfxTransform::World)] *
                    m_transforms[static_cast<int>(GfxTransform::View)] *
                    m_transforms[static_cast<int>(GfxTransform::Projection)] * fix;
    // Uploaded column-major, a row-vector matrix makes the shader's M * v the
    // row vector v times this matrix.
    ++m_transformSerial;
}

// Brings GL up to date and tells whether a draw may go ahead. The order matters: states and
// transform raise m_programDirty and so come before the program, and binding a texture can raise
// m_samplerDirty and so comes before the sampler. It does not call MakeCurrent, so the device's
// context must already be current.
bool GfxDevice::prepareDraw()
{
    if (!m_target || m_viewport.width <= 0 || m_viewport.height <= 0)
        return false;
    if (m_statesDirty)
    {
        applyRenderStates();
        m_statesDirty = false;
        m_programDirty = true;
    }
    if (m_transformDirty)
    {
        applyTransform();
        m_transformDirty = false;
        m_programDirty = true;
    }
    if (m_programDirty)
    {
        // On failure m_programDirty stays raised, so the next draw tries again instead of using a
        // wrong program.
        if (!applyProgram())
            return false;
        m_programDirty = false;
    }
    // No texture, or one that is not valid, is replaced by the white texel, so the shader always
    // has something to sample.
    GfxTexture* bound = (m_texture && m_texture->Valid()) ? m_texture : m_white.get();
    if (m_textureDirty)
    {
        glBindTexture(GL_TEXTURE_2D, bound->Name());
        // Whether the texture has levels to choose from decides the filter.
        if (m_boundLevels != bound->Levels())
        {
            m_boundLevels = bound->Levels();
            m_samplerDirty = true;
        }
        m_textureDirty = false;
    }
    if (m_samplerDirty)
    {
        uint32_t mag = m_ss[static_cast<int>(GfxSamplerState::MagFilter)];
        uint32_t min = m_ss[static_cast<int>(GfxSamplerState::MinFilter)];
        // With a single level a mip filter picks that level anyway; leaving it
        // out spares the rasterizer the level-of-detail work.
        uint32_t mip = m_boundLevels > 1 ? m_ss[static_cast<int>(GfxSamplerState::MipFilter)] : GFX_FILTER_NONE;
        // GL folds two settings into one value: the first half of its name is the filter within a
        // level, the second the choice between levels. Linear minification with a point mip filter
        // gives GL_LINEAR_MIPMAP_NEAREST.
        bool linear = min == GFX_FILTER_LINEAR;
        GLenum minFilter = linear ? GL_LINEAR : GL_NEAREST;
        if (mip == GFX_FILTER_POINT)
            minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (mip == GFX_FILTER_LINEAR)
            minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
        glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, mag == GFX_FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
        m_samplerDirty = false;
    }
    if (m_viewportDirty)
    {
        // glRow turns the top row into GL's lower edge when the target is the window, which is why
        // placeBackBuffer raises this flag.
        glViewport(m_viewport.x, glRow(m_viewport.y, m_viewport.height), m_viewport.width, m_viewport.height);
        glDepthRange(m_viewport.minZ, m_viewport.maxZ);
        m_viewportDirty = false;
    }
    if (m_formatDirty)
    {
        applyVertexFormat();
        m_formatDirty = false;
    }
    VertexLayout l = layoutOf(m_fvf);
    // The stride may be larger than the layout, leaving padding, but a smaller one would make
    // vertices overlap. A locked buffer is refused until it is unlocked.
    return m_stream && m_stream->Valid() && !m_stream->Locked() && l.drawable && m_stride >= l.size;
}

// Draws consecutive vertices from the stream, and returns false without drawing when an argument
// or the recorded state does not allow it.
bool GfxDevice::DrawPrimitive(GfxPrimitive type, int startVertex, int primitiveCount)
{
    GLenum mode;
    int vertices;
    if (primitiveCount <= 0 || startVertex < 0 || !glPrimitive(type, primitiveCount, &mode, &vertices))
        return false;
    // Written as a subtraction so that a large start cannot overflow a sum. With room for 100
    // vertices and a start of 90, four listed triangles need 12 but only 10 remain, so the call
    // fails.
    if (!prepareDraw() || vertices > vertexCapacity() - startVertex)
        return false;
    glDrawArrays(mode, startVertex, vertices);
    ++m_drawCalls;
    return true;
}

bool GfxDevice::DrawIndexedPrimitive(GfxPrimitive type, int baseVertex, int minIndex, int numVertices,
                                     int startIndex, int primitiveCount)
{
    GLenum mode;
    int indices;
    if (primitiveCount <= 0 || startIndex < 0 || baseVertex < 0 || minIndex < 0 || numVertices < 0 ||
        !glPrimitive(type, primitiveCount, &mode, &indices))
        return false;
    // The index buffer is tested before prepareDraw, so a call that cannot succeed does no state
    // work.
    if (!m_indices || !m_indices->Valid() || m_indices->Locked() || !prepareDraw())
        return false;
    int indexCapacity = static_cast<int>(m_indices->DrawableSize() / 2);
    // Checks the index range and the vertex range the caller states, not the indices themselves.
    // Those must really lie between minIndex and minIndex + numVertices - 1.
    if (indices > indexCapacity - startIndex || minIndex + numVertices > vertexCapacity() - baseVertex)
        return false;
    // The vertex range the caller gives spares GL a scan of the indices for
    // the vertices they use.
    GLuint first = static_cast<GLuint>(minIndex);
    // The last index is inclusive: 10 vertices from 4 run from 4 to 13. Taking at least one vertex
    // keeps the end from falling below the start, which GL rejects.
    GLuint last = static_cast<GLuint>(minIndex + std::max(numVertices, 1) - 1);
    // The start is passed as a byte offset, two per index. GL adds baseVertex after fetching an
    // index, so first and last are given without it.
    glDrawRangeElementsBaseVertex(mode, first, last, indices, GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(static_cast<intptr_t>(startIndex) * 2), baseVertex);
    ++m_drawCalls;
    return true;
}

// Returns the picture as ARGB words, top row first, wherever the surface lives. When the surface
// is refused, the size is 0 and the vector empty.
bool GfxDevice::ReadPixels(GfxSurface* surface, std::vector<uint32_t>& out, int& w, int& h)
{
    w = h = 0;
    out.clear();
    if (!surface || surface->Device() != this || !surface->Valid() || surface->GetKind() == GfxSurface::Kind::Depth)
        return false;
    // A window that changed size since the frame was drawn has let go of it.
    if (surface->OnWindow() && !windowFitsBackBuffer())
        return false;
    MakeCurrent();
    w = surface->Width();
    h = surface->Height();
    out.resize(static_cast<size_t>(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->Framebuffer());
    // Rows of four-byte pixels already end on a multiple of four, so no padding is added and w * h
    // words are exactly enough.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // This pair of format and type packs each pixel into one word with alpha in the top byte and
    // blue in the lowest, whatever the machine's byte order.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out.data());
    RestoreFramebuffer();
    // The window's rows come bottom up.
    if (surface->OnWindow())
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(out.begin() + static_cast<ptrdiff_t>(top) * w,
                             out.begin() + static_cast<ptrdiff_t>(top + 1) * w,
                             out.begin() + static_cast<ptrdiff_t>(bottom) * w);
    // Also reports an error left pending by earlier GL calls, since GL holds it until it is
    // fetched.
    return glGetError() == GL_NO_ERROR;
}
} // namespace platform
