// The first-start name entry: the shared name window alone. The typed name
// goes to the first free profile slot; with all ten slots taken the player
// list is shown instead, so no player is overwritten unasked. Owned by the
// application, which registers it as SCREEN_PROFILES2.
#pragma once
#include "vornWidget.h"

class cjProfiles2 : public vornWidget
{
public:
    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;

private:
    // Set by a show that found no free slot: the next update hands over to
    // the player list.
    bool listInstead = false;
};
