// The panel the other GUI controls sit on. It draws no picture of its own
// but carries a centre, a half size, a scale per axis and an alpha that its
// children follow every frame, runs one show or hide effect at a time, and
// bursts bubbles from its centre when it drops in. Owned by its vornGUI; the
// window owns its bubble particles and their animation.
#pragma once
#include "vornGUIObject.h"

#include <memory>

class vornAnimation;
class vornCurveParticleSystem;

enum GUIEffect
{
    GUIEFFECT_NONE = 0,
    GUIEFFECT_FADE = 2,
    GUIEFFECT_POPOUT = 4,
    GUIEFFECT_DROP = 6,
};

class GUIWindow : public vornGUIObject
{
public:
    // The names of the bubbles every window draws.
    static constexpr const char* kBubbleAnimation = "bubbles";
    static constexpr const char* kBubbleParticles = "bubbles4.psfv";

    // Centred on (x, y) and not moving. Without the "bubbles" animation (or
    // without a resource manager) the window has no particles.
    GUIWindow(int id, float x, float y, float width, float height);
    ~GUIWindow() override;

    void Render() override;
    void Update(float dt) override;

    // Centre and target to (x, y) cut to whole numbers, full size and
    // opacity, no effect. The enabled flag is left alone.
    void SetPos(float x, float y);
    // Starts an effect towards (x, y), replacing the running one; the window
    // is disabled until it ends. FADE: p1 fade-in and p2 fade-out speed
    // (alpha per second); POPOUT: p1 shrink and p2 growth speed (scale per
    // second); DROP ignores both.
    void SetEffect(float x, float y, int type, float p1, float p2);
    int GetEffect() const { return effect; }

    // What the children draw and place themselves with.
    // The window's alpha as a colour: white with alpha x 255 in the top byte.
    uint32 AlphaColor() const;
    // `own`'s red, green and blue with the alpha byte of the window's colour.
    uint32 TintOf(uint32 own) const;
    // A child's rectangle from its centre (x, y) and size in window pixels.
    vornRect CentredRect(float x, float y, float w, float h) const;

    // Read directly by the children and by the dialogs laid out over it.
    float alpha = 1, scaleX = 1, scaleY = 1;
    float halfW, halfH;
    float targetX = 0, targetY = 0;
    float centerX = 0, centerY = 0;
    int effect = GUIEFFECT_NONE;
    int phase = 0;
    // Effect parameters; DROP keeps its running values here: p1 the vertical
    // speed, p2 the wobble angle, p3 the wobble amplitude.
    float p1 = 0, p2 = 0, p3 = 0;
    std::unique_ptr<vornCurveParticleSystem> particles;
    std::unique_ptr<vornAnimation> bubbles;

private:
    void stepFade(float dt);
    void stepPopOut(float dt);
    void stepDrop(float dt);
    void endEffect();
};
