// The first screen of every run: up to five full-screen logo pictures from
// the working folder's "logo" folder, each for three seconds or until the
// player clicks, with a ripple between them; then the loading screen. The
// application owns the screen; the screen owns the picture it shows.
#pragma once
#include "IntervalTimer.h"
#include "vornWidget.h"

#include <memory>

class vornSprite;

class cLogo : public vornWidget
{
  public:
    // Shown when a logo picture is missing; it ends the series.
    static constexpr const char* kFallbackPicture = "logo7.jpg";
    static constexpr int kLastStep = 5;

    cLogo();
    ~cLogo() override;

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    bool Render() override;

    int GetStep() const { return step; }
    const vornSprite* GetPicture() const { return picture.get(); }

  private:
    // The next picture (or the loading screen) after a ripple.
    void Advance();

    int step = 1;
    IntervalTimer logoTimer;
    std::unique_ptr<vornSprite> picture;
};
