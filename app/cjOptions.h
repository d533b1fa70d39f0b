// The options screen: drives the shared options window (effect and music
// volume sliders, full-screen box, OK). Every change goes to the core at
// once and both save files are written at once. Owned by the application,
// which registers it as SCREEN_OPTIONS; the main menu shows it modal.
#pragma once
#include "vornWidget.h"

class cjOptions : public vornWidget
{
public:
    // A volume is stored and applied this much above the slider's value.
    static constexpr float kVolumeOffset = 0.02f;

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;

private:
    // A slider's report: its value plus the offset to the core and the
    // profile, and both files written.
    void applyVolume(int sliderId);
};
