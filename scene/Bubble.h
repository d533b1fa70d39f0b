// One air bubble: rises, wobbles, fades, drawn as a single deformed quad
// over a copy of a sprite (sharing that sprite's texture). A burst
// (Bubbles) owns the bubbles of a vent; a prize carried up by a bubble owns
// its one carrier bubble.
#pragma once
#include "vornSprite.h"

class Bubble : public vornSprite
{
  public:
    // A copy of sprite (a bubble without a picture when it is null) at the
    // centre (x, y), given vent start values.
    Bubble(vornSprite* sprite, float x, float y, float scale);

    // Start values of a bubble released by a vent: it waits a random while.
    void Randomize();
    // Start values of a bubble that carries a picture: it sets off at once.
    void RandomizeCarrier();
    // True when the bubble has faded out or left the top of the screen.
    bool Update(float dt);
    void Draw();

    // Centre on screen.
    float x, y;
    // Radians; drives the wobble and the start delay.
    float phase = 0.0f;
    float size = 0.0f;
    float baseScale;
    // Pixels per second upwards, and sideways.
    float riseSpeed = 0.0f;
    float alpha = 1.0f;
    float drift = 0.0f;
    // The bubble stays still and invisible until phase passes this.
    float delay = 0.0f;
    bool active = false;
};
