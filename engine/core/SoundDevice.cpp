// The default OpenAL device with one current context.
#include "SoundDevice.h"

#include <AL/alc.h>

SoundDevice::SoundDevice()
{
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev)
        return;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx)
    {
        alcCloseDevice(dev);
        return;
    }
    if (!alcMakeContextCurrent(ctx))
    {
        alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return;
    }
    // Stored only after every step has succeeded, so Live() never sees a half-made pair.
    device = dev;
    context = ctx;
}

SoundDevice::~SoundDevice()
{
    if (!context)
        return;
    // OpenAL wants a context released before it is destroyed, and destroyed before its device
    // closes.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}
