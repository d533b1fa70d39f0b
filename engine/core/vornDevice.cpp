/*
 * Passes drawing calls on to the platform device, turning integer codes and buffer or texture
 * handles into platform types on the way. Codes are checked first: an unknown transform is dropped
 * silently, and an unknown primitive makes the draw answer false. A null handle is passed on as a
 * null pointer. No state is kept here; it all lives in the platform device.
 */
#include "vornDevice.h"

namespace
{
// On false, out is left unwritten, so callers must test the answer before using it.
bool transformOf(int state, platform::GfxTransform* out)
{
    switch (state)
    {
    case DEVICE_VIEW: *out = platform::GfxTransform::View; return true;
    case DEVICE_PROJECTION: *out = platform::GfxTransform::Projection; return true;
    case DEVICE_WORLD: *out = platform::GfxTransform::World; return true;
    default: return false;
    }
}

bool primitiveOf(int type, platform::GfxPrimitive* out)
{
    // The cast below relies on the DEVICE_ primitive codes being contiguous and equal in value to
    // the platform's; renumbering either side would draw the wrong kind of primitive.
    if (type < DEVICE_POINTLIST || type > DEVICE_TRIANGLEFAN)
        return false;
    *out = static_cast<platform::GfxPrimitive>(type);
    return true;
}
} // namespace

int vornDevice::VertexSize(uint32 vertexFormat) { return platform::GfxDevice::VertexSize(vertexFormat); }

void vornDevice::SetTransform(int state, const float matrix[16])
{
    platform::GfxTransform which;
    if (matrix && transformOf(state, &which))
        m_device.SetTransform(which, platform::GfxMatrix::FromArray(matrix));
}

void vornDevice::GetTransform(int state, float matrix[16]) const
{
    // On a null matrix or unknown state the caller's array keeps its old contents.
    platform::GfxTransform which;
    if (!matrix || !transformOf(state, &which))
        return;
    const float* m = m_device.GetTransform(which).Data();
    for (int i = 0; i < 16; ++i)
        matrix[i] = m[i];
}

void vornDevice::SetZEnable(bool on) { m_device.SetRenderState(platform::GfxRenderState::ZEnable, on ? 1 : 0); }
void vornDevice::SetAmbient(uint32 colour) { m_device.SetRenderState(platform::GfxRenderState::Ambient, colour); }
void vornDevice::SetTexture(vornTexture texture) { m_device.SetTexture(texture ? texture->texture.get() : nullptr); }
void vornDevice::SetFVF(uint32 vertexFormat) { m_device.SetFVF(vertexFormat); }

void vornDevice::SetStreamSource(vornVertexBuffer buffer, int stride)
{
    m_device.SetStreamSource(buffer ? buffer->buffer.get() : nullptr, stride);
}

void vornDevice::SetIndices(vornIndexBuffer buffer) { m_device.SetIndices(buffer ? buffer->buffer.get() : nullptr); }

bool vornDevice::DrawPrimitive(int type, int startVertex, int primitiveCount)
{
    platform::GfxPrimitive p;
    // The order matters: p has no value until primitiveOf succeeds, and && stops the draw
    // otherwise.
    return primitiveOf(type, &p) && m_device.DrawPrimitive(p, startVertex, primitiveCount);
}

bool vornDevice::DrawIndexedPrimitive(int type, int baseVertex, int minIndex, int numVertices, int startIndex,
                                      int primitiveCount)
{
    platform::GfxPrimitive p;
    return primitiveOf(type, &p) &&
           m_device.DrawIndexedPrimitive(p, baseVertex, minIndex, numVertices, startIndex, primitiveCount);
}
