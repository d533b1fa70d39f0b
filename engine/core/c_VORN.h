// The core interface: every engine and game object reaches the window, the
// clock, input, drawing, files and sound through this one abstract class. Its
// single implementation is VORN_Impl, made by vornCreate and kept alive by a
// reference count. The order of the operations is part of the interface.
#pragma once
#include "vornTypes.h"

// Only pointers to these types appear in the core class, so declarations are enough; the texture
// and sound classes are defined further down, after it.
class vornInputEvent;
class VORN_TEX;
class VORN_SOUND2;
class vornDevice;

class c_VORN
{
public:
    // Gives back one reference taken by vornCreate; vornBasic pairs the two in its constructor and
    // destructor.
    virtual void Release() = 0;
    // Answers false when a window already exists, leaving the running core untouched. If graphics
    // cannot start, it calls Shutdown itself before answering false. On success the clock stands
    // at 0 and the program folder is attached as a file system.
    virtual bool Initialize() = 0;
    // Sound and graphics go before the window, because textures must be released while the device
    // is alive.
    virtual void Shutdown() = 0;
    // Needs a window and a frame function, otherwise it answers false at once. It loops until the
    // frame function answers true or a quit message arrives; with a parent window set it runs one
    // frame per call and takes no messages.
    virtual bool Run() = 0;
    virtual void SetState(int state, vornStateValue value) = 0;
    virtual vornStateValue GetState(int state) = 0;

    virtual bool BeginScene(vornTarget* target) = 0;
    virtual void EndScene() = 0;
    virtual void Clear(uint32 colour) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2, uint32 colour, float z) = 0;
    virtual void DrawTriangle(const vornTriangle* triangle) = 0;
    virtual void DrawQuad(const vornQuad* quad) = 0;
    virtual vornVertex* BeginBatch(int primitive, vornTexture texture, int blend, int* maxPrimitives) = 0;
    virtual void EndBatch(int count) = 0;
    virtual void SetClipRect(int x, int y, int w, int h) = 0;
    virtual void SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale,
                                  float vscale) = 0;
    virtual vornTarget* CreateRenderTarget(int w, int h, bool zbuffer) = 0;
    virtual void FreeRenderTarget(vornTarget* target) = 0;
    virtual vornTexture GetRenderTargetTexture(vornTarget* target) = 0;

    // Null without a device or when a side is zero or negative. The texture is not entered in the
    // image size list.
    virtual vornTexture CreateTexture(int w, int h) = 0;
    // A size of 0 means nameOrData is a file name; any other size means it points at that many
    // bytes of image data. Fewer than 4 bytes, or data that cannot be decoded, give null.
    virtual vornTexture LoadTexture(const char* nameOrData, uint32 size, bool mipmap) = 0;
    // Ignores null and the texture of a render target, which goes with its target. Primitives
    // still waiting with this texture are drawn first.
    virtual void FreeTexture(vornTexture texture) = 0;
    // With imageSize true, the size comes from the list LoadTexture fills, and a texture missing
    // from it gives 0. For a 100 x 60 image held in a 128 x 64 surface, true gives 100 and false
    // gives 128.
    virtual int GetTextureWidth(vornTexture texture, bool imageSize) = 0;
    virtual int GetTextureHeight(vornTexture texture, bool imageSize) = 0;
    // Rows are exactly one surface width apart, even when a smaller rectangle is locked: on a 128
    // wide surface the pixel below is 128 elements further on. Null for a null texture.
    virtual uint32* LockTexture(vornTexture texture, bool readOnly, int x, int y, int w, int h) = 0;
    virtual void UnlockTexture(vornTexture texture) = 0;

    // Run adds up frame deltas to keep this clock, so it falls behind real time after a stall:
    // with a 16 ms minimum frame, a 5 second stall adds only 0.016.
    virtual float GetTime() = 0;
    virtual float GetFrameDelta() = 0;
    // Run renews the count once more than 1000 ms have passed, so it stays 0 during the first
    // second.
    virtual int GetFps() = 0;

    virtual void GetMousePos(float* x, float* y) = 0;
    virtual void SetMousePos(float x, float y) = 0;
    virtual int GetMouseWheel() = 0;
    virtual bool IsMouseOver() = 0;
    virtual bool WasKeyPressed(int key) = 0;
    virtual bool WasKeyReleased(int key) = 0;
    virtual bool IsKeyHeld(int key) = 0;
    virtual const char* GetKeyName(int key) = 0;
    virtual int GetLastKey() = 0;
    virtual int GetLastChar() = 0;
    // Run clears the input after each frame, so the frame function is the place to read events.
    // For a wheel event the key slot holds the notches.
    virtual bool PollInputEvent(vornInputEvent* out) = 0;

    // The buffer belongs to the caller until it is handed to FreeFile; null means the load failed.
    virtual void* LoadFile(const char* name, uint32* size) = 0;
    virtual void FreeFile(void* data) = 0;
    virtual bool AttachFileSystem(const char* path, int option) = 0;
    virtual void DetachFileSystem(const char* path) = 0;
    virtual void DetachAllFileSystems() = 0;

    virtual int LoadSound(const char* name) = 0;
    virtual void FreeSound(int id) = 0;
    virtual void FreeAllSounds() = 0;
    virtual void PlaySound(int id, bool loop) = 0;
    virtual void PlaySoundOverlapped(int id) = 0;
    virtual void StopSound(int id) = 0;
    virtual void PauseAllAudio(bool pause) = 0;
    virtual void PauseSound(int id) = 0;
    virtual bool IsSoundPaused(int id) = 0;
    virtual bool IsSoundPlaying(int id) = 0;
    virtual void SetSoundVolume(int id, float volume) = 0;
    virtual float GetSoundVolume(int id) = 0;
    virtual void SetSoundMasterVolume(float volume) = 0;
    virtual float GetSoundMasterVolume() = 0;

    virtual void PlayStreamOnce(const char* name, float volume) = 0;
    virtual int LoadMusic(const char* name) = 0;
    virtual void FreeMusic(int id) = 0;
    virtual void FreeAllMusic() = 0;
    virtual void PlayMusic(int id, bool loop, float fade) = 0;
    virtual void StopMusic(int id, float fade) = 0;
    virtual void PauseMusic(int id) = 0;
    virtual void SetMusicVolume(int id, float volume) = 0;
    virtual float GetMusicVolume(int id) = 0;
    virtual bool IsMusicPaused(int id) = 0;
    virtual bool IsMusicPlaying(int id) = 0;
    virtual bool IsMusicLoaded(int id) = 0;
    virtual void SetMusicMasterVolume(float volume) = 0;
    virtual float GetMusicMasterVolume() = 0;

    virtual void SeedRandom(uint32 seed) = 0;
    virtual int RandomInt(int min, int max) = 0;
    virtual float RandomFloat(float min, float max) = 0;
    // A null address answers false.
    virtual bool OpenUrl(const char* url) = 0;
    virtual void SaveScreenshot(const char* file) = 0;

    virtual vornDevice* GetDevice() = 0;
    virtual bool BeginSceneKeepTransforms(vornTarget* target) = 0;
    virtual void EndSceneNoBands() = 0;
    virtual void ClearBuffers(uint32 colour, bool target, bool zbuffer, bool stencil) = 0;
    virtual void Resume2D() = 0;
    virtual void Suspend2D() = 0;
    virtual void SetAmbient(uint32 colour) = 0;
    virtual void SetZEnable(bool enable) = 0;
    virtual void SetTexture(vornTexture texture) = 0;
    virtual void SetBlendMode(int blend) = 0;
    virtual vornVertexBuffer CreateVertexBuffer(uint32 vertexFormat, int count) = 0;
    virtual void FreeVertexBuffer(vornVertexBuffer buffer) = 0;
    virtual void* LockVertexBuffer(vornVertexBuffer buffer) = 0;
    virtual void UnlockVertexBuffer(vornVertexBuffer buffer) = 0;
    virtual vornIndexBuffer CreateIndexBuffer(int count, bool dynamic) = 0;
    virtual void FreeIndexBuffer(vornIndexBuffer buffer) = 0;
    virtual void* LockIndexBuffer(vornIndexBuffer buffer) = 0;
    virtual void UnlockIndexBuffer(vornIndexBuffer buffer) = 0;
    virtual void DrawVertexBuffer(int type, vornVertexBuffer buffer, uint32 vertexFormat, int reserved,
                                  int vertexCount) = 0;

    // The object's image size is the size asked for, which can be smaller than the surface the
    // device made.
    virtual VORN_TEX* CreateTextureObject(int w, int h) = 0;
    // Reads nameOrData and size as LoadTexture does, but keeps the image size in the object and
    // not in the core's list. GetTextureWidth with imageSize true therefore gives 0 for its
    // handle; ask the object.
    virtual VORN_TEX* LoadTextureObject(const char* nameOrData, uint32 size, bool mipmap) = 0;
    // Frees the texture along with the object, so its handle must not be freed separately. A
    // pointer not in the core's list is ignored.
    virtual void FreeTextureObject(VORN_TEX* texture) = 0;
    virtual VORN_SOUND2* LoadSoundObject(const char* name) = 0;
    virtual void FreeSoundObject(VORN_SOUND2* sound) = 0;

    // Reserved slots: they keep the interface's shape and do nothing.
    virtual void Reserved0() {}
    // These have bodies, so an implementation need not override them.
    virtual void Reserved1(intptr_t) {}
    virtual float Reserved2() { return 0.0f; }
    virtual void Reserved3(intptr_t, intptr_t) {}
    virtual void Reserved4(intptr_t) {}
    virtual int Reserved5(intptr_t) { return 0; }
    virtual void Reserved6(intptr_t) {}
    virtual void Reserved7() {}
    virtual void Reserved8(intptr_t) {}
    virtual float Reserved9() { return 0.0f; }

protected:
    // Protected, so callers cannot delete the core through this interface and have to use Release.
    virtual ~c_VORN() = default;
};

// Version 1 answers the one core instance (made on first use) and adds a
// reference; any other version answers null.
c_VORN* vornCreate(int version);

// Texture objects: an object-style wrapper over a core texture.
class VORN_TEX
{
public:
    // True gives the image size, false the surface size.
    virtual int GetWidth(bool imageSize) = 0;
    virtual int GetHeight(bool imageSize) = 0;
    virtual vornTexture GetTexture() = 0;
    virtual uint32* Lock(bool readOnly, int x, int y, int w, int h) = 0;
    virtual void Unlock() = 0;

protected:
    // Protected, so holders must go through FreeTextureObject, which also unlinks the object from
    // the core's list.
    virtual ~VORN_TEX() = default;
};

// Sound objects: hold one effect id; every operation does nothing.
class VORN_SOUND2
{
public:
    virtual void Play(intptr_t arg) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // False even straight after Play, so waiting for it to turn true would never end.
    virtual bool IsPlaying() = 0;
    virtual bool IsPaused() = 0;
    virtual void SetVolume(intptr_t arg) = 0;
    virtual float GetVolume() = 0;

protected:
    // Protected for the same reason: the core deletes the object in FreeSoundObject.
    virtual ~VORN_SOUND2() = default;
};
