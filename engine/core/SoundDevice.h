// The audio output of the sound layer: the default OpenAL device with one
// context, made current while this object lives. The core owns the one
// instance while its sound layer runs.
#pragma once

class SoundDevice
{
  public:
    // Opens the default device and makes a context on it current. Without an
    // audio device (or when the context cannot be made) the object holds
    // nothing and Live() answers false.
    SoundDevice();
    // Makes no context current, destroys the context and closes the device.
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // True when OpenAL calls reach a device.
    bool Live() const { return context != nullptr; }

  private:
    void* device = nullptr;  // ALCdevice
    void* context = nullptr; // ALCcontext
};
