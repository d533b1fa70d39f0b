// The second screen of every run: it creates every resource of the resource
// script, one a frame, over light rays turning behind the logo and a pearl,
// with bubbles flying out of the screen; when all exist it invites a click
// and goes on to the main menu with the bubble wave. The application owns
// the screen; the pictures it draws are the resource manager's.
#pragma once
#include "vornWidget.h"

class vornSprite;

class cLoadScreen : public vornWidget
{
  public:
    static constexpr int kBubbles = 50;

    enum State
    {
        LOADING,
        READY,
        LEAVING,
    };

    // One bubble flying out of the screen: its start around the screen's
    // centre, its depth, where that puts it, and its life from 0 to 1.
    struct BubbleRecord
    {
        float x, y;
        float depth;
        float projectedX, projectedY;
        float life;
        float spare; // never read
    };

    cLoadScreen();

    void OnShow() override;
    bool Update(float dt) override;
    bool Render() override;

    State GetState() const { return state; }
    float GetSlide() const { return slide; }
    const BubbleRecord& GetBubble(int i) const { return bubbles[i]; }

  private:
    void UpdateBubbles(float dt);
    void RenderBubbles();
    void RenderRays();
    void RenderTexts();

    vornSprite* light = nullptr;
    vornSprite* bubble = nullptr;
    State state = LOADING;
    float rayAngle = 0.0f;
    BubbleRecord bubbles[kBubbles] = {};
    float pulsePhase = 0.0f;
    float slide = 0.0f;
};
