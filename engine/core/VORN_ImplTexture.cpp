// Textures: made empty, or decoded from an image file (read through the
// file systems) or from an image in memory, freed, measured and locked.
// Loaded textures are listed with their image sizes and freed with the device.
#include "VORN_Impl.h"

#include "ImageDecoder.h"
#include "VORN_TEX_Impl.h"

#include <algorithm>

namespace
{
// Bytes of the signature that tells image formats apart.
constexpr uint32 kSignatureSize = 4;

vornTexture wrap(std::unique_ptr<platform::GfxTexture> texture)
{
    if (!texture)
        return nullptr;
    auto* made = new vornTextureData;
    made->texture = std::move(texture);
    return made;
}
} // namespace

vornTexture VORN_Impl::CreateTexture(int w, int h)
{
    if (!device || w <= 0 || h <= 0)
        return nullptr;
    return wrap(device->CreateTexture(w, h, 1, platform::GFX_FMT_A8R8G8B8));
}

vornTexture VORN_Impl::makeTexture(const char* nameOrData, uint32 size, bool mipmap, int* imageWidth,
                                   int* imageHeight)
{
    if (!device || !nameOrData)
        return nullptr;
    const uint8* bytes = reinterpret_cast<const uint8*>(nameOrData);
    uint32 length = size;
    void* file = nullptr;
    if (size == 0)
    {
        file = LoadFile(nameOrData, &length);
        if (!file)
            return nullptr;
        bytes = static_cast<const uint8*>(file);
    }

    // The loader tries a DirectDraw surface in its own format first and then
    // as 32-bit ARGB, anything else the other way round. Our decoder gives
    // every format as 32-bit ARGB, so one attempt stands for both. Data too
    // short to hold a signature is no image.
    vornTexture texture = nullptr;
    platform::DecodedImage image;
    platform::ImageLimits limits;
    limits.maxSide = std::min(limits.maxSide, device->MaxTextureSize());
    if (length >= kSignatureSize && platform::DecodeImage(bytes, length, image, limits))
    {
        // Levels 0 asks for the full chain; the image is not scaled: a larger
        // surface holds it in its top-left corner. The texture is made with
        // its pixels, so they are uploaded once.
        const platform::GfxTextureImage pixels{image.pixels.data(), image.width, image.height};
        texture = wrap(device->CreateTexture(image.width, image.height, mipmap ? 0 : 1, platform::GFX_FMT_A8R8G8B8,
                                             &pixels));
        *imageWidth = image.width;
        *imageHeight = image.height;
    }
    if (file)
        FreeFile(file);
    return texture;
}

vornTexture VORN_Impl::LoadTexture(const char* nameOrData, uint32 size, bool mipmap)
{
    int w = 0, h = 0;
    vornTexture texture = makeTexture(nameOrData, size, mipmap, &w, &h);
    if (texture)
        textureSizes.push_front({texture, w, h});
    return texture;
}

void VORN_Impl::FreeTexture(vornTexture texture)
{
    // A render target's texture goes with its target.
    if (!texture || texture->ofTarget)
        return;
    // The device lets go of a texture only once nothing draws with it, so
    // primitives waiting in the batch still get it, and a texture made later
    // at the same address is never taken for this one.
    if (texture == batchTexture && device)
    {
        FlushBatch(false);
        batchTexture = nullptr;
        device->SetTexture(nullptr);
    }
    textureSizes.remove_if([texture, removed = false](const TextureSize& e) mutable {
        if (removed || e.texture != texture)
            return false;
        removed = true;
        return true;
    });
    delete texture;
}

int VORN_Impl::GetTextureWidth(vornTexture texture, bool imageSize)
{
    if (!texture)
        return 0;
    if (imageSize)
    {
        for (const TextureSize& e : textureSizes)
            if (e.texture == texture)
                return e.width;
        return 0;
    }
    return texture->texture ? texture->texture->Width() : 0;
}

int VORN_Impl::GetTextureHeight(vornTexture texture, bool imageSize)
{
    if (!texture)
        return 0;
    if (imageSize)
    {
        for (const TextureSize& e : textureSizes)
            if (e.texture == texture)
                return e.height;
        return 0;
    }
    return texture->texture ? texture->texture->Height() : 0;
}

uint32* VORN_Impl::LockTexture(vornTexture texture, bool readOnly, int x, int y, int w, int h)
{
    if (!texture || !texture->texture)
        return nullptr;
    // Rows follow each other at exactly the surface width: callers rely on it.
    return texture->texture->Lock(readOnly, x, y, w, h);
}

void VORN_Impl::UnlockTexture(vornTexture texture)
{
    if (texture && texture->texture)
        texture->texture->Unlock();
}

VORN_TEX* VORN_Impl::CreateTextureObject(int w, int h)
{
    vornTexture texture = CreateTexture(w, h);
    if (!texture)
        return nullptr;
    int sw = GetTextureWidth(texture, false), sh = GetTextureHeight(texture, false);
    if (sw == 0 || sh == 0)
    {
        FreeTexture(texture);
        return nullptr;
    }
    auto* object = new VORN_TEX_Impl(this, texture, sw, sh, w, h);
    object->next = textureObjects;
    textureObjects = object;
    return object;
}

VORN_TEX* VORN_Impl::LoadTextureObject(const char* nameOrData, uint32 size, bool mipmap)
{
    int w = 0, h = 0;
    vornTexture texture = makeTexture(nameOrData, size, mipmap, &w, &h);
    if (!texture)
        return nullptr;
    auto* object = new VORN_TEX_Impl(this, texture, GetTextureWidth(texture, false),
                                     GetTextureHeight(texture, false), w, h);
    object->next = textureObjects;
    textureObjects = object;
    return object;
}

void VORN_Impl::FreeTextureObject(VORN_TEX* object)
{
    // Only an object of the list is freed, so a second free does nothing.
    for (VORN_TEX_Impl** link = &textureObjects; *link; link = &(*link)->next)
    {
        if (*link != object)
            continue;
        VORN_TEX_Impl* found = *link;
        *link = found->next;
        FreeTexture(found->texture);
        delete found;
        return;
    }
}
