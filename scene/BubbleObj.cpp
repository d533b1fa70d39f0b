/*
 * Releases bursts of bubbles from a fixed point, one at a time. Update advances the current burst
 * until it reports its end, then starts the next, with a sound, once the delay has passed.
 */
#include "BubbleObj.h"

#include "AquaProject.h"
#include "Clock.h"
#include "PlayerProfile.h"

#include <algorithm>

BubbleObj::BubbleObj(float x, float height, float depth, float scale, int firstDelayMs, int minMs, int maxMs)
    : AquaObj(AQUA_DECOR), m_x(x), m_y(AquaProject(height, depth, nullptr)), m_depth(depth),
      m_start(platform::NowMs()), m_scale(scale)
{
    // A negative delay would never pass when compared unsigned, and a
    // greatest delay below the least leaves the random draw no range.
    m_delay = std::max(firstDelayMs, 0);
    m_minDelay = std::max(minMs, 0);
    m_maxDelay = std::max(maxMs, m_minDelay);
}

void BubbleObj::Update(float dt, PtrArray*)
{
    if (m_burst && !m_burst->Update(dt))
        return;
    const uint32_t now = platform::NowMs();
    // The unsigned difference survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (static_cast<uint32_t>(now - m_start) <= static_cast<uint32_t>(m_delay))
        return;
    m_burst.reset();
    m_burst = std::make_unique<Bubbles>(m_x, m_y, m_scale);
    ++m_bursts;
    m_delay = m_vorn->RandomInt(m_minDelay, m_maxDelay);
    // The delay counts from the burst's start, so one that outlasts it is followed at once.
    m_start = now;
    m_vorn->PlayStreamOnce(SOUND, g_playerProfile.soundVolume);
}

void BubbleObj::Render()
{
    if (!m_burst)
        return;
    for (int i = 0; i < m_burst->Count(); ++i)
        m_burst->At(i)->Draw();
}

Vec3 BubbleObj::GetPos()
{
    return {m_x, m_y, m_depth};
}
