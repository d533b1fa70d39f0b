#include "Bubbles.h"

#include "SceneResources.h"

namespace
{
// Before each bubble a bound is drawn from this range anew; the first bound
// not above the count built so far ends the burst.
constexpr int kBoundMin = 50;
constexpr int kBoundMax = 150;
} // namespace

Bubbles::Bubbles(float x, float y, float scale)
{
    vornSprite* pattern = SceneSprite(SPRITE);
    for (;;)
    {
        const int bound = m_vorn->RandomInt(kBoundMin, kBoundMax);
        if (Count() >= bound)
            break;
        m_bubbles.push_back(std::make_unique<Bubble>(pattern, x, y, scale));
    }
}

bool Bubbles::Update(float dt)
{
    for (size_t i = 0; i < m_bubbles.size();)
    {
        if (m_bubbles[i]->Update(dt))
            m_bubbles.erase(m_bubbles.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return m_bubbles.empty();
}
