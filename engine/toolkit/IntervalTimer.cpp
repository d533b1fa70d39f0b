/*
 * Measures elapsed time on demand from a stored start tick.
 */
#include "IntervalTimer.h"

#include "Clock.h"

IntervalTimer::IntervalTimer() : start(platform::NowMs()), period(DEFAULT_PERIOD_MS) {}

void IntervalTimer::Restart(uint32_t periodMs)
{
    period = periodMs;
    start = platform::NowMs();
}

bool IntervalTimer::HasExpired() const
{
    // At exactly the period this is still false.
    return static_cast<uint32_t>(platform::NowMs() - start) > period;
}
