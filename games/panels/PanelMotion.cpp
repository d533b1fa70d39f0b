#include "PanelMotion.h"

void PanelMotion::Open()
{
    x = kOpenX;
    y = kOpenY;
    fade = 0;
    opening = 0;
    turn = 0;
    speed = kOpenSpeed;
}

bool PanelMotion::Grow(float dt)
{
    // The speed falls by what the panel moves, so it slows as it settles:
    // full size after about 0.29 s, some 270 pixels lower.
    const float a = dt * speed;
    fade += a;
    opening += a;
    y += kSink * a;
    speed -= a;
    if (fade > 1)
        fade = 1;
    if (opening <= 1)
        return false;
    fade = opening = 1;
    return true;
}

bool PanelMotion::Shrink(float dt)
{
    const float a = dt * speed;
    fade -= a;
    opening -= a;
    y += kSink * a;
    speed += a;
    if (fade < 0)
        fade = 0;
    if (opening >= 0)
        return false;
    opening = 0;
    return true;
}
