// A render target: a texture that scenes can draw into (the screen
// transitions draw the last frame into one), with an optional depth surface
// that switches depth testing on for its scenes. Made by
// c_VORN::CreateRenderTarget; the core owns it until FreeRenderTarget or the
// end of the device.
#pragma once
#include "vornDevice.h"

#include <memory>

struct vornTarget
{
    int width = 0, height = 0; // of the texture's level-0 surface
    std::unique_ptr<vornTextureData> texture;
    std::unique_ptr<platform::GfxSurface> depth;
    bool zbuffer = false; // made with a depth surface, so a reset makes one again
};
