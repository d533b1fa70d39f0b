/*
 * Turns one mouse reading per frame into hover and click flags, kept in vectors that run parallel
 * to the rectangles, so one index names the same button in all three.
 */
#include "BarButtons.h"

#include <utility>

namespace
{
constexpr int kLeftButton = VK_LBUTTON;
} // namespace

BarButtons::BarButtons(std::vector<vornRect> hitRectangles)
    : rects(std::move(hitRectangles)), hover(rects.size(), false), clicked(rects.size(), false)
{
}

void BarButtons::Reset()
{
    hover.assign(rects.size(), false);
    clicked.assign(rects.size(), false);
    held = false;
}

void BarButtons::Update(bool atRest)
{
    if (!atRest)
    {
        // Only the clicks go; the hover flags and the held state keep the values of the last
        // update at rest.
        clicked.assign(rects.size(), false);
        return;
    }
    float mx = 0, my = 0;
    m_vorn->GetMousePos(&mx, &my);
    held = m_vorn->IsKeyHeld(kLeftButton);
    const bool released = m_vorn->WasKeyReleased(kLeftButton);
    for (size_t i = 0; i < rects.size(); ++i)
    {
        hover[i] = rects[i].Contains(mx, my);
        clicked[i] = hover[i] && released;
    }
}

int BarButtons::FirstClicked() const
{
    for (size_t i = 0; i < clicked.size(); ++i)
        if (clicked[i])
            return static_cast<int>(i);
    return -1;
}
