// Base of every object the graphics device makes (textures, surfaces,
// buffers). The device keeps a register of the live ones so that when it
// goes away first their GL objects are deleted while its context still
// exists; the objects themselves stay valid and empty until their owners
// delete them.
#pragma once

namespace platform
{
class GfxDevice;

class GfxResource
{
public:
    explicit GfxResource(GfxDevice* device);
    virtual ~GfxResource();
    GfxResource(const GfxResource&) = delete;
    GfxResource& operator=(const GfxResource&) = delete;

    // False once the device that made it is gone.
    bool Alive() const { return m_device != nullptr; }
    GfxDevice* Device() const { return m_device; }

protected:
    // Deletes the GL objects; called once, with the context current.
    virtual void ReleaseGL() = 0;
    // Derived destructors call this first so ReleaseGL runs on a whole object.
    void Detach();

private:
    friend class GfxDevice;
    void Orphan(); // the device is going away
    GfxDevice* m_device;
};
} // namespace platform
