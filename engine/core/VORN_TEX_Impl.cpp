/*
 * Answers the sizes from values fixed at construction, while locking goes back to the core with
 * the stored handle.
 */
#include "VORN_TEX_Impl.h"

// The handle is only stored: deleting the object leaves the texture alive, so FreeTextureObject
// frees the texture first.
VORN_TEX_Impl::VORN_TEX_Impl(c_VORN* core, vornTexture texture, int surfaceWidth, int surfaceHeight,
                             int imageWidth, int imageHeight)
    : core(core), texture(texture), surfaceWidth(surfaceWidth), surfaceHeight(surfaceHeight),
      imageWidth(imageWidth), imageHeight(imageHeight)
{
}

int VORN_TEX_Impl::GetWidth(bool imageSize) { return imageSize ? imageWidth : surfaceWidth; }
int VORN_TEX_Impl::GetHeight(bool imageSize) { return imageSize ? imageHeight : surfaceHeight; }
vornTexture VORN_TEX_Impl::GetTexture() { return texture; }

uint32* VORN_TEX_Impl::Lock(bool readOnly, int x, int y, int w, int h)
{
    return core->LockTexture(texture, readOnly, x, y, w, h);
}

void VORN_TEX_Impl::Unlock() { core->UnlockTexture(texture); }
