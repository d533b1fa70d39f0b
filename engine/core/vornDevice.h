// The device that c_VORN::GetDevice answers: a thin facade over the platform
// graphics device for code that draws in 3D or with buffers of its own (the
// fish set the world transform around their models). It also defines what
// the core's texture and buffer handles point at. The core owns the facade
// and every object behind a handle it gave out, until the handle is freed.
#pragma once
#include "GfxBuffer.h"
#include "GfxDevice.h"
#include "GfxTexture.h"
#include "vornTypes.h"

#include <memory>

// What a vornTexture points at.
struct vornTextureData
{
    std::unique_ptr<platform::GfxTexture> texture;
    bool ofTarget = false; // a render target's texture, freed with its target
};

struct vornVertexBufferData
{
    std::unique_ptr<platform::GfxBuffer> buffer;
    uint32 vertexFormat = 0;
};

struct vornIndexBufferData
{
    std::unique_ptr<platform::GfxBuffer> buffer;
};

// Transform states (the numbering the model and fish code was written for).
enum vornDeviceTransform
{
    DEVICE_VIEW = 2,
    DEVICE_PROJECTION = 3,
    DEVICE_WORLD = 256,
};

// Primitive kinds of DrawPrimitive and DrawIndexedPrimitive.
enum vornDevicePrimitive
{
    DEVICE_POINTLIST = 1,
    DEVICE_LINELIST = 2,
    DEVICE_LINESTRIP = 3,
    DEVICE_TRIANGLELIST = 4,
    DEVICE_TRIANGLESTRIP = 5,
    DEVICE_TRIANGLEFAN = 6,
};

// Vertex-format bits, and the format of vornVertex (position, diffuse, one
// texture coordinate set; 24 bytes).
enum vornVertexFormat : uint32
{
    VERTEX_XYZ = 0x002,
    VERTEX_NORMAL = 0x010,
    VERTEX_DIFFUSE = 0x040,
    VERTEX_TEX1 = 0x100,
    VERTEX_BATCH = VERTEX_XYZ | VERTEX_DIFFUSE | VERTEX_TEX1,
};

class vornDevice
{
public:
    explicit vornDevice(platform::GfxDevice& device) : m_device(device) {}

    // Bytes per vertex of a vertex format, 0 for one without a position.
    static int VertexSize(uint32 vertexFormat);

    // 16 floats in the row-vector layout (translation in the fourth row).
    // The transforms act on everything drawn afterwards, 2D batches included
    // (a batch takes the ones in force when it is drawn).
    void SetTransform(int state, const float matrix[16]);
    void GetTransform(int state, float matrix[16]) const;
    void SetZEnable(bool on);
    void SetAmbient(uint32 colour);
    void SetTexture(vornTexture texture);
    void SetFVF(uint32 vertexFormat);
    void SetStreamSource(vornVertexBuffer buffer, int stride);
    void SetIndices(vornIndexBuffer buffer);
    bool DrawPrimitive(int type, int startVertex, int primitiveCount);
    bool DrawIndexedPrimitive(int type, int baseVertex, int minIndex, int numVertices, int startIndex,
                              int primitiveCount);

private:
    platform::GfxDevice& m_device;
};
