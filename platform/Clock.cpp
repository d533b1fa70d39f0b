/*
 * Routes time and sleep through two replaceable function pointers, where null means the system
 * clock. The virtual pair shares one counter, so a sleep shows up in the next reading without any
 * real waiting.
 */
#include "Clock.h"

#include <ctime>

namespace platform
{
namespace
{
NowFn g_now = nullptr;
SleepFn g_sleep = nullptr;
uint32_t g_virtualNow = 0;
uint32_t g_virtualStep = 0;

uint32_t realNow()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

void realSleep(uint32_t ms)
{
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000L)};
    // An interrupted nanosleep writes the time still left into ts, so the loop sleeps only the
    // remainder.
    while (nanosleep(&ts, &ts) != 0)
    {
    }
}

uint32_t virtualNow()
{
    // The reading is taken before the step: start 100 with step 5 gives 100, then 105.
    uint32_t now = g_virtualNow;
    g_virtualNow += g_virtualStep;
    return now;
}

void virtualSleep(uint32_t ms) { g_virtualNow += ms; }
} // namespace

uint32_t NowMs() { return g_now ? g_now() : realNow(); }
void SleepMs(uint32_t ms) { g_sleep ? g_sleep(ms) : realSleep(ms); }

void SetClockHooks(NowFn now, SleepFn sleep)
{
    g_now = now;
    g_sleep = sleep;
}

void UseVirtualClock(uint32_t startMs, uint32_t autoStepMs)
{
    g_virtualNow = startMs;
    g_virtualStep = autoStepMs;
    SetClockHooks(virtualNow, virtualSleep);
}

void AdvanceVirtualClock(uint32_t ms) { g_virtualNow += ms; }
void UseRealClock() { SetClockHooks(nullptr, nullptr); }
} // namespace platform
