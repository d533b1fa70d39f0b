// A bubble vent on the sea floor: releases a burst of bubbles, with the
// sound "bubbles.ogg", whenever the last burst is over and more than a random
// delay has passed on the system clock since it began. The scene owns the
// vent; the vent owns its current burst.
#pragma once
#include "AquaObj.h"
#include "Bubbles.h"

#include <cstdint>
#include <memory>

class BubbleObj : public AquaObj
{
  public:
    static constexpr const char* SOUND = "bubbles.ogg";

    // The vent stands on the floor point (x, height, depth). Delays in ms:
    // the first, then each later one drawn between the least and the
    // greatest.
    BubbleObj(float x, float height, float depth, float scale, int firstDelayMs, int minMs, int maxMs);

    void Render() override;
    void Update(float dt, PtrArray* objects) override;
    Vec3 GetPos() override;

    // The burst in the water (or the finished one), null before the first.
    const Bubbles* GetBurst() const { return m_burst.get(); }
    // How many bursts the vent has released so far.
    int GetBurstCount() const { return m_bursts; }

  private:
    float m_x, m_y, m_depth;
    uint32_t m_start;
    int m_delay, m_minDelay, m_maxDelay;
    std::unique_ptr<Bubbles> m_burst;
    float m_scale;
    int m_bursts = 0;
};
