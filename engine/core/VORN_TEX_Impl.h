// The object form of a core texture (c_VORN::CreateTextureObject and
// LoadTextureObject): its sizes and its lock go through the core. The core
// keeps the objects in a list, newest first; FreeTextureObject deletes one.
#pragma once
#include "c_VORN.h"

struct VORN_TEX_Impl : public VORN_TEX
{
    VORN_TEX_Impl(c_VORN* core, vornTexture texture, int surfaceWidth, int surfaceHeight, int imageWidth,
                  int imageHeight);
    ~VORN_TEX_Impl() override = default;

    int GetWidth(bool imageSize) override;
    int GetHeight(bool imageSize) override;
    vornTexture GetTexture() override;
    uint32* Lock(bool readOnly, int x, int y, int w, int h) override;
    void Unlock() override;

    c_VORN* core;
    vornTexture texture;
    int surfaceWidth, surfaceHeight;
    int imageWidth, imageHeight;
    VORN_TEX_Impl* next = nullptr;
};
