// The last screen of a run: a plain blue screen under the bubble wave that
// brought it in; once the wave has ended its update ends the main loop. The
// application owns it.
#pragma once
#include "vornWidget.h"

class cExit : public vornWidget
{
  public:
    static constexpr uint32 kColour = 0xFF0F67A7;

    bool Update(float dt) override;
    bool Render() override;
};
