// Graphics: the device, the virtual screen, the 2D batcher, render targets and
// the raw drawing path. Until the device is up every drawing call does nothing.
#include "VORN_Impl.h"

#include "System.h"

bool VORN_Impl::InitGraphics() { return true; }
void VORN_Impl::ReleaseGraphics() {}
bool VORN_Impl::DeviceExists() const { return false; }
void VORN_Impl::ResizeChildWindow(int, int) {}
void VORN_Impl::ChangeFullscreen(bool newWindowed) { windowed = newWindowed; }
void VORN_Impl::ChangeFrameLimit(int, int) {}
void VORN_Impl::ApplyTextureFilter() {}

void VORN_Impl::WindowToVirtual(float wx, float wy, float* vx, float* vy) const
{
    *vx = wx;
    *vy = wy;
}

void VORN_Impl::VirtualToWindow(float vx, float vy, float* wx, float* wy) const
{
    *wx = vx;
    *wy = vy;
}

bool VORN_Impl::BeginScene(vornTarget*) { return false; }
void VORN_Impl::EndScene() {}
void VORN_Impl::Clear(uint32) {}
void VORN_Impl::DrawLine(float, float, float, float, uint32, float) {}
void VORN_Impl::DrawTriangle(const vornTriangle*) {}
void VORN_Impl::DrawQuad(const vornQuad*) {}
vornVertex* VORN_Impl::BeginBatch(int, vornTexture, int, int* maxPrimitives)
{
    if (maxPrimitives)
        *maxPrimitives = 0;
    return nullptr;
}
void VORN_Impl::EndBatch(int) {}
void VORN_Impl::SetClipRect(int, int, int, int) {}
void VORN_Impl::SetViewTransform(float, float, float, float, float, float, float) {}
vornTarget* VORN_Impl::CreateRenderTarget(int, int, bool) { return nullptr; }
void VORN_Impl::FreeRenderTarget(vornTarget*) {}
vornTexture VORN_Impl::GetRenderTargetTexture(vornTarget*) { return nullptr; }
void VORN_Impl::SaveScreenshot(const char*) {}
vornDevice* VORN_Impl::GetDevice() { return nullptr; }
bool VORN_Impl::BeginSceneKeepTransforms(vornTarget*) { return false; }
void VORN_Impl::EndSceneNoBands() {}
void VORN_Impl::ClearBuffers(uint32, bool, bool, bool) {}
void VORN_Impl::Resume2D() {}
void VORN_Impl::Suspend2D() {}
void VORN_Impl::SetAmbient(uint32) {}
void VORN_Impl::SetZEnable(bool) {}
void VORN_Impl::SetTexture(vornTexture) {}
void VORN_Impl::SetBlendMode(int) {}
vornVertexBuffer VORN_Impl::CreateVertexBuffer(uint32, int) { return nullptr; }
void VORN_Impl::FreeVertexBuffer(vornVertexBuffer) {}
void* VORN_Impl::LockVertexBuffer(vornVertexBuffer) { return nullptr; }
void VORN_Impl::UnlockVertexBuffer(vornVertexBuffer) {}
vornIndexBuffer VORN_Impl::CreateIndexBuffer(int, bool) { return nullptr; }
void VORN_Impl::FreeIndexBuffer(vornIndexBuffer) {}
void* VORN_Impl::LockIndexBuffer(vornIndexBuffer) { return nullptr; }
void VORN_Impl::UnlockIndexBuffer(vornIndexBuffer) {}
void VORN_Impl::DrawVertexBuffer(int, vornVertexBuffer, uint32, int, int) {}
