// A millisecond interval on the system tick count: when it started and how
// long it runs. A plain value type; users check it once a frame.
#pragma once
#include <cstdint>

class IntervalTimer
{
  public:
    static constexpr uint32_t DEFAULT_PERIOD_MS = 10000;

    // Starts at once with the default period.
    IntervalTimer();
    void Restart(uint32_t periodMs);
    // More than the period has passed since the start. Unsigned 32-bit
    // arithmetic keeps this right across the tick counter's wrap-around.
    bool HasExpired() const;

    uint32_t start;
    uint32_t period;
};
