// The motion both button bars share: a bar that drops in from above the
// screen fast and brakes onto its place, and leaves upwards accelerating.
// A plain value held by the bar that slides.
#pragma once

class BarSlide
{
  public:
    static constexpr float kHiddenY = -100;
    static constexpr float kShownY = 0;

    // Hidden above the screen, at rest.
    void Reset();
    // Only when hidden and at rest.
    void Show();
    // Only when shown and at rest.
    void Hide();
    void Update(float dt);

    float Y() const { return y; }
    bool IsShown() const { return shown && !sliding; }
    bool IsSliding() const { return sliding; }
    // Seen at all: shown, or on its way in or out.
    bool IsVisible() const { return shown || sliding; }

  private:
    float y = kHiddenY;
    float velocity = 0.1f;
    bool shown = false;
    bool sliding = false;
};
