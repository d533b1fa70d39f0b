// The crab character: a body, a shell, eyes whose pupils follow the mouse,
// blinking lids, a mouth, two pairs of legs and two claws, each a shared
// sprite or animation of the resource manager drawn at one point, plus a
// puff of bubbles it owns. Its owners (the scene crab, the board's crab
// piece) create and delete it; the parts stay the resource manager's.
#pragma once
#include "IntervalTimer.h"
#include "vornBasic.h"

#include <memory>

class vornSprite;
class vornAnimation;
class vornParticleSystem;

class cCrab : public vornBasic
{
public:
    // The voices of Say.
    enum Voice
    {
        VOICE_CHEST = 0, // opens a chest
        VOICE_CHAT = 1,  // the periodic chatter, with a puff of bubbles
        VOICE_KEY = 2,   // a key reaches it
    };

    cCrab();
    ~cCrab() override;

    // Colour alpha << 24 | 0xFFFFFF on every part.
    void SetAlpha(int alpha);
    void SetScale(float newScale) { scale = newScale; }
    float GetScale() const { return scale; }
    void Update(float dt);
    void Render(float x, float y);
    void Say(int voice);
    void StartWalking();
    // The legs stop on the frame they show.
    void StopWalking();

    // The parts as drawn, back to front; null where the data lacks one.
    vornAnimation* GetMouth() const { return mouth; }
    vornAnimation* GetFrontClaw() const { return frontClaw; }
    vornAnimation* GetBackClaw() const { return backClaw; }
    vornAnimation* GetFrontLegs() const { return frontLegs; }
    vornAnimation* GetBackLegs() const { return backLegs; }
    vornAnimation* GetBlink() const { return blink; }
    vornParticleSystem* GetBubbles() const { return bubbles.get(); }

private:
    float x = 0.0f, y = 0.0f;
    vornSprite* body = nullptr;
    vornSprite* shell = nullptr;
    vornSprite* pupil = nullptr;
    vornSprite* eye = nullptr;
    vornAnimation* mouth = nullptr;
    vornAnimation* blink = nullptr;
    vornAnimation* frontLegs = nullptr;
    vornAnimation* backLegs = nullptr;
    vornAnimation* frontClaw = nullptr;
    vornAnimation* backClaw = nullptr;
    vornAnimation* claws[4] = {};
    std::unique_ptr<vornParticleSystem> bubbles;
    IntervalTimer blinkTimer, voiceTimer, scratchTimer;
    float scale;
};
