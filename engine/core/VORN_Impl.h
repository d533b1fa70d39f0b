// The one implementation of c_VORN. Its operations are spread over one source
// file per concern (system and loop, input, graphics, textures, files, sound);
// this header holds the whole object so each concern sees the shared state.
// The single instance is made by vornCreate and deleted by the last Release.
#pragma once
#include "SoundDevice.h"
#include "SoundEffect.h"
#include "SoundStream.h"
#include "c_VORN.h"
#include "vornDevice.h"
#include "vornInputEvent.h"
#include "vornTarget.h"

#include <deque>
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

class FileSystem;
struct VORN_TEX_Impl;
namespace platform
{
struct Message;
}

class VORN_Impl : public c_VORN
{
public:
    VORN_Impl();
    ~VORN_Impl() override;

    // --- interface --------------------------------------------------------
    void Release() override;
    bool Initialize() override;
    void Shutdown() override;
    bool Run() override;
    void SetState(int state, vornStateValue value) override;
    vornStateValue GetState(int state) override;

    bool BeginScene(vornTarget* target) override;
    void EndScene() override;
    void Clear(uint32 colour) override;
    void DrawLine(float x1, float y1, float x2, float y2, uint32 colour, float z) override;
    void DrawTriangle(const vornTriangle* triangle) override;
    void DrawQuad(const vornQuad* quad) override;
    vornVertex* BeginBatch(int primitive, vornTexture texture, int blend, int* maxPrimitives) override;
    void EndBatch(int count) override;
    void SetClipRect(int x, int y, int w, int h) override;
    void SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale,
                          float vscale) override;
    vornTarget* CreateRenderTarget(int w, int h, bool zbuffer) override;
    void FreeRenderTarget(vornTarget* target) override;
    vornTexture GetRenderTargetTexture(vornTarget* target) override;

    vornTexture CreateTexture(int w, int h) override;
    vornTexture LoadTexture(const char* nameOrData, uint32 size, bool mipmap) override;
    void FreeTexture(vornTexture texture) override;
    int GetTextureWidth(vornTexture texture, bool imageSize) override;
    int GetTextureHeight(vornTexture texture, bool imageSize) override;
    uint32* LockTexture(vornTexture texture, bool readOnly, int x, int y, int w, int h) override;
    void UnlockTexture(vornTexture texture) override;

    float GetTime() override { return time; }
    float GetFrameDelta() override { return frameDelta; }
    int GetFps() override { return fps; }

    void GetMousePos(float* x, float* y) override;
    void SetMousePos(float x, float y) override;
    int GetMouseWheel() override;
    bool IsMouseOver() override;
    bool WasKeyPressed(int key) override;
    bool WasKeyReleased(int key) override;
    bool IsKeyHeld(int key) override;
    const char* GetKeyName(int key) override;
    int GetLastKey() override;
    int GetLastChar() override;
    bool PollInputEvent(vornInputEvent* out) override;

    void* LoadFile(const char* name, uint32* size) override;
    void FreeFile(void* data) override;
    bool AttachFileSystem(const char* path, int option) override;
    void DetachFileSystem(const char* path) override;
    void DetachAllFileSystems() override;

    int LoadSound(const char* name) override;
    void FreeSound(int id) override;
    void FreeAllSounds() override;
    void PlaySound(int id, bool loop) override;
    void PlaySoundOverlapped(int id) override;
    void StopSound(int id) override;
    void PauseAllAudio(bool pause) override;
    void PauseSound(int id) override;
    bool IsSoundPaused(int id) override;
    bool IsSoundPlaying(int id) override;
    void SetSoundVolume(int id, float volume) override;
    float GetSoundVolume(int id) override;
    void SetSoundMasterVolume(float volume) override;
    float GetSoundMasterVolume() override;

    void PlayStreamOnce(const char* name, float volume) override;
    int LoadMusic(const char* name) override;
    void FreeMusic(int id) override;
    void FreeAllMusic() override;
    void PlayMusic(int id, bool loop, float fade) override;
    void StopMusic(int id, float fade) override;
    void PauseMusic(int id) override;
    void SetMusicVolume(int id, float volume) override;
    float GetMusicVolume(int id) override;
    bool IsMusicPaused(int id) override;
    bool IsMusicPlaying(int id) override;
    bool IsMusicLoaded(int id) override;
    void SetMusicMasterVolume(float volume) override;
    float GetMusicMasterVolume() override;

    void SeedRandom(uint32 seed) override;
    int RandomInt(int min, int max) override;
    float RandomFloat(float min, float max) override;
    bool OpenUrl(const char* url) override;
    void SaveScreenshot(const char* file) override;

    vornDevice* GetDevice() override;
    bool BeginSceneKeepTransforms(vornTarget* target) override;
    void EndSceneNoBands() override;
    void ClearBuffers(uint32 colour, bool target, bool zbuffer, bool stencil) override;
    void Resume2D() override;
    void Suspend2D() override;
    void SetAmbient(uint32 colour) override;
    void SetZEnable(bool enable) override;
    void SetTexture(vornTexture texture) override;
    void SetBlendMode(int blend) override;
    vornVertexBuffer CreateVertexBuffer(uint32 vertexFormat, int count) override;
    void FreeVertexBuffer(vornVertexBuffer buffer) override;
    void* LockVertexBuffer(vornVertexBuffer buffer) override;
    void UnlockVertexBuffer(vornVertexBuffer buffer) override;
    vornIndexBuffer CreateIndexBuffer(int count, bool dynamic) override;
    void FreeIndexBuffer(vornIndexBuffer buffer) override;
    void* LockIndexBuffer(vornIndexBuffer buffer) override;
    void UnlockIndexBuffer(vornIndexBuffer buffer) override;
    void DrawVertexBuffer(int type, vornVertexBuffer buffer, uint32 vertexFormat, int reserved,
                          int vertexCount) override;

    VORN_TEX* CreateTextureObject(int w, int h) override;
    VORN_TEX* LoadTextureObject(const char* nameOrData, uint32 size, bool mipmap) override;
    void FreeTextureObject(VORN_TEX* texture) override;
    VORN_SOUND2* LoadSoundObject(const char* name) override;
    void FreeSoundObject(VORN_SOUND2* sound) override;

    // --- internal operations, by concern -----------------------------------
    // system (VORN_ImplSystem.cpp)
    void HandleMessage(const platform::Message& msg);
    void pushPointerEvent(const platform::Message& msg, int type, int key, int flags);
    void OnFocusChange(bool nowActive);
    void InitPowerStatus();
    void UpdatePowerStatus();
    void DonePowerStatus();
    // input (VORN_ImplInput.cpp)
    void InitInput();
    void ClearInput();
    void PushInputEvent(int type, int key, int scanCode, int flags, int x, int y);
    // As PushInputEvent for a position already in virtual pixels (or none).
    void queueInputEvent(int type, int key, int flags, bool hasPosition, float vx, float vy);
    void UpdateMouseOver();
    // Once the screen mapping exists: the start-up cursor position in
    // virtual pixels, clamped like any event's.
    void MapInitialMousePos();
    // Around a change of the screen's geometry: the waiting pointer messages
    // are mapped with the geometry they happened on, and afterwards the
    // pointer's place on the changed screen arrives as a move.
    void HoldPendingPointerPositions();
    void PointerMovedByGeometry();
    static constexpr int kUntranslatedChar = -1;
    // The 8-bit character the platform typed with the key being handled, or
    // kUntranslatedChar when the platform left the translation to the core.
    int typedChar = kUntranslatedChar;
    // graphics (VORN_ImplGraphics.cpp, textures in VORN_ImplTexture.cpp)
    bool InitGraphics();
    void ReleaseGraphics();
    bool DeviceExists() const;
    bool InitDeviceObjects();
    bool ResetDevice();
    void SetProjection(int w, int h);
    // Pixel projection for the target (null: the screen) and an identity view.
    void ResetPixelTransforms(vornTarget* target);
    void ApplyWindowStyle();
    // Client-window pixels <-> the 1024 x 768 virtual screen (whole pixels,
    // truncated toward zero).
    void WindowToVirtual(float wx, float wy, float* vx, float* vy) const;
    void VirtualToWindow(float vx, float vy, float* wx, float* wy) const;
    void ResizeChildWindow(int w, int h);
    // The device side of STATE_FULLSCREEN, STATE_FPS and STATE_TEXTURE_FILTER
    // (called only while a device exists and no scene is open).
    void ChangeFullscreen(bool newWindowed);
    void ChangeFrameLimit(int oldValue, int newValue);
    void ApplyTextureFilter();
    void FlushBatch(bool final);
    void ApplyBlendMode(int blend);
    // 5 A8R8G8B8, 4 X8R8G8B8, 1 R5G6B5, 2 X1R5G5B5, 3 A1R5G5B5, else 0.
    static int FormatDepthClass(uint32 format);
    // For tests: the pixels of the back buffer (null) or of a render target
    // as ARGB, row 0 at the top; and the device losing itself ("lost", or
    // "lost but resettable") as it can on the platform the game was made for.
    bool ReadBackPixels(vornTarget* target, std::vector<uint32_t>& pixels, int& w, int& h);
    void SimulateDeviceLoss(bool resettable);
    // sound (VORN_ImplSound.cpp)
    bool InitSound();
    void DoneSound();
    void UpdateSound(float dt);

    // --- fields -------------------------------------------------------------
    bool suspended2D = false;
    VORN_TEX_Impl* textureObjects = nullptr; // newest first
    void* instance = nullptr;
    void* window = nullptr;
    bool active = false;
    std::string programFolder;
    void* d3dLibrary = nullptr;
    vornCallback frameFunc = nullptr, renderFunc = nullptr, focusLostFunc = nullptr, focusGainFunc = nullptr,
                 gfxRestoreFunc = nullptr, exitFunc = nullptr;
    int iconId = 0;
    char title[256] = {};
    int screenWidth = 1024, screenHeight = 768, screenBpp = 32;
    bool windowed = false;
    bool zbuffer = false, textureFilter = true, useSound = true;
    int fpsState = 0;
    bool hideMouse = true, dontSuspend = false;
    void* parentWindow = nullptr;
    int powerStatus = -2;
    void* kernelLibrary = nullptr;
    void* powerStatusFunc = nullptr;

    // graphics: device, targets, matrices and batch state
    int windowedRect[4] = {}, fullscreenRect[4] = {};
    uint32 windowedStyle = 0, fullscreenStyle = 0;
    bool sceneOpen = false; // exactly while batchVertices is set
    std::unique_ptr<platform::GfxDevice> device;
    std::unique_ptr<vornDevice> deviceFacade;
    platform::GfxPresentParams windowedParams, fullscreenParams;
    platform::GfxPresentParams* presentParams = nullptr;
    std::unique_ptr<platform::GfxBuffer> batchVertexBuffer, quadIndexBuffer;
    platform::GfxSurface* backBufferSurface = nullptr; // the device's; borrowed
    platform::GfxSurface* depthSurface = nullptr;
    std::vector<std::unique_ptr<vornTarget>> targets; // newest first
    vornTarget* currentTarget = nullptr;               // of the open or last scene; null: the screen
    platform::GfxMatrix view = platform::GfxMatrix::Identity();
    platform::GfxMatrix projection = platform::GfxMatrix::Identity();
    struct TextureSize
    {
        vornTexture texture; // owned through this entry
        int width, height;   // of the image
    };
    std::forward_list<TextureSize> textureSizes; // textures of LoadTexture, newest first
    vornVertex* batchVertices = nullptr;
    int batchCount = 0, batchPrimitive = PRIM_QUADS, batchBlend = BLEND_DEFAULT;
    vornTexture batchTexture = nullptr;
    int batchGranted = 0; // primitives BeginBatch handed out, until EndBatch or a flush

    // graphics helpers
    bool beginScene(vornTarget* target, bool keepTransforms);
    void endScene(bool clearBands);
    void addPrimitive(int kind, vornTexture texture, int blend, const vornVertex* vertices);
    bool isTarget(const vornTarget* target) const;
    void backBufferSize(int* w, int* h) const;
    void switchToScreen();
    vornTexture makeTexture(const char* nameOrData, uint32 size, bool mipmap, int* imageWidth, int* imageHeight);

    // input
    int lastKey = 0, lastChar = 0, wheel = 0;
    float mouseX = 0, mouseY = 0;
    bool mouseOver = false, mouseCaptured = false;
    bool mouseClamped = false; // the last move lay outside the virtual screen
    uint8 keyEdges[256] = {};
    std::deque<vornInputRecord> eventQueue;

    // files
    // One attached path: the key is the absolute, upper-case path without a
    // trailing separator (identity only); the file system reads the real
    // path. A path attached with a non-zero option has no file system.
    struct AttachedFileSystem
    {
        std::string key;
        std::unique_ptr<FileSystem> fileSystem;
    };
    std::vector<AttachedFileSystem> fileSystems; // newest first

    // sound: while the layer is not running there is no device and the tables
    // are empty. The device is declared first so it outlives every source.
    std::unique_ptr<SoundDevice> soundDevice;
    std::vector<std::unique_ptr<SoundEffect>> effects; // by id, 1 to 255
    std::vector<std::unique_ptr<SoundStream>> music;   // by id, 1 to 31
    std::vector<float> musicLevels;                    // per music id: its volume before the master
    std::vector<std::unique_ptr<SoundStream>> streams; // one-shot slots
    float soundMasterVolume = 1.0f, musicMasterVolume = 1.0f;

    // timing
    float time = 0, frameDelta = 0;
    int minFrameMs = 0;
    int fps = 0;
    uint32 frameStart = 0, fpsStart = 0, elapsed = 0, frameCounter = 0;

    // the random generator's seed (one per process)
    uint32 randomSeed = 0;
};

// For tests: the live instance, or null when none exists.
VORN_Impl* vornCurrentCore();
