// The buttons of a button bar as the mouse meets them: fixed hit rectangles
// on the screen, a hover flag each, and a click that is the release of the
// left button over one, reported in that frame only and only while the bar
// rests in its place. Held by the bar whose buttons they are.
#pragma once
#include "vornBasic.h"
#include "vornRect.h"

#include <cstddef>
#include <vector>

class BarButtons : public vornBasic
{
  public:
    explicit BarButtons(std::vector<vornRect> hitRectangles);

    // No button hovered or clicked.
    void Reset();
    // Reads the mouse while the bar rests; otherwise forgets every click
    // (a bar that moves, as its owner hides it on a click, reports none).
    void Update(bool atRest);
    // The first button clicked this frame in the rectangles' order, or -1.
    int FirstClicked() const;
    bool IsHovered(int button) const { return hover[button]; }
    // The left button is held (as read by the last update at rest).
    bool IsHeld() const { return held; }
    int Count() const { return static_cast<int>(rects.size()); }

  private:
    std::vector<vornRect> rects;
    std::vector<bool> hover;
    std::vector<bool> clicked;
    bool held = false;
};
