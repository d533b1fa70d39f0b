// Types shared by the core interface and everything above it: handles,
// vertices and primitives of the 2D batcher, states, events and blend bits.
// The core owns every object these handles point at.
#pragma once
#include <cstdint>

typedef uint32_t uint32;
typedef uint8_t uint8;

// Opaque handles. A texture handle is 0 for "no texture".
struct vornTextureData;
typedef vornTextureData* vornTexture;
struct vornTarget;
struct vornVertexBufferData;
typedef vornVertexBufferData* vornVertexBuffer;
struct vornIndexBufferData;
typedef vornIndexBufferData* vornIndexBuffer;
typedef void* vornWindowHandle;

typedef bool (*vornCallback)();

// The pointer-sized value of SetState / GetState.
typedef intptr_t vornStateValue;

enum vornState
{
    STATE_FULLSCREEN = 1,
    STATE_ZBUFFER = 2,
    STATE_TEXTURE_FILTER = 3,
    STATE_USE_SOUND = 4,
    STATE_DONT_SUSPEND = 5,
    STATE_HIDE_MOUSE = 6,
    STATE_FRAME_FUNC = 7,
    STATE_RENDER_FUNC = 8,
    STATE_FOCUS_LOST_FUNC = 9,
    STATE_FOCUS_GAIN_FUNC = 10,
    STATE_GFX_RESTORE_FUNC = 11,
    STATE_EXIT_FUNC = 12,
    STATE_HWND = 13,
    STATE_PARENT_HWND = 14,
    STATE_SCREEN_WIDTH = 15,
    STATE_SCREEN_HEIGHT = 16,
    STATE_SCREEN_BPP = 17,
    STATE_FPS = 18,
    STATE_POWER_STATUS = 19,
    STATE_ICON = 20,
    STATE_TITLE = 21,
};

enum vornEventType
{
    EVENT_KEYDOWN = 1,
    EVENT_KEYUP = 2,
    EVENT_MOUSEDOWN = 3,
    EVENT_MOUSEUP = 4,
    EVENT_MOUSEMOVE = 5,
    EVENT_WHEEL = 6,
};

enum vornEventFlag
{
    EVFLAG_SHIFT = 1,
    EVFLAG_CTRL = 2,
    EVFLAG_ALT = 4,
    EVFLAG_CAPSLOCK = 8,
    EVFLAG_SCROLLLOCK = 0x10,
    EVFLAG_NUMLOCK = 0x20,
    EVFLAG_REPEAT = 0x40,
};

enum vornPrimitive
{
    PRIM_LINES = 2,
    PRIM_TRIANGLES = 3,
    PRIM_QUADS = 4,
};

enum vornBlend
{
    BLEND_COLORADD = 1,
    BLEND_COLORMUL = 0,
    BLEND_ALPHABLEND = 2,
    BLEND_ALPHAADD = 0,
    BLEND_ZWRITE = 4,
    BLEND_NOZWRITE = 0,
    BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE,
};

// The device vertex: 24 bytes, position, ARGB diffuse, one texture coordinate.
struct vornVertex
{
    float x, y;
    float z;
    uint32 col;
    float tx, ty;
};
static_assert(sizeof(vornVertex) == 24, "the batch relies on a 24-byte vertex");

struct vornTriangle
{
    vornVertex v[3];
    vornTexture tex;
    int blend;
};

// Corners top-left, top-right, bottom-right, bottom-left; drawn as 0-1-2, 2-3-0.
struct vornQuad
{
    vornVertex v[4];
    vornTexture tex;
    int blend;
};

// Virtual-key codes of the platform the game was designed on (the mouse
// buttons use 1, 2 and 4). Only the ones the code names are listed.
enum vornKey
{
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F4 = 0x73,
    VK_F12 = 0x7B,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
};
