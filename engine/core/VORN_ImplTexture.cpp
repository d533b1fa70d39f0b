// Textures: loaded, created, locked and freed through the device.
#include "VORN_Impl.h"

vornTexture VORN_Impl::CreateTexture(int, int) { return nullptr; }
vornTexture VORN_Impl::LoadTexture(const char*, uint32, bool) { return nullptr; }
void VORN_Impl::FreeTexture(vornTexture) {}
int VORN_Impl::GetTextureWidth(vornTexture, bool) { return 0; }
int VORN_Impl::GetTextureHeight(vornTexture, bool) { return 0; }
uint32* VORN_Impl::LockTexture(vornTexture, bool, int, int, int, int) { return nullptr; }
void VORN_Impl::UnlockTexture(vornTexture) {}
VORN_TEX* VORN_Impl::CreateTextureObject(int, int) { return nullptr; }
VORN_TEX* VORN_Impl::LoadTextureObject(const char*, uint32, bool) { return nullptr; }
void VORN_Impl::FreeTextureObject(VORN_TEX*) {}
