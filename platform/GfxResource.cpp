/*
 * Registers objects with their device and releases their GL names when either of the two goes
 * away.
 */
#include "GfxResource.h"

#include "GfxDevice.h"

namespace platform
{
GfxResource::GfxResource(GfxDevice* device) : m_device(device)
{
    if (m_device)
        m_device->Register(this);
}

GfxResource::~GfxResource() { Detach(); }

void GfxResource::Detach()
{
    // Already detached by a derived destructor, or orphaned: ReleaseGL, pure in this class, must
    // not be called again.
    if (!m_device)
        return;
    m_device->Unregister(this);
    m_device->MakeCurrent();
    ReleaseGL();
    m_device = nullptr;
}

void GfxResource::Orphan()
{
    ReleaseGL();
    m_device = nullptr;
}
} // namespace platform
