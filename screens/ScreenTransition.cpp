#include "ScreenTransition.h"

#include "PlayerProfile.h"
#include "vornAnimation.h"
#include "vornCurveParticleSystem.h"
#include "vornDistortionMesh.h"
#include "vornEngine.h"
#include "vornSprite.h"

#include <algorithm>
#include <cmath>

ScreenTransition* g_transition = nullptr;

namespace
{
constexpr int kScreenW = 1024, kScreenH = 768;

// The mesh covers the screen exactly: 33 x 25 nodes, 32 pixels apart.
constexpr int kMeshCols = 33, kMeshRows = 25;
constexpr float kCellSize = 32;
constexpr int kMeshBlend = BLEND_ALPHABLEND | BLEND_COLORMUL | BLEND_NOZWRITE;
constexpr uint32 kOpaqueWhite = 0xFFFFFFFF;

constexpr float kOverlaySize = 32;
constexpr uint32 kOverlayBlack = 0xFF000000;

// The colour fade runs its progress from 0 to 2 at twice the given speed:
// the old screen fades into the colour, then the colour off the new one.
constexpr float kColourFadeSpeedFactor = 2;

// The bubble wave: the fade climbs row by row at its own pace whatever the
// speed, from -1 to 1; rows fade by their index over 32 (not 24), so the
// bottom row goes first.
constexpr float kWaveStart = -1;
constexpr float kWaveRate = 0.9f;
constexpr float kWaveRowDivisor = 32;
constexpr float kWaveRows = 24;
constexpr float kWaveOriginX = 512, kWaveOriginY = 768;

// The ripple: its amplitude grows by 10 pixels a second to 4, its phase
// runs 10 radians per unit of sweep, and its nodes stay opaque until the
// sweep is below two thirds.
constexpr float kRippleGrowth = 10;
constexpr float kRippleMaxAmplitude = 4;
constexpr float kRipplePhaseRate = 10;
constexpr float kRippleWave = 5.5f;
constexpr float kRippleAlphaFactor = 1.5f;

// The bubble picture: one 64-pixel frame turned about its middle.
constexpr float kBubbleFrame = 64;
constexpr float kBubbleHot = 32;
constexpr float kBubbleFps = 1;

constexpr float kByte = 255;

uint32 whiteWithAlpha(float opacity)
{
    const auto a = static_cast<uint32>(static_cast<int>(kByte * std::clamp(opacity, 0.0f, 1.0f)));
    return (a << 24) | 0x00FFFFFF;
}
} // namespace

ScreenTransition::ScreenTransition() : m_vorn(vornCreate(1))
{
    target = m_vorn->CreateRenderTarget(kScreenW, kScreenH, false);
    snapshot = std::make_unique<vornSprite>(m_vorn->GetRenderTargetTexture(target), 0, 0, kScreenW, kScreenH);
    snapshot->SetZ(0);
    overlay = std::make_unique<vornSprite>(static_cast<vornTexture>(nullptr), 0, 0, kOverlaySize, kOverlaySize);
    overlay->SetColor(kOverlayBlack);
    overlay->SetZ(0);
    mesh = std::make_unique<vornDistortionMesh>(kMeshCols, kMeshRows);

    // Without the picture or the particle file the wave simply has no
    // bubbles; the transitions run all the same.
    bubbleTexture = m_vorn->LoadTexture(kBubbleTexture, 0, false);
    bubbleAnimation = std::make_unique<vornAnimation>(bubbleTexture, 1, kBubbleFps, 0, 0, kBubbleFrame, kBubbleFrame);
    bubbleAnimation->hotX = bubbleAnimation->hotY = kBubbleHot;
    bubbleAnimation->SetColor(kOpaqueWhite);
    bubbleAnimation->SetZ(0);
    bubbles = std::make_unique<vornCurveParticleSystem>(kBubbleParticles, bubbleAnimation.get());
    // They rise from a line as wide as the screen.
    bubbles->areaWidth.points[0].value = kScreenW;
    bubbles->areaHeight.points[0].value = 0;
}

ScreenTransition::~ScreenTransition()
{
    overlay.reset();
    snapshot.reset();
    mesh.reset();
    bubbles.reset();
    bubbleAnimation.reset();
    if (bubbleTexture)
        m_vorn->FreeTexture(bubbleTexture);
    if (target)
        m_vorn->FreeRenderTarget(target);
    m_vorn->Release();
}

void ScreenTransition::RequestCapture() { captureRequested = true; }

bool ScreenTransition::BeginCapture()
{
    if (!captureRequested || !m_vorn->BeginScene(target))
        return false;
    m_vorn->ClearBuffers(0, false, true, false);
    return true;
}

void ScreenTransition::EndCapture()
{
    if (!captureRequested)
        return;
    m_vorn->EndScene();
    captureRequested = false;
}

void ScreenTransition::prepareMesh()
{
    mesh->SetTexture(m_vorn->GetRenderTargetTexture(target));
    mesh->SetBlendMode(kMeshBlend);
    mesh->SetTextureRect(0, 0, kScreenW, kScreenH);
    mesh->Clear(kOpaqueWhite, 0);
    sweepStart = 1;
    sweep = 1;
    amplitude = 0;
}

void ScreenTransition::Start(int newKind, float newSpeed, float, float, uint32 colour)
{
    kind = newKind;
    speed = newSpeed;
    active = true;
    switch (kind)
    {
    case TRANSITION_COLOUR_FADE:
        progress = 0;
        snapshotAlpha = 0;
        speed = newSpeed * kColourFadeSpeedFactor;
        overlay->SetColor(colour | 0xFF000000);
        break;
    case TRANSITION_BUBBLE_WAVE:
        prepareMesh();
        bubbles->Stop(false);
        bubbles->FireAt(kWaveOriginX, kWaveOriginY);
        m_vorn->PlayStreamOnce(kWaveSound, g_playerProfile.soundVolume);
        progress = kWaveStart;
        break;
    case TRANSITION_RIPPLE: prepareMesh(); break;
    default: break;
    }
}

void ScreenTransition::updateColourFade(float dt)
{
    progress += speed * dt;
    if (progress <= 1)
    {
        snapshotAlpha = static_cast<int>(kByte * (1 - progress));
        return;
    }
    snapshotAlpha = 0;
    if (progress > 2)
        active = false;
}

void ScreenTransition::updateBubbleWave(float dt)
{
    sweep -= speed * dt;
    // Truncated toward zero, so the emitter goes on rising above the screen.
    const int row = static_cast<int>(sweep * kWaveRows / sweepStart);
    bubbles->MoveTo(kWaveOriginX, kCellSize * static_cast<float>(row), false);
    progress += kWaveRate * dt;
    if (progress > 1)
    {
        active = false;
        // The bubbles in the water finish their rise.
        bubbles->Stop(false);
    }
    for (int r = 0; r < kMeshRows; ++r)
    {
        const float v = std::clamp(static_cast<float>(r) / kWaveRowDivisor + progress, 0.0f, 1.0f);
        const uint32 colour = whiteWithAlpha(1 - v);
        for (int c = 0; c < kMeshCols; ++c)
            mesh->SetColor(c, r, colour);
    }
}

void ScreenTransition::updateRipple(float dt)
{
    // Ends in the frame after the sweep ran out, so the last picture drawn
    // was already transparent.
    if (sweep <= 0)
    {
        active = false;
        return;
    }
    sweep -= speed * dt;
    amplitude = std::min(amplitude + kRippleGrowth * speed * dt, kRippleMaxAmplitude);
    const float phase = kRipplePhaseRate * (sweepStart - sweep);
    const uint32 colour = whiteWithAlpha(kRippleAlphaFactor * sweep / sweepStart);
    for (int r = 0; r < kMeshRows; ++r)
        for (int c = 0; c < kMeshCols; ++c)
        {
            // The border stays on the grid, so the picture's edges hold still.
            if (c > 0 && r > 0 && c < kMeshCols - 1 && r < kMeshRows - 1)
            {
                const float a = kRippleWave * static_cast<float>(c + r) + phase;
                mesh->SetDisplacement(c, r, amplitude * std::sin(a), amplitude * std::cos(a),
                                      vornDistortionMesh::REF_GRID);
            }
            mesh->SetColor(c, r, colour);
        }
}

void ScreenTransition::Update(float dt)
{
    bubbles->Update(dt);
    if (!active)
        return;
    switch (kind)
    {
    case TRANSITION_COLOUR_FADE: updateColourFade(dt); break;
    case TRANSITION_BUBBLE_WAVE: updateBubbleWave(dt); break;
    case TRANSITION_RIPPLE: updateRipple(dt); break;
    // No screen starts another kind; one that did would only end.
    default: active = false; break;
    }
}

void ScreenTransition::Render()
{
    if (active)
    {
        m_vorn->SetZEnable(false);
        // Asked anew every frame: a device reset may replace the texture.
        const vornTexture picture = m_vorn->GetRenderTargetTexture(target);
        snapshot->SetColor((static_cast<uint32>(std::clamp(snapshotAlpha, 0, 255)) << 24) | 0x00FFFFFF);
        snapshot->SetTexture(picture);
        switch (kind)
        {
        case TRANSITION_COLOUR_FADE:
            if (progress > 1)
            {
                const uint32 rgb = overlay->quad.v[0].col & 0x00FFFFFF;
                const int alpha = std::clamp(static_cast<int>(kByte - kByte * (progress - 1)), 0, 255);
                overlay->SetColor((static_cast<uint32>(alpha) << 24) | rgb);
            }
            overlay->RenderStretched(0, 0, kScreenW, kScreenH);
            snapshot->Render(0, 0);
            break;
        case TRANSITION_BUBBLE_WAVE:
        case TRANSITION_RIPPLE:
            mesh->SetTexture(picture);
            mesh->Render(0, 0);
            break;
        default: break;
        }
    }
    bubbles->Render();
}

void SnapshotForTransition(vornEngine* engine)
{
    if (!g_transition || !engine)
        return;
    g_transition->RequestCapture();
    if (g_transition->BeginCapture())
    {
        engine->RenderWidgets();
        g_transition->EndCapture();
    }
}
