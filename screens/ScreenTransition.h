// The screen transition: right before a full switch the leaving screen has
// everything shown drawn into an off-screen picture (SnapshotForTransition);
// the transition then draws that picture over the new screen and takes it
// away (a fade through a colour, a bubble wave, a ripple). One instance for
// the whole run, made and deleted by the application and kept in
// g_transition; it owns its render target, sprites, mesh and bubbles.
#pragma once
#include "c_VORN.h"

#include <memory>

class vornAnimation;
class vornCurveParticleSystem;
class vornDistortionMesh;
class vornEngine;
class vornSprite;

enum TransitionKind
{
    TRANSITION_FADE = 1,
    TRANSITION_ZOOM_TOP = 2,
    TRANSITION_ZOOM_POINT = 3,
    TRANSITION_SPIN_GROW = 4,
    TRANSITION_SPIN_SHRINK = 5,
    TRANSITION_COLOUR_FADE = 6,
    TRANSITION_BUBBLE_WAVE = 7,
    TRANSITION_ROW_WIPE = 8,
    TRANSITION_RIPPLE = 9,
};

class ScreenTransition
{
public:
    // The bubbles of the wave and their picture.
    static constexpr const char* kBubbleParticles = "particle3.psfv";
    static constexpr const char* kBubbleTexture = "bubbles.png";
    static constexpr const char* kWaveSound = "bubbles2.ogg";

    ScreenTransition();
    ~ScreenTransition();
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    void RequestCapture();
    // When a capture is asked for, opens a scene on the off-screen picture
    // and answers true; its colour is not cleared, every screen covers all of
    // it.
    bool BeginCapture();
    void EndCapture();

    // Starts a transition, replacing a running one. The program's callers
    // pass speed 1, point (0, 0) and colour 0 (black); the point is unused.
    void Start(int kind, float speed, float x, float y, uint32 colour);
    // Advances the bubbles, then the running transition.
    void Update(float dt);
    // Draws the running transition over the screens, then the bubbles.
    void Render();
    bool IsActive() const { return active; }

    int GetKind() const { return kind; }
    float GetProgress() const { return progress; }
    const vornCurveParticleSystem* GetBubbles() const { return bubbles.get(); }

private:
    void prepareMesh();
    void updateColourFade(float dt);
    void updateBubbleWave(float dt);
    void updateRipple(float dt);

    c_VORN* m_vorn;
    vornTarget* target = nullptr;
    std::unique_ptr<vornSprite> snapshot;
    bool captureRequested = false;
    bool active = false;
    int kind = TRANSITION_FADE;
    float speed = 1;
    std::unique_ptr<vornSprite> overlay;
    int snapshotAlpha = 0;
    float progress = 0;
    std::unique_ptr<vornDistortionMesh> mesh;
    float sweepStart = 1;
    float sweep = 1;
    float amplitude = 0;
    vornTexture bubbleTexture = nullptr;
    std::unique_ptr<vornAnimation> bubbleAnimation;
    std::unique_ptr<vornCurveParticleSystem> bubbles;
};

// Draws every shown screen, as it is now, into the transition's picture:
// called in the leaving screen's update, before the next screen is shown,
// the leaving one hidden and the transition started.
void SnapshotForTransition(vornEngine* engine);

// The one transition of the run; null before the application makes it and
// after it deletes it.
extern ScreenTransition* g_transition;
