// The game's title hanging above the main menu: it shrinks a little after
// the menu appears and then breathes and sways. The main menu makes one at
// every show and deletes it when hidden; the picture is the resource
// manager's.
#pragma once
#include "vornBasic.h"

class vornSprite;

class cLogoName : public vornBasic
{
  public:
    static constexpr const char* kPicture = "ls_logo";

    cLogoName();

    void Update(float dt);
    void Render();

    float GetScale() const { return scale; }
    float GetPhase() const { return phase; }

  private:
    vornSprite* sprite = nullptr;
    float x, y;
    float phase = 0.0f;
    float scale = 1.0f;
};
