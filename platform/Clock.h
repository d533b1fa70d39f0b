// The millisecond clock and the sleep the whole program paces itself by.
// Both can be replaced by tests (a virtual clock whose sleep advances it), so
// frame pacing and timed behaviour run deterministically.
#pragma once
#include <cstdint>

namespace platform
{
using NowFn = uint32_t (*)();
using SleepFn = void (*)(uint32_t ms);

// Milliseconds on a monotonic clock; wraps at 2^32, so compare differences.
uint32_t NowMs();
void SleepMs(uint32_t ms);

// Replace the clock and the sleep (null restores the real ones).
void SetClockHooks(NowFn now, SleepFn sleep);

// A ready-made virtual clock for tests: SleepMs advances it, and NowMs
// advances it by `autoStepMs` on each reading (0 keeps it still).
void UseVirtualClock(uint32_t startMs, uint32_t autoStepMs);
void AdvanceVirtualClock(uint32_t ms);
void UseRealClock();
} // namespace platform
