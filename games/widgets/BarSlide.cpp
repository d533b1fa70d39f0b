/*
 * Integrates a velocity into the bar's height each frame, while two flags encode four phases:
 * hidden, dropping, resting and leaving.
 */
#include "BarSlide.h"

namespace
{
constexpr float kRestVelocity = 0.1f;
// At 20 pixels per unit the drop starts at 402 pixels per second and, braking, covers its 100
// pixels in about a third of a second.
constexpr float kDropVelocity = 20.1f;
constexpr float kLeaveVelocity = 1.0f;
constexpr float kMinDropVelocity = 1;
constexpr float kBrake = 2;
constexpr float kLeaveSpeedUp = 8;
constexpr float kPixelsPerVelocity = 20;
} // namespace

void BarSlide::Reset()
{
    y = kHiddenY;
    velocity = kRestVelocity;
    shown = sliding = false;
}

void BarSlide::Show()
{
    if (shown || sliding)
        return;
    velocity = kDropVelocity;
    shown = sliding = true;
}

void BarSlide::Hide()
{
    if (!shown || sliding)
        return;
    velocity = kLeaveVelocity;
    shown = false;
    sliding = true;
}

void BarSlide::Update(float dt)
{
    if (shown)
    {
        velocity *= 1 - kBrake * dt;
        // A frame longer than half a second makes the braking factor negative; the floor keeps the
        // bar moving down.
        if (velocity < kMinDropVelocity)
            velocity = kMinDropVelocity;
        y += kPixelsPerVelocity * velocity * dt;
        sliding = !(y > kShownY);
        if (!sliding)
            y = kShownY;
    }
    else if (sliding)
    {
        // At rest above the screen nothing moves; the speed-up would only
        // grow the velocity without end until the next Show resets it.
        velocity *= 1 + kLeaveSpeedUp * dt;
        y -= kPixelsPerVelocity * velocity * dt;
        sliding = !(y < kHiddenY);
        if (!sliding)
            y = kHiddenY;
    }
}
