// The start banner of every level: an "attention" sign rises from below the
// screen among bubbles and waits, then a "go" sign bursts in with layered
// glows, wobbles and fades. The game screen owns one, starts it when a level
// begins and leaves its banner state at the go moment.
#pragma once
#include "vornBasic.h"

#include <memory>

class vornCurveParticleSystem;
class vornSprite;

class cMessageGo : public vornBasic
{
  public:
    static constexpr const char* kGoSprite = "go";
    static constexpr const char* kAttentionSprite = "attention";
    static constexpr const char* kParticles = "particle3.psfv";
    static constexpr const char* kBubbleAnimation = "bubbles";

    // The stages in the order they run after Start: 1, 4, 5, 2, 6, 7, 8, 9, 3, 0.
    enum Stage
    {
        IDLE = 0,
        STARTING = 1,
        GO_MOMENT = 2,
        ENDING = 3,
        RISING = 4,
        WAITING = 5,
        BURST = 6,
        WOBBLE_UP = 7,
        WOBBLE_DOWN = 8,
        FADING = 9,
    };

    cMessageGo();
    ~cMessageGo() override;

    // Runs the banner from the beginning, also when one is running.
    void Start();
    int GetStage() const { return stage; }
    void Update(float dt);
    void Render();

    float GetAttentionY() const { return attentionY; }
    float GetGoAlpha() const { return goAlpha; }

  private:
    void rise(float dt);
    void fadeAttention(float dt);

    std::unique_ptr<vornSprite> go;
    std::unique_ptr<vornSprite> attention;
    std::unique_ptr<vornCurveParticleSystem> particles;
    int stage = IDLE;
    float pulsePhase = 0;
    float timer = 0;
    float goX;
    float goY;
    float goAlpha = 1;
    float goTurn = 0;
    float goScale = 1;
    float goSwell = 0;
    float attentionX;
    float attentionY;
    float attentionAlpha = 0;
    float attentionSize = 0;
    float pulse = 0;
};
