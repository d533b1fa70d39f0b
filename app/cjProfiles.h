// The player list: ten profile slots on the shared list window, with the
// name entry, the delete confirmation and the bad-name notice. Selecting a
// slot makes it the current player; Create names a free slot, Delete resets
// a named one; OK applies the player's volumes and full screen. Owned by
// the application, which registers it as SCREEN_PROFILES.
#pragma once
#include "vornWidget.h"

class cjProfiles : public vornWidget
{
public:
    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;

private:
    // Every slot's label from its file, read without touching the current
    // player.
    void refreshNames();
    void acceptName();
};
